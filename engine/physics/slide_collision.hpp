#pragma once
// One contact made during a character's move_and_slide.
#include "engine/math/vec2.hpp"

namespace eng {

class PhysicsBody2D;

struct SlideCollision {
  Vec2 position;   // the character's position when it touched
  Vec2 normal;     // the surface's normal, facing the character
  PhysicsBody2D* body = nullptr;
  int shape = 0;
};

}  // namespace eng
