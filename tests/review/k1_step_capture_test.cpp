// The K1 background and ground review steps painted through the GL painter and saved under
// user://captures/ for a look: each background step at the start and halfway along its travel,
// each ground step at the start and where its terrain changes most. Each capture must show its
// art edge to edge.
#include <gtest/gtest.h>

#include <string>

#include "review/review_capture.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1.hpp"
#include "src/review/k1_bg_step1b.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/k1_ground_step2.hpp"
#include "src/review/k1_ground_step2b.hpp"
#include "src/review/k1_ground_step2c.hpp"

namespace noralune {
namespace {

class K1StepCapture : public review_bench::ReviewCapture {
 protected:
  template <class Step>
  void background(const std::string& name) {
    review_bench::StepBench<Step> b(name, ctx.tree.get());
    EXPECT_TRUE(b.scene->missing_pictures().empty());
    save(name + "_start");
    b.scene->scroll_x = 1200;
    b.scene->apply_scroll();
    save(name + "_middle");
  }
  template <class Step>
  void ground(const std::string& name, float x) {
    review_bench::StepBench<Step> b(name, ctx.tree.get());
    EXPECT_TRUE(b.scene->missing_pictures().empty());
    save(name + "_start");
    b.scene->player.get()->position = {x, 100};
    b.frames(90);
    b.scene->update_view(0);
    save(name + "_x" + std::to_string(static_cast<int>(x)));
  }

};

TEST_F(K1StepCapture, TheBackgroundSteps) {
  background<K1BgStep1>("k1_bg_step1");
  background<K1BgStep1B>("k1_bg_step1b");
  background<K1BgStep1C>("k1_bg_step1c");
}

// One ground step per tree: the content services keep the first Os they were given.
TEST_F(K1StepCapture, GroundStep2) { ground<K1GroundStep2>("k1_ground_step2", 1300); }
TEST_F(K1StepCapture, GroundStep2B) { ground<K1GroundStep2B>("k1_ground_step2b", 1600); }
TEST_F(K1StepCapture, GroundStep2C) { ground<K1GroundStep2C>("k1_ground_step2c", 2330); }

}  // namespace
}  // namespace noralune
