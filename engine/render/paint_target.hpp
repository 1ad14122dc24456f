#pragma once
// Where a painting pass goes: the window (texture == nullptr) or a render-target texture.
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"

namespace eng {

class Texture;

struct PaintTarget {
  int width = 0;
  int height = 0;
  const Texture* texture = nullptr;
  bool clear = true;
  Color clear_color{0, 0, 0, 1};
  double time = 0.0;  // seconds, the TIME input of canvas shaders
  float text_oversampling = 1.0f;  // least raster pixels per unit of text size (Viewport::text_oversampling)
  // Pixels outside this rect stay as cleared (the bars around an integer-scaled stage).
  bool view_clipped = false;
  Rect2 view_clip;
};

}  // namespace eng
