// The cocoa mine stages played from the chapters screen to the stage-complete screen with injected
// keys: carts braked and ridden, beans and sugar sorted, a grip climbed, shelves ridden, and in
// 6-3 the cave dragon fought with cocoa loads.
#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/stages/layout_pilot.hpp"
#include "src/runtime/stages/world6_cocoa.hpp"

namespace noralune {
namespace {

class MineJourneyTest : public journey_test::LayoutPilot {
 protected:
  World6Cocoa& mine() const { return *dynamic_cast<World6Cocoa*>(rt()->puzzle.get()); }
  const World6Cocoa::State& state(const char* id) const {
    const World6Cocoa& m = mine();
    for (size_t p = 0; p < m.puzzles.size(); ++p) {
      if (m.puzzles[p].get("id") == eng::Variant(id)) return m.states[p];
    }
    static World6Cocoa::State none;
    return none;
  }
  // Holds the bubble at a balloon until it is full.
  void fill(const std::string& owner) {
    if (!go(mid_x(owner), 4)) return;
    key_event(eng::Key::B, true);
    for (int i = 0; i < 120 && playing(); ++i) frames(1);
    key_event(eng::Key::B, false);
    frames(2);
  }
  // Pushes a loaded cart and brakes it over its plate.
  void brake(const char* id, const std::string& cart, const std::string& lever, const std::string& plate, const std::string& reset) {
    const World6Cocoa::State& s = state(id);
    const PropEntry& c = prop(cart);
    const float centre = c.sprite->position.x + c.size.x / 2;
    const float target = prop(plate).home.x + prop(plate).size.x / 2;
    if (s.velocity <= 0.0f) {
      if (c.sprite->position.x > c.home.x + 1) return tap_at(reset);
      return tap_at(cart);
    }
    if (!go(mid_x(lever), 3)) return;
    if (centre >= target - 8) tap();
  }
  // Charges the tram, sets the long rail, boards and rides.
  void tram(const char* id, const std::string& post, const std::string& switch_id, const std::string& cart,
            const std::string& reset, float beyond) {
    const World6Cocoa::State& s = state(id);
    const PropEntry& c = prop(cart);
    if (!hero().is_on_floor() && hero().position.x > c.home.x - 20) {
      // In the air over the rails: keep above the middle of the cart.
      const float dx = c.sprite->position.x + c.size.x / 2 - hero().position.x;
      run(dx > 4 ? 1 : (dx < -4 ? -1 : 0));
      frames(1);
      return;
    }
    if (s.active || standing_on(cart)) {
      // Riding: stand still; once it has stopped at the far end, walk on.
      if (s.solved || hero().position.x > beyond) {
        go(beyond + 20);
      } else {
        wait();
      }
      return;
    }
    if (c.sprite->position.x > c.home.x + 1 && !s.solved) return tap_at(reset);
    if (!s.charged) return fill(post);
    if (s.route != 1) return tap_at(switch_id);
    if (!go(c.sprite->position.x - 14, 3)) return;
    run(1);
    jump(12);
  }
  // The key rides on the float: lower the water to the middle level, take it, open the lock.
  void sluice(const char* id, int k) {
    const std::string r = std::to_string(k);
    if (rt()->carried == "key_r" + r) return tap_at("lock_r" + r);
    if (state(id).level != 1) return tap_at("lever_r" + r);
    tap_at("key_r" + r);
  }
  // The valve turned to the third vat; then wait for it to fill.
  void flow(const char* id, int k) {
    if (state(id).route != 2) return tap_at("valve_r" + std::to_string(k));
    wait();
  }
  // From the shelf she pours the bucket, rides up as it fills and jumps on over the wall.
  void bucket(const char* id, int k) {
    const std::string shelf = "shelf_r" + std::to_string(k);
    const World6Cocoa::State& s = state(id);
    const PropEntry& l = prop(shelf);
    if (standing_on(shelf)) {
      if (!s.active) {
        if (!go(l.sprite->position.x + 8, 3)) return;
        wait(2);
        return tap();
      }
      if (s.solved) {
        run(1);
        jump(16);
        for (int i = 0; i < 60 && playing(); ++i) frames(1);
      } else {
        wait();
      }
      return;
    }
    if (!hero().is_on_floor()) {
      if (hero().position.x > l.sprite->position.x + 10) run(0);
      frames(1);
      return;
    }
    if (l.sprite->position.y < l.home.y - 6) {
      // Up without her: stop the pour and let it sink.
      if (s.active) return tap_at("tap_r" + std::to_string(k));
      return wait();
    }
    if (!go(l.sprite->position.x - 16, 3)) return;
    run(1);
    jump(10);
  }
  // The dragon: the latch opens it for 20 s; three cocoa loads lift the shelf; a fall on the core.
  void dragon() {
    World6Cocoa& m = mine();
    const World6Cocoa::State& s = state("c05-p2");
    const PropEntry& l = prop("dragon_lift");
    if (m.boss_window <= 0) {
      if (m.boss_rearm > 0) return wait();
      return (void)go(prop("dragon_latch").home.x + 8, 3);
    }
    if (s.count < 3 && !rt()->water_carried) return fill("cocoa_tap");
    if (s.count < 3 && standing_on("dragon_lift")) {
      // Loads go in from the lift, so the last one lifts her at once.
      if (!go(l.sprite->position.x + 6, 3)) return;
      wait(2);
      return tap();
    }
    const float right = l.sprite->position.x + l.size.x;
    if (!hero().is_on_floor() && hero().position.x > right) {
      // Off the shelf's end: drop straight onto the core.
      if (hero().position.x > right + 14) run(0);
      frames(1);
      return;
    }
    if (standing_on("dragon_lift")) {
      if (l.sprite->position.y <= l.home.y - 124) {
        run(1);
      } else {
        wait();
      }
      frames(1);
      return;
    }
    if (!hero().is_on_floor()) {
      if (hero().position.x > l.sprite->position.x + 12) run(0);
      frames(1);
      return;
    }
    if (!go(l.sprite->position.x - 16, 3)) return;
    if (l.sprite->position.y >= l.home.y - 40) {
      run(1);
      jump(14);
    }
  }
  void step62() {
    const float x = hero().position.x;
    if (!solved("c01-p1")) return flow("c01-p1", 0);
    if (!solved("c02-p1")) return sluice("c02-p1", 1);
    if (!solved("c03-p1")) return bring("key_r2", "chest_r2");
    if (!solved("c04-p1") || x < 480 * 3 + 300) return bucket("c04-p1", 3);
    if (!solved("c04-p2") || x < 480 * 4 + 420) return tram("c04-p2", "post_r4", "switch_r4", "cart_r4", "reset_r4", 480 * 4 + 420);
    if (!solved("c06-p1")) {
      const auto& bins = state("c06-p1").bins;
      if (bins[0] != "bean_r5") return bring("bean_r5", "bin_r5a");
      if (bins[1] != "sugar_r5") return bring("sugar_r5", "bin_r5b");
      return tap_at("check_r5");
    }
    go(3360);
  }
  void step63() {
    const float x = hero().position.x;
    if (!solved("c01-p1")) return brake("c01-p1", "cart_r0", "brake_r0", "plate_r0", "reset_r0");
    if (!solved("c02-p1")) return flow("c02-p1", 1);
    if (!solved("c03-p1")) return sluice("c03-p1", 2);
    if (!solved("c04-p1") || x < 480 * 3 + 300) return bucket("c04-p1", 3);
    if (!solved("c04-p2") || x < 480 * 4 + 420) return tram("c04-p2", "post_r4", "switch_r4", "cart_r4", "reset_r4", 480 * 4 + 420);
    if (!solved("c05-p2")) return dragon();
    go(3360);
  }
  void step61() {
    const float x = hero().position.x;
    if (!solved("c01-p1")) return brake("c01-p1", "cart_c01", "brake_c01", "plate_c01", "reset_c01");
    if (!solved("c02-p1") || x < 900) return tram("c02-p1", "post_c02", "switch_c02", "cart_c02", "reset_c02", 900);
    if (!solved("c03-p1")) {
      const auto& bins = state("c03-p1").bins;
      if (bins[0] != "bean_c03") return bring("bean_c03", "bin_c03a");
      if (bins[1] != "sugar_c03") return bring("sugar_c03", "bin_c03b");
      return tap_at("check_c03");
    }
    if (!solved("c04-p1")) return bring("key_c04", "chest_c04");
    if (!solved("c06-p1")) return bring("gear_c06", "motor_c06");
    if (x < 2240) return ride("swing_c06", 2240);
    if (!state("c07-p1").active) return bring("weight_r5", "pan_r5");
    if (!solved("c07-p1")) return tap_at("cover_r5");
    if (x < 480 * 5 + 330) return ride("swing_r5", 480 * 5 + 330);
    go(3360);
  }
  void expect_complete(const std::string& where, const char* stage) {
    ASSERT_EQ(app->screen, "complete") << where;
    std::printf("%s journey: %s seconds, %s deaths, %s candies, score %s\n", stage, app->result.get("seconds").to_string().c_str(),
                app->result.get("deaths").to_string().c_str(), app->result.get("candies").to_string().c_str(),
                app->result.get("score").to_string().c_str());
    EXPECT_LT(app->result.get("seconds").to_int(), 300);
  }
  std::string where() const {
    if (!playing()) return {};
    return "x " + std::to_string(hero().position.x) + " y " + std::to_string(hero().position.y) + " solved " +
           std::to_string(rt()->solved.size()) + " deaths " + std::to_string(rt()->deaths);
  }
};

TEST_F(MineJourneyTest, StageSixOneFromTheChaptersScreenThroughTheMineToTheCompleteScreen) {
  choose(6, 1);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(rt(), nullptr);
  EXPECT_EQ(rt()->stage_id, "6-1");
  std::string last;
  play(60 * 60 * 7, [&] {
    const int deaths = playing() ? rt()->deaths : 0;
    const std::string before = where();
    step61();
    if (playing() && rt()->deaths != deaths) std::printf("LOST A LIFE near %s\n", before.c_str());
    last = where();
  });
  expect_complete(last, "6-1");
  EXPECT_EQ(app->result.get("chapter").to_int(), 5);
  EXPECT_EQ(app->result.get("stage").to_int(), 0);
}

TEST_F(MineJourneyTest, StageSixTwoThroughTheDeepGalleries) {
  choose(6, 2);
  ASSERT_EQ(app->screen, "game");
  EXPECT_EQ(rt()->stage_id, "6-2");
  std::string last;
  play(60 * 60 * 7, [&] {
    const int deaths = playing() ? rt()->deaths : 0;
    const std::string before = where();
    step62();
    if (playing() && rt()->deaths != deaths) std::printf("LOST A LIFE near %s\n", before.c_str());
    last = where();
  });
  expect_complete(last, "6-2");
}

TEST_F(MineJourneyTest, StageSixThreePastTheCaveDragon) {
  choose(6, 3);
  ASSERT_EQ(app->screen, "game");
  EXPECT_EQ(rt()->stage_id, "6-3");
  std::string last;
  play(60 * 60 * 7, [&] {
    const int deaths = playing() ? rt()->deaths : 0;
    const std::string before = where();
    step63();
    if (playing() && rt()->deaths != deaths) std::printf("LOST A LIFE near %s\n", before.c_str());
    last = where();
  });
  expect_complete(last, "6-3");
  EXPECT_EQ(app->result.get("stage").to_int(), 2);
}

}  // namespace
}  // namespace noralune
