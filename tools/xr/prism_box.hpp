#pragma once
// The coloured boxes the bakers build their prism meshes of: each face four corners counter-
// clockwise seen from outside, every vertex in the box's colour, no back face (the board is seen
// from the front).
#include <cstdint>

#include "engine/math/color.hpp"
#include "engine/math/vec3.hpp"
#include "engine/render3d/mesh.hpp"

namespace prism_box {

// Appends one face (four corners counter-clockwise seen from outside) with its normal.
inline void add_face(eng::MeshSurface& s, const eng::Vec3 (&c)[4], eng::Vec3 normal, eng::Color color) {
  const auto base = static_cast<uint32_t>(s.vertices.size());
  for (const eng::Vec3& p : c) s.vertices.push_back({p, normal, {}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + i);
}

// A box from (x0, y0, z0) to (x1, y1, z1) in metres, y up, without its back face.
inline void add_box(eng::MeshSurface& s, eng::Vec3 lo, eng::Vec3 hi, eng::Color color) {
  const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
  add_face(s, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, {0, 0, 1}, color);   // front
  add_face(s, {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}, {0, 1, 0}, color);   // top
  add_face(s, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, {0, -1, 0}, color);  // bottom
  add_face(s, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, {-1, 0, 0}, color);  // left
  add_face(s, {{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}}, {1, 0, 0}, color);   // right
}

}  // namespace prism_box
