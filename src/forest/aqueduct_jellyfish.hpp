#pragma once
// The eight jellyfish drifting in the aqueduct's right pit: pixel bells with a shine and a rim,
// waving tentacles; the violet kind pulses inside faint rings, the long kind trails seven long
// tentacles, and the cyan kind sparks for 0.9 s of every 3.7 s. Stateless and purely visual.
#include <array>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class AqueductJellyfish {
 public:
  static constexpr int COUNT = 8;
  // x absolute, y below the surface.
  static constexpr std::array<eng::Vec2, COUNT> POSITIONS{{
      {7022, 35}, {7068, 48}, {7118, 33}, {7160, 55}, {7018, 101}, {7072, 115}, {7120, 104}, {7162, 119},
  }};
  static constexpr double SPARK_CYCLE = 3.7, SPARK_TIME = 0.9;

  AqueductJellyfish() = delete;

  static void draw(eng::Canvas& canvas, double clock, float surface);
  // Whether jellyfish i (of the sparking kind) sparks at this clock.
  static bool sparking(int i, double clock);
};

}  // namespace noralune
