/*
 * Places Camera2D nodes in small scenes and checks where the view's centre ends up: held inside
 * the limits, eased over frames or jumped to the target. It also checks which camera is current.
 */
#include "engine/render/camera_2d.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"

namespace eng {
namespace {

TEST(Camera2D, LimitsKeepTheViewInsideTheWorld) {
  struct Case {
    Vec2 position;
    Vec2 expected_center;
  };
  // A 1000x500 world seen through a 480x270 view.
  const Case cases[] = {
      {{500, 250}, {500, 250}},
      {{0, 0}, {240, 135}},
      {{2000, 2000}, {760, 365}},
  };
  // Half the view is 240x135, so the centre may run from 240 to 1000 - 240 = 760 across and from
  // 135 to 500 - 135 = 365 down.
  for (const Case& c : cases) {
    SceneTree tree;
    auto* cam = tree.root()->create_child<Camera2D>();
    cam->limit_left = 0;
    cam->limit_top = 0;
    cam->limit_right = 1000;
    cam->limit_bottom = 500;
    cam->position = c.position;
    EXPECT_EQ(cam->get_screen_center_position(), c.expected_center);
  }
}

TEST(Camera2D, SmoothingEasesTowardTheTargetAndResetJumps) {
  SceneTree tree;
  auto* cam = tree.root()->create_child<Camera2D>();
  cam->position_smoothing_enabled = true;
  cam->position_smoothing_speed = 6.0f;
  // A first frame lets the camera settle at its start, so that the next one measures the ease from
  // 0.
  tree.step_frame();
  cam->position = {100, 0};
  tree.step_frame();  // one sixtieth of a second at speed 6: a tenth of the way
  EXPECT_NEAR(cam->get_screen_center_position().x, 10.0f, 0.01f);
  cam->reset_smoothing();
  EXPECT_EQ(cam->get_screen_center_position(), (Vec2{100, 0}));
}

TEST(Camera2D, MakeCurrentSwitchesTheViewsCamera) {
  SceneTree tree;
  auto* first = tree.root()->create_child<Camera2D>();
  auto* second = tree.root()->create_child<Camera2D>();
  EXPECT_TRUE(first->is_current());
  second->make_current();
  EXPECT_TRUE(second->is_current());
  EXPECT_FALSE(first->is_current());
}

}  // namespace
}  // namespace eng
