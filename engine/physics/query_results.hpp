#pragma once
// What the world's queries take and give back.
#include <cstdint>
#include <span>

#include "engine/math/vec2.hpp"

namespace eng {

class PhysicsBody2D;

// Which bodies a query sees: those on a layer in `mask`, less the excluded ones.
struct QueryFilter {
  uint32_t mask = 1;
  std::span<const PhysicsBody2D* const> exclude;
};

struct RayHit {
  Vec2 point;
  Vec2 normal;
  PhysicsBody2D* body = nullptr;
  int shape = 0;          // index of the shape within its body
  float fraction = 0.0f;  // along the ray, 0 at its start and 1 at its end
};

struct ShapeHit {
  PhysicsBody2D* body = nullptr;
  int shape = 0;
};

// How far along a motion a shape can go: up to `safe` it touches nothing; at `unsafe` it
// overlaps something. Both are 1 when the whole motion is free, both 0 when the shape starts
// inside a solid.
struct MotionCast {
  float safe = 1.0f;
  float unsafe = 1.0f;
  PhysicsBody2D* body = nullptr;  // what it would hit first, if anything
};

}  // namespace eng
