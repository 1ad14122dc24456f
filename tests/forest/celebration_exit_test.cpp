// The gate of stage 1-2: at the gate the stage freezes, the heroine glides into the arch and the
// stage completes once, 1.65 s later, with her unhurt and no hint card meanwhile; a pause holds
// the celebration too.
#include "src/forest/celebration_exit.hpp"

#include <gtest/gtest.h>

#include "src/classic/player.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

constexpr int FPS = 60;

struct AtTheGate {
  Bench bench{"forest-exit"};
  HeardGame* host = bench.start(0, 1);
  Player& heroine = bench.heroine();
  ForestCanopyWorld* canopy = dynamic_cast<ForestCanopyWorld*>(host->forest);
  int ends = 0;
  bool success = false;

  AtTheGate() {
    host->finished.connect([this](bool ok, eng::Dictionary) {
      ++ends;
      success = ok;
    });
    heroine.position = host->data.gate + Vec2{-20, 0};
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * FPS + 0.5); ++i) bench.tree.step_frame();
  }
};

TEST(CelebrationExit, TheStageCompletesOnce165SecondsAfterTheGate) {
  AtTheGate s;
  ASSERT_NE(s.canopy, nullptr);
  ASSERT_NE(s.canopy->exit_gate, nullptr);
  s.bench.tree.step_frame();
  CelebrationExit& gate = *s.canopy->exit_gate;
  ASSERT_TRUE(gate.active);
  EXPECT_EQ(s.host->times_heard("cook"), 1);
  gate.enter();  // again: nothing changes
  EXPECT_EQ(s.host->times_heard("cook"), 1);
  s.seconds(1.55);
  EXPECT_EQ(s.ends, 0);
  EXPECT_FALSE(gate.delivered);
  EXPECT_NEAR(s.heroine.position.x, s.host->data.gate.x, 0.01);  // glided into the arch
  s.seconds(0.2);
  EXPECT_TRUE(gate.delivered);
  EXPECT_EQ(s.ends, 1);
  EXPECT_TRUE(s.success);
  s.seconds(1);
  EXPECT_EQ(s.ends, 1);
}

TEST(CelebrationExit, SheIsUnhurtAndNoHintShowsMeanwhile) {
  AtTheGate s;
  s.bench.tree.step_frame();
  const int health = s.host->health;
  s.host->damage();
  EXPECT_EQ(s.host->health, health);  // invincible for the celebration
  ASSERT_NE(s.host->contextual_hints, nullptr);
  EXPECT_FALSE(s.host->contextual_hints->visible);
  EXPECT_FALSE(s.host->is_physics_processing());
  EXPECT_FALSE(s.heroine.is_physics_processing());
}

TEST(CelebrationExit, APauseHoldsTheCelebration) {
  AtTheGate s;
  s.bench.tree.step_frame();
  s.bench.tree.set_pause(true);
  s.seconds(3);
  EXPECT_EQ(s.ends, 0);
  EXPECT_LT(s.canopy->exit_gate->elapsed, 0.1);
  s.bench.tree.set_pause(false);
  s.seconds(1.7);
  EXPECT_EQ(s.ends, 1);
}

}  // namespace
}  // namespace noralune
