#pragma once
// A node placed in 3D space: a transform relative to its parent. The chain of transforms runs
// up through Node3D parents only; a parent of another kind starts a new chain (its children
// are placed in the world directly).
//
// Hooks: enter_tree / exit_tree as for every node; a Node3D adds no hooks of its own.
#include "engine/core/node.hpp"
#include "engine/math/transform3d.hpp"

namespace eng {

class Node3D : public Node {
 public:
  explicit Node3D(std::string name = "Node3D") : Node(std::move(name)) {}

  Transform3D transform;
  // Hidden nodes hide their 3D children too.
  bool visible = true;

  Transform3D get_global_transform() const;
  void set_global_transform(const Transform3D& global);
  Vec3 global_position() const { return get_global_transform().origin; }
  void set_global_position(Vec3 p);
  // Turns the node so that its -Z axis points at `target` (its scale is dropped).
  void look_at(Vec3 target, Vec3 up = {0, 1, 0});
  bool is_visible_in_tree() const;
  // Between this node's local space and the world.
  Vec3 to_local(Vec3 global_point) const { return get_global_transform().xform_inv(global_point); }
  Vec3 to_global(Vec3 local_point) const { return get_global_transform().xform(local_point); }

 protected:
  // The nearest Node3D above, or nullptr.
  const Node3D* parent_3d() const;
};

}  // namespace eng
