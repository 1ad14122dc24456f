// The stages of the caramel volcano and the sky palace played through the application with the keyboard: the chapters
// screen starts each stage from its packaged document, the heroine walks, jumps and works every
// puzzle the way a player would, reaches the gate, and the complete screen shows. Nothing the
// stage asks of the content tree is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "runtime/puzzle_stage_journey.hpp"
#include "engine/io/files.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/world8_caramel.hpp"
#include "src/runtime/stages/world9_palace.hpp"

namespace noralune {
namespace {

namespace Key = eng::Key;

class LateWorldsJourneyTest : public journey_test::PuzzleStageJourney {
 protected:
  World8Caramel& module() const { return *dynamic_cast<World8Caramel*>(rt()->puzzle.get()); }
  World9Palace& palace() const { return *dynamic_cast<World9Palace*>(rt()->puzzle.get()); }
};

TEST_F(LateWorldsJourneyTest, Stage8_1TheValvesTheCastingAndTheBellows) {
  open_stage(8, 1);
  StageRuntime& r = *rt();
  // Region 0: each valve opened, its plume let rise for half a second, and closed.
  for (float x : {428.0f, 498.0f, 568.0f}) {
    walk_to(x);
    tap();
    frames(30);
    tap();
  }
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Through the melted gate and over the slime.
  walk_to(1664, {1020});
  // Region 1: cooling on, off again once the needle is in the pale band.
  tap();
  ASSERT_TRUE(module().cstate("c02-p1").cooling);
  wait_for([&] { return module().cstate("c02-p1").temperature < 0.52; });
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: the inlet, then the outlet; the bellows fill and push the gate aside.
  walk_to(2608, {2150});
  tap();
  walk_to(2720);
  tap();
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  walk_to(3500, {3200});
  expect_complete("8-1");
}

TEST_F(LateWorldsJourneyTest, Stage8_2TheMouldThePedestalAndTheSteamLatch) {
  open_stage(8, 2);
  StageRuntime& r = *rt();
  const CaramelState& cast = module().cstate("c01-p1");
  // Region 0: pour until full, stop, cool until the block sets, take it out.
  walk_to(400);
  tap();
  ASSERT_TRUE(cast.pouring);
  wait_for([&] { return cast.fill >= 1.0; });
  tap();
  walk_to(494);
  tap();
  ASSERT_TRUE(cast.cooling);
  wait_for([&] { return cast.solid; });
  walk_to(420);
  tap();
  ASSERT_EQ(r.carried, "caramel_block");
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the block onto its pedestal.
  walk_to(1580, {1020});
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: two bubbles of the boiler's water to the rings, then a touch of the latch's valve.
  walk_to(2580, {2150});
  for (int bubble = 1; bubble <= 2; ++bubble) {
    walk_to(2580);
    key_event(Key::J, true);
    wait_for([&] { return r.water_carried; });
    key_event(Key::J, false);
    frames(2);
    walk_to(2698);
    tap();
    ASSERT_EQ(module().cstate("c03-p1").count, bubble);
  }
  walk_to(2790);
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  walk_to(3500, {3200});
  expect_complete("8-2");
}

TEST_F(LateWorldsJourneyTest, Stage9_1TheMirrorsTheTelescopeAndTheComet) {
  open_stage(9, 1);
  StageRuntime& r = *rt();
  // Region 0: the first mirror turned once, the second twice; the light reaches the crystal.
  walk_to(432);
  tap();
  walk_to(552);
  tap();
  tap();
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Through the glass gate and over the needle.
  walk_to(1520, {1040});
  // Region 1: the telescope raised two notches.
  tap();
  tap();
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: the switch to the violet cup, then the lever.
  walk_to(2568, {2150});
  tap();
  ASSERT_EQ(palace().pstate("c03-p1").angle, 1);
  walk_to(2611);
  tap();
  ASSERT_TRUE(palace().pstate("c03-p1").released);
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  walk_to(3500, {3200});
  expect_complete("9-1");
}

TEST_F(LateWorldsJourneyTest, Stage9_2TheStarButtonsThePlatesAndTheAtlas) {
  open_stage(9, 2);
  StageRuntime& r = *rt();
  // Region 0: big, small, middle, as the plaque shows.
  for (float x : {528.0f, 408.0f, 468.0f}) {
    walk_to(x);
    tap();
  }
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the left plate, over the middle one to the right one, back to the middle.
  walk_to(1492, {1040});
  EXPECT_EQ(palace().pstate("c02-p1").progress, 1);
  walk_to(1732, {1612});
  EXPECT_EQ(palace().pstate("c02-p1").progress, 2);
  walk_to(1612);
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: each book into the bay of its colour.
  walk_to(2528, {2150});
  for (const auto& [book, bay] : {std::pair{2528.0f, 2802.0f}, std::pair{2588.0f, 2772.0f}, std::pair{2648.0f, 2832.0f}}) {
    walk_to(book);
    tap();
    ASSERT_FALSE(r.carried.empty());
    walk_to(bay);
    tap();
    ASSERT_TRUE(r.carried.empty());
  }
  ASSERT_TRUE(r.solved.count("c03-p1"));
  walk_to(3500, {3200});
  expect_complete("9-2");
}

}  // namespace
}  // namespace noralune
