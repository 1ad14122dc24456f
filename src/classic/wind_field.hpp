#pragma once
// World 3's wind, served for the classic stage host (its `wind_at`): the wind zones of the level
// dictionary, each pulsing with the stage clock, and the level's steady wind elsewhere.
#include "engine/math/vec2.hpp"

namespace noralune {

class Game;

class WindField {
 public:
  WindField() = delete;

  static constexpr double PULSE_RATE = 1.8;

  // The wind at a point: the first zone holding its x, else `data.wind`.
  static eng::Vec2 wind_at(const Game& host, eng::Vec2 point);
};

}  // namespace noralune
