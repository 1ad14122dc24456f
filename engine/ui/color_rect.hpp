#pragma once
#include "engine/ui/control.hpp"

namespace eng {

// A box filled with one colour.
class ColorRect : public Control {
 public:
  explicit ColorRect(std::string name = "ColorRect", Color color = Color(1, 1, 1, 1));

  Color color;
  void set_color(Color c) {
    color = c;
    queue_redraw();
  }
  void draw(Canvas& canvas) override;
};

}  // namespace eng
