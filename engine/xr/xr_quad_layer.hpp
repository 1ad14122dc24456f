#pragma once
// A composition quad (see CompositionQuad) standing in the scene: a picture of `size` metres
// centred on the node, facing its +Z, shown by the XR compositor beside the eye views, or
// drawn by the 3D renderer where no compositor composes it natively. The picture is a view's
// texture, or any texture.
#include <memory>

#include "engine/core/weak.hpp"
#include "engine/math/vec2.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/render3d/node_3d.hpp"

namespace eng {

class Viewport;

class XrQuadLayer : public Node3D {
 public:
  explicit XrQuadLayer(std::string name = "XrQuadLayer") : Node3D(std::move(name)) {}

  Vec2 size{1, 1};
  int sort_order = 1;
  bool alpha_blend = true;
  TextureFilter filter = TextureFilter::Linear;
  std::shared_ptr<Texture> texture;

  void set_viewport(Viewport* viewport);
  // The view's texture when a view is set, else `texture`.
  std::shared_ptr<Texture> picture() const;

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;

 private:
  Weak<Viewport> viewport_;
};

}  // namespace eng
