#pragma once
// The bubbling swamp hazard of stage 1-2: dark water filled down to the bottom of the view, a
// wavy surface, scum streaks, and nine bubbles that swell, burst and rest on their own cycles.
// Stateless; all motion comes from the clock passed in.
namespace eng {
class Canvas;
struct Rect2;
}  // namespace eng

namespace noralune {

class CanopySwamp {
 public:
  CanopySwamp() = delete;

  // r: the hazard rectangle; bottom: the y it is filled down to when that lies below r.
  static void draw(eng::Canvas& canvas, const eng::Rect2& r, double clock, float bottom);
  // Where the i-th scum streak starts across the swamp (0 for a swamp 16 or less wide, which has
  // no room to spread them).
  static float streak_x(int i, float width);
};

}  // namespace noralune
