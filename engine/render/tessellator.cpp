/*
 * Appends shapes to the painter's vertex and index buffers as triangles. The transform, modulate
 * and slot are baked into vertices as they are added, so they must be set before a shape and don't
 * affect earlier ones. command() picks the shape for a recorded command; most shapes end in quad,
 * fill_convex or ring, and outlines go through stroke. Indices count from the start of the shared
 * vertex buffer, so shapes can follow one another in it. The scratch vectors are shared between
 * shapes, and their contents last only until the next user clears them.
 */
#include "engine/render/tessellator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/command_list.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/math/math_util.hpp"

namespace eng {

namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Twice the signed area: the sign tells which way a, b, c turn, and zero means they lie on one
// line.
float tri_area2(Vec2 a, Vec2 b, Vec2 c) { return (b - a).cross(c - a); }

// Works for either winding. A point on an edge counts as inside, since a zero is neither negative
// nor positive.
bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  float d1 = tri_area2(a, b, p), d2 = tri_area2(b, c, p), d3 = tri_area2(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

}  // namespace

// The radius is in local units, before the transform. Radius 4 gives 3 + 8 = 11 segments; radius
// 200 would give 158 and is held at 96.
int Tessellator::auto_segments(float radius) { return std::clamp(static_cast<int>(radius * 0.75f) + 8, 8, 96); }

Tessellator::Packed Tessellator::pack(Color color) const {
  const Color c = color * modulate_;
  // Alpha is clamped before it multiplies the colour, but the colour only afterwards: red 2 at
  // alpha 0.5 still packs as 255.
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

uint32_t Tessellator::add_vertex(Vec2 local, Vec2 uv, Packed c) {
  const Vec2 p = transform_.xform(local);
  vertices_->push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, slot_});
  return static_cast<uint32_t>(vertices_->size() - 1);
}

void Tessellator::triangle(uint32_t a, uint32_t b, uint32_t c) {
  indices_->push_back(a);
  indices_->push_back(b);
  indices_->push_back(c);
}

void Tessellator::quad(const Rect2& dst, const Rect2& uv, Color color) {
  // The hot path (every sprite and glyph): corners from the transformed axes, written at once.
  const Packed c = pack(color);
  const Vec2 p0 = transform_.xform(dst.position);
  // Only the axes are scaled here. The origin is already in p0 and must not be added again for the
  // other corners.
  const Vec2 dx = transform_.x * dst.size.x, dy = transform_.y * dst.size.y;
  const Vec2 p1 = p0 + dx, p2 = p1 + dy, p3 = p0 + dy;
  // Taken before the resize, so it is the index of the first new vertex.
  const auto i = static_cast<uint32_t>(vertices_->size());
  vertices_->resize(i + 4);
  Vertex* v = vertices_->data() + i;
  v[0] = {p0.x, p0.y, uv.position.x, uv.position.y, c.r, c.g, c.b, c.a, slot_};
  v[1] = {p1.x, p1.y, uv.end().x, uv.position.y, c.r, c.g, c.b, c.a, slot_};
  v[2] = {p2.x, p2.y, uv.end().x, uv.end().y, c.r, c.g, c.b, c.a, slot_};
  v[3] = {p3.x, p3.y, uv.position.x, uv.end().y, c.r, c.g, c.b, c.a, slot_};
  const size_t k = indices_->size();
  indices_->resize(k + 6);
  uint32_t* idx = indices_->data() + k;
  idx[0] = i;
  idx[1] = i + 1;
  idx[2] = i + 2;
  idx[3] = i;
  idx[4] = i + 2;
  idx[5] = i + 3;
}

// A fan around the first point, correct only for convex outlines: four points give (0,1,2) and
// (0,2,3). The indices rely on the vertices being added one after another.
void Tessellator::fill_convex(std::span<const Vec2> points, Color color) {
  if (points.size() < 3) return;
  const Packed c = pack(color);
  const uint32_t base = add_vertex(points[0], {}, c);
  for (size_t k = 1; k < points.size(); ++k) add_vertex(points[k], {}, c);
  for (uint32_t k = 1; k + 1 < points.size(); ++k) triangle(base, base + k, base + k + 1);
}

