#pragma once
// Simple meshes made in code, centred on their origin, one surface without a material: a box,
// a quad facing +Z (its UV 0,0 at the top-left corner, as a texture's first row), a plane lying
// in XZ facing +Y, a UV sphere and a cylinder along Y.
#include <memory>

#include "engine/math/vec2.hpp"
#include "engine/render3d/mesh.hpp"

namespace eng {

std::shared_ptr<Mesh> make_box_mesh(Vec3 size);
std::shared_ptr<Mesh> make_quad_mesh(Vec2 size);
std::shared_ptr<Mesh> make_plane_mesh(Vec2 size);
std::shared_ptr<Mesh> make_sphere_mesh(float radius, int segments = 16, int rings = 8);
std::shared_ptr<Mesh> make_cylinder_mesh(float radius, float height, int segments = 12);

}  // namespace eng
