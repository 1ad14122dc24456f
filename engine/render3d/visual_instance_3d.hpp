#pragma once
// A 3D node that draws something: a mesh, an instanced mesh. It registers with the tree's
// Renderer3D while in the tree, so the renderer never searches the tree for what to draw.
//
// Hooks: none of its own; the registration runs around the plain enter_tree / exit_tree.
#include <memory>
#include <optional>

#include "engine/math/aabb.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/render3d/render_layers.hpp"

namespace eng {

class Material3D;

class VisualInstance3D : public Node3D {
 public:
  explicit VisualInstance3D(std::string name) : Node3D(std::move(name)) {}

  uint32_t layers = RENDER_LAYER_DEFAULT;
  bool cast_shadow = true;
  // Replaces every surface's material when set.
  std::shared_ptr<Material3D> material_override;
  // A fixed bounding box (local space) used for culling instead of the computed one.
  std::optional<Aabb> custom_aabb;

  // The local box the renderer culls with: custom_aabb, else what is drawn.
  Aabb get_aabb() const { return custom_aabb ? *custom_aabb : content_aabb(); }

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;

  virtual Aabb content_aabb() const = 0;
};

}  // namespace eng
