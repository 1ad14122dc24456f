/*
 * Merges the mesh's box, moved by each drawn instance's transform, into one box in the node's
 * space.
 */
#include "engine/render3d/instanced_mesh_instance_3d.hpp"

#include "engine/render3d/mesh.hpp"

namespace eng {

Aabb InstancedMeshInstance3D::content_aabb() const {
  if (!instances || !instances->mesh()) return {};
  const Aabb local = instances->mesh()->aabb();
  const int n = instances->drawn_count();
  Aabb box;
  for (int i = 0; i < n; ++i) {
    const Aabb b = local.transformed(instances->get_instance_transform(i));
    // The first box replaces the default one, which would otherwise be merged into the result.
    box = i == 0 ? b : box.merged(b);
  }
  return box;
}

}  // namespace eng
