// The puzzle-table stages of worlds 5 and 7 played through the application with the keyboard:
// the chapters screen starts each stage from its packaged document, the heroine walks, jumps
// and works every puzzle the way a player would, reaches the gate, and the complete screen
// shows. Nothing the stage asks of the content tree is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "runtime/puzzle_stage_journey.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/io/files.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/sorbet_peaks.hpp"
#include "src/runtime/stages/world7_lagoon.hpp"

namespace noralune {
namespace {

namespace Key = eng::Key;

class PeaksJourneyTest : public journey_test::PuzzleStageJourney {
 protected:
  SorbetPeaks& module() const { return *dynamic_cast<SorbetPeaks*>(rt()->puzzle.get()); }
  // The queen of worlds 5 and 7, her x at 3000: three rounds of the latch at latch_x (reached
  // with the jumps given, from her lift), three bubbles from her fountain, a ride up her lift and
  // a jump onto her heart.
  void fight_queen(float latch_x, std::vector<float> back_jumps) {
    StageRuntime& r = *rt();
    SorbetPeaks& m = module();
    auto fists_safe = [&] { return m.boss_window > 0.0 || (m.boss_phase > 2.45 && m.boss_phase < 3.4); };
    for (int hit = 1; hit <= 3; ++hit) {
      wait_for(fists_safe);
      ASSERT_EQ(app->screen, "game");
      walk_to(latch_x, hit == 1 ? std::vector<float>{} : back_jumps);
      ASSERT_GT(m.boss_window, 0.0) << hit;
      walk_to(2996);
      for (int ring = 0; ring < 3; ++ring) {
        key_event(Key::J, true);
        wait_for([&] { return r.water_carried; });
        key_event(Key::J, false);
        frames(2);
        tap();
      }
      ASSERT_TRUE(m.state("c05-p2").active) << hit;
      // Jump as the lift starts down from its top: she comes down on the heart as it sinks away.
      for (int attempt = 0; attempt < 4 && m.boss_hits < hit; ++attempt) {
        float last = r.props["queen_lift"].sprite->position.y;
        wait_for([&] {
          const float y = r.props["queen_lift"].sprite->position.y;
          const bool sinking = y > last && y > 104 && y < 112;
          last = y;
          return sinking;
        });
        key_event(Key::SPACE, true);
        frames(12);
        key_event(Key::SPACE, false);
        for (int f = 0; f < 90 && m.boss_hits < hit; ++f) frames(1);
      }
      ASSERT_EQ(m.boss_hits, hit);
      frames(60);
    }
  }
  float centre_x(const char* prop) { return rt()->props[prop].sprite->position.x + rt()->props[prop].size.x / 2; }
};

TEST_F(PeaksJourneyTest, Stage5_1TheSledTheWindbreakAndTheSails) {
  open_stage(5, 1);
  StageRuntime& r = *rt();
  // Region 0: push the sled, run to the brake, pull it as the sled crosses the mat.
  walk_to(336);
  tap();
  ASSERT_GT(module().state("c01-p1").velocity, 0.0);
  walk_to(648);
  const float mat = centre_x("brake_plate");
  wait_for([&] { return std::abs(centre_x("sled") - mat) < 6; });
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Over the slime and up the step into the pass.
  walk_to(1380, {1000, 1200});
  ASSERT_GT(hero().position.x, 1300);
  // Region 1: take the windbreak along to its anchor, staying in its lee, and lay it down.
  tap();
  ASSERT_TRUE(module().state("c02-p1").moving);
  walk_to(1700, {}, [&] { return r.props["windbreak"].sprite->position.x >= 1596; });
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Over the bridge, along the ledge past the slime, down into region 2.
  walk_to(2740, {1604, 2050});
  // Region 2: the sails in the order of their pennants.
  walk_to(2760);
  tap();
  walk_to(2660);
  tap();
  walk_to(2860);
  tap();
  ASSERT_TRUE(r.solved.count("c03-p1"));
  walk_to(3500, {3200});
  expect_complete("5-1");
}


TEST_F(PeaksJourneyTest, Stage5_2TheLensTheBucketLiftAndTheFrozenRope) {
  open_stage(5, 2);
  StageRuntime& r = *rt();
  // Region 0: fuel on, the lens turned twice to face the ice, four seconds of heat.
  walk_to(312);
  tap();
  walk_to(436);
  tap();
  tap();
  ASSERT_EQ(module().state("c01-p1").angle, 2);
  wait_for([&] { return r.solved.count("c01-p1") == 1; });
  // Region 1: onto the lift, the winch, the key at the top, the lock on the cliff.
  walk_to(1426, {900});
  tap();
  ASSERT_TRUE(module().state("c02-p1").active);
  wait_for([&] { return module().state("c02-p1").elapsed >= 3.2; });
  tap();
  ASSERT_EQ(r.carried, "frost_key");
  walk_to(1548);
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: over the slime, down, up the rope to the plate.
  walk_to(2740, {2000});
  ASSERT_TRUE(r.solved.count("c03-p1"));
  walk_to(3500, {3200});
  expect_complete("5-2");
}

TEST_F(PeaksJourneyTest, Stage5_3TheSailsTheSquallAndTheSummitQueen) {
  open_stage(5, 3);
  StageRuntime& r = *rt();
  // Region 0: the pennants read 3, 1, 2.
  walk_to(510);
  tap();
  walk_to(610);
  tap();
  walk_to(410);
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the windbreak to its anchor, laid over the crevasse.
  walk_to(1380, {1000, 1200});
  tap();
  walk_to(1700, {}, [&] { return r.props["c02-p1_screen"].sprite->position.x >= 1596; });
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: over the two imps to the crown latch, then the queen.
  walk_to(2740, {1604, 2050, 2580, 2680});
  fight_queen(2772, {});
  ASSERT_TRUE(r.solved.count("c05-p2"));
  walk_to(3500);
  expect_complete("5-3");
}

TEST_F(PeaksJourneyTest, Stage7_1TheJellyBridgeTheBuoysAndTheScale) {
  open_stage(7, 1);
  StageRuntime& r = *rt();
  // Region 0: both clamps into their sockets, the needle settles, the bell rings.
  walk_to(212);
  tap();
  ASSERT_EQ(r.carried, "clamp_a");
  walk_to(512);
  tap();
  walk_to(312);
  tap();
  ASSERT_EQ(r.carried, "clamp_b");
  walk_to(562);
  tap();
  ASSERT_TRUE(module().state("c01-p1").clamps[1]);
  walk_to(420);
  wait_for([&] { return module().state("c01-p1").amplitude < 0.5; });
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Over the settled bridge and the jelly cube.
  walk_to(1416, {1020});
  // Region 1: one stroke of the left pump matches the right; hold it and read the dial.
  tap();
  EXPECT_EQ(module().state("c02-p1").left, 1);
  walk_to(1710);
  wait_for([&] { return module().state("c02-p1").balanced >= 0.5; });
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: the shell from its ledge onto the scale.
  walk_to(2554, {2150});
  tap();
  ASSERT_EQ(r.carried, "shell");
  walk_to(2820);
  tap();
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  walk_to(3500, {3200});
  expect_complete("7-1");
}


TEST_F(PeaksJourneyTest, Stage7_2TheDivingBellTheSluiceAndTheFlower) {
  open_stage(7, 2);
  StageRuntime& r = *rt();
  // Region 0: one stroke of the pump, the bubble at the ring, through the deep water to the bell.
  walk_to(296);
  tap();
  walk_to(412);
  tap();
  ASSERT_GT(dynamic_cast<World7Lagoon&>(module()).protection, 0.0);
  walk_to(748);
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the valve to the first mark, the pearl, the clam.
  walk_to(1388, {1020});
  tap();
  walk_to(1460);
  tap();
  ASSERT_EQ(r.carried, "sluice_pearl");
  walk_to(1570);
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: the garden valve open until the flower blooms.
  walk_to(2608, {2050});
  tap();
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  walk_to(3500, {3200});
  expect_complete("7-2");
}


TEST_F(PeaksJourneyTest, Stage7_3TheCurrentTheBatteryLiftAndTheQueenOfThePalace) {
  open_stage(7, 3);
  StageRuntime& r = *rt();
  // Region 0: both shutters in order, the bubble, the bell beyond the current.
  walk_to(316);
  tap();
  walk_to(386);
  tap();
  ASSERT_EQ(module().state("c01-p1").progress, 2);
  walk_to(462);
  tap();
  walk_to(828);
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the battery into its socket, onto the lift, off at the ledge over the switch.
  walk_to(1308, {1060});
  tap();
  ASSERT_EQ(r.carried, "jelly_battery");
  walk_to(1432);
  tap();
  ASSERT_TRUE(module().state("c02-p1").active);
  walk_to(1506);
  wait_for([&] { return r.props["battery_lift"].sprite->position.y < 136; });
  walk_to(1640);
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: over the imps, up the rope to the latch on the pillar, then the queen.
  walk_to(2700, {2100, 2580, 2680});
  fight_queen(2768, {2796});
  ASSERT_TRUE(r.solved.count("c05-p2"));
  walk_to(3500);
  expect_complete("7-3");
}

}  // namespace
}  // namespace noralune
