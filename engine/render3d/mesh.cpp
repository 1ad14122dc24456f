/*
 * Measures a mesh by walking its surfaces anew on each call; nothing is cached.
 */
#include "engine/render3d/mesh.hpp"

namespace eng {

Aabb Mesh::aabb() const {
  bool any = false;
  Aabb box;
  for (const MeshSurface& s : surfaces) {
    for (const MeshVertex& v : s.vertices) {
      // Starting from the first vertex keeps the default box out of the result.
      box = any ? box.expanded(v.position) : Aabb{v.position, {}};
      any = true;
    }
  }
  return box;
}

size_t Mesh::triangle_count() const {
  size_t n = 0;
  for (const MeshSurface& s : surfaces) n += s.indices.size() / 3;
  return n;
}

}  // namespace eng
