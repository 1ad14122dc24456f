#pragma once
// How a run of text looks: size in design-stage pixels, colour, an outline around each glyph and
// a drop shadow under it (both off when their size or alpha is zero).
#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

struct TextStyle {
  float size = 16.0f;
  Color color{1, 1, 1, 1};
  float outline_size = 0.0f;
  Color outline_color{0, 0, 0, 1};
  Color shadow_color{0, 0, 0, 0};
  Vec2 shadow_offset{1, 1};
};

}  // namespace eng
