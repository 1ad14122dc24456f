// The board's clip box in the stage shaders of 1-1 and 1-2 (GL): a flat white surface drawn with
// the thin-voxel shader across a box, seen head on. Outside the box nothing is drawn, well
// inside everything is, and over the box's edge transition about half the source-pixel cells
// are; a surface of half opacity keeps about half its cells anywhere.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/files.hpp"
#include "engine/render/shader.hpp"
#include "engine/render3d/material_3d.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/render3d/primitive_meshes.hpp"
#include "tests/engine/render3d/scene_3d_fixture.hpp"

namespace noralune {
namespace {

using eng::testing::rgba_at;

constexpr int SIZE = 240;  // pixels, one a millimetre (a source pixel is about 1.46 mm)

// The share of lit pixels of row y between the columns of x0 and x1 metres.
float lit_share(const eng::Image& img, int y, float x0, float x1) {
  const int from = static_cast<int>((x0 + 0.12f) * 1000.0f), to = static_cast<int>((x1 + 0.12f) * 1000.0f);
  int lit = 0;
  for (int x = from; x < to; ++x) lit += rgba_at(img, x, y).r > 128;
  return static_cast<float>(lit) / static_cast<float>(to - from);
}

TEST(BoardClipShader, TheBoxCutsTheSurfaceAndItsSidesFadeCellByCell) {
  eng::testing::Scene3D s(SIZE, SIZE, 0.24f);
  if (!s.ok()) GTEST_SKIP() << "no GL context: " << s.ctx.error;
  const char* content = std::getenv("NORALUNE_CONTENT");
  eng::Files files(content ? content : "content", ".");
  auto shader = eng::Shader::load(files, "res://v2/level11/thin_voxel.glsl");
  ASSERT_TRUE(shader) << shader.error();
  // Two strips: whole (top) and of half opacity (bottom); the box is the volume's own frame.
  for (float opacity : {1.0f, 0.5f}) {
    auto material = std::make_shared<eng::Material3D>();
    material->shading = eng::Material3D::Shading::Unshaded;
    material->albedo = eng::Color(1, 1, 1, opacity);
    material->shader = *shader;
    material->set_param("clip_to_board", 1.0f);
    material->set_param("clip_world_to_board_x", eng::Vec3{1, 0, 0});
    material->set_param("clip_world_to_board_y", eng::Vec3{0, 1, 0});
    material->set_param("clip_world_to_board_z", eng::Vec3{0, 0, 1});
    material->set_param("clip_world_to_board_origin", eng::Vec3{0, 0, 0});
    material->set_param("clip_min", eng::Vec3{-0.08f, -0.1f, -0.1f});
    material->set_param("clip_max", eng::Vec3{0.08f, 0.1f, 0.1f});
    material->set_param("edge_transition", 0.04f);
    auto* strip = s.root()->create_child<eng::MeshInstance3D>("Strip", eng::make_quad_mesh({0.24f, 0.04f}));
    strip->transform.origin = {0.0f, opacity == 1.0f ? 0.05f : -0.05f, 0.0f};
    strip->material_override = material;
  }
  const eng::Image img = s.draw("board_clip.png");
  const int whole = SIZE / 2 - 50, half = SIZE / 2 + 50;  // rows of the two strips
  EXPECT_FLOAT_EQ(lit_share(img, whole, -0.035f, 0.035f), 1.0f) << "well inside";
  EXPECT_FLOAT_EQ(lit_share(img, whole, 0.085f, 0.115f), 0.0f) << "outside on the right";
  EXPECT_FLOAT_EQ(lit_share(img, whole, -0.115f, -0.085f), 0.0f) << "outside on the left";
  // The last 40 mm fade from 1 to 0: about half of them are drawn, more of the inner half.
  const float fading = lit_share(img, whole, 0.04f, 0.08f);
  EXPECT_GT(fading, 0.3f);
  EXPECT_LT(fading, 0.7f);
  EXPECT_GT(lit_share(img, whole, 0.04f, 0.06f), lit_share(img, whole, 0.06f, 0.08f));
  const float halved = lit_share(img, half, -0.035f, 0.035f);
  EXPECT_GT(halved, 0.3f) << "half opacity keeps about half the cells";
  EXPECT_LT(halved, 0.7f);
}

}  // namespace
}  // namespace noralune