// Cuts off one ear at a time, a corner whose triangle holds no other point of the ring, until
// three points remain. Indices refer to `points`, and `out` is appended to, not cleared. A
// pentagon loses two ears and the last three points make its third triangle.
void Tessellator::triangulate(std::span<const Vec2> pts, std::vector<uint32_t>& out, std::vector<uint32_t>& ring) {
  const size_t n = pts.size();
  if (n < 3) return;
  float area = 0.0f;
  for (size_t i = 0; i < n; ++i) area += pts[i].cross(pts[(i + 1) % n]);
  // The sign of the whole area gives the winding; multiplying by it lets the corner test below
  // serve both directions.
  const float orient = area < 0 ? -1.0f : 1.0f;
  ring.resize(n);
  for (uint32_t i = 0; i < n; ++i) ring[i] = i;
  size_t guard = 0;
  while (ring.size() > 3 && guard < n * n) {
    ++guard;
    bool clipped = false;
    for (size_t i = 0; i < ring.size(); ++i) {
      const uint32_t ia = ring[(i + ring.size() - 1) % ring.size()], ib = ring[i], ic = ring[(i + 1) % ring.size()];
      // Corners that bend inward or lie on a straight line can't be ears.
      if (tri_area2(pts[ia], pts[ib], pts[ic]) * orient <= 0) continue;
      bool ear = true;
      for (uint32_t other : ring) {
        // The triangle's own corners must be left out, since a point on the edge counts as inside
        // and would reject every ear.
        if (other == ia || other == ib || other == ic) continue;
        if (inside_triangle(pts[other], pts[ia], pts[ib], pts[ic])) {
          ear = false;
          break;
        }
      }
      if (!ear) continue;
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: fan the rest
  }
  // Normally this emits just the last triangle; after an early stop it fans whatever points are
  // left.
  for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
}

void Tessellator::fill_polygon(std::span<const Vec2> points, std::span<const Color> colors, std::span<const Vec2> uvs,
                               Color color) {
  if (points.size() < 3) return;
  const auto base = static_cast<uint32_t>(vertices_->size());
  for (size_t k = 0; k < points.size(); ++k) {
    // When given, colors and uvs need an entry for each point; the command's colour multiplies the
    // point's own.
    add_vertex(points[k], uvs.empty() ? Vec2{} : uvs[k], pack(colors.empty() ? color : colors[k] * color));
  }
  scratch_idx_.clear();
  triangulate(points, scratch_idx_, scratch_ring_);
  // The triangulation counts from the polygon's first point, so base moves it to the place in the
  // shared buffer.
  for (uint32_t i : scratch_idx_) indices_->push_back(base + i);
}

void Tessellator::stroke(std::span<const Vec2> points, bool closed, float width, Color color) {
  const size_t n = points.size();
  if (n < 2) return;
  // Widths under 0.5 local units are drawn as 0.5, so a zero width still shows.
  const float hw = std::max(width, 0.5f) * 0.5f;
  const size_t segs = closed ? n : n - 1;
  for (size_t s = 0; s < segs; ++s) {
    const Vec2 a = points[s], b = points[(s + 1) % n];
    const Vec2 dir = (b - a).normalized();
    // Two equal points give no direction to widen along, so the segment is skipped.
    if (dir.length_squared() == 0.0f) continue;
    // Each segment reaches half the width past its ends so joints have no gaps.
    const Vec2 along = dir * hw, side = Vec2{-dir.y, dir.x} * hw;
    // From (0,0) to (10,0) with width 2, hw is 1 and the quad spans x -1 to 11 and y -1 to 1.
    const Vec2 q[4] = {a - along + side, b + along + side, b + along - side, a - along - side};
    fill_convex(q, color);
  }
}

void Tessellator::circle(Vec2 center, float radius, int segments, Color color) {
  if (segments <= 0) segments = auto_segments(radius);
  const Packed c = pack(color);
  const uint32_t base = add_vertex(center, {}, c);
  // Points by turning one step at a time: one sine and cosine per circle, not per point.
  const float step = static_cast<float>(TAU / segments);
  const float cs = std::cos(step), sn = std::sin(step);
  Vec2 r{radius, 0.0f};
  for (int k = 0; k < segments; ++k) {
    add_vertex(center + r, {}, c);
    r = {r.x * cs - r.y * sn, r.x * sn + r.y * cs};
  }
  // The centre is at base and the rim starts at base + 1; the modulo joins the last rim point to
  // the first.
  for (uint32_t k = 0; k < static_cast<uint32_t>(segments); ++k) triangle(base, base + 1 + k, base + 1 + (k + 1) % segments);
}

void Tessellator::arc(Vec2 center, float radius, float from, float to, int segments, float width, Color color) {
  if (segments <= 0) segments = auto_segments(radius);
  scratch_a_.clear();
  // Both ends are included, so there is one more point than segments.
  for (int k = 0; k <= segments; ++k) {
    const float t = from + (to - from) * static_cast<float>(k) / segments;
    scratch_a_.push_back(center + Vec2{std::cos(t), std::sin(t)} * radius);
  }
  // stroke doesn't touch scratch_a_, so the span stays valid while it runs.
  stroke(scratch_a_, false, width, color);
}

void Tessellator::nine_patch(const Rect2& dst, const Rect2& src, const std::array<float, 4>& m, bool center, Vec2 uv_scale,
                             Color color) {
  // Margins run left, top, right, bottom. A target from 0 to 100 with side margins 10 and 20 is
  // cut at 0, 10, 80 and 100. The same margins cut the source, so corners keep their size and the
  // middle stretches.
  const float dx[4] = {dst.position.x, dst.position.x + m[0], dst.end().x - m[2], dst.end().x};
  const float dy[4] = {dst.position.y, dst.position.y + m[1], dst.end().y - m[3], dst.end().y};
  const float sx[4] = {src.position.x, src.position.x + m[0], src.end().x - m[2], src.end().x};
  const float sy[4] = {src.position.y, src.position.y + m[1], src.end().y - m[3], src.end().y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !center) continue;
      Rect2 d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      // Margins that use up the target leave an empty or negative middle, which is dropped.
      if (d.size.x <= 0 || d.size.y <= 0) continue;
      Rect2 s{sx[col] * uv_scale.x, sy[row] * uv_scale.y, (sx[col + 1] - sx[col]) * uv_scale.x, (sy[row + 1] - sy[row]) * uv_scale.y};
      quad(d, s, color);
    }
  }
}

