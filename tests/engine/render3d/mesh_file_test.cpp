/*
 * Checks the mesh encoder and decoder against each other. One test encodes a mesh with two
 * different surfaces, decodes it and compares the fields, then encodes it again to compare the
 * bytes. The other damages a valid encoding in one place at a time and expects an error with a
 * text.
 */
#include "engine/render3d/mesh_file.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/primitive_meshes.hpp"

namespace eng {
namespace {

// Pairs a box that has a material and one coloured vertex with a quad that has no material, so
// both the present and the absent material go through the encoding.
std::shared_ptr<Mesh> sample_mesh() {
  auto mesh = make_box_mesh({0.5f, 1.0f, 2.0f});
  mesh->surfaces[0].vertices[3].color = Color(1, 0, 0, 0.4f);
  auto material = std::make_shared<Material3D>();
  material->shading = Material3D::Shading::Unshaded;
  material->transparency = Material3D::Transparency::AlphaScissor;
  material->albedo = Color(0.2f, 0.4f, 0.6f, 1.0f);
  material->roughness = 0.85f;
  material->alpha_scissor = 0.5f;
  mesh->surfaces[0].material = material;
  MeshSurface second = make_quad_mesh({1, 1})->surfaces[0];
  mesh->surfaces.push_back(second);
  return mesh;
}

TEST(MeshFile, RoundTripsSurfacesVerticesAndMaterials) {
  auto mesh = sample_mesh();
  const std::string bytes = encode_mesh(*mesh);
  auto back = decode_mesh(bytes);
  ASSERT_TRUE(back) << back.error();
  ASSERT_EQ((*back)->surfaces.size(), 2u);
  for (size_t s = 0; s < 2; ++s) {
    const MeshSurface& a = mesh->surfaces[s];
    const MeshSurface& b = (*back)->surfaces[s];
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.indices, b.indices);
    for (size_t i = 0; i < a.vertices.size(); ++i) {
      EXPECT_EQ(a.vertices[i].position, b.vertices[i].position);
      EXPECT_EQ(a.vertices[i].normal, b.vertices[i].normal);
      EXPECT_EQ(a.vertices[i].uv.x, b.vertices[i].uv.x);
      // Alpha may move by one step of 1/255, while positions and normals must come back exactly.
      EXPECT_NEAR(a.vertices[i].color.a, b.vertices[i].color.a, 1.0 / 255);
    }
  }
  const Material3D& m = *(*back)->surfaces[0].material;
  EXPECT_EQ(m.shading, Material3D::Shading::Unshaded);
  EXPECT_EQ(m.transparency, Material3D::Transparency::AlphaScissor);
  EXPECT_FLOAT_EQ(m.albedo.g, 0.4f);
  EXPECT_FLOAT_EQ(m.roughness, 0.85f);
  EXPECT_EQ((*back)->surfaces[1].material, nullptr);
  // Whatever rounding the first encoding did must be stable, or the bytes would drift with each
  // save.
  EXPECT_EQ(encode_mesh(**back), bytes) << "a second round gives the same bytes";
}

TEST(MeshFile, RejectsDamagedFilesWithAReason) {
  const std::string good = encode_mesh(*make_quad_mesh({1, 1}));
  // Overwrites four bytes of a fresh copy, so the damage of one case never leaks into the next.
  auto patched = [&](size_t at, uint32_t value) {
    std::string b = good;
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nan_bits;
  std::memcpy(&nan_bits, &nan, 4);
  // The last 24 bytes are the quad's six indices of 4 bytes each, so a patch here replaces the
  // first index.
  const size_t indices_at = good.size() - 6 * 4;
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"bad magic", "XXXX" + good.substr(4)},
      {"unknown version", patched(4, 9)},
      {"no surfaces", patched(8, 0)},
      {"too many surfaces", patched(8, 65)},
      {"unknown flags", patched(12, 99)},
      {"too many vertices", patched(16, 1u << 23)},
      {"indices not in threes", patched(20, 5)},
      {"cut short", good.substr(0, good.size() - 3)},
      {"trailing bytes", good + "x"},
      {"index past the vertices", patched(indices_at, 4)},
      {"position not a number", patched(24, nan_bits)},
  };
  for (const auto& c : cases) {
    auto r = decode_mesh(c.bytes);
    EXPECT_FALSE(r) << c.what;
    if (!r) {
      EXPECT_FALSE(r.error().empty()) << c.what;
    }
  }
  // The undamaged bytes must still decode, which shows that the refusals above come from the
  // damage.
  EXPECT_TRUE(decode_mesh(good));
}

}  // namespace
}  // namespace eng
