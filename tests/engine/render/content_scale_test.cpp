/*
 * Computes the scale, offset and visible area for several window sizes and checks them, along with
 * the mapping between window and view points.
 */
#include "engine/render/content_scale.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ContentScale, FitsTheDesignStageIntoTheWindow) {
  struct Case {
    const char* what;
    Vec2 window;
    ContentScaleMode mode;
    float scale;
    Vec2 offset;
    Vec2 view;
  };
  // Integer mode rounds the smaller ratio down but not below 1: a 320x200 window keeps scale 1 and
  // gets an x offset of (320 - 480) / 2 = -80, so the stage overhangs it. Expand takes the smaller
  // ratio as it is: 960x720 gives 2 and a view 720 / 2 = 360 high.
  const Case cases[] = {
      {"exact double", {960, 540}, ContentScaleMode::Integer, 2, {0, 0}, {480, 270}},
      {"integer steps centre the stage", {1280, 720}, ContentScaleMode::Integer, 2, {160, 90}, {480, 270}},
      {"never below 1", {320, 200}, ContentScaleMode::Integer, 1, {-80, -35}, {480, 270}},
      {"expand fills a taller window", {960, 720}, ContentScaleMode::Expand, 2, {0, 0}, {480, 360}},
      {"expand scales by fractions", {1280, 720}, ContentScaleMode::Expand, 1280.0f / 480, {0, 0}, {480, 270}},
  };
  for (const Case& c : cases) {
    ContentScale cs = ContentScale::compute(c.window, c.mode);
    EXPECT_FLOAT_EQ(cs.scale, c.scale) << c.what;
    EXPECT_EQ(cs.offset, c.offset) << c.what;
    EXPECT_TRUE(cs.view_size.is_equal_approx(c.view, 0.01f)) << c.what;
    EXPECT_TRUE(cs.window_to_view(cs.view_to_window({100, 50})).is_equal_approx({100, 50}, 0.001f)) << c.what;
  }
  // A mouse at the window's centre is at the stage's centre.
  EXPECT_EQ(ContentScale::compute({1280, 720}, ContentScaleMode::Integer).window_to_view({640, 360}), (Vec2{240, 135}));
}

}  // namespace
}  // namespace eng
