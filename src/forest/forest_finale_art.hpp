#pragma once
// Everything the stage 1-3 controller draws, in the ordinary world (revealed off) and again inside
// the bubble window (revealed on, on a canvas clipped to the window): the pool's roots and air
// nodes (its water outside the window only), the fold's streak, the thorn looms with their
// threads, the heart seed with its cradle, socket and gate leaves, the Heartwood inside the window,
// the last wave's warning, every shot, the prompts, and inside the window the lamps and candies.
// Stateless.
namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class ForestFinaleWorld;

class ForestFinaleArt {
 public:
  ForestFinaleArt() = delete;

  static void draw(eng::Canvas& canvas, const ForestFinaleWorld& world, bool revealed);

  // How far apart the heart gate's leaves stand from its centre, and the fold streak's width.
  static float gate_spread(bool heart_solved);
  static float fold_width(double fold_age);
};

}  // namespace noralune
