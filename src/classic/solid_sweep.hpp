#pragma once
// The swept-circle test against collision layer 1 (level solids, closed doors, solid
// window-only platforms, gum bridges): 0 when the circle already overlaps one, else the safe
// fraction of the move (1 when the whole way is clear). Bubbles and thrown enemies move by it.
#include <cstdint>

#include "engine/math/vec2.hpp"

namespace eng {
class PhysicsWorld2D;
}

namespace noralune {

class SolidSweep {
 public:
  SolidSweep() = delete;
  static constexpr uint32_t LAYER = 1;

  static float fraction(eng::PhysicsWorld2D& space, eng::Vec2 from, eng::Vec2 to, float radius);
};

}  // namespace noralune
