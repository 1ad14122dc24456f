// Stage 4-3 played from the chapters screen to the stage-complete screen with injected keys: the
// route a player takes through the ten rooftop regions, the stacks filled with caught boxes, the
// lifts ridden over the chimneys and three rounds with the clock.
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/stages/layout_pilot.hpp"
#include "src/runtime/stages/clockwork_roofs.hpp"

namespace noralune {
namespace {

class RoofsJourneyTest : public journey_test::LayoutPilot {
 protected:
  ClockworkRoofs& roofs() const { return *dynamic_cast<ClockworkRoofs*>(rt()->puzzle.get()); }
  const ClockworkRoofs::State& state(const char* id) const {
    const ClockworkRoofs& m = roofs();
    for (size_t p = 0; p < m.puzzles.size(); ++p) {
      if (m.puzzles[p].get("id") == eng::Variant(id)) return m.states[p];
    }
    static ClockworkRoofs::State none;
    return none;
  }
  // The clock: three boxes into the cage, the lift up to the latch, a fall onto the core.
  void fight() {
    ClockworkRoofs& m = roofs();
    const ClockworkRoofs::State& s = state("c10-p2");
    const PropEntry& lift = prop("boss_lift");
    if (s.count < 3) {
      if (holding()) {
        tap_at("boss_stack");
        return;
      }
      for (int i = 0; i < 3; ++i) {
        StageEnemy* e = enemy("box_boss_" + std::to_string(i));
        if (e && !e->in_stack) {
          fetch(e->spec.get("id").as_string());
          return;
        }
      }
      wait();
      return;
    }
    const float x = hero().position.x;
    if (hero().position.y < 106 && x > 4630) {
      // On the perch: past the latch and off its end, then let go.
      if (x < 4699) {
        run(1);
        frames(1);
      } else {
        wait();
      }
      return;
    }
    if (standing_on("boss_lift")) {
      if (lift.sprite->position.y < lift.home.y - 116) {
        run(1);
        frames(1);
      } else {
        go(lift.sprite->position.x + 26, 4);
      }
      return;
    }
    if (!go(4538, 3)) return;
    // Under the left fist only while it is up.
    const bool safe = m.boss_window > 0 || (m.boss_phase > 2.45 && m.boss_phase < 3.7);
    if (safe && lift.sprite->position.y >= lift.home.y - 8) {
      run(1);
      jump(10);
      for (int i = 0; i < 30 && !standing_on("boss_lift"); ++i) frames(1);
      run(0);
    } else {
      wait();
    }
  }
  void step() {
    const float x = hero().position.x;
    if (!solved("c01-p1")) return bring("cog_c01", "socket_c01");
    if (!solved("c02-p1")) {
      clear("beetle_r1");
      return bring("battery_c02", "socket_c02");
    }
    if (!solved("c03-p1")) {
      // The shaker's salt would stop the gum: catch it and throw it away first.
      if (StageEnemy* shaker = enemy("shaker_r2"); shaker && shaker->visible && !shaker->caught && x < 1150) {
        if (holding()) return catch_or_throw();
        return (void)fetch("shaker_r2");
      }
      if (holding()) return catch_or_throw();
      return bring("star_c03", "lock_c03");
    }
    if (!solved("c04-p1")) {
      const auto& turns = state("c04-p1").turns;
      auto turn = [&](const char* id) { return turns.count(id) ? turns.at(id) : 0; };
      if (turn("mirror_c04a") != 1) return tap_at("mirror_c04a");
      return tap_at("mirror_c04b");
    }
    if (!solved("c05-p1")) {
      if (holding()) return tap_at("cage_c05");
      return (void)fetch(enemy("box_r4_0") && !enemy("box_r4_0")->in_stack ? "box_r4_0" : "box_r4_1");
    }
    if (x < 2290) return ride("lift_c05", 2290);
    if (!solved("c06-p1")) {
      if (rt()->carried == "valve_c06") return tap_at("lever_c06");
      if (state("c06-p1").level != 1) return tap_at("lever_c06");
      return tap_at("valve_c06");
    }
    if (!state("c07-p1").active) return tap_at("lever_c07");
    if (x < 3190) return ride("lift_c07", 3190);
    if (!solved("c08-p1")) {
      clear("beetle_r6");
      if (holding()) return tap_at("cage_c08");
      return (void)fetch("box_r7");
    }
    if (!solved("c09-p1")) {
      clear("beetle_r6");
      return bring("battery_c09", "socket_c09");
    }
    if (roofs().boss_hp > 0) return fight();
    go(4800);
  }
};

TEST_F(RoofsJourneyTest, FromTheChaptersScreenOverTheRoofsAndPastTheClockToTheCompleteScreen) {
  choose(4, 3);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(rt(), nullptr);
  EXPECT_EQ(rt()->stage_id, "4-3");
  ASSERT_TRUE(rt()->initialized);
  std::string where;
  play(60 * 60 * 7, [&] {
    step();
    if (!rt() || !rt()->player.get()) return;
    where = "x " + std::to_string(hero().position.x) + " y " + std::to_string(hero().position.y) + " solved " +
            std::to_string(rt()->solved.size()) + " deaths " + std::to_string(rt()->deaths) + " boss " +
            std::to_string(roofs().boss_hp);
  });
  ASSERT_EQ(app->screen, "complete") << where;
  EXPECT_EQ(app->result.get("chapter").to_int(), 3);
  EXPECT_EQ(app->result.get("stage").to_int(), 2);
  EXPECT_GT(app->result.get("candies").to_int(), 10);
  // A first run that knows the way stays well inside the timer.
  EXPECT_LT(app->result.get("seconds").to_int(), 300);
  std::printf("4-3 journey: %s seconds, %s deaths, %s candies, score %s\n", app->result.get("seconds").to_string().c_str(),
              app->result.get("deaths").to_string().c_str(), app->result.get("candies").to_string().c_str(),
              app->result.get("score").to_string().c_str());
}

}  // namespace
}  // namespace noralune
