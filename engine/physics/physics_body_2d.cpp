/*
 * Keeps a body registered with the physics world while it is inside a tree, and passes on the
 * changes that the world's stored copy of its shapes depends on.
 */
#include "engine/physics/physics_body_2d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"

namespace eng {

void PhysicsBody2D::set_collision_layer(uint32_t layer) {
  if (layer == layer_) return;
  layer_ = layer;
  shapes_changed();
}

void PhysicsBody2D::set_collision_layer_value(int bit, bool on) {
  if (bit < 1 || bit > 32) return;
  uint32_t m = 1u << (bit - 1);
  set_collision_layer(on ? layer_ | m : layer_ & ~m);
}

void PhysicsBody2D::set_collision_mask_value(int bit, bool on) {
  if (bit < 1 || bit > 32) return;
  uint32_t m = 1u << (bit - 1);
  // Needs no call to the world, which copies only the layer into its shapes; queries are handed
  // the mask each time.
  mask_ = on ? mask_ | m : mask_ & ~m;
}

Vec2 PhysicsBody2D::velocity_from_last_step() const {
  if (!world_ || !get_tree()) return {};
  return last_step_motion_ / static_cast<float>(get_tree()->physics_step_seconds());
}

void PhysicsBody2D::enter_tree_internal() {
  Node2D::enter_tree_internal();
  get_tree()->service<PhysicsWorld2D>().add_body(this);
}

void PhysicsBody2D::exit_tree_internal() {
  // Leaves the world while the node is still in the tree, mirroring the order of entering.
  if (world_) world_->remove_body(this);
  Node2D::exit_tree_internal();
}

void PhysicsBody2D::shapes_changed() {
  if (world_) world_->body_changed(this);
}

}  // namespace eng
