#pragma once
// A picture stretched by its middle: the corners keep their size, the edges stretch along one
// axis and the centre along both. Margins are in texture pixels; scale the control to draw the
// borders thinner or thicker.
#include <array>
#include <memory>
#include <optional>

#include "engine/ui/control.hpp"

namespace eng {

class Texture;

class NinePatchRect : public Control {
 public:
  explicit NinePatchRect(std::string name = "NinePatchRect");

  std::shared_ptr<Texture> texture;
  std::array<float, 4> patch_margin{0, 0, 0, 0};  // by Side
  std::optional<Rect2> region;
  bool draw_center = true;

  void set_patch_margin_all(float m) { patch_margin = {m, m, m, m}; }
  void draw(Canvas& canvas) override;
};

}  // namespace eng
