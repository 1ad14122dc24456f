#pragma once
// One collision shape of a static body, in the body's local space: a rectangle centred on
// `position`, or a convex polygon whose corners are given relative to `position`; both turned by
// `rotation` (radians). A one-way shape is solid only for bodies coming down onto it from its
// top (the shape's local up, -y); `one_way_margin` is how deep such a body may already be in it
// and still be caught.
#include <cstdint>
#include <vector>

#include "engine/math/vec2.hpp"

namespace eng {

enum class ShapeKind : uint8_t { Rectangle, Polygon };

struct BodyShape {
  ShapeKind kind = ShapeKind::Rectangle;
  Vec2 size{16, 16};
  std::vector<Vec2> points;
  Vec2 position;
  float rotation = 0.0f;
  bool one_way = false;
  float one_way_margin = 1.0f;
  bool disabled = false;
};

}  // namespace eng
