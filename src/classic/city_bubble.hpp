#pragma once
// The city bubble: what the heroine shoots with the bubble button in stage 4-1. It flies straight
// out with a small wobble, captures the first catchable enemy it reaches (or, when blue, freezes
// a free one; when yellow, also freezes the enemies near the one it hit), and pops on a solid, on
// an enemy or at the end of its reach. The classic stage host makes it (`blow_city_bubble`) and
// keeps it in `city_bubbles`; telegraphing enemies dodge it.
//
// Hooks:
//   physics_process(dt)  the flight, the solid test, the enemy hit and, while popping, the pop
//                        clock; dt scaled by world_rate(). Nothing once the host has ended.
//   draw(canvas)         the bubble with its tint and trail, or the pop sparks.
#include <string>

#include "engine/canvas/node2d.hpp"

namespace noralune {

class Game;

class CityBubble : public eng::Node2D {
 public:
  static constexpr float REACH = 136.0f;         // the default flight distance
  static constexpr float YELLOW_REACH = 196.0f;
  static constexpr float SPEED = 220.0f;
  static constexpr float RADIUS = 12.0f;
  static constexpr double POP_TIME = 0.24;
  static constexpr double BLUE_FREEZE = 3.0;
  static constexpr double YELLOW_FREEZE = 1.2;
  static constexpr float YELLOW_FREEZE_REACH = 62.0f;

  CityBubble();

  Game* game = nullptr;          // set by the host
  eng::Vec2 origin;              // where the flight starts
  float direction = 1.0f;        // +1 right, -1 left
  float distance = 0.0f;         // distance flown
  double age = 0.0;              // world seconds since it was shot
  float reach = REACH;
  std::string power = "pink";    // "pink", "blue" or "yellow"
  double pop_age = -1.0;         // seconds since it began to pop; negative while it flies

  bool popping() const { return pop_age >= 0.0; }
  // Starts the pop, once: counts the host's `bubble_pops`, sound "pop".
  void pop_bubble();
  // A circle of RADIUS moved straight from one point to the other meets a solid.
  bool blocked(eng::Vec2 from, eng::Vec2 to) const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void physics_process(double dt) override;
};

}  // namespace noralune
