#pragma once
// Where sound is heard from, for AudioPlayer3D: a position and the directions the listener
// faces and has as up. There is no 3D scene graph; these are plain members the game sets.
#include "engine/math/vec3.hpp"

namespace eng {

struct AudioListener3D {
  Vec3 position;
  Vec3 forward{0, 0, -1};
  Vec3 up{0, 1, 0};

  // The listener's right-hand side.
  Vec3 right() const { return forward.cross(up).normalized(); }
};

}  // namespace eng
