#pragma once
// An enemy hazard: a bonbon shot or a toffee puddle that a telegraphing enemy leaves. A bonbon
// flies until it meets a solid, leaves the visible rectangle, runs out of life or hits the
// heroine; a puddle stands still and slows her while she stands in it. Either vanishes at once
// when its source enemy is gone, caught, thrown or off screen.
//
// It runs under both stage hosts and reaches the stage only through the common contract. The
// host makes it (`add_city_hazard`) and keeps it in its hazard list, removing them all when the
// heroine takes a hit.
//
// Hooks:
//   physics_process(dt)  the source test, life, the move with its solid test and the touch on
//                        the heroine; dt scaled by world_rate(). Nothing once the host has ended.
//   draw(canvas)         the bonbon or the puddle.
#include <string>

#include "engine/canvas/node2d.hpp"
#include "engine/core/weak.hpp"

namespace noralune {

class Enemy;
class StageHost;

class CityHazard : public eng::Node2D {
 public:
  static constexpr float RADIUS = 6.0f;        // for the solid test
  static constexpr float TOUCH_REACH = 22.0f;  // from the heroine's body_point(10)
  static constexpr double TOFFEE_SLOW = 0.35;  // seconds of slowness a puddle gives

  CityHazard();

  StageHost* game = nullptr;     // set by the host
  std::string kind = "bonbon";   // "bonbon" (a shot) or "toffee" (a puddle)
  eng::Vec2 velocity;            // a puddle stands still
  double life = 2.2;             // world seconds left
  eng::Weak<Enemy> source;       // the enemy that made it; id 0 when it had none

  void draw(eng::Canvas& canvas) override;

 protected:
  void physics_process(double dt) override;
};

}  // namespace noralune
