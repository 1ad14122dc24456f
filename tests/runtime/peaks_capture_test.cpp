// The packaged stages of worlds 5 and 7 seen through the GL painter: each region at its start and
// at its puzzle, and the queen's seat with her helm lifted and her rings filled. Each capture is
// saved under user://captures/ for a look and must show art, not the clear colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"
#include "support/gl_test_context.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

// Runs six packaged stages in turn through a GL context and photographs the heroine at chosen x
// positions. The renderer clears to pure blue, so a sampled pixel still blue in a shot counts as a
// place nothing was drawn. The test body builds the stage and hands each x to the capture helper,
// which moves her, refreshes view and background, steps the tree, then counts and saves. Boss
// stages get one further shot after their queen has been driven into her open state.
constexpr eng::Color CLEAR{0.0f, 0.0f, 1.0f, 1.0f};
constexpr uint32_t CLEAR_RGBA = 0x0000ffffu;

struct Stage {
  const char* id;
  std::vector<float> looks;  // heroine x of each capture
  bool boss = false;
};

// googletest finds this by argument lookup and prints the stage id for the parameter instead of
// its raw bytes.
void PrintTo(const Stage& s, std::ostream* os) { *os << s.id; }

class PeaksCapture : public testing::TestWithParam<Stage> {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
    ctx.renderer().clear_color = CLEAR;
  }

  void capture(StageRuntime& rt, float x, const std::string& name) {
    // The position must be set before the view and background are refreshed, since both are
    // brought up to date for the new spot.
    rt.player->position = {x, 150};
    rt.update_view(0);
    rt.refresh_regional_background();
    for (int i = 0; i < 2; ++i) ctx.tree->step_frame();
    auto shot = ctx.renderer().capture();
    ASSERT_TRUE(shot) << shot.error();
    int clear = 0, total = 0;
    for (int y = 0; y < shot->height(); y += 4) {
      for (int x0 = 0; x0 < shot->width(); x0 += 4) {
        ++total;
        if (shot->get_pixel_rgba32(x0, y) == CLEAR_RGBA) ++clear;
      }
    }
    // At 960 by 540, every fourth pixel both ways gives 240 x 135 = 32400 samples, so 648 blue
    // ones already fail. Being an EXPECT, it still lets the picture be saved for inspection.
    EXPECT_LT(clear, total / 50) << name << ": the view is left bare";
    eng::Status saved = ctx.renderer().save_png("user://captures/" + name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }

  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(PeaksCapture, EveryRegionLooksFinished) {
  const Stage& stage = GetParam();
  auto made = std::make_unique<StageRuntime>();
  made->stage_id = stage.id;
  made->hosted = true;
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized);
  // With her physics off she stays at the height given instead of falling between frames.
  rt->player->set_physics_process(false);
  rt->start_camera_locked = false;
  for (int i = 0; i < 3; ++i) ctx.tree->step_frame();
  int k = 0;
  for (float x : stage.looks) capture(*rt, x, std::string("peaks_") + stage.id + "_" + std::to_string(k++));
  if (!stage.boss) return;
  // The queen awake with her helm up and her rings full.
  auto& queen = *dynamic_cast<SorbetPeaks*>(rt->puzzle.get());
  rt->player->position = {2900, 224};
  rt->puzzle->tick(1.0 / 60.0);
  queen.open_boss();
  for (int ring = 0; ring < 3; ++ring) {
    // The water is granted directly before each press, so no trip to the fountain is needed.
    rt->water_carried = true;
    rt->player->position = {3000, 224};
    rt->interact();
  }
  for (int i = 0; i < 60; ++i) rt->puzzle->tick(1.0 / 60.0);
  capture(*rt, 2960, std::string("peaks_") + stage.id + "_queen");
}

INSTANTIATE_TEST_SUITE_P(Stages, PeaksCapture,
                         testing::Values(Stage{"5-1", {300, 620, 1420, 1700, 2760, 3300}},
                                         Stage{"5-2", {300, 560, 1420, 1600, 2700, 3300}},
                                         Stage{"5-3", {500, 1420, 1700, 2600}, true},
                                         Stage{"7-1", {300, 600, 1500, 2000, 2700, 3300}},
                                         Stage{"7-2", {300, 650, 1460, 2650, 3300}},
                                         Stage{"7-3", {340, 700, 1450, 1700, 2600}, true}),
                         [](const testing::TestParamInfo<Stage>& info) {
                           std::string name = info.param.id;
                           // Test names may not hold a hyphen: "5-1" becomes "stage_5_1". Index 1
                           // relies on a one-digit world.
                           name[1] = '_';
                           return "stage_" + name;
                         });

}  // namespace
}  // namespace noralune
