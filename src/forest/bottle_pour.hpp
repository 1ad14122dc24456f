#pragma once
// The stream that pours from the bottle's mouth into the aqueduct's left pit while the valve
// drains the bottle: a curved jet with droplets running down it, and rings and splashes where it
// meets the water. Stateless; drawn only while the transfer runs.
#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class BottlePour {
 public:
  static constexpr eng::Vec2 MOUTH{6536, 174};
  static constexpr eng::Vec2 BEND{6518, 187};
  static constexpr float IMPACT_X = 6518.0f;

  BottlePour() = delete;

  // The point at t (0 at the mouth, 1 at the surface) of the stream's curve.
  static eng::Vec2 point(float t, float surface);
  static void draw(eng::Canvas& canvas, double clock, float surface, bool active);
};

}  // namespace noralune
