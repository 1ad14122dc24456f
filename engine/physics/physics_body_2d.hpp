#pragma once
// The base of every body in the physics world: collision layer and mask bits, and registration
// with the tree's PhysicsWorld2D while inside a tree. A body sits on the layers in
// `collision_layer`; it collides with (and its motion queries see) bodies on the layers in
// `collision_mask`. Layer changes made during a physics step apply after that step.
#include <cstdint>

#include "engine/canvas/node2d.hpp"
#include "engine/physics/world_shape.hpp"

namespace eng {

class PhysicsWorld2D;

class PhysicsBody2D : public Node2D {
 public:
  explicit PhysicsBody2D(std::string name) : Node2D(std::move(name)) {}

  uint32_t collision_layer() const { return layer_; }
  void set_collision_layer(uint32_t layer);
  uint32_t collision_mask() const { return mask_; }
  void set_collision_mask(uint32_t mask) { mask_ = mask; }
  // Bits numbered 1-32, as layers are named in the game's data.
  bool collision_layer_value(int bit) const { return bit >= 1 && bit <= 32 && (layer_ >> (bit - 1)) & 1u; }
  void set_collision_layer_value(int bit, bool on);
  void set_collision_mask_value(int bit, bool on);

  // How far the world saw this body move during the last physics step.
  Vec2 last_step_motion() const { return last_step_motion_; }
  Vec2 velocity_from_last_step() const;
  // The world this body is registered with; nullptr outside a tree.
  PhysicsWorld2D* world() const { return world_; }

  // For the world: the number of shapes, and each one in world space given the body's global
  // transform (its polygon and one-way side; false for a disabled or degenerate shape).
  virtual int world_shape_count() const = 0;
  virtual bool world_shape(int index, const Transform2D& global, WorldShape& out) const = 0;

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;
  // Tells the world that shapes or layers changed.
  void shapes_changed();
  // After the world has read every body's transform (at the start and the end of each physics
  // step); bodies that ride on others react here. The default does nothing.
  virtual void world_synced() {}

 private:
  friend class PhysicsWorld2D;

  uint32_t layer_ = 1;
  uint32_t mask_ = 1;
  PhysicsWorld2D* world_ = nullptr;
  int world_slot_ = -1;
  Vec2 last_step_motion_;
};

}  // namespace eng
