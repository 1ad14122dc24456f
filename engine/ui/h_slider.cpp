#include "engine/ui/h_slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"

namespace eng {

HSlider::HSlider(std::string name) : Control(std::move(name)) { focus_mode = FocusMode::All; }

double HSlider::snapped(double v) const {
  v = std::clamp(v, min_value, max_value);
  if (step > 0.0) {
    v = min_value + std::round((v - min_value) / step) * step;
    // Steps such as 0.05 land on 0.7, not 0.7000000000000001, so saved settings read cleanly.
    v = std::round(v * 1e9) / 1e9;
    v = std::clamp(v, min_value, max_value);
  }
  return v;
}

void HSlider::set_value(double v) {
  v = snapped(v);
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
