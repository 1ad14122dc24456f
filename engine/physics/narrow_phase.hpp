#pragma once
// Exact tests between convex polygons, circles and rays, used by the world's queries and by
// character motion. Polygons touching along an edge do not overlap; a sweep reports the first
// moment two shapes would start to overlap.
#include "engine/physics/convex_polygon.hpp"

namespace eng {

// The outcome of moving one shape by `motion` against a fixed one.
struct Sweep {
  bool hit = false;
  bool started_inside = false;  // overlapping before moving at all
  float t = 1.0f;               // fraction of the motion at first contact
  Vec2 normal;                  // the fixed shape's surface normal at the contact, facing the mover
};

// The shortest push that separates two overlapping shapes.
struct Penetration {
  bool overlapping = false;
  Vec2 direction;  // push the first shape this way ...
  float depth = 0.0f;  // ... this far
};

bool polygons_overlap(const ConvexPolygon& a, const ConvexPolygon& b);
Penetration polygon_penetration(const ConvexPolygon& a, const ConvexPolygon& b);
Sweep sweep_polygon(const ConvexPolygon& moving, Vec2 motion, const ConvexPolygon& fixed);

bool circle_overlaps_polygon(Vec2 centre, float radius, const ConvexPolygon& polygon);
Sweep sweep_circle(Vec2 centre, float radius, Vec2 motion, const ConvexPolygon& fixed);

// The segment from..from+delta against a polygon: the entry point fraction and the entry edge's
// normal. A segment that starts inside the polygon does not hit it.
Sweep ray_polygon(Vec2 from, Vec2 delta, const ConvexPolygon& polygon);

// How far the polygon reaches out along `axis` beyond the other shape's lowest point along it:
// positive when they interpenetrate along that axis.
float depth_along(const ConvexPolygon& solid, const ConvexPolygon& mover, Vec2 axis);

}  // namespace eng
