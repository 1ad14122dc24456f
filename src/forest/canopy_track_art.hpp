#pragma once
// The trestle track under stage 1-2's rail carts and the carts' wheels. Stateless. A track runs
// from 38 left of the rail's start to 42 right of its finish: a lower beam on V trusses, sleeper
// posts, two rails and an end post at each end. The sweet palette is the ordinary world's; the
// sour one is what the bubble window shows.
namespace eng {
class Canvas;
struct Vec2;
}  // namespace eng

namespace noralune {

class CanopyTrackArt {
 public:
  static constexpr float BEFORE = 38.0f;  // the track starts this far left of the rail's start
  static constexpr float AFTER = 42.0f;   // and ends this far right of its finish
  static constexpr float BELOW = 29.0f;   // the rail line below the cart's top

  CanopyTrackArt() = delete;

  static void track(eng::Canvas& canvas, eng::Vec2 start, eng::Vec2 finish, bool sour = false);
  // Two wheels 22 left and right of the cart's centre, 25 below it.
  static void wheels(eng::Canvas& canvas, eng::Vec2 centre);
};

}  // namespace noralune
