#pragma once
// The telegraphing AI of a layout telegraphing enemy: the telegraphing enemy AI (CityAi) fitted
// to the enemy's record. At construction its profile, already the AI's own copy of its kind's
// row, takes the record's speed and sight range (so no other enemy and no table changes), and
// it first faces the record's direction. Its patrol turns at the record's bounds, and its moves
// stay within them (widened by the profile's reach while it attacks). An enemy in mode "fixed"
// does nothing at all: it never patrols, notices or attacks.
//
// The special enemies of worlds 6 and 8 derive from it, keeping its move_safe.
//
//   tick(dt)        "fixed": nothing; otherwise the turn at the bounds, then the base's tick.
//   move_safe(next) the bounds, then the base's tether, wall and support tests; an airborne
//                   enemy moves wherever a ray on layer 1 reaches, without support.
#include "src/classic/city_ai.hpp"

namespace noralune {

class Stage43Enemy;

class Stage43Ai : public CityAi {
 public:
  static constexpr float MAX_RANGE = 210.0f;   // the sight range unless the record names one
  static constexpr float TURN_MARGIN = 0.5f;

  explicit Stage43Ai(Stage43Enemy& enemy);

  Stage43Enemy& enemy() const;

  void tick(double dt) override;
  void move_safe(eng::Vec2 next) override;
};

}  // namespace noralune
