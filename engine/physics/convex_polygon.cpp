/*
 * Builds convex polygons from rectangles, boxes and point sets, and gives the extents that the
 * overlap and sweep tests work on. Corners are placed in world space first and the normals derived
 * from them afterwards, so the normals hold under any transform that leaves the polygon an area.
 */
#include "engine/physics/convex_polygon.hpp"

#include <algorithm>

namespace eng {

ConvexPolygon ConvexPolygon::rectangle(Vec2 size, const Transform2D& xform) {
  Vec2 h = size * 0.5f;
  ConvexPolygon p;
  p.count = 4;
  p.points[0] = xform.xform({-h.x, -h.y});
  p.points[1] = xform.xform({h.x, -h.y});
  p.points[2] = xform.xform({h.x, h.y});
  p.points[3] = xform.xform({-h.x, h.y});
  p.compute_normals();
  return p;
}

ConvexPolygon ConvexPolygon::box(const Rect2& rect) {
  ConvexPolygon p;
  p.count = 4;
  Vec2 a = rect.position, b = rect.end();
  p.points[0] = a;
  p.points[1] = {b.x, a.y};
  p.points[2] = b;
  p.points[3] = {a.x, b.y};
  p.normals[0] = {0, -1};
  p.normals[1] = {1, 0};
  p.normals[2] = {0, 1};
  p.normals[3] = {-1, 0};
  return p;
}

ConvexPolygon ConvexPolygon::hull(std::span<const Vec2> local_points, const Transform2D& xform) {
  // Monotone chain over the transformed points, in fixed arrays; collinear points are dropped.
  ConvexPolygon out;
  if (local_points.size() < 3 || local_points.size() > MAX_HULL_INPUT) return out;
  std::array<Vec2, MAX_HULL_INPUT> pts;
  size_t n_pts = local_points.size();
  for (size_t i = 0; i < n_pts; ++i) pts[i] = xform.xform(local_points[i]);
  auto less = [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); };
  std::sort(pts.begin(), pts.begin() + static_cast<long>(n_pts), less);
  // Needs the sorted order, since unique only drops equal neighbours.
  n_pts = static_cast<size_t>(std::unique(pts.begin(), pts.begin() + static_cast<long>(n_pts)) - pts.begin());
  if (n_pts < 3) return out;
  std::array<Vec2, MAX_HULL_INPUT * 2> chain;
  size_t k = 0;
  auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a - o).cross(b - o); };
  // A point stays only if the chain turns strictly the same way there: for (0, 0), (1, 0), (2, 0)
  // the turn is 0, so (1, 0) is popped.
  for (size_t i = 0; i < n_pts; ++i) {
    while (k >= 2 && turn(chain[k - 2], chain[k - 1], pts[i]) <= 0.0f) --k;
    chain[k++] = pts[i];
  }
  // Walks back for the other side. `lower` protects the finished first chain from being popped.
  for (size_t i = n_pts - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(chain[k - 2], chain[k - 1], pts[i]) <= 0.0f) --k;
    chain[k++] = pts[i];
  }
  size_t n = k - 1;  // the last point repeats the first
  if (n < 3 || n > static_cast<size_t>(MAX_POLYGON_POINTS)) return out;
  out.count = static_cast<int>(n);
  for (size_t i = 0; i < n; ++i) out.points[i] = chain[i];
  out.compute_normals();
  return out;
}

void ConvexPolygon::compute_normals() {
  Vec2 centre;
  for (int i = 0; i < count; ++i) centre += points[i];
  centre /= static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    Vec2 a = points[i], b = points[(i + 1) % count];
    // The edge turned by a right angle: (0, 0) to (4, 0) gives (0, -4), normalized to (0, -1).
    Vec2 n = Vec2{b.y - a.y, a.x - b.x}.normalized();
    // A mirroring transform reverses the corner order and would leave the normals pointing inward;
    // the centre lies inside a convex polygon, so it tells the sides apart.
    if (n.dot(centre - a) > 0.0f) n = -n;
    normals[i] = n;
  }
}

Rect2 ConvexPolygon::bounds() const {
  if (count == 0) return {};
  Vec2 lo = points[0], hi = points[0];
  for (int i = 1; i < count; ++i) {
    lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
    hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
  }
  return {lo, hi - lo};
}

// The interval is in world units only when the axis has length 1, as the normals do.
void ConvexPolygon::project(Vec2 axis, float& lo, float& hi) const {
  lo = hi = axis.dot(points[0]);
  for (int i = 1; i < count; ++i) {
    float d = axis.dot(points[i]);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
}

ConvexPolygon ConvexPolygon::translated(Vec2 offset) const {
  ConvexPolygon p = *this;
  // The normals are copied unchanged, as moving a polygon does not turn its edges.
  for (int i = 0; i < count; ++i) p.points[i] += offset;
  return p;
}

}  // namespace eng
