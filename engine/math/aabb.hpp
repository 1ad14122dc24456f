/*
 * Describes boxes that grow by taking in points: merged and transformed both build on expanded,
 * whose result contains the given point and has no negative size.
 */
#pragma once
// An axis-aligned box: a corner and a size (metres).
#include <algorithm>

#include "engine/math/transform3d.hpp"

namespace eng {

struct Aabb {
  Vec3 position;
  Vec3 size;

  constexpr bool operator==(const Aabb&) const = default;
  constexpr Vec3 end() const { return position + size; }
  constexpr Vec3 center() const { return position + size * 0.5f; }
  constexpr bool has_volume() const { return size.x > 0 && size.y > 0 && size.z > 0; }
  // Bits 0, 1 and 2 of i choose the far side in x, y and z, so corner(5) is far in x and z.
  constexpr Vec3 corner(int i) const {
    return {i & 1 ? position.x + size.x : position.x, i & 2 ? position.y + size.y : position.y,
            i & 4 ? position.z + size.z : position.z};
  }
  Aabb expanded(Vec3 p) const {
    const Vec3 a{std::min(position.x, p.x), std::min(position.y, p.y), std::min(position.z, p.z)};
    const Vec3 e = end();
    const Vec3 b{std::max(e.x, p.x), std::max(e.y, p.y), std::max(e.z, p.z)};
    return {a, b - a};
  }
  Aabb merged(const Aabb& o) const { return expanded(o.position).expanded(o.end()); }
  // The box around this one carried through a transform.
  Aabb transformed(const Transform3D& t) const {
    // Starting at a real corner, not a default box, keeps unrelated points out of the result.
    Aabb r{t.xform(corner(0)), {}};
    for (int i = 1; i < 8; ++i) r = r.expanded(t.xform(corner(i)));
    return r;
  }
};

}  // namespace eng
