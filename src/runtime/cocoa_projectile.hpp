#pragma once
// A missile of a Ravuv Izadi enemy: a pickaxe (it bobs, and after 1 s flies back toward its
// thrower), an arrow, a ring, a puff of steam or an orb. It lives at most 2.4 s, pops on a wall,
// and hurts the heroine once when it reaches her. It holds its thrower only by a weak link and
// goes when the thrower is gone, caught, thrown or stacked, or the stage has ended.
//
// Hooks:
//   physics_process(dt)  the flight above; nothing while the runtime is frozen.
//   draw(canvas)         its shape, in "ffd89a" (the orb's highlight in "fff3db").
#include <string>

#include "engine/canvas/node2d.hpp"
#include "engine/core/weak.hpp"

namespace noralune {

class CocoaFrpEnemy;
class StageRuntime;

class CocoaProjectile : public eng::Node2D {
 public:
  static constexpr double LIFE = 2.4;
  static constexpr double RETURN_AGE = 1.0;       // a pickaxe turns back after this long
  static constexpr float RETURN_SPEED = 110.0f;
  static constexpr float BOB = 40.0f;             // a pickaxe's sway in y, units per second
  static constexpr float RADIUS = 4.0f;           // the wall test
  static constexpr float RING_REACH = 18.0f;
  static constexpr float HIT_REACH = 20.0f;
  static constexpr int Z = 6;

  CocoaProjectile();

  StageRuntime* game = nullptr;
  eng::Weak<CocoaFrpEnemy> source;
  eng::Vec2 velocity;
  std::string kind = "arrow";
  double age = 0.0;

  void draw(eng::Canvas& canvas) override;

 protected:
  void physics_process(double dt) override;
};

}  // namespace noralune
