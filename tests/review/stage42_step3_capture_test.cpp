// The full-stage prototype painted through the GL painter at a few places of each region and
// saved under user://captures/ for a look; each capture must show its art edge to edge.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/stage42_step3.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

class Stage42Step3Capture : public testing::Test {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  }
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
    const char* data = std::getenv("XDG_DATA_HOME");
    const auto dir = std::filesystem::path(data ? data : "/tmp") / "noralune" / "captures";
    std::filesystem::create_directories(dir);
    eng::Status saved = ctx.renderer().save_png((dir / (name + ".png")).string());
    ASSERT_TRUE(saved) << saved.error();
  }

  eng::testing::GlTestContext ctx{960, 540};
};

TEST_F(Stage42Step3Capture, APlaceInEachRegion) {
  review_bench::StepBench<Stage42Step3> b("stage42_step3", ctx.tree.get());
  Stage42Step3& s = *b.scene;
  // The scale, the tram, the mirrors (lit), the bucket with its tap open, the sluice and bridge.
  const std::pair<const char*, float> places[] = {{"k1_scale", 1160}, {"k2_tram", 4640},   {"k3_mirrors", 8800},
                                                  {"k4_bucket", 13800}, {"k5_bridge", 15700}, {"k5_exit", 19000}};
  s.mirror_states = {1, 1};
  s.tap = true;
  s.water_index = 1;
  for (const auto& [name, x] : places) {
    s.player.get()->position = {x, 150};
    b.frames(60);
    s.update_view(0);
    save(std::string("stage42_step3_") + name);
  }
}

}  // namespace
}  // namespace noralune
