/*
 * Converts between local and world placement by walking up the Node3D parents on each call.
 * Nothing is cached, so a moved ancestor counts at once.
 */
#include "engine/render3d/node_3d.hpp"

namespace eng {

const Node3D* Node3D::parent_3d() const { return dynamic_cast<const Node3D*>(get_parent()); }

Transform3D Node3D::get_global_transform() const {
  Transform3D t = transform;
  // Parents multiply from the left: for a node under B under A the result is A * B * transform.
  for (const Node3D* p = parent_3d(); p; p = p->parent_3d()) t = p->transform * t;
  return t;
}

void Node3D::set_global_transform(const Transform3D& global) {
  const Node3D* p = parent_3d();
  // Solves global = parent * local for the local transform, so the parent's must be invertible.
  transform = p ? p->get_global_transform().affine_inverse() * global : global;
}

void Node3D::set_global_position(Vec3 p) {
  Transform3D g = get_global_transform();
  g.origin = p;
  set_global_transform(g);
}

void Node3D::look_at(Vec3 target, Vec3 up) {
  const Transform3D g = get_global_transform();
  set_global_transform(Transform3D::looking_at(g.origin, target, up));
}

bool Node3D::is_visible_in_tree() const {
  for (const Node3D* n = this; n; n = n->parent_3d()) {
    if (!n->visible) return false;
  }
  return true;
}

}  // namespace eng
