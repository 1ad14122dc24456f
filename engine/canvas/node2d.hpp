#pragma once
// A canvas item with a position, rotation (radians) and scale, in design-stage units.
#include "engine/canvas/canvas_item.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

class Node2D : public CanvasItem {
 public:
  explicit Node2D(std::string name = "Node2D") : CanvasItem(std::move(name)) {}

  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1, 1};

  Transform2D get_transform() const override { return Transform2D::from_parts(position, rotation, scale); }
  Vec2 global_position() const { return get_global_transform().origin; }
  void set_global_position(Vec2 p);
  float global_rotation() const { return get_global_transform().rotation(); }
  // Between this node's local space and the canvas.
  Vec2 to_local(Vec2 global_point) const { return get_global_transform().affine_inverse().xform(global_point); }
  Vec2 to_global(Vec2 local_point) const { return get_global_transform().xform(local_point); }
};

}  // namespace eng