// Gives 4 * (detail + 1) points even where a radius is zero, so two outlines made with the same
// detail match point for point, as ring() needs. detail must be at least 1, as it divides the
// quarter turn.
void Tessellator::rounded_rect_points(const Rect2& r, const std::array<float, 4>& radius, int detail,
                                      std::vector<Vec2>& out) const {
  out.clear();
  const float max_r = std::min(r.size.x, r.size.y) * 0.5f;
  // Corner centres and the angle each corner's arc starts at, clockwise from the top left.
  const Vec2 corners[4] = {r.position, {r.end().x, r.position.y}, r.end(), {r.position.x, r.end().y}};
  const Vec2 inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  constexpr float start[4] = {static_cast<float>(PI), static_cast<float>(PI * 1.5), 0.0f, static_cast<float>(PI * 0.5)};
  const float step = static_cast<float>(PI * 0.5) / static_cast<float>(detail);
  const float cs = std::cos(step), sn = std::sin(step);
  for (int c = 0; c < 4; ++c) {
    // No radius exceeds half the shorter side: on a 100 by 40 box, 30 becomes 20. Negative radii
    // become 0.
    const float rad = std::clamp(radius[c], 0.0f, max_r);
    const Vec2 centre = corners[c] + inward[c] * rad;
    Vec2 r = Vec2{std::cos(start[c]), std::sin(start[c])} * rad;
    for (int k = 0; k <= detail; ++k) {
      out.push_back(centre + r);
      r = {r.x * cs - r.y * sn, r.x * sn + r.y * cs};
    }
  }
}

// Joins two outlines with equal point counts into a closed band. Vertices alternate, outer on even
// offsets from base and inner on odd ones, and differing colours blend across the band.
void Tessellator::ring(std::span<const Vec2> outer, std::span<const Vec2> inner, Color outer_color, Color inner_color) {
  const size_t n = outer.size();
  const auto base = static_cast<uint32_t>(vertices_->size());
  const Packed oc = pack(outer_color), ic = pack(inner_color);
  for (size_t k = 0; k < n; ++k) {
    add_vertex(outer[k], {}, oc);
    add_vertex(inner[k], {}, ic);
  }
  for (uint32_t k = 0; k < n; ++k) {
    const uint32_t o0 = base + 2 * k, i0 = o0 + 1, o1 = base + 2 * ((k + 1) % n), i1 = o1 + 1;
    triangle(o0, o1, i1);
    triangle(o0, i1, i0);
  }
}

