#pragma once
// Stage 1-2's graft iris: a frame over the gap, a crank where the heroine works it, and a bridge
// arm that swings down from upright to lie flat across the gap as the iris turns, with a sign
// whose bar turns with the arm and goes from pink to green once the bridge is laid. Stateless.
namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class Game;
struct ForestMechanism;

class GraftBridgeArt {
 public:
  GraftBridgeArt() = delete;

  static void draw(eng::Canvas& canvas, const Game& host, const ForestMechanism& mechanism);
  // How far the iris has turned: 0 before it starts, 1 once solved.
  static float progress(const Game& host);
  // The arm's turn at a progress: upright (-pi/2) at 0, flat (0) at 1, eased in and out.
  static float arm_angle(float progress);
};

}  // namespace noralune
