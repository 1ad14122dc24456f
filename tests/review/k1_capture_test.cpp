// The K1 review scenes painted through the GL painter at the beats of their flow and saved under
// user://captures/ for a look: the flow blockout at every stop of an automated run, the art test
// at rest and with the load placed and the awning inflated. Each capture must show its art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/os/os.hpp"
#include "review/k1_pilot.hpp"
#include "review/review_bench.hpp"
#include "src/review/k1_flow.hpp"
#include "src/review/k1_v2_test.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

class K1Capture : public testing::Test {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  }
  // Paints one frame, checks that art covers the view and saves it.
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

TEST_F(K1Capture, TheFlowAtEachStop) {
  review_bench::Bench<K1Flow> b(ctx.tree.get());
  save("k1_flow_start");
  K1Pilot pilot(b);
  for (const K1Pilot::Stop& s : K1Pilot::FLOW) {
    ASSERT_TRUE(pilot.reach(s)) << s.event;
    save(std::string("k1_flow_") + s.event);
  }
}

TEST_F(K1Capture, TheArtTestAtRestAndInflated) {
  review_bench::Bench<K1V2Test> b(ctx.tree.get());
  save("k1_v2_test_rest");
  b.stand({258, 110}, 40);
  b.press(eng::Key::E);
  b.stand({130, 190}, 40);
  b.press(eng::Key::E);
  b.steps(120);
  save("k1_v2_test_inflated");
}

}  // namespace
}  // namespace noralune
