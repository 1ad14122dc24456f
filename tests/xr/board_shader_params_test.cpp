/*
 * Checks that BoardShaderParams hands the board's place to the 3D renderer as global shader
 * parameters. It remembers what it sent, so update() sends and returns true on the first call and
 * after a move, and returns false otherwise.
 */
#include "src/xr/board_shader_params.hpp"

#include <gtest/gtest.h>

#include <variant>

#include "engine/core/scene_tree.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace noralune {
namespace {

template <class T>
T param(const eng::Renderer3D& world, const char* name) {
  // A missing parameter or one of another type fails the test but yields a default value, so the
  // checks that follow still run.
  const eng::Material3DParam* p = world.get_global_param(name);
  EXPECT_TRUE(p && std::holds_alternative<T>(*p)) << name;
  return p && std::holds_alternative<T>(*p) ? std::get<T>(*p) : T{};
}

TEST(BoardShaderParams, SendsTheBoardsPlaceWheneverItMoves) {
  eng::SceneTree tree;
  eng::Renderer3D& world = tree.service<eng::Renderer3D>();
  BoardShaderParams params;
  // Half size, turned a quarter to the left about the vertical.
  eng::Transform3D board{eng::Basis::from_axis_angle({0, 1, 0}, 1.5707964f).scaled(0.5f), {0.2f, 0.8f, -0.85f}};
  EXPECT_TRUE(params.update(board, world)) << "the first frame always sends";
  // One colour carries two things: the origin in r, g and b, and the board's scale in a.
  const eng::Color origin_scale = param<eng::Color>(world, "v2_board_origin_scale");
  EXPECT_FLOAT_EQ(origin_scale.r, 0.2f);
  EXPECT_FLOAT_EQ(origin_scale.g, 0.8f);
  EXPECT_FLOAT_EQ(origin_scale.b, -0.85f);
  EXPECT_NEAR(origin_scale.a, 0.5f, 1e-6f);
  const eng::Vec3 right = param<eng::Vec3>(world, "v2_board_right"), up = param<eng::Vec3>(world, "v2_board_up");
  EXPECT_NEAR(right.x, 0.0f, 1e-6f);
  EXPECT_NEAR(right.z, -1.0f, 1e-6f) << "turned left, the board's right points away";
  // The axes are sent at unit length: the board is half size, yet up.y is 1.
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);

  EXPECT_FALSE(params.update(board, world)) << "unchanged: nothing sent";
  board.origin.y += 0.01f;
  EXPECT_TRUE(params.update(board, world));
  EXPECT_FLOAT_EQ(param<eng::Color>(world, "v2_board_origin_scale").g, 0.81f);
}

}  // namespace
}  // namespace noralune
