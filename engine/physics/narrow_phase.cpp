/*
 * Decides whether and when convex shapes meet, mostly by separating axes: two convex polygons are
 * apart exactly when their projections onto some edge normal are apart. The static tests look for
 * the axis with the least overlap, the sweeps for the latest entry time that still comes before
 * the earliest exit. Circles are handled as a point against a polygon grown by the radius.
 * Everything works on its arguments alone, without shared state.
 */
#include "engine/physics/narrow_phase.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float PARALLEL_EPSILON = 1e-9f;

// Entry and exit times of one axis of a swept separating-axis test. False when the shapes
// never meet along this axis.
bool sweep_axis(const ConvexPolygon& a, Vec2 motion, const ConvexPolygon& b, Vec2 axis, float& t_enter, Vec2& n_enter,
                float& t_exit) {
  float a_lo, a_hi, b_lo, b_hi;
  a.project(axis, a_lo, a_hi);
  b.project(axis, b_lo, b_hi);
  float v = motion.dot(axis);
  // Without speed along this axis the gap never changes, so the shapes must overlap on it already;
  // dividing by v would blow up.
  if (std::fabs(v) < PARALLEL_EPSILON) return a_hi > b_lo && a_lo < b_hi;
  // With a at 0..10, b at 15..20 and v = 10, entry is (15 - 10) / 10 = 0.5 and exit (20 - 0) / 10
  // = 2.
  float t_in = v > 0.0f ? (b_lo - a_hi) / v : (b_hi - a_lo) / v;
  float t_out = v > 0.0f ? (b_hi - a_lo) / v : (b_lo - a_hi) / v;
  // The shapes meet only once every axis overlaps, so the last axis to be entered gives the
  // contact time and its normal, turned against the motion.
  if (t_in > t_enter) {
    t_enter = t_in;
    n_enter = v > 0.0f ? -axis : axis;
  }
  t_exit = std::min(t_exit, t_out);
  return t_enter < t_exit;
}

// The closest point of the polygon's outline to p.
Vec2 closest_on_outline(const ConvexPolygon& poly, Vec2 p) {
  Vec2 best;
  float best_d = INF;
  for (int i = 0; i < poly.count; ++i) {
    Vec2 a = poly.points[i], b = poly.points[(i + 1) % poly.count];
    Vec2 ab = b - a;
    float len2 = ab.length_squared();
    float t = len2 > 0.0f ? std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 q = a + ab * t;
    float d = q.distance_squared_to(p);
    if (d < best_d) {
      best_d = d;
      best = q;
    }
  }
  return best;
}

bool point_inside(const ConvexPolygon& poly, Vec2 p) {
  for (int i = 0; i < poly.count; ++i) {
    if (poly.normals[i].dot(p - poly.points[i]) > 0.0f) return false;
  }
  return true;
}

// First t in [0, 1] where from + delta * t is at `radius` from c, entering.
float ray_circle(Vec2 from, Vec2 delta, Vec2 c, float radius) {
  Vec2 f = from - c;
  float a = delta.dot(delta);
  float b = 2.0f * f.dot(delta);
  float k = f.dot(f) - radius * radius;
  float disc = b * b - 4.0f * a * k;
  // A zero delta would divide by zero below, and a negative discriminant means the line misses the
  // circle.
  if (a <= 0.0f || disc < 0.0f) return INF;
  float t = (-b - std::sqrt(disc)) / (2.0f * a);
  return t >= 0.0f && t <= 1.0f ? t : INF;
}

}  // namespace

bool polygons_overlap(const ConvexPolygon& a, const ConvexPolygon& b) {
  return polygon_penetration(a, b).overlapping;
}

Penetration polygon_penetration(const ConvexPolygon& a, const ConvexPolygon& b) {
  Penetration best;
  best.depth = INF;
  auto test = [&](Vec2 axis) {
    float a_lo, a_hi, b_lo, b_hi;
    a.project(axis, a_lo, a_hi);
    b.project(axis, b_lo, b_hi);
    // With a at 0..10 and b at 8..20, a leaves by moving 2 back or 20 forward, so the candidate is
    // 2 along -axis.
    float push_back = a_hi - b_lo;   // move a along -axis
    float push_fwd = b_hi - a_lo;    // move a along +axis
    if (push_back <= 0.0f || push_fwd <= 0.0f) return false;
    if (push_back < best.depth) best = {true, -axis, push_back};
    if (push_fwd < best.depth) best = {true, axis, push_fwd};
    return true;
  };
  for (int i = 0; i < a.count; ++i) {
    if (!test(a.normals[i])) return {};
  }
  for (int i = 0; i < b.count; ++i) {
    if (!test(b.normals[i])) return {};
  }
  return best;
}

