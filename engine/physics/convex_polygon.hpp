#pragma once
// A convex polygon of at most MAX_POLYGON_POINTS corners with its outward edge normals, kept in
// a fixed array so the world's shapes and the queries never allocate. Every solid in the physics
// world is one of these: rectangles are four-cornered polygons.
#include <array>
#include <span>

#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

inline constexpr int MAX_POLYGON_POINTS = 8;
// Points handed to hull() at most.
inline constexpr size_t MAX_HULL_INPUT = 32;

struct ConvexPolygon {
  std::array<Vec2, MAX_POLYGON_POINTS> points{};
  std::array<Vec2, MAX_POLYGON_POINTS> normals{};  // normals[i] faces out of edge points[i] -> points[i + 1]
  int count = 0;

  // A rectangle of this size centred on the origin, then transformed.
  static ConvexPolygon rectangle(Vec2 size, const Transform2D& xform);
  // An axis-aligned box.
  static ConvexPolygon box(const Rect2& rect);
  // The convex hull of the points, transformed; empty (count 0) when they enclose no area, are
  // more than MAX_HULL_INPUT or the hull has more than MAX_POLYGON_POINTS corners.
  static ConvexPolygon hull(std::span<const Vec2> local_points, const Transform2D& xform);

  bool empty() const { return count < 3; }
  Rect2 bounds() const;
  // The interval the polygon covers along an axis.
  void project(Vec2 axis, float& lo, float& hi) const;
  ConvexPolygon translated(Vec2 offset) const;

 private:
  void compute_normals();
};

}  // namespace eng
