/*
 * Checks which argument ends up in which launch option, and that rejected numbers leave their
 * option unset and are listed as problems.
 */
#include "engine/platform/launch_options.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LaunchOptions, ReadsEngineFlagsBeforeTheDoubleDash) {
  auto o = LaunchOptions::parse({"--headless", "--frames=3", "--fixed-fps=60", "--scene=scenes/reviews/content_probe",
                                "--screenshot=user://shot.png", "--", "--frames=9"});
  EXPECT_TRUE(o.headless);
  // The second --frames stands after the double dash, so its 9 does not replace the 3.
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.fixed_fps, 60);
  EXPECT_EQ(o.scene, "scenes/reviews/content_probe");
  EXPECT_EQ(o.screenshot, "user://shot.png");
  EXPECT_TRUE(o.problems.empty());

  auto bad = LaunchOptions::parse({"--frames=-1", "--fixed-fps=abc", "--screenshot=", "--qa"});
  EXPECT_FALSE(bad.frames);
  EXPECT_FALSE(bad.fixed_fps);
  EXPECT_EQ(bad.problems.size(), 3u);
  EXPECT_FALSE(bad.headless);
}

}  // namespace
}  // namespace eng
