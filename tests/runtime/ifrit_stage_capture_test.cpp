// Captures of stage 8-3 from its packaged document, to be looked at: every region at its
// mechanism, and the fire spirit's crater asleep, in each of its attacks, opened and fed with the
// grate risen, and beaten: user://captures/ifrit_<place>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "runtime/runtime_fixture.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/ifrit_cycle.hpp"
#include "src/runtime/stages/world8_caramel.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

// The spirit's state a capture shows.
enum class Fight { None, Asleep, Rain, Pillar, Sweep, OpenAndFed, Beaten };

// The name ends up in both the test's name and the picture's file name, so it must be unique and
// made of letters, digits and underscores. She is put at x on the ground line, y 224.
struct Place {
  const char* name;
  float x;
  Fight fight;
};

// Opens the core and brings the three springs' water to it.
void open_and_feed(World8Caramel& m, StageRuntime& rt) {
  IfritCycle& s = *m.ifrit;
  // Cleared before open(), so that a pause left by an earlier round is out of the way when several
  // rounds are staged in a row.
  s.recovery = 0.0;
  s.open();
  for (const char* spring : {"spring_0", "spring_1", "spring_2"}) {
    // Both the spring's name and the water flag are set anew for each deposit, in place of walking
    // there and filling the bubble.
    s.carried = spring;
    rt.water_carried = true;
    s.deposit();
  }
  m.cstate("c05-p2").elapsed = 2.0;  // the grate at its top
}

// Puts the spirit in the middle of an attack without playing up to it: already entered, no intro
// or recovery left to wait out, and the clock set within the active phase.
void attack(World8Caramel& m, int hp, int index, double clock) {
  IfritCycle& s = *m.ifrit;
  m.boss_hp = hp;
  s.entered = true;
  s.intro = 0.0;
  s.recovery = 0.0;
  s.attack_index = index;
  s.phase = "active";
  s.clock = clock;
}

void stage_the_fight(StageRuntime& rt, Fight fight) {
  auto& m = dynamic_cast<World8Caramel&>(*rt.puzzle);
  ASSERT_TRUE(m.ifrit);
  switch (fight) {
    // Nothing to stage for the sleeping spirit: it has not been entered, and the place alone makes
    // the picture.
    case Fight::None:
    case Fight::Asleep: break;
    // Each attack is shown at a lower hp: index 0 at 3, index 1 at 2 and index 2 at 1.
    case Fight::Rain: attack(m, 3, 0, 0.3); break;
    case Fight::Pillar: attack(m, 2, 1, 0.3); break;
    case Fight::Sweep: attack(m, 1, 2, 0.3); break;
    case Fight::OpenAndFed: open_and_feed(m, rt); break;
    case Fight::Beaten:
      // Beaten by three full rounds, each opened and fed before its hit, so the state comes from
      // the spirit's own code and not from fields set by hand.
      for (int hit = 0; hit < 3; ++hit) {
        open_and_feed(m, rt);
        m.ifrit->hit();
      }
      break;
  }
}

class IfritStageCapture : public testing::TestWithParam<Place> {
 protected:
  // Without a GL context the test is skipped before the game is installed, and its body does not
  // run.
  void SetUp() override {
    if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
    runtime_test::install_packaged_game(*ctx.tree);
  }
  // Built with the fixture, before SetUp, so each place gets its own context and scene tree.
  eng::testing::GlTestContext ctx{960, 540};
};

TEST_P(IfritStageCapture, ThePlaceLooksFinished) {
  const Place& place = GetParam();
  auto made = std::make_unique<StageRuntime>();
  // The id and the layout path are set before add_child, since the stage is expected to be
  // initialized as soon as it is in the tree. The root then owns it, and rt only borrows it.
  made->stage_id = "8-3";
  made->layout_path = (runtime_test::content() / "data/stages/8-3_layout.json").string();
  auto* rt = static_cast<StageRuntime*>(ctx.tree->root()->add_child(std::move(made)));
  ASSERT_TRUE(rt->initialized);
  rt->player->set_physics_process(false);
  rt->player->invincible = 1000;
  // Released so that the view can leave the start and follow her to the place.
  rt->start_camera_locked = false;
  rt->player->position = {place.x, 224};
  for (int i = 0; i < 3; ++i) ctx.tree->step_frame();
  if (place.fight != Fight::None) {
    stage_the_fight(*rt, place.fight);
    // The grate rises 125 from the ground at 224, so she stands on its top at y 99.
    if (place.fight == Fight::OpenAndFed) rt->player->position = {30500, 99};
  }
  // Called with 0 because she may just have been moved: the view catches up while the staged clock
  // stands still. Only the one frame after it, which draws the picture, moves the fight on.
  rt->update_view(0);
  rt->refresh_regional_background();
  ctx.tree->step_frame();
  // The picture is not compared with anything; apart from the setup, the test fails only if it
  // cannot be saved.
  eng::Status saved = ctx.renderer().save_png("user://captures/ifrit_" + std::string(place.name) + ".png");
  ASSERT_TRUE(saved) << saved.error();
}

// One test for each place, named after it, so a single capture can be run by its name.
INSTANTIATE_TEST_SUITE_P(
    Places, IfritStageCapture,
    testing::Values(Place{"valves", 520, Fight::None}, Place{"ledges", 2060, Fight::None}, Place{"mould", 3640, Fight::None},
                    Place{"pedestal", 4440, Fight::None}, Place{"pipes", 7300, Fight::None}, Place{"bellows", 7640, Fight::None},
                    Place{"cooling", 10580, Fight::None}, Place{"river", 14560, Fight::None},
                    Place{"steps", 15520, Fight::None}, Place{"lift", 17380, Fight::None}, Place{"latch", 21120, Fight::None},
                    Place{"tower", 24250, Fight::None}, Place{"approach", 29950, Fight::None},
                    Place{"arena_asleep", 30190, Fight::Asleep}, Place{"arena_rain", 30420, Fight::Rain},
                    Place{"arena_pillar", 30420, Fight::Pillar}, Place{"arena_sweep", 30420, Fight::Sweep},
                    Place{"arena_open", 30420, Fight::OpenAndFed}, Place{"arena_beaten", 30420, Fight::Beaten},
                    Place{"finish", 30760, Fight::None}),
    [](const testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace noralune
