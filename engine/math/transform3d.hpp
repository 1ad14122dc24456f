#pragma once
// A 3D affine transform: a 3x3 basis (its three columns) plus an origin.
#include "engine/math/vec3.hpp"

namespace eng {

struct Basis {
  Vec3 x{1, 0, 0};
  Vec3 y{0, 1, 0};
  Vec3 z{0, 0, 1};

  constexpr bool operator==(const Basis&) const = default;
  constexpr Vec3 xform(Vec3 v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr Basis operator*(const Basis& o) const { return {xform(o.x), xform(o.y), xform(o.z)}; }
  constexpr Basis scaled(float s) const { return {x * s, y * s, z * s}; }
};

struct Transform3D {
  Basis basis;
  Vec3 origin;

  constexpr bool operator==(const Transform3D&) const = default;
  constexpr Vec3 xform(Vec3 v) const { return basis.xform(v) + origin; }
  constexpr Transform3D operator*(const Transform3D& o) const {
    return {basis * o.basis, xform(o.origin)};
  }
};

}  // namespace eng
