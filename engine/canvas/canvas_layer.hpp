#pragma once
// A numbered drawing layer: everything below it draws in the layer's own order, above lower
// numbers and below higher ones, whatever its z. The world is layer 0. A layer that follows the
// viewport moves with the camera (parallax backgrounds); one that does not stays fixed on
// screen (the HUD).
#include "engine/core/node.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class CanvasLayer : public Node {
 public:
  explicit CanvasLayer(std::string name = "CanvasLayer", int layer = 1) : Node(std::move(name)), layer(layer) {}

  int layer = 1;
  bool follow_viewport = false;
  bool visible = true;
  // The layer's own placement, in view units.
  Vec2 offset;
  float rotation = 0.0f;
  Vec2 scale{1, 1};

  Transform2D get_transform() const { return Transform2D::from_parts(offset, rotation, scale); }
};

}  // namespace eng
