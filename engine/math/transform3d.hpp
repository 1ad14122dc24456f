#pragma once
// A 3D affine transform: a 3x3 basis (its three columns) plus an origin. Y is up, -Z is forward
// (a camera and a controller look along their -Z axis).
#include <cmath>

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
  constexpr float determinant() const { return x.dot(y.cross(z)); }
  constexpr Basis transposed() const { return {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}; }
  Basis inverse() const {
    const float det = determinant();
    if (det == 0.0f) return {};
    // The rows of the inverse are the cross products of the columns, over the determinant.
    const Vec3 r0 = y.cross(z) / det, r1 = z.cross(x) / det, r2 = x.cross(y) / det;
    return Basis{r0, r1, r2}.transposed();
  }
  // Unit, perpendicular columns (Gram-Schmidt from x); the scale is dropped.
  Basis orthonormalized() const {
    const Vec3 nx = x.normalized();
    const Vec3 ny = (y - nx * nx.dot(y)).normalized();
    const Vec3 nz = (z - nx * nx.dot(z) - ny * ny.dot(z)).normalized();
    return {nx, ny, nz};
  }
  // The lengths of the three columns.
  Vec3 get_scale() const { return {x.length(), y.length(), z.length()}; }
  // Turns about a unit axis by an angle in radians (right-handed).
  static Basis from_axis_angle(Vec3 axis, float angle) {
    const Vec3 a = axis.normalized();
    const float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    return {{t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y},
            {t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x},
            {t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c}};
  }
  // A rotation whose -Z looks along `forward`, with `up` as near its Y as it can be.
  static Basis looking_at(Vec3 forward, Vec3 up = {0, 1, 0}) {
    const Vec3 z = (-forward).normalized();
    Vec3 x = up.cross(z);
    if (x.dot(x) < 1e-12f) x = Vec3{0, 0, 1}.cross(z);
    x = x.normalized();
    return {x, z.cross(x), z};
  }
};

struct Transform3D {
  Basis basis;
  Vec3 origin;

  constexpr bool operator==(const Transform3D&) const = default;
  constexpr Vec3 xform(Vec3 v) const { return basis.xform(v) + origin; }
  constexpr Transform3D operator*(const Transform3D& o) const {
    return {basis * o.basis, xform(o.origin)};
  }
  Transform3D affine_inverse() const {
    const Basis inv = basis.inverse();
    return {inv, inv.xform(-origin)};
  }
  Vec3 xform_inv(Vec3 v) const { return affine_inverse().xform(v); }
  // Placed at `eye`, looking at `target`.
  static Transform3D looking_at(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0}) {
    return {Basis::looking_at(target - eye, up), eye};
  }
  static Transform3D translated(Vec3 offset) { return {Basis{}, offset}; }
};

}  // namespace eng
