#pragma once
// The display as the game sees it (a tree service: SceneTree::service<Display>()): the window
// if there is one, its mode and vsync, how the design stage is scaled into it, and its resize
// signal. Keeps the renderer's content scale in step with the window. Without a window (headless
// runs) the view is the design stage at scale 1.
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/window_mode.hpp"
#include "engine/render/content_scale.hpp"

namespace eng {

class SceneTree;
class DisplayWindow;

class Display : public TreeService, public PlatformListener {
 public:
  explicit Display(SceneTree& tree);

  // The window to manage (owned by the caller, who keeps it alive longer than the tree).
  void attach_window(DisplayWindow* window);
  DisplayWindow* window() const { return window_; }
  bool has_window() const { return window_ != nullptr; }

  // Drawable pixels; the design stage's size without a window.
  Vec2 window_size() const;
  void set_content_scale_mode(ContentScaleMode mode);
  ContentScaleMode content_scale_mode() const { return mode_; }
  const ContentScale& content_scale() const { return scale_; }
  // A mouse or touch position (window units, as SDL reports them) to view units: the drawable's
  // pixel density first, then the content scale. Cameras take it on to the world.
  Vec2 window_to_view(Vec2 window_point) const;

  WindowMode window_mode() const;
  Status set_window_mode(WindowMode mode);
  Status set_vsync(bool on);

  // The safe area of the window's view, in view units (see Renderer::safe_area).
  Rect2 safe_area() const;

  // The new drawable size in pixels, after the content scale followed it.
  Signal<Vec2> size_changed;
  // The window gained (true) or lost (false) the keyboard focus.
  Signal<bool> focus_changed;

  void on_sdl_event(const SDL_Event& event) override;

  // Whether nothing could show a window: on Linux desktops, neither an X11 display ($DISPLAY)
  // nor a Wayland one ($WAYLAND_DISPLAY) is named. Other systems always have a display.
  static bool detect_headless(std::string_view x11_display, std::string_view wayland_display);

 private:
  void refresh();

  SceneTree* tree_;
  DisplayWindow* window_ = nullptr;
  ContentScaleMode mode_ = ContentScaleMode::Integer;
  ContentScale scale_;
};

}  // namespace eng