// Layers go in drawing order: shadow, background, border. scratch_a_ first holds the shadow's
// body, then the inside edge of the border.
void Tessellator::style_box(const StyleBoxFlat& st, const Rect2& rect) {
  const int detail = std::clamp(st.corner_detail, 1, 32);
  const bool rounded = std::any_of(st.corner_radius.begin(), st.corner_radius.end(), [](float r) { return r > 0; });
  // Square corners need no arc, so the lowest detail is used: two coinciding points per corner.
  const int d = rounded ? detail : 1;
  if (st.shadow_color.a > 0 && (st.shadow_size > 0 || st.shadow_offset != Vec2{})) {
    const Rect2 body{rect.position + st.shadow_offset, rect.size};
    rounded_rect_points(body, st.corner_radius, d, scratch_a_);
    fill_convex(scratch_a_, st.shadow_color);
    if (st.shadow_size > 0) {
      std::array<float, 4> grown = st.corner_radius;
      for (float& r : grown) r += st.shadow_size;
      rounded_rect_points(body.grow(st.shadow_size), grown, d, scratch_b_);
      // The soft edge fades from the shadow's colour at the body to alpha 0 at shadow_size outside
      // it.
      ring(scratch_b_, scratch_a_, st.shadow_color.with_alpha(0.0f), st.shadow_color);
    }
  }
  const auto& bw = st.border_width;
  const Rect2 inner{rect.position.x + bw[SIDE_LEFT], rect.position.y + bw[SIDE_TOP],
                    rect.size.x - bw[SIDE_LEFT] - bw[SIDE_RIGHT], rect.size.y - bw[SIDE_TOP] - bw[SIDE_BOTTOM]};
  // Each inner corner loses the wider of its two borders: radius 8 with borders 2 and 3 leaves 5.
  // Results below zero are clamped when the points are made.
  std::array<float, 4> inner_r = st.corner_radius;
  inner_r[CORNER_TOP_LEFT] -= std::max(bw[SIDE_LEFT], bw[SIDE_TOP]);
  inner_r[CORNER_TOP_RIGHT] -= std::max(bw[SIDE_RIGHT], bw[SIDE_TOP]);
  inner_r[CORNER_BOTTOM_RIGHT] -= std::max(bw[SIDE_RIGHT], bw[SIDE_BOTTOM]);
  inner_r[CORNER_BOTTOM_LEFT] -= std::max(bw[SIDE_LEFT], bw[SIDE_BOTTOM]);
  // Needed even when the centre isn't drawn, because the border's ring uses these points as its
  // inner edge.
  rounded_rect_points(inner, inner_r, d, scratch_a_);
  if (st.draw_center && inner.size.x > 0 && inner.size.y > 0) fill_convex(scratch_a_, st.bg_color);
  const bool bordered = std::any_of(bw.begin(), bw.end(), [](float w) { return w > 0; });
  if (bordered && st.border_color.a > 0) {
    rounded_rect_points(rect, st.corner_radius, d, scratch_b_);
    ring(scratch_b_, scratch_a_, st.border_color, st.border_color);
  }
}

void Tessellator::command(const DrawCommand& c, const CommandList& list, Vec2 uv_scale) {
  switch (c.kind) {
    case DrawKind::Rect:
      fill_rect(c.rect, c.color);
      break;
    case DrawKind::RectOutline: {
      const Rect2& r = c.rect;
      // Capped at half of each side so opposite bars can't overlap: a 10 by 6 box with width 4
      // gets bars of 3.
      const float w = std::min({c.width, r.size.x * 0.5f, r.size.y * 0.5f});
      fill_rect({r.position, {r.size.x, w}}, c.color);
      fill_rect({r.position.x, r.end().y - w, r.size.x, w}, c.color);
      // The side bars stop short of the top and bottom ones, so a translucent colour isn't blended
      // twice at the corners.
      fill_rect({r.position.x, r.position.y + w, w, r.size.y - 2 * w}, c.color);
      fill_rect({r.end().x - w, r.position.y + w, w, r.size.y - 2 * w}, c.color);
      break;
    }
    case DrawKind::Circle:
      circle(c.a, c.radius, c.segments, c.color);
      break;
    case DrawKind::Arc:
      arc(c.a, c.radius, c.start_angle, c.end_angle, c.segments, c.width, c.color);
      break;
    case DrawKind::Line: {
      const Vec2 pts[2] = {c.a, c.b};
      stroke(pts, false, c.width, c.color);
      break;
    }
    case DrawKind::Polyline:
      stroke(list.points_of(c), c.has(DRAW_CLOSED), c.width, c.color);
      break;
    case DrawKind::Polygon:
      fill_polygon(list.points_of(c), list.colors_of(c), list.uvs_of(c), c.color);
      break;
    case DrawKind::TextureRect: {
      Rect2 uv{c.src.position * uv_scale, c.src.size * uv_scale};
      // A flip starts at the far edge with a negative size: u from 0.25 to 0.75 becomes start
      // 0.75, size -0.5. The vertical flip builds on this result, so both can apply.
      if (c.has(DRAW_FLIP_H)) uv = {{uv.end().x, uv.position.y}, {-uv.size.x, uv.size.y}};
      if (c.has(DRAW_FLIP_V)) uv = {{uv.position.x, uv.end().y}, {uv.size.x, -uv.size.y}};
      quad(c.rect, uv, c.color);
      break;
    }
    case DrawKind::NinePatch:
      nine_patch(c.rect, c.src, c.margins, c.has(DRAW_CENTER), uv_scale, c.color);
      break;
    case DrawKind::StyleBox:
      style_box(list.style_boxes[c.first], c.rect);
      break;
    case DrawKind::Text:
      break;  // the painter lays out glyphs
  }
}

}  // namespace eng
