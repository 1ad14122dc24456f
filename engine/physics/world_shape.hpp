#pragma once
// One shape as the world holds it: in world space, with its bounds, its one-way side, the layer
// bits it sits on and the body and shape index it came from.
#include <cstdint>

#include "engine/physics/convex_polygon.hpp"

namespace eng {

class PhysicsBody2D;

struct WorldShape {
  ConvexPolygon polygon;
  Rect2 bounds;
  Vec2 one_way_up{0, -1};  // solid only against bodies moving opposite to this
  float one_way_margin = 0.0f;
  bool one_way = false;
  bool active = false;
  uint32_t layer = 0;
  PhysicsBody2D* body = nullptr;
  int shape_index = 0;
};

}  // namespace eng
