#pragma once
#include "engine/ui/control.hpp"

namespace eng {

// A box drawn with the theme's "panel" style.
class Panel : public Control {
 public:
  explicit Panel(std::string name = "Panel") : Control(std::move(name)) {}
  std::string_view theme_type() const override { return "Panel"; }
  void draw(Canvas& canvas) override;
};

}  // namespace eng
