// The re-dressed stage 4-2 prototype painted through the GL painter and saved under
// user://captures/ for a look: step 3d in every region, step 1B where its regional backgrounds
// show. Until the pictures of the re-dress are drawn, checkers stand in for them.
#include <gtest/gtest.h>

#include <string>

#include "review/review_capture.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/player.hpp"
#include "src/review/stage42_step1b.hpp"
#include "src/review/stage42_step3d.hpp"

namespace noralune {
namespace {

class Stage42RedressCapture : public review_bench::ReviewCapture {
 protected:
  template <class Step>
  void regions(const std::string& name, std::initializer_list<float> xs) {
    review_bench::StepBench<Step> b(name, ctx.tree.get());
    for (float x : xs) {
      Player& hero = *b.scene->player.get();
      hero.position = {x, 200};
      hero.velocity = {};
      b.frames(20);
      hero.position = {x, 200};
      b.scene->update_view(0);
      ctx.tree->step_frame();
      const std::string file = (review_bench::capture_dir() / (name + "_x" + std::to_string(static_cast<int>(x)) + ".png")).string();
      eng::Status saved = ctx.renderer().save_png(file);
      ASSERT_TRUE(saved) << saved.error();
    }
  }
};

// One step per tree: the content services keep the first Os they were given.
TEST_F(Stage42RedressCapture, Step3DInEveryRegion) {
  regions<Stage42Step3D>("stage42_step3d", {1200, 4500, 8800, 13700, 16300, 18300});
}
TEST_F(Stage42RedressCapture, Step1BAcrossItsBackgrounds) {
  regions<Stage42Step1B>("stage42_step1b", {3700, 6000, 9400, 13000, 17000});
}

}  // namespace
}  // namespace noralune
