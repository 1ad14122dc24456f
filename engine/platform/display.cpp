/*
 * Keeps the content scale matched to the drawable size, or to the design stage when no window is
 * attached. Attaching a window, changing either mode and SDL resize events all lead to refresh,
 * which recomputes the scale, hands it to the renderer and then tells listeners if the size
 * differs.
 */
#include "engine/platform/display.hpp"

#include <SDL.h>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

Display::Display(SceneTree& tree) : tree_(&tree) { refresh(); }

void Display::attach_window(DisplayWindow* window) {
  window_ = window;
  refresh();
}

Vec2 Display::window_size() const { return window_ ? window_->drawable_size() : DESIGN_STAGE_SIZE; }

void Display::set_content_scale_mode(ContentScaleMode mode) {
  mode_ = mode;
  refresh();
}

// With a window of 800 by 600 units and a drawable of 1600 by 1200, the point (100, 50) becomes
// pixel (200, 100) before the content scale applies. A window reporting a zero size keeps density
// 1, which avoids dividing by zero.
Vec2 Display::window_to_view(Vec2 window_point) const {
  Vec2 density{1, 1};
  if (window_) {
    const Vec2 points = window_->window_size();
    if (points.x > 0 && points.y > 0) density = window_->drawable_size() / points;
  }
  return scale_.window_to_view(window_point * density);
}

WindowMode Display::window_mode() const { return window_ ? window_->mode() : WindowMode::Windowed; }

Status Display::set_window_mode(WindowMode mode) {
  if (!window_) return make_error("there is no window in a headless run");
  Status s = window_->set_mode(mode);
  refresh();
  return s;
}

Status Display::set_vsync(bool on) {
  if (!window_) return make_error("there is no window in a headless run");
  return window_->set_vsync(on);
}

Rect2 Display::safe_area() const { return tree_->service<Renderer>().safe_area(); }

void Display::refresh() {
  const Vec2 before = scale_.window_size;
  scale_ = ContentScale::compute(window_size(), mode_);
  tree_->service<Renderer>().set_content_scale(scale_);
  // Emitted last, so listeners already find the new scale here and in the renderer. SDL can report
  // one resize as two events; the second finds the same size and stays silent.
  if (scale_.window_size != before) size_changed.emit(scale_.window_size);
}

void Display::on_sdl_event(const SDL_Event& event) {
  if (!window_ || event.type != SDL_WINDOWEVENT || event.window.windowID != window_->id()) return;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) refresh();
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focus_changed.emit(true);
  if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_changed.emit(false);
}

// One non-empty name is enough to count as a display. Android is excluded by name because it
// defines __linux__ too.
bool Display::detect_headless(std::string_view x11_display, std::string_view wayland_display) {
#if defined(__linux__) && !defined(__ANDROID__)
  return x11_display.empty() && wayland_display.empty();
#else
  (void)x11_display;
  (void)wayland_display;
  return false;
#endif
}

}  // namespace eng
