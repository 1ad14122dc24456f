/*
 * Holds a mesh by shared pointer, so several nodes can show the same one, and reports that mesh's
 * box as its own content.
 */
#pragma once
// Draws one mesh at the node's place.
#include <memory>

#include "engine/render3d/mesh.hpp"
#include "engine/render3d/visual_instance_3d.hpp"

namespace eng {

class MeshInstance3D : public VisualInstance3D {
 public:
  explicit MeshInstance3D(std::string name = "MeshInstance3D", std::shared_ptr<Mesh> mesh = nullptr)
      : VisualInstance3D(std::move(name)), mesh(std::move(mesh)) {}

  // May be null: the box is then the default one and the renderer skips the node.
  std::shared_ptr<Mesh> mesh;

 protected:
  Aabb content_aabb() const override { return mesh ? mesh->aabb() : Aabb{}; }
};

}  // namespace eng
