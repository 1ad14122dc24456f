// The last stage, 9-3, played through the application with the keyboard from the chapters
// screen: the colour filter, the comet timed into its swinging cup, the float sluice, and the star
// dragon beaten three times while its stars are jumped; then the closing screen instead of the
// complete screen, the run recorded, and the closing screen's way back to the start screen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <string>

#include "runtime/puzzle_stage_journey.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/ui/button.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/world9_palace.hpp"

namespace noralune {
namespace {

namespace Key = eng::Key;

constexpr float DRAGON_X = 4200;

class PalaceFinaleJourneyTest : public journey_test::PuzzleStageJourney {
 protected:
  World9Palace& palace() const { return *dynamic_cast<World9Palace*>(rt()->puzzle.get()); }

  // One frame; a star rolling toward her along the floor is jumped just before it arrives.
  void step() {
    frames(1);
    if (app->screen != "game") return;
    Player& h = hero();
    if (jump_hold > 0 && --jump_hold == 0) key_event(Key::SPACE, false);
    if (jump_hold > 0 || !h.is_on_floor() || h.position.y < 200) return;
    const float closing = World9Palace::SHOT_SPEED + 24.0f * palace().boss_hits + std::max(0.0f, h.velocity.x);
    for (const World9Palace::Shot& shot : palace().shots) {
      const float ahead = shot.x - h.position.x;
      if (shot.fired && ahead > 0 && ahead < 13 + 0.12f * closing) {
        key_event(Key::SPACE, true);
        jump_hold = 12;
        ++stars_jumped;
        return;
      }
    }
  }
  void wait_dodging(const std::function<bool()>& ready) {
    bool met = ready();
    for (int frame = 0; frame < journey_test::PATIENCE && !met; ++frame) {
      step();
      met = ready();
    }
    ASSERT_TRUE(met);
  }
  // Walks to x, jumping stars on the way.
  void go(float x) {
    const bool right = x > hero().position.x;
    const int key = right ? Key::D : Key::A;
    key_event(key, true);
    for (int frame = 0; frame < journey_test::PATIENCE && app->screen == "game"; ++frame) {
      const float at = hero().position.x;
      if (std::abs(at - x) < 3 || (right ? at > x : at < x)) break;
      step();
    }
    key_event(key, false);
    for (int f = 0; f < 8; ++f) step();
    for (int f = 0; f < 60 && !hero().is_on_floor(); ++f) step();  // down from a jump first
  }
  // Three rounds: the latch lifts the helm, three bubbles of starwater go into the rings, the step
  // carries her up and she comes down on the heart as it sinks.
  void fight_dragon() {
    StageRuntime& r = *rt();
    World9Palace& m = palace();
    auto paws_still = [&] { return m.boss_window > 0.0 || (m.boss_phase > 2.45 && m.boss_phase < 3.4); };
    for (int hit = 1; hit <= 3; ++hit) {
      wait_dodging(paws_still);
      go(3968);
      tap();
      ASSERT_GT(m.boss_window, 0.0) << hit;
      for (int ring = 0; ring < 3; ++ring) {
        go(4130);  // the fountain's water is in reach from under the still paw
        key_event(Key::J, true);
        wait_dodging([&] { return r.water_carried; });
        key_event(Key::J, false);
        go(DRAGON_X);
        tap();
        ASSERT_EQ(m.state("c05-p2").count, ring + 1) << hit;
      }
      ASSERT_TRUE(m.state("c05-p2").active) << hit;
      // At the top of the ride the heart is just above her: a jump brings her down on it.
      for (int attempt = 0; attempt < 4 && m.boss_hits < hit; ++attempt) {
        wait_dodging([&] {
          const float y = r.props["throne_step"].sprite->position.y;
          return y < 86 && std::abs(hero().position.y - y) < 2;
        });
        key_event(Key::SPACE, true);
        frames(12);
        key_event(Key::SPACE, false);
        for (int f = 0; f < 90 && m.boss_hits < hit; ++f) step();
      }
      ASSERT_EQ(m.boss_hits, hit);
      for (int f = 0; f < 60; ++f) step();
    }
  }

