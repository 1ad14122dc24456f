#pragma once
// A numbered drawing layer: everything below it draws in the layer's own order, above lower
// numbers and below higher ones, whatever its z. The world is layer 0. A layer that follows the
// viewport moves with the camera (parallax backgrounds); one that does not stays fixed on
// screen (the HUD).
//
// A layer may draw in another view than the one it stands in (custom_viewport): it stays where
// it is in the tree, with its owner, and only its drawing moves (a stage's HUD drawn into a
// bigger off-screen view at four times the size, through the layer's scale).
#include "engine/core/node.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class Viewport;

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

  static constexpr const char* REDIRECTED_GROUP = "_canvas_layers_redirected";
  // nullptr: the view the layer stands in.
  void set_custom_viewport(Viewport* viewport);
  Viewport* custom_viewport() const;

 private:
  Weak<Viewport> custom_viewport_;
};

}  // namespace eng
