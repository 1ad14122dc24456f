#pragma once
// Draws an instanced mesh at the node's place (instance transforms are relative to the node).
// Without a fixed bounding box (custom_aabb) the box around every instance is computed when
// the instances change, which costs a pass over them: large or GPU-filled instanced meshes
// should be given one.
#include <memory>

#include "engine/render3d/instanced_mesh.hpp"
#include "engine/render3d/visual_instance_3d.hpp"

namespace eng {

class InstancedMeshInstance3D : public VisualInstance3D {
 public:
  explicit InstancedMeshInstance3D(std::string name = "InstancedMeshInstance3D", std::shared_ptr<InstancedMesh> instances = nullptr)
      : VisualInstance3D(std::move(name)), instances(std::move(instances)) {}

  std::shared_ptr<InstancedMesh> instances;

 protected:
  Aabb content_aabb() const override;
};

}  // namespace eng
