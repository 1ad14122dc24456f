#include "engine/math/frustum.hpp"

namespace eng {

Frustum Frustum::from_matrix(const Projection& vp) {
  // Each plane is the fourth row of the matrix plus or minus one of the other three.
  auto row = [&](int r) { return std::array<float, 4>{vp.at(0, r), vp.at(1, r), vp.at(2, r), vp.at(3, r)}; };
  const auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto plane = [&](const std::array<float, 4>& a, float sign) {
    Plane p;
    p.normal = {r3[0] + sign * a[0], r3[1] + sign * a[1], r3[2] + sign * a[2]};
    p.d = r3[3] + sign * a[3];
    const float len = p.normal.length();
    if (len > 0.0f) {
      p.normal = p.normal / len;
      p.d /= len;
    }
    return p;
  };
  Frustum f;
  f.planes = {plane(r0, 1), plane(r0, -1), plane(r1, 1), plane(r1, -1), plane(r2, 1), plane(r2, -1)};
  return f;
}

bool Frustum::contains_point(Vec3 p) const {
  for (const Plane& plane : planes) {
    if (plane.distance_to(p) < 0.0f) return false;
  }
  return true;
}

bool Frustum::intersects_aabb(const Aabb& box) const {
  for (const Plane& plane : planes) {
    // The corner farthest along the plane's normal.
    const Vec3 e = box.end();
    const Vec3 far{plane.normal.x >= 0 ? e.x : box.position.x, plane.normal.y >= 0 ? e.y : box.position.y,
                   plane.normal.z >= 0 ? e.z : box.position.z};
    if (plane.distance_to(far) < 0.0f) return false;
  }
  return true;
}

}  // namespace eng
