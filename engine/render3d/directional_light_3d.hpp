#pragma once
// Sunlight: parallel rays along the node's -Z axis. With shadows on, the casting instances
// within shadow_max_distance of the camera throw shadows on lit materials and on shadow
// catchers. One directional light lights a view (the first in the tree that is visible).
#include "engine/math/color.hpp"
#include "engine/render3d/node_3d.hpp"

namespace eng {

class DirectionalLight3D : public Node3D {
 public:
  explicit DirectionalLight3D(std::string name = "DirectionalLight3D") : Node3D(std::move(name)) {}

  Color color{1, 1, 1, 1};
  float energy = 1.0f;
  bool shadow_enabled = false;
  float shadow_max_distance = 10.0f;

  Vec3 direction() const { return -get_global_transform().basis.z.normalized(); }

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;
};

}  // namespace eng
