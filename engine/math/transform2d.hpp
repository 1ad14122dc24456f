/*
 * Maps points by weighting the two axes with the point's coordinates and adding the origin.
 * Composition, inversion and rectangle mapping are all built on basis_xform and xform, so the
 * order of parent and child follows from those two.
 */
#pragma once
// A 2D affine transform: the images of the x and y axes plus an origin.
#include <cmath>

#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

struct Transform2D {
  Vec2 x{1.0f, 0.0f};
  Vec2 y{0.0f, 1.0f};
  Vec2 origin;

  constexpr Transform2D() = default;
  constexpr Transform2D(Vec2 x_axis, Vec2 y_axis, Vec2 origin_) : x(x_axis), y(y_axis), origin(origin_) {}

  // Scale first, then rotation, then translation: what a Node2D's members describe.
  static Transform2D from_parts(Vec2 position, float rotation, Vec2 scale) {
    float c = std::cos(rotation), s = std::sin(rotation);
    return {{c * scale.x, s * scale.x}, {-s * scale.y, c * scale.y}, position};
  }
  static constexpr Transform2D translation(Vec2 offset) { return {{1, 0}, {0, 1}, offset}; }

  constexpr bool operator==(const Transform2D&) const = default;

  // Leaves the origin out, which suits directions and sizes; positions go through xform.
  constexpr Vec2 basis_xform(Vec2 v) const { return x * v.x + y * v.y; }
  constexpr Vec2 xform(Vec2 v) const { return basis_xform(v) + origin; }
  // The right-hand transform is applied first: (a * b).xform(v) equals a.xform(b.xform(v)), so a
  // parent stands on the left of its child.
  constexpr Transform2D operator*(const Transform2D& o) const {
    return {basis_xform(o.x), basis_xform(o.y), xform(o.origin)};
  }
  constexpr float determinant() const { return x.x * y.y - x.y * y.x; }
  Transform2D affine_inverse() const {
    float det = determinant();
    // A flattened transform has no inverse; zero axes then send each point to the origin instead
    // of dividing by zero.
    float idet = det != 0.0f ? 1.0f / det : 0.0f;
    Vec2 ix{y.y * idet, -x.y * idet};
    Vec2 iy{-y.x * idet, x.x * idet};
    Transform2D inv{ix, iy, {}};
    // Needs the inverted axes already in place, because the old origin has to map back to zero
    // through them.
    inv.origin = -inv.basis_xform(origin);
    return inv;
  }
  // Works out the inverse on each call, so keep the result of affine_inverse when mapping many
  // points.
  Vec2 xform_inv(Vec2 v) const { return affine_inverse().xform(v); }
  float rotation() const { return std::atan2(x.y, x.x); }
  Vec2 scale() const {
    // A mirror is always reported on y: parts with rotation 0 and scale (-1, 1) come back as half
    // a turn and scale (1, -1), which describe the same axes.
    float sign = determinant() < 0 ? -1.0f : 1.0f;
    return {x.length(), sign * y.length()};
  }
  // The bounding box of a rectangle after this transform.
  Rect2 xform_rect(const Rect2& r) const {
    // All four corners are needed, since under rotation any of them can be the outermost; a unit
    // square turned by 45 degrees gets a box about 1.41 wide.
    Vec2 p0 = xform(r.position);
    Rect2 out{p0, {}};
    out = out.expand(xform({r.position.x + r.size.x, r.position.y}));
    out = out.expand(xform({r.position.x, r.position.y + r.size.y}));
    return out.expand(xform(r.end()));
  }
  // The offset is added in the outer space, so this transform's own rotation and scale do not
  // affect it.
  constexpr Transform2D translated(Vec2 offset) const { return {x, y, origin + offset}; }
};

}  // namespace eng
