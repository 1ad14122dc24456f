#pragma once
// The web of the web spinner "e12": a one-way platform 80 units wide on collision layer 1 that
// lasts 5 s (less when its maker is gone, caught or thrown). Left while the heroine stands on
// it, it waits 2 s more, then sinks at 32 units per second down to y 226, where it is removed.
// Standing on it she rides down with it as on any moving platform, until the ground takes her.
//
// Hooks:
//   enter_tree()         its box: 80 x 4, one-way.
//   physics_process(dt)  the countdown, the grace and the sinking; nothing while frozen.
//   draw(canvas)         two posts down to the ground line with knots, and five strands that
//                        shake in its last second.
#include "engine/core/weak.hpp"
#include "engine/physics/static_body_2d.hpp"

namespace noralune {

class CocoaFrpEnemy;
class StageRuntime;

class CocoaWeb : public eng::StaticBody2D {
 public:
  static constexpr double LIFE = 5.0;
  static constexpr double GRACE = 2.0;
  static constexpr float SINK_SPEED = 32.0f;
  static constexpr float SINK_TO = 226.0f;
  static constexpr float GROUND_LINE = 224.0f;
  static constexpr eng::Vec2 SIZE{80, 4};
  static constexpr float HALF_WIDTH = 40.0f;
  static constexpr float STAND_X = 48.0f;   // occupied: the heroine this close in x ...
  static constexpr float STAND_Y = 10.0f;   // ... and in y
  static constexpr int Z = 2;

  CocoaWeb();

  StageRuntime* game = nullptr;
  eng::Weak<CocoaFrpEnemy> source;
  double remaining = LIFE;
  double occupied_grace = GRACE;
  double shimmer = 0.0;

  bool occupied() const;
  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
};

}  // namespace noralune
