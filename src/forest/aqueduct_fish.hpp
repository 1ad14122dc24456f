#pragma once
// The school of eleven pixel fish in the aqueduct's left pit, below the bottle's mouth. They
// wander left and right under the surface, facing the way they swim; while the bottle drains into
// the pit they shy away (left and down), spread out, all face left and beat their tails faster.
// Stateless and purely visual: every position is a function of the clock and the startle.
#include <array>
#include <string_view>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class AqueductFish {
 public:
  static constexpr int COUNT = 11;
  static constexpr float PIT_LEFT = 6412.0f, PIT_RIGHT = 6588.0f;  // no fish leaves the pit
  static constexpr float FACE_LEFT_STARTLE = 0.15f;               // startled beyond this: all face left
  // One fish, 22 x 11 pixels, one digit per pixel ('.' empty); columns 0 to 2 are the tail.
  static constexpr std::array<std::string_view, 11> SPRITE{
      "..........33..........", "........332233........", "......3322222233......",
      "11...322222222223.....", "1211322224442227723...", "12211222442222276223..",
      "1211322222222222223...", "11...3222555552223....", "......3355555533......",
      "........355553........", ".........3333.........",
  };
  static constexpr std::array<eng::Vec2, COUNT> FORMATION{{
      {-34, -18}, {-8, -23}, {22, -17}, {44, -8}, {-40, 10}, {-13, 3},
      {13, 7},    {36, 18},  {-29, 33}, {-2, 29}, {23, 36},
  }};

  AqueductFish() = delete;

  // The school under the surface y, startled 0..1.
  static void draw(eng::Canvas& canvas, double clock, float surface, float startle = 0.0f);
  // One fish at `at`, facing +1 (right) or -1 (left).
  static void fish(eng::Canvas& canvas, eng::Vec2 at, float facing, double time, int index);
};

}  // namespace noralune
