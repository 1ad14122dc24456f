#pragma once
// GL tests of the review scenes: each frame worth a look is saved under user://captures/ (the
// user folder of XDG_DATA_HOME, else of /tmp), and `save` first checks that the art covers the
// view edge to edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/gl_test_context.hpp"

namespace noralune::review_bench {

inline std::filesystem::path capture_dir() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const auto dir = std::filesystem::path(data ? data : "/tmp") / "noralune" / "captures";
  std::filesystem::create_directories(dir);
  return dir;
}

class ReviewCapture : public testing::Test {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  }
  // Paints one frame, checks that art covers the view and saves it as <name>.png.
  void save(const std::string& name) {
    ctx.tree->step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int bare = 0, total = 0;
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x = 0; x < shot->width(); x += 4) {
        ++total;
        if ((shot->get_pixel_rgba32(x, y) & 0xFFFFFF00u) == 0) ++bare;
      }
    }
    EXPECT_LT(bare, total / 50) << name << ": the art leaves the view bare";
    eng::Status saved = ctx.renderer().save_png((capture_dir() / (name + ".png")).string());
    ASSERT_TRUE(saved) << saved.error();
  }

  eng::testing::GlTestContext ctx{960, 540};
};

}  // namespace noralune::review_bench