Sweep sweep_polygon(const ConvexPolygon& moving, Vec2 motion, const ConvexPolygon& fixed) {
  float t_enter = -INF, t_exit = INF;
  Vec2 n_enter;
  for (int i = 0; i < moving.count; ++i) {
    if (!sweep_axis(moving, motion, fixed, moving.normals[i], t_enter, n_enter, t_exit)) return {};
  }
  for (int i = 0; i < fixed.count; ++i) {
    if (!sweep_axis(moving, motion, fixed, fixed.normals[i], t_enter, n_enter, t_exit)) return {};
  }
  // Entry before the start means the shapes overlap already, unless they also parted before it.
  // Such a hit has t 0 and a zero normal, so callers have to check started_inside before using the
  // normal. An overlap with zero motion ends here too, as t_enter is still -INF.
  if (t_enter < 0.0f) return {t_exit > 0.0f, t_exit > 0.0f, 0.0f, {}};
  if (t_enter > 1.0f) return {};
  return {true, false, t_enter, n_enter};
}

bool circle_overlaps_polygon(Vec2 centre, float radius, const ConvexPolygon& polygon) {
  if (point_inside(polygon, centre)) return true;
  return closest_on_outline(polygon, centre).distance_squared_to(centre) < radius * radius;
}

Sweep sweep_circle(Vec2 centre, float radius, Vec2 motion, const ConvexPolygon& fixed) {
  if (circle_overlaps_polygon(centre, radius, fixed)) return {true, true, 0.0f, {}};
  // The centre's path against the polygon grown by the radius: its edges pushed out along
  // their normals, and a circle around each corner.
  Sweep best;
  best.t = INF;
  for (int i = 0; i < fixed.count; ++i) {
    Vec2 n = fixed.normals[i];
    if (motion.dot(n) < 0.0f) {
      Vec2 a = fixed.points[i] + n * radius, b = fixed.points[(i + 1) % fixed.count] + n * radius;
      float dist = n.dot(centre - a);
      float t = dist / -motion.dot(n);
      Vec2 p = centre + motion * t;
      Vec2 ab = b - a;
      float along = (p - a).dot(ab);
      // A crossing beyond either end of the pushed-out edge belongs to the circle around that
      // corner.
      if (t >= 0.0f && t <= 1.0f && along >= 0.0f && along <= ab.length_squared() && t < best.t) best = {true, false, t, n};
    }
    float tc = ray_circle(centre, motion, fixed.points[i], radius);
    if (tc < best.t) best = {true, false, tc, ((centre + motion * tc) - fixed.points[i]).normalized()};
  }
  if (!best.hit) return {};
  return best;
}

Sweep ray_polygon(Vec2 from, Vec2 delta, const ConvexPolygon& polygon) {
  float t0 = 0.0f, t1 = 1.0f;
  Vec2 n_enter;
  bool entered = false;
  for (int i = 0; i < polygon.count; ++i) {
    Vec2 n = polygon.normals[i];
    float denom = n.dot(delta);
    float dist = n.dot(from - polygon.points[i]);
    if (std::fabs(denom) < PARALLEL_EPSILON) {
      if (dist > 0.0f) return {};
      continue;
    }
    float t = -dist / denom;
    if (denom < 0.0f) {
      // The latest entry wins. The second case lets a segment that starts exactly on an edge and
      // heads inward count as entering at 0, while a start behind the edge has a negative dist and
      // does not.
      if (t > t0 || (!entered && t >= t0 && dist >= 0.0f)) {
        t0 = std::max(t0, t);
        n_enter = n;
        entered = true;
      }
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return {};
  }
  if (!entered) return {};
  return {true, false, t0, n_enter};
}

float depth_along(const ConvexPolygon& solid, const ConvexPolygon& mover, Vec2 axis) {
  float s_lo, s_hi, m_lo, m_hi;
  solid.project(axis, s_lo, s_hi);
  mover.project(axis, m_lo, m_hi);
  // With up (0, -1), a platform top at y = 100 and a box bottom at y = 101, this is -100 - (-101)
  // = 1.
  return s_hi - m_lo;
}

}  // namespace eng
