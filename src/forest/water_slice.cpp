/*
 * Paints animated water in layers from back to front: body, depth bands, light shafts, ripples,
 * crest, sparkles and glints. Both entry points lead to one painter, either without a clip or with
 * the view widened by a margin, in which case pieces outside it are skipped. Positions come from
 * the rectangle, the piece's index and the clock, not from the view, so a slice lines up with the
 * whole picture. The surface points sit in a reused buffer that serves the body first, then the
 * crest and sparkles.
 */
#include "src/forest/water_slice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/canvas/canvas.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// The water's colours, its alpha kept within 0..1.
Color faded(float r, float g, float b, float a) { return Color(r, g, b, std::clamp(a, 0.0f, 1.0f)); }

int floor_int(float v) { return static_cast<int>(std::floor(v)); }
int ceil_int(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

void WaterSlice::whole(eng::Canvas& canvas, const Rect2& r, double clock, float a) { paint(canvas, r, clock, a, std::nullopt); }

void WaterSlice::water(eng::Canvas& canvas, const Rect2& r, double clock, float a, const Rect2& view) {
  paint(canvas, r, clock, a, view.grow(CLIP_MARGIN));
}

void WaterSlice::paint(eng::Canvas& canvas, const Rect2& r, double clock, float a, const std::optional<Rect2>& clip) {
  // 1.
  if (r.size.x <= 0 || r.size.y <= 0) return;
  // Grown because the painting leaves the rectangle a little: the two waves can lift the crest 3
  // above the top.
  if (clip && !clip->intersects(r.grow(8))) return;
  const float top = r.position.y;
  const float bottom = r.end().y;
  const float width = r.size.x;
  const float height = r.size.y;
  const float left_whole = std::floor(r.position.x);
  const float right_whole = std::floor(r.end().x);
  constexpr float FAR = std::numeric_limits<float>::infinity();
  // Infinite bounds let the shaft and glint tests pass when there is no clip. The index sums below
  // test `clip` instead, since infinity can't be converted to an int.
  const float clip_left = clip ? clip->position.x : -FAR, clip_right = clip ? clip->end().x : FAR;
  const auto c = static_cast<float>(clock);

  // 2. The samples painted: all of them, or the slice's.
  const int full = ceil_int((right_whole + 1 - left_whole) / 4);
  const int first = clip ? std::max(0, floor_int((clip_left - r.position.x) / 4)) : 0;
  // The end is exclusive, and the extra sample carries the surface past the clip's right edge.
  const int last = clip ? std::min(full, ceil_int((clip_right - r.position.x) / 4) + 1) : full;
  if (last - first < (clip ? 2 : 1)) return;

  // 3. Surface.
  surface_.clear();
  for (int ix = first; ix < last; ++ix) {
    const float x = left_whole + 4 * static_cast<float>(ix);
    surface_.push_back({x, top + 2 * std::sin(0.07f * x + 2.4f * c) + std::sin(0.19f * x - 3.1f * c)});
  }
  const size_t crest = surface_.size();

  // 4. Body, closed at the rectangle's own edges where the samples reach them.
  surface_.push_back({last == full ? r.end().x : surface_.back().x, bottom});
  surface_.push_back({first == 0 ? r.position.x : surface_.front().x, bottom});
  canvas.draw_colored_polygon(surface_, faded(0.2f, 0.62f, 0.76f, a));
  // Drops the two bottom corners, or the crest line and sparkles would include them.
  surface_.resize(crest);

  // 5. Depth bands.
  for (int i = 1; i <= 3; ++i) {
    const float y = top + static_cast<float>(i) * height / 4;
    // Each band reaches the bottom, so they overlap and the lowest quarter is tinted three times.
    canvas.draw_rect({{r.position.x, y}, {width, bottom - y}}, faded(0.11f, 0.4f, 0.6f, 0.18f * a));
  }

  // 6. Light shafts.
  const int shafts = static_cast<int>(width / 46);
  for (int i = 0; i <= shafts; ++i) {
    // Wraps within the width: at width 100 and clock 1, shaft 2 lands at 92 + 14 = 106, which
    // becomes 6.
    const float bx = r.position.x + std::fmod(46.0f * static_cast<float>(i) + 14 * c, width);
    if (bx < clip_left - 8 || bx > clip_right + 8) continue;
    canvas.draw_line({bx, top + 8}, {bx + 6 * std::sin(1.7f * c + static_cast<float>(i)), std::min(bottom, top + 48)},
                     faded(0.75f, 1, 0.97f, 0.12f * a), 5);
  }

  // 7. Ripple rows; a row too deep to show is left out.
  const float fx = left_whole - 32;
  const int columns = ceil_int((right_whole - fx) / 32);
  // A dash can end up to 46 right of its column (shift below 32, length at most 14), so 64 leaves
  // room to spare.
  const int column_from = clip ? std::max(0, floor_int((clip_left - 64 - fx) / 32)) : 0;
  const int column_to = clip ? std::min(columns, ceil_int((clip_right + 32 - fx) / 32)) : columns;
  for (int k = 0; std::floor(top) + 10 + 9 * static_cast<float>(k) < std::floor(bottom) - 2; ++k) {
    const float opacity = (0.75f - 0.07f * static_cast<float>(k)) * a;
    // The rows fade with depth: k = 10 still has 0.05 of the alpha, k = 11 would be negative.
    if (opacity <= 0) continue;
    const float y = std::floor(top) + 10 + 9 * static_cast<float>(k);
    float off = std::fmod(18 * c * (k % 2 == 0 ? 1.0f : -1.0f) + 13 * static_cast<float>(k), 32);
    // Odd rows drift left and fmod keeps the minus sign, so -5 becomes 27.
    if (off < 0) off += 32;
    for (int ix = column_from; ix < column_to; ++ix) {
      const float x = fx + 32 * static_cast<float>(ix);
      const float w = 10 + 4 * std::sin(2 * c + 0.05f * x + static_cast<float>(k));
      // Dashes are cut at the rectangle's sides, since the shift can push them across.
      const float from = std::max(x + off, r.position.x);
      const float to = std::min(x + off + w, r.end().x);
      if (to <= from) continue;
      const float dy = 1.2f * std::sin(2.2f * c + 0.1f * x);
      canvas.draw_line({from, y + dy}, {to, y + dy}, faded(0.63f, 1, 0.95f, opacity), 2);
    }
  }

  // 8. Crest, its sparkles on the whole picture's sample numbers.
  if (surface_.size() >= 2) canvas.draw_polyline(surface_, faded(0.86f, 1, 0.98f, 0.95f * a), 2);
  const int step = static_cast<int>(std::floor(6 * clock));
  for (size_t k = 0; k < surface_.size(); ++k) {
    // Adding `first` restores the sample's number in the whole picture; otherwise the sparkles
    // would jump as the view scrolls.
    if ((static_cast<int>(k) + first + step) % 7 != 0) continue;
    canvas.draw_rect({surface_[k] + Vec2{-1, -2}, {3, 2}}, faded(1, 1, 1, 0.8f * a));
  }

  // 9. Glints.
  const int glints = static_cast<int>(width / 30);
  // Between 6 and 40, so very shallow water still gives fmod a positive divisor.
  const float band = std::max(6.0f, std::min(height - 8, 40.0f));
  for (int i = 0; i <= glints; ++i) {
    const auto fi = static_cast<float>(i);
    // The squared term spaces the glints unevenly: at width 100, glint 3 falls at 87 + 63 = 150,
    // which wraps to 50.
    const float gx = r.position.x + std::fmod(29 * fi + 7 * fi * fi, width);
    if (gx < clip_left - 4 || gx > clip_right + 4) continue;
    const float tw = std::max(0.0f, std::sin(3 * c + 1.7f * fi));
    if (tw <= 0.6f) continue;
    const float gy = top + 6 + std::fmod(17 * fi, band);
    // Alpha starts from 0 at the 0.6 threshold, so a glint fades in and out rather than popping.
    canvas.draw_rect({{gx, gy}, {2, 2}}, faded(1, 1, 1, (tw - 0.6f) * 2.2f * a));
  }
}

}  // namespace noralune
