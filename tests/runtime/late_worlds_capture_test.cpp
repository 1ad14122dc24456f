// Captures of the stages of the caramel volcano and the sky palace at the start of each region and at its puzzle, from
// the packaged documents, to be looked at: user://captures/late_<stage>_<place>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "support/gl_test_context.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

// One shot: `stage` picks the layout document, and `stage` and `name` together make both the file
// name and the test name, so a pair must not occur twice.
struct Place {
  const char* stage;
  const char* name;
  float x;
};

class LateWorldsCapture : public testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so a stage is built only
    // where a GL context exists.
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
  }
  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(LateWorldsCapture, ThePlaceLooksFinished) {
  const Place& place = GetParam();
  auto made = std::make_unique<StageRuntime>();
  made->stage_id = place.stage;
  made->layout_path = (runtime_test::content() / "data/stages" / (std::string(place.stage) + "_layout.json")).string();
  // The id and path are set before this call because `initialized` is read right after it. The
  // tree takes ownership; `rt` only borrows the node.
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized);
  // With its physics step off, the player stays at the x given by the place while the frames below
  // run.
  rt->player->set_physics_process(false);
  rt->start_camera_locked = false;
  rt->player->position = {place.x, 224};
  for (int i = 0; i < 3; ++i) ctx.tree->step_frame();
  // View and background are brought up to date after the player was moved, and one more frame is
  // stepped so the picture saved shows them.
  rt->update_view(0);
  rt->refresh_regional_background();
  ctx.tree->step_frame();
  eng::Status saved = ctx.renderer().save_png("user://captures/late_" + std::string(place.stage) + "_" + place.name + ".png");
  ASSERT_TRUE(saved) << saved.error();
}

// Test names cannot hold a dash, so the character at index 1 is replaced: "8-1" with "valves"
// becomes "s8_1_valves".
INSTANTIATE_TEST_SUITE_P(Places, LateWorldsCapture,
                         testing::Values(Place{"8-1", "valves", 470}, Place{"8-1", "cooling", 1560}, Place{"8-1", "bellows", 2700},
                                         Place{"8-1", "finish", 3400}, Place{"8-2", "mould", 440},
                                         Place{"8-2", "pedestal", 1560}, Place{"8-2", "latch", 2700}, Place{"9-1", "mirrors", 480},
                                         Place{"9-1", "telescope", 1560}, Place{"9-1", "comet", 2700}, Place{"9-1", "finish", 3400},
                                         Place{"9-2", "buttons", 440}, Place{"9-2", "plates", 1560}, Place{"9-2", "atlas", 2700}),
                         [](const testing::TestParamInfo<Place>& info) { return "s" + std::string(info.param.stage).replace(1, 1, "_") + "_" + info.param.name; });

}  // namespace
}  // namespace noralune
