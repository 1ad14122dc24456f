#pragma once
// The forest water picture of one rectangle (surface, depth bands, light shafts, ripple rows,
// crest with its sparkles, glints), whole or sliced. ForestArt::water paints it whole. Water
// slicing paints only what lies within 64 units of a view: on the headset, stage 1-2's aqueduct
// water (a tall animated body several screens wide) is painted this way by the visual budget.
// Inside the clip a slice is the whole picture, command for command: the same surface samples,
// depth bands, shafts, ripples, crest sparkles and glints, at the same places and in order.
//
//   whole (canvas, r, clock, alpha)        every part; nothing for an empty rectangle
//   water (canvas, r, clock, alpha, view)  the slice:
//     clip = view grown by 64; nothing when r is empty or clip misses r grown by 8
//     surface samples lie every 4 units from the whole part of r's left; the slice keeps those
//     from first = max(0, floor((clip left - r left) / 4)) up to last - 1, last = min(all
//     samples, ceil((clip right - r left) / 4) + 1); fewer than two: nothing
//     body (closed at r's own edges where the slice reaches them), depth bands over r's whole
//     width, shafts within 8 of the clip, ripple columns from 64 left of it to 32 right of it,
//     the crest with its sparkles on the whole picture's sample numbers, glints within 4 of it
#include <optional>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class WaterSlice {
 public:
  static constexpr float CLIP_MARGIN = 64.0f;

  void whole(eng::Canvas& canvas, const eng::Rect2& r, double clock, float alpha);
  void water(eng::Canvas& canvas, const eng::Rect2& r, double clock, float alpha, const eng::Rect2& view);

 private:
  void paint(eng::Canvas& canvas, const eng::Rect2& r, double clock, float alpha, const std::optional<eng::Rect2>& clip);

  std::vector<eng::Vec2> surface_;  // scratch for the surface points, reused
};

}  // namespace noralune
