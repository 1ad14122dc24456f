#include "engine/render/covered_area.hpp"

#include <cmath>

namespace eng {
namespace {

// A convex polygon of at most 3 + 4 corners: each of the four clip edges adds at most one.
struct Poly {
  Vec2 p[8];
  int n = 0;
};

// Keeps the part of `in` where side(point) >= 0; side is linear along the polygon's edges.
template <typename Side>
Poly clip_by(const Poly& in, Side side) {
  Poly out;
  for (int i = 0; i < in.n; ++i) {
    const Vec2 a = in.p[i];
    const Vec2 b = in.p[(i + 1) % in.n];
    const float sa = side(a);
    const float sb = side(b);
    if (sa >= 0) out.p[out.n++] = a;
    if ((sa >= 0) != (sb >= 0) && out.n < 8) out.p[out.n++] = a + (b - a) * (sa / (sa - sb));
  }
  return out;
}

double poly_area(const Poly& poly) {
  double twice = 0;
  for (int i = 0; i < poly.n; ++i) {
    const Vec2 a = poly.p[i];
    const Vec2 b = poly.p[(i + 1) % poly.n];
    twice += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::abs(twice) * 0.5;
}

}  // namespace

double covered_area(Vec2 a, Vec2 b, Vec2 c, const Rect2& clip) {
  const Vec2 lo = clip.position;
  const Vec2 hi = clip.end();
  Poly tri;
  tri.p[0] = a;
  tri.p[1] = b;
  tri.p[2] = c;
  tri.n = 3;
  const bool inside = [&] {
    for (int i = 0; i < 3; ++i) {
      if (tri.p[i].x < lo.x || tri.p[i].y < lo.y || tri.p[i].x > hi.x || tri.p[i].y > hi.y) return false;
    }
    return true;
  }();
  if (inside) return poly_area(tri);  // the common case: no clipping needed
  Poly p = clip_by(tri, [&](Vec2 v) { return v.x - lo.x; });
  p = clip_by(p, [&](Vec2 v) { return hi.x - v.x; });
  p = clip_by(p, [&](Vec2 v) { return v.y - lo.y; });
  p = clip_by(p, [&](Vec2 v) { return hi.y - v.y; });
  return p.n < 3 ? 0.0 : poly_area(p);
}

}  // namespace eng
