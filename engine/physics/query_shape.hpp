#pragma once
// A shape to test against the world in overlap queries and swept casts, in world space.
#include <span>

#include "engine/physics/convex_polygon.hpp"

namespace eng {

struct QueryShape {
  enum class Kind : uint8_t { Polygon, Circle };

  Kind kind = Kind::Polygon;
  ConvexPolygon polygon;  // Polygon: rectangles become four-cornered polygons
  Vec2 centre;            // Circle
  float radius = 0.0f;

  // A rectangle of this size centred on the transform's origin.
  static QueryShape rectangle(Vec2 size, const Transform2D& xform) {
    return {Kind::Polygon, ConvexPolygon::rectangle(size, xform), {}, 0.0f};
  }
  static QueryShape circle(Vec2 centre, float radius) { return {Kind::Circle, {}, centre, radius}; }
  // The convex hull of the points; empty (it overlaps nothing) for a degenerate outline.
  static QueryShape convex(std::span<const Vec2> points, const Transform2D& xform = {}) {
    return {Kind::Polygon, ConvexPolygon::hull(points, xform), {}, 0.0f};
  }

  Rect2 bounds() const {
    if (kind == Kind::Circle) return {centre - Vec2{radius, radius}, Vec2{radius, radius} * 2.0f};
    return polygon.bounds();
  }
};

}  // namespace eng
