#pragma once
// What a Zorazez Ozediro enemy's attack leaves: a "shot" or a ground "wave" that travels its
// reach, a caramel "drop" that falls and lies 1 s where it lands, or a caramel "trail" that lies
// 2 s on the ground and slows the heroine while she walks on it. Shots, waves and drops hurt her
// once when they reach her; a wall removes them. It holds its enemy only by a weak link and goes
// when the enemy is gone, caught, thrown or stacked, or the stage has ended.
//
// Hooks:
//   physics_process(dt)  the effect's life above; nothing while the runtime is frozen.
//   draw(canvas)         its shape in caramel "d78432" and cream "ffe2a2".
#include <string>

#include "engine/canvas/node2d.hpp"
#include "engine/core/weak.hpp"

namespace noralune {

class StageRuntime;
class VolcanoFrpEnemy;

class VolcanoFrpEffect : public eng::Node2D {
 public:
  static constexpr double TRAIL_LIFE = 2.0;
  static constexpr double LANDED_LIFE = 1.0;
  static constexpr double SLOW_SECONDS = 0.1;
  static constexpr float TRAIL_REACH = 20.0f;   // the heroine within this in x ...
  static constexpr float TRAIL_HEIGHT = 5.0f;   // ... with her feet this close to the ground line
  static constexpr float GROUND_LINE = 224.0f;
  static constexpr float LAND_Y = 218.0f;
  static constexpr float RADIUS = 4.0f;         // the wall test
  static constexpr float WAVE_REACH = 16.0f;
  static constexpr float HIT_REACH = 13.0f;
  static constexpr int Z = 6;

  VolcanoFrpEffect();

  StageRuntime* game = nullptr;
  eng::Weak<VolcanoFrpEnemy> source;
  std::string kind = "shot";
  eng::Vec2 velocity;
  float reach = 160.0f;
  float distance = 0.0f;
  double age = 0.0;
  bool landed = false;

  void draw(eng::Canvas& canvas) override;

 protected:
  void physics_process(double dt) override;

 private:
  void travel(double dt);
};

}  // namespace noralune
