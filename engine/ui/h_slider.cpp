/*
 * Turns pointer positions and left or right actions into a value within a range, and draws the
 * track, its filled part and the knob from that value. User input goes through set_value, which
 * snaps first and emits only on a real change. Dragging past the edges works because the GUI keeps
 * sending motion to the pressed control until release.
 */
#include "engine/ui/h_slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"

namespace eng {

HSlider::HSlider(std::string name) : Control(std::move(name)) { focus_mode = FocusMode::All; }

double HSlider::snapped(double v) const {
  v = std::clamp(v, min_value, max_value);
  // A step of 0 leaves the value continuous within the range.
  if (step > 0.0) {
    v = min_value + std::round((v - min_value) / step) * step;
    // Steps such as 0.05 land on 0.7, not 0.7000000000000001, so saved settings read cleanly.
    v = std::round(v * 1e9) / 1e9;
    // Rounding can overshoot: with range 0..10 and step 4, 10 rounds to 12 and is brought back to
    // 10, so the maximum stays reachable off the grid.
    v = std::clamp(v, min_value, max_value);
  }
  return v;
}

void HSlider::set_value(double v) {
  v = snapped(v);
  // Compared after snapping, so pointer moves within one step emit nothing.
  if (v == value_) return;
  value_ = v;
  queue_redraw();
  value_changed.emit(value_);
}

void HSlider::set_value_no_signal(double v) {
  value_ = snapped(v);
  queue_redraw();
}

double HSlider::ratio() const { return max_value > min_value ? (value_ - min_value) / (max_value - min_value) : 0.0; }

void HSlider::set_from_pointer(float x) {
  // On a 200 wide slider x = 50 gives 0.25; a slider without width yields the minimum.
  double r = size().x > 0 ? std::clamp(static_cast<double>(x) / size().x, 0.0, 1.0) : 0.0;
  set_value(min_value + r * (max_value - min_value));
}

void HSlider::gui_input(InputEvent& ev) {
  if (!editable) return;
  if (ev.type == InputEventType::MouseButton && ev.index == MouseButton::LEFT) {
    dragging_ = ev.pressed;
    if (ev.pressed) set_from_pointer(ev.position.x);
    accept_event();
    return;
  }
  if (ev.type == InputEventType::MouseMotion && dragging_) {
    set_from_pointer(ev.position.x);
    accept_event();
    return;
  }
  const InputMap& map = get_tree()->service<InputMap>();
  // Without a step, keys move a twentieth of the range: 0.05 for 0..1.
  double by = step > 0.0 ? step : (max_value - min_value) / 20.0;
  if (map.is_action_pressed(ev, "ui_left", true)) {
    set_value(value_ - by);
    accept_event();
  } else if (map.is_action_pressed(ev, "ui_right", true)) {
    set_value(value_ + by);
    accept_event();
  }
}

}  // namespace eng

namespace eng {

void HSlider::draw(Canvas& canvas) {
  Vec2 s = size();
  // A third of the height, held between 2 and 6: a 12 high slider gets a track of 4.
  float track_h = std::max(2.0f, std::min(6.0f, s.y / 3));
  Rect2 track{0, (s.y - track_h) / 2, s.x, track_h};
  if (const StyleBoxFlat* box = get_theme_stylebox("slider")) canvas.draw_style_box(*box, track);
  float x = static_cast<float>(ratio()) * s.x;
  if (const StyleBoxFlat* fill = get_theme_stylebox("grabber_area")) canvas.draw_style_box(*fill, {track.position, {x, track_h}});
  // The knob is centred on the value, so at either end half of it reaches past the track.
  Vec2 at{x, s.y / 2};
  if (grabber_icon) {
    canvas.draw_texture_rect(grabber_icon, {at - grabber_size / 2, grabber_size});
  } else {
    canvas.draw_circle(at, grabber_size.x / 2, get_theme_color("grabber_color"));
  }
}

}  // namespace eng
