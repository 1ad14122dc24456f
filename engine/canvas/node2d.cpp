/*
 * Finds the local position by undoing the parent's global transform; with no canvas-item parent, p
 * is used as it is.
 */
#include "engine/canvas/node2d.hpp"

namespace eng {

void Node2D::set_global_position(Vec2 p) {
  CanvasItem* parent = parent_item();
  position = parent ? parent->get_global_transform().affine_inverse().xform(p) : p;
}

}  // namespace eng