  int jump_hold = 0;
  int stars_jumped = 0;
};

TEST_F(PalaceFinaleJourneyTest, Stage9_3PlayedToTheClosingScreenAndBackToTheStart) {
  open_stage(9, 3);
  StageRuntime& r = *rt();
  World9Palace& m = palace();
  // Region 0: the filter turned once, to rose: the crystal takes the light.
  walk_to(448);
  tap();
  ASSERT_EQ(m.pstate("c01-p1").angle, 1);
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: the lever pulled as the violet cup swings back from its far right toward the
  // middle: it is at its far left when the comet comes down.
  walk_to(1418, {1040});
  wait_for([&] {
    const double phase = std::fmod(1.5 * m.pstate("c02-p1").elapsed, 2 * std::numbers::pi);
    return phase > 2.2 && phase < 2.6;
  });
  tap();
  ASSERT_TRUE(m.pstate("c02-p1").released);
  wait_for([&] { return !m.pstate("c02-p1").active; });
  ASSERT_TRUE(r.solved.count("c02-p1"));
  // Region 2: one pull floats the key up to her hand; the key into the lock.
  walk_to(2558, {2150});
  tap();
  ASSERT_EQ(m.pstate("c03-p1").angle, 1);
  wait_for([&] { return r.props["sluice_float"].sprite->position.y <= r.props["sluice_float"].home.y - 27; });
  walk_to(2622);
  tap();
  ASSERT_EQ(r.carried, "star_key");
  walk_to(2808);
  tap();
  ASSERT_TRUE(r.solved.count("c03-p1"));
  // Region 3: over the last needles to the moon latch, then the dragon.
  walk_to(3940, {3150, 3400, 3840});
  fight_dragon();
  ASSERT_TRUE(r.solved.count("c05-p2"));
  EXPECT_EQ(m.pose, "defeated");
  EXPECT_GT(stars_jumped, 0) << "its stars rolled in and were jumped";
  EXPECT_EQ(r.health, StageRuntime::LIVES) << "nothing hurt her on the way";
  walk_to(4720);

  // The closing screen instead of the complete screen, the run recorded.
  for (int frame = 0; frame < 120 && app->screen == "game"; ++frame) frames(1);
  ASSERT_EQ(app->screen, "world9_ending");
  EXPECT_FALSE(app->game.valid());
  EXPECT_EQ(app->result.get("deaths").to_int(), 0);
  EXPECT_TRUE(prefs->completed.has("9-3"));
  EXPECT_EQ(prefs->completed.get("9-3").to_int(), app->result.get("score").to_int());
  ASSERT_FALSE(prefs->runs.empty());
  const eng::Dictionary stored = prefs->runs.back().as_dictionary();
  EXPECT_EQ(stored.get("chapter").to_int(), 8);
  EXPECT_EQ(stored.get("stage").to_int(), 2);
  EXPECT_EQ(stored.get("score"), app->result.get("score"));
  EXPECT_EQ(prefs->candy_bank, app->result.get("balance").to_int());
  std::set<std::string> missing = tree->os().files().content_misses();
  std::string list;
  for (const std::string& path : missing) list += "\n  " + path;
  EXPECT_TRUE(missing.empty()) << "missing from content/:" << list;

  // Nothing to press until the closing sequence has run; then back leads to the start screen.
  eng::Button* back = find<eng::Button>("World9EndingBack");
  ASSERT_NE(back, nullptr);
  key(Key::ENTER);
  EXPECT_EQ(app->screen, "world9_ending");
  EXPECT_FALSE(back->visible);
  frames(280);
  EXPECT_TRUE(back->visible);
  EXPECT_FALSE(back->disabled());
  key(Key::ENTER);
  EXPECT_EQ(app->screen, "start");
}

}  // namespace
}  // namespace noralune
