#pragma once
// The six planes of a camera's view volume, facing inwards, taken from a projection times a
// view matrix. Tests points and boxes: a box counts as inside unless it lies wholly behind one
// plane (a conservative test: a few boxes near the corners pass though outside).
#include <array>

#include "engine/math/aabb.hpp"
#include "engine/math/projection.hpp"

namespace eng {

struct Plane {
  Vec3 normal;
  float d = 0.0f;  // points p with normal.dot(p) + d >= 0 are on the inner side
  float distance_to(Vec3 p) const { return normal.dot(p) + d; }
};

struct Frustum {
  std::array<Plane, 6> planes;  // left, right, bottom, top, near, far

  static Frustum from_matrix(const Projection& view_projection);
  bool contains_point(Vec3 p) const;
  bool intersects_aabb(const Aabb& box) const;
};

}  // namespace eng
