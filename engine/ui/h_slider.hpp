#pragma once
// A horizontal slider over a range, moved by the pointer or, while focused, by ui_left and
// ui_right one step at a time. value_changed fires once per change of value.
#include <memory>

#include "engine/ui/control.hpp"

namespace eng {

class Texture;

class HSlider : public Control {
 public:
  explicit HSlider(std::string name = "HSlider");

  double min_value = 0.0;
  double max_value = 100.0;
  double step = 1.0;
  double value() const { return value_; }
  // Clamped to the range and snapped to the step; emits value_changed when it moves.
  void set_value(double value);
  // Without emitting value_changed.
  void set_value_no_signal(double value);
  // 0..1 along the track.
  double ratio() const;
  bool editable = true;
  // Drawn at the value's place on the track; a round knob in grabber_color when none is set.
  std::shared_ptr<Texture> grabber_icon;
  Vec2 grabber_size{12, 12};

  std::string_view theme_type() const override { return "HSlider"; }
  void draw(Canvas& canvas) override;

  Signal<double> value_changed;

 protected:
  void gui_input(InputEvent& ev) override;

 private:
  double snapped(double value) const;
  void set_from_pointer(float x);

  double value_ = 0.0;
  bool dragging_ = false;
};

}  // namespace eng
