/*
 * Builds vertex and index lists for simple shapes and wraps each in a new mesh. The flat-sided
 * shapes are put together from add_face(), which fixes the winding and the UVs; the sphere fills a
 * grid of shared vertices itself.
 */
#include "engine/render3d/primitive_meshes.hpp"

#include <cmath>

namespace eng {

namespace {

constexpr float PI_F = 3.14159265f;

// Adds a four-cornered face: corners counter-clockwise seen from the front, starting top-left.
void add_face(MeshSurface& s, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  // Indices count from the surface's first vertex, so a second face starts at 4 and adds 4, 5, 6,
  // 4, 6, 7.
  const auto base = static_cast<uint32_t>(s.vertices.size());
  s.vertices.push_back({a, normal, {0, 0}});
  s.vertices.push_back({b, normal, {0, 1}});
  s.vertices.push_back({c, normal, {1, 1}});
  s.vertices.push_back({d, normal, {1, 0}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) s.indices.push_back(base + i);
}

std::shared_ptr<Mesh> one_surface(MeshSurface s) {
  auto mesh = std::make_shared<Mesh>();
  mesh->surfaces.push_back(std::move(s));
  return mesh;
}

}  // namespace

// Faces share no vertices, as each corner needs a different normal and UV per face: 24 vertices
// and 36 indices in all.
std::shared_ptr<Mesh> make_box_mesh(Vec3 size) {
  const Vec3 h = size * 0.5f;
  MeshSurface s;
  // Turns corner signs into positions: for size (2, 4, 6), p(-1, 1, 1) is (-1, 2, 3).
  auto p = [&](float x, float y, float z) { return Vec3{x * h.x, y * h.y, z * h.z}; };
  add_face(s, p(-1, 1, 1), p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), {0, 0, 1});      // front
  add_face(s, p(1, 1, -1), p(1, -1, -1), p(-1, -1, -1), p(-1, 1, -1), {0, 0, -1});  // back
  add_face(s, p(1, 1, 1), p(1, -1, 1), p(1, -1, -1), p(1, 1, -1), {1, 0, 0});       // right
  add_face(s, p(-1, 1, -1), p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), {-1, 0, 0});  // left
  add_face(s, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), {0, 1, 0});       // top
  add_face(s, p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), {0, -1, 0});  // bottom
  return one_surface(std::move(s));
}

std::shared_ptr<Mesh> make_quad_mesh(Vec2 size) {
  const float w = size.x * 0.5f, h = size.y * 0.5f;
  MeshSurface s;
  add_face(s, {-w, h, 0}, {-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {0, 0, 1});
  return one_surface(std::move(s));
}

std::shared_ptr<Mesh> make_plane_mesh(Vec2 size) {
  const float w = size.x * 0.5f, d = size.y * 0.5f;
  MeshSurface s;
  // size.y runs along Z. Starting at the -Z edge makes the corners counter-clockwise seen from
  // above, and V grows towards +Z.
  add_face(s, {-w, 0, -d}, {-w, 0, d}, {w, 0, d}, {w, 0, -d}, {0, 1, 0});
  return one_surface(std::move(s));
}

// Both counts must be at least 1, as they are divided by. The defaults give 17 * 9 = 153 vertices
// and 768 indices.
std::shared_ptr<Mesh> make_sphere_mesh(float radius, int segments, int rings) {
  MeshSurface s;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / rings, phi = v * PI_F;
    // One column more than there are segments: the last repeats the first one's place with U at 1,
    // so the texture doesn't run backwards across the seam.
    for (int g = 0; g <= segments; ++g) {
      const float u = static_cast<float>(g) / segments, theta = u * 2 * PI_F;
      const Vec3 n{std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta)};
      s.vertices.push_back({n * radius, n, {u, v}});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t g = 0; g < static_cast<uint32_t>(segments); ++g) {
      // a is a grid vertex and b the one below it. With 16 segments, r = 1 and g = 2 give a = 19
      // and b = 36, so the triangles are 19, 36, 37 and 19, 37, 20.
      const uint32_t a = r * row + g, b = a + row;
      for (uint32_t i : {a, b, b + 1, a, b + 1, a + 1}) s.indices.push_back(i);
    }
  }
  return one_surface(std::move(s));
}

// Builds the side wall alone, without end caps. Each segment is a flat face that shows the full
// texture width.
std::shared_ptr<Mesh> make_cylinder_mesh(float radius, float height, int segments) {
  MeshSurface s;
  const float h = height * 0.5f;
  for (int g = 0; g < segments; ++g) {
    const float a0 = 2 * PI_F * g / segments, a1 = 2 * PI_F * (g + 1) / segments;
    const Vec3 p0{std::sin(a0) * radius, 0, std::cos(a0) * radius}, p1{std::sin(a1) * radius, 0, std::cos(a1) * radius};
    // The sum of the two edge points aims at the middle of the face, which is its outward normal.
    const Vec3 n = (p0 + p1).normalized();
    add_face(s, p0 + Vec3{0, h, 0}, p0 - Vec3{0, h, 0}, p1 - Vec3{0, h, 0}, p1 + Vec3{0, h, 0}, n);
  }
  return one_surface(std::move(s));
}

}  // namespace eng
