// Captures of the last stage, 9-3, to be looked at: each region at its puzzle, the star dragon
// asleep, slamming, with its helm open, after a hit, with its stars rolling in and beaten, and the closing screen the
// finished stage leads to (as it starts and once its sequence has run):
// user://captures/finale_<place>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/world9_palace.hpp"
#include "support/gl_test_context.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

constexpr float DRAGON_X = 4200;

// The helm lifted and the three rings filled from the floating step.
void open_and_fill(StageRuntime& r, World9Palace& m) {
  m.open_boss();
  r.player->position = {DRAGON_X, 224};
  for (int ring = 0; ring < 3; ++ring) {
    r.water_carried = true;
    m.interact();
  }
}

void hit(StageRuntime& r, World9Palace& m, int times) {
  for (int k = 0; k < times; ++k) {
    open_and_fill(r, m);
    m.hit_core();
  }
}

struct Place {
  const char* name;
  float x;
  void (*prepare)(StageRuntime&, World9Palace&);
  int frames;
};

void nothing(StageRuntime&, World9Palace&) {}

const Place PLACES[] = {
    {"filter", 470, [](StageRuntime&, World9Palace& m) { m.pstate("c01-p1").angle = 1; }, 3},
    {"swing", 1560, nothing, 60},
    {"sluice", 2660, [](StageRuntime&, World9Palace& m) { m.pstate("c03-p1").angle = 1; }, 60},
    {"throne", 3700, nothing, 3},
    {"dragon_asleep", 3895, nothing, 3},
    {"dragon_paws", 4010, [](StageRuntime&, World9Palace& m) { m.boss_phase = 1.8; }, 90},
    {"dragon_open", 4150, [](StageRuntime& r, World9Palace& m) { open_and_fill(r, m); }, 60},
    {"dragon_one_hit", 4010, [](StageRuntime& r, World9Palace& m) { hit(r, m, 1); }, 150},
    {"dragon_stars", 4300, nothing, 300},
    {"dragon_beaten", 4150, [](StageRuntime& r, World9Palace& m) { hit(r, m, 3); }, 10},
};

class PalaceFinaleCapture : public testing::TestWithParam<Place> {
 protected:
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
  }
  void save(const std::string& name) {
    eng::Status saved = ctx.renderer().save_png("user://captures/finale_" + name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(PalaceFinaleCapture, ThePlaceLooksFinished) {
  const Place& place = GetParam();
  auto made = std::make_unique<StageRuntime>();
  made->stage_id = "9-3";
  made->layout_path = (runtime_test::content() / "data/stages/9-3_layout.json").string();
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized);
  auto* m = dynamic_cast<World9Palace*>(rt->puzzle.get());
  ASSERT_NE(m, nullptr);
  rt->start_camera_locked = false;
  rt->player->position = {place.x, 224};
  ctx.tree->step_frame();
  place.prepare(*rt, *m);
  rt->player->position = {place.x, 224};
  rt->player->invincible = 100;  // the pictures, not the fight
  for (int i = 0; i < place.frames; ++i) ctx.tree->step_frame();
  rt->player->invincible = 0;  // not blinking in the picture
  rt->update_view(0);
  rt->refresh_regional_background();
  ctx.tree->step_frame();
  save(place.name);
}

INSTANTIATE_TEST_SUITE_P(Places, PalaceFinaleCapture, testing::ValuesIn(PLACES),
                         [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// The stage won through the controller: its finish gate reached once its puzzles are solved and
// the dragon is beaten.
TEST_F(PalaceFinaleCapture, TheClosingScreenAfterTheLastStage) {
  auto controller = std::make_unique<AppController>();
  controller->set_meta("direct_test", true);
  AppController* app = ctx.tree->root()->add_child(std::move(controller));
  app->ignore_progress = true;
  app->start_level(8, 2);
  auto* rt = dynamic_cast<StageRuntime*>(app->game.get());
  ASSERT_NE(rt, nullptr);
  ASSERT_EQ(rt->stage_id, "9-3");
  ctx.tree->step_frame();
  auto* m = dynamic_cast<World9Palace*>(rt->puzzle.get());
  ASSERT_NE(m, nullptr);
  rt->player->invincible = 100;
  for (const char* puzzle : {"c01-p1", "c02-p1", "c03-p1"}) m->solve(m->definition(puzzle));
  hit(*rt, *m, 3);
  ASSERT_TRUE(rt->solved.count("c05-p2"));
  rt->player->position = {4660, 224};
  for (int i = 0; i < 120 && app->screen == "game"; ++i) ctx.tree->step_frame();
  ASSERT_EQ(app->screen, "world9_ending");
  ctx.tree->step_frame();
  save("closing_start");
  for (int i = 0; i < 290; ++i) ctx.tree->step_frame();
  save("closing_end");
}

}  // namespace
}  // namespace noralune
