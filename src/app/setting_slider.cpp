/*
 * Draws a 0 to 1 slider in layers: track, filled part, focus ring, then the handle on top. The
 * geometry comes from the control's current size and ratio, and the colours from its focus and
 * hover state, which is why changes of either ask for a redraw.
 */
#include "src/app/setting_slider.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

const Color TRACK = Color::hex("#e69aba");
const Color TRACK_BORDER = Color::hex("#673255");
const Color FILLED = Color::hex("#f97eb5");
const Color FILLED_LIT = Color::hex("#b4efd0");
const Color FOCUS_BORDER = Color::hex("#4c8f6a");
const Color KNOB = Color::hex("#fff8ee");
const Color KNOB_RIM = Color::hex("#301628");
const Color KNOB_SHINE = Color::hex("#ff9bc9");

// The 2-unit border on both sides leaves 4 units of fill in the 8-unit track.
eng::StyleBoxFlat track_look(Color fill) {
  eng::StyleBoxFlat b;
  b.bg_color = fill;
  b.border_color = TRACK_BORDER;
  b.set_border_width_all(2);
  b.set_corner_radius_all(4);
  b.shadow_size = 0;
  return b;
}

}  // namespace

SettingSlider::SettingSlider(std::string name, bool desktop_edition, std::shared_ptr<eng::Texture> handle)
    : eng::HSlider(std::move(name)), desktop(desktop_edition) {
  min_value = 0.0;
  max_value = 1.0;
  step = 0.05;
  grabber_icon = std::move(handle);
  // The test reads grabber_icon because handle has just been moved from and is empty by now.
  if (grabber_icon) grabber_size = grabber_icon->size();
}

Rect2 SettingSlider::track_rect() const { return {0, (size().y - TRACK_HEIGHT) / 2, size().x, TRACK_HEIGHT}; }

// At ratio 0.5 on a slider 172 wide and 16 high, this is 86x8 units starting at y 4.
Rect2 SettingSlider::fill_rect() const {
  Rect2 t = track_rect();
  return {t.position, {static_cast<float>(ratio()) * t.size.x, t.size.y}};
}

bool SettingSlider::highlighted() const { return desktop && (has_focus() || is_hovered()); }

void SettingSlider::draw(eng::Canvas& canvas) {
  canvas.draw_style_box(track_look(TRACK), track_rect());
  Rect2 filled = fill_rect();
  // At zero the filled part is skipped, since its box would have no width to hold the border.
  if (filled.size.x > 0) canvas.draw_style_box(track_look(highlighted() ? FILLED_LIT : FILLED), filled);
  if (desktop && has_focus()) {
    eng::StyleBoxFlat ring;
    ring.draw_center = false;
    ring.shadow_size = 0;
    ring.border_color = FOCUS_BORDER;
    ring.set_border_width_all(1);
    ring.set_corner_radius_all(4);
    canvas.draw_style_box(ring, {{1, 1}, size() - Vec2{2, 2}});
  }
  // The handle is centred on the end of the filled part, so at either end of the range half of it
  // reaches past the track.
  Vec2 at{filled.end().x, size().y / 2};
  if (grabber_icon) {
    canvas.draw_texture_rect(grabber_icon, {at - grabber_size / 2, grabber_size});
    return;
  }
  canvas.draw_circle(at, KNOB_RADIUS + 1.5f, KNOB_RIM, 20);
  canvas.draw_circle(at, KNOB_RADIUS, KNOB, 20);
  canvas.draw_circle(at + Vec2{-1.5f, -1.5f}, 2.0f, KNOB_SHINE, 10);
}

void SettingSlider::focus_changed_internal(bool) { queue_redraw(); }

void SettingSlider::hover_changed_internal(bool) { queue_redraw(); }

}  // namespace noralune
