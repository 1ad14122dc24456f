#pragma once
// One recorded drawing command, as a painter receives it. Geometry is in the item's local space
// under `transform` (the canvas's draw transform when it was recorded). Variable-length data
// (points, colours, UVs, text bytes, style boxes) lives in the owning CommandList; `first` and
// `count` index into it.
#include <array>
#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class Texture;
class Font;

enum class DrawKind : uint8_t {
  Rect,         // rect filled with color
  RectOutline,  // rect's edges, `width` thick
  Circle,       // centre a, radius, segments
  Arc,          // centre a, radius, start_angle..end_angle, segments, width
  Line,         // a to b, width
  Polyline,     // points[first, first+count), width, closed flag
  Polygon,      // points; colours (1 = flat, count = per vertex); uvs when textured
  TextureRect,  // src (texels) of texture to rect, flips
  NinePatch,    // src of texture to rect, keeping the margins unscaled
  StyleBox,     // style_boxes[first] filling rect
  Text,         // text bytes [first, first+count) from baseline a, text_styles[style]
};

enum DrawFlags : uint8_t {
  DRAW_FLIP_H = 1,
  DRAW_FLIP_V = 2,
  DRAW_CLOSED = 4,      // polyline: join the last point to the first
  DRAW_CENTER = 8,      // nine-patch: fill the middle
  DRAW_PER_VERTEX = 16  // polygon: one colour per point
};

struct DrawCommand {
  DrawKind kind = DrawKind::Rect;
  uint8_t flags = 0;
  int16_t segments = 0;
  Color color{1, 1, 1, 1};
  Transform2D transform;
  Rect2 rect;
  Rect2 src;
  Vec2 a, b;
  float radius = 0.0f;
  float width = 1.0f;
  float start_angle = 0.0f;
  float end_angle = 0.0f;
  std::array<float, 4> margins{0, 0, 0, 0};  // nine-patch, by Side
  const Texture* texture = nullptr;
  const Font* font = nullptr;
  uint32_t first = 0;
  uint32_t count = 0;
  uint32_t style = 0;

  bool has(DrawFlags f) const { return (flags & f) != 0; }
};

}  // namespace eng
