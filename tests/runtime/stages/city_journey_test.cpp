// Stage 4-2 played from the chapters screen to the stage-complete screen with injected keys: the
// route a player takes through the market, the tram yard, the prism arcade, the roof garden and
// the canal bridge, solving the ten puzzles and using the five balloons on the way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/stages/layout_pilot.hpp"
#include "src/runtime/stages/gumdrop_city.hpp"

namespace noralune {
namespace {

class CityJourneyTest : public journey_test::LayoutPilot {
 protected:
  GumdropCity& city() const { return *dynamic_cast<GumdropCity*>(rt()->puzzle.get()); }
  bool used(const std::string& id) const { return rt()->mechanisms.count(id) > 0; }
  const InteractionTarget* target(const std::string& id) const {
    for (const InteractionTarget& t : rt()->targets) {
      if (t.id == id) return &t;
    }
    return nullptr;
  }
  const BalloonGadget* gadget(const std::string& id) const {
    for (const BalloonGadget& g : rt()->gadgets) {
      if (g.id == id) return &g;
    }
    return nullptr;
  }

  // One frame of running toward x, jumping the pits on the way; true once there.
  bool walk(float x, float near = 3.0f) {
    const float dx = x - hero().position.x;
    if (std::abs(dx) > near && hero().is_on_floor()) {
      const int dir = dx > 0 ? 1 : -1;
      const std::vector<Rect2>& grounds = rt()->grounds;
      for (size_t i = 0; i + 1 < grounds.size(); ++i) {
        const float edge = dir > 0 ? grounds[i].end().x : grounds[i + 1].position.x;
        const float ahead = (edge - hero().position.x) * static_cast<float>(dir);
        const bool on_this = std::abs(hero().position.y - grounds[i].position.y) < 1.0f;
        if (on_this && ahead > 2 && ahead < 14 && std::abs(x - edge) > 6) {
          run(dir);
          jump(16);
          return false;
        }
      }
    }
    return go(x, near);
  }
  // Walks under a point and taps E there.
  void tap_near(float x) {
    if (!walk(x, 3.0f)) return;
    wait(2);
    tap();
  }
  void tap_target(const std::string& id) {
    const InteractionTarget* t = target(id);
    ASSERT_NE(t, nullptr) << id;
    tap_near(t->p.x);
  }
  void pick(const std::string& item) {
    if (rt()->carried == item) return;
    tap_near(mid_x(item));
  }
  // Holds the balloon key beside a gadget until it is full.
  void fill(const std::string& id) {
    const BalloonGadget* g = gadget(id);
    ASSERT_NE(g, nullptr) << id;
    const Vec2 at = city().gadget_point(*g, g->p);
    if (!walk(at.x, 6.0f)) return;
    wait(2);
    key_event(eng::Key::B, true);
    frames(100);
    key_event(eng::Key::B, false);
    frames(2);
  }
  // Climbs from the ground onto a prop whose top lies within a jump, landing near x.
  void climb(const std::string& id, float x) {
    const PropEntry& p = prop(id);
    if (standing_on(id)) return;
    if (!hero().is_on_floor()) {
      frames(1);
      return;
    }
    const float from = p.sprite->position.x - 22;
    if (hero().position.x > p.sprite->position.x - 4 && hero().position.x < p.sprite->position.x + p.size.x) {
      // Under it or beside it on its left end: step back to take the jump.
      if (!walk(from, 3)) return;
    }
    if (!walk(from, 3)) return;
    run(1);
    jump(16);
    for (int i = 0; i < 50 && !hero().is_on_floor(); ++i) {
      if (hero().position.x > x) run(0);
      frames(1);
    }
    run(0);
  }

  // Up a crate and on to the higher prop just right of it, landing near x; true once on it.
  bool step_up(const std::string& crate, const std::string& top, float x) {
    if (standing_on(top)) return true;
    if (standing_on(crate)) {
      run(1);
      jump(16);
      for (int i = 0; i < 50 && !hero().is_on_floor(); ++i) {
        if (hero().position.x > x) run(0);
        frames(1);
      }
      run(0);
      return false;
    }
    climb(crate, prop(crate).sprite->position.x + 12);
    return false;
  }

  void market() {
    if (!used("awning")) {
      if (!gadget("tent_entry")->active) return fill("tent_entry");
      // The crates are the steps up to the awning, which throws her up on landing.
      if (hero().position.x < 200 && !standing_on("market_crate_181_0")) return climb("market_crate_181_0", 190);
      if (standing_on("market_crate_181_0")) {
        run(1);
        jump(16);
        for (int i = 0; i < 40 && !hero().is_on_floor(); ++i) frames(1);
        return;
      }
      if (standing_on("market_crate_218_1")) {
        run(1);
        jump(16);
        for (int i = 0; i < 40 && !used("awning"); ++i) frames(1);
        run(0);
        return;
      }
      return (void)walk(150);
    }
    if (!solved("scale")) {
      if (city().scale_slot != 1) {
        if (rt()->carried != "weight") return pick("weight");
        return tap_target("pan1");
      }
      return wait();
    }
    if (!rt()->inventory.count("key")) {
      if (!gadget("tent_key")->active) return fill("tent_key");
      // Thrown up by the awning: drift right onto the terrace and walk under the key.
      if (standing_on("key_terrace") || (!hero().is_on_floor() && hero().position.x > 2150)) return (void)walk(2446, 2);
      if (standing_on("tent_key")) {
        // Landed on the awning's far end: hop across to the terrace.
        run(1);
        jump(16);
        return;
      }
      if (standing_on("market_crate_2128_1")) {
        run(1);
        jump(16);
        return;
      }
      if (standing_on("market_crate_2090_0")) {
        run(1);
        jump(16);
        for (int i = 0; i < 40 && !hero().is_on_floor(); ++i) frames(1);
        return;
      }
      if (hero().position.x > 2300) return (void)walk(2040);
      return climb("market_crate_2090_0", 2100);
    }
    if (!solved("chest")) return tap_near(mid_x("chest"));
  }

  void tram_yard() {
    if (!used("tram")) {
      if (!city().tram_ready) return fill("tram");
      return climb("tram_wheel", prop("tram_wheel").sprite->position.x + 21);
    }
    if (!solved("switch")) {
      if (city().route != 1) return tap_target("switch");
      return wait();
    }
    if (!solved("battery")) {
      // The battery waits up on its stall, a crate below it.
      if (rt()->carried != "battery") {
        if (!step_up("step3c_5890_0", "battery_stall", mid_x("battery"))) return;
        return pick("battery");
      }
      return tap_target("battery_socket");
    }
  }

  void arcade() {
    if (!used("prism")) return fill("prism");
    if (!solved("mirrors")) {
      if (city().mirror_states[0] != 1) return tap_target("mirror0");
      // The second mirror hangs high: tap it from the upper crate below it.
      if (!standing_on("step3c_8798_0") && !standing_on("step3c_8798_1")) return climb("step3c_8798_0", 8806);
      if (std::abs(hero().position.x - 8806) > 3) return (void)go(8806, 2);
      wait(2);
      return tap();
    }
    if (!solved("shape")) {
      if (rt()->carried != "moon") {
        if (!step_up("step3c_9752_0", "moon_stand", mid_x("moon"))) return;
        return pick("moon");
      }
      return tap_target("shape_socket");
    }
  }

  void garden() {
    if (!used("vine")) {
      if (!rt()->water_carried && !rt()->inventory.count("vine_watered")) return fill("water_source");
      if (rt()->water_carried) return tap_target("vine");
      return wait();
    }
    if (!solved("irrigation")) {
      if (city().valve != 1) return tap_target("valve");
      return wait();
    }
    if (!solved("bucket")) {
      if (!city().tap) {
        // The tap is up at the tank: climb the crates to its top.
        if (standing_on("tap_stand")) {
          if (!go(13660, 2)) return;
          wait(2);
          return tap();
        }
        if (standing_on("step3c_13568_1")) {
          run(1);
          jump(16);
          for (int i = 0; i < 40 && !hero().is_on_floor(); ++i) frames(1);
          return;
        }
        if (standing_on("step3c_13530_0") || standing_on("step3c_13568_0")) {
          if (!standing_on("step3c_13568_0")) {
            run(1);
            jump(14);
            for (int i = 0; i < 40 && !hero().is_on_floor(); ++i) {
              if (hero().position.x > 13578) run(0);
              frames(1);
            }
            return;
          }
          run(0);
          jump(14);
          for (int i = 0; i < 40 && !hero().is_on_floor(); ++i) frames(1);
          return;
        }
        return climb("step3c_13530_0", 13540);
      }
      return wait();
    }
  }

  void canal() {
    if (!used("bridge")) return fill("bridge");
    if (!solved("sluice")) {
      if (!rt()->inventory.count("sluice_key")) {
        if (city().water_index != 1) return tap_target("sluice_wheel");
        return (void)walk(16650, 2);
      }
      return tap_target("sluice_gate");
    }
    if (!solved("gear")) {
      if (rt()->carried != "gear") return pick("gear");
      return tap_target("gear_socket");
    }
  }

  void step() {
    if (std::getenv("CITY_TRACE") && tree->frame_count() % std::atoi(std::getenv("CITY_TRACE")) == 0) {
      std::printf("TRACE f%llu x %.1f y %.1f floor %d carried %s\n", static_cast<unsigned long long>(tree->frame_count()),
                  hero().position.x, hero().position.y, hero().is_on_floor(), rt()->carried.c_str());
    }
    const int region = static_cast<int>(hero().position.x / GumdropCity::REGION_WIDTH);
    const char* counters[5][3] = {{"awning", "scale", "chest"}, {"tram", "switch", "battery"}, {"prism", "mirrors", "shape"},
                                  {"vine", "irrigation", "bucket"}, {"bridge", "sluice", "gear"}};
    auto done = [&](int k) {
      for (const char* id : counters[k]) {
        if (!solved(id) && !used(id)) return false;
      }
      return true;
    };
    for (int k = 0; k < 5; ++k) {
      if (done(k)) continue;
      if (region > k) return (void)walk(GumdropCity::REGION_WIDTH * static_cast<float>(k) + 200);
      if (region < k) return (void)walk(GumdropCity::REGION_WIDTH * static_cast<float>(k) + 150);
      switch (k) {
        case 0: return market();
        case 1: return tram_yard();
        case 2: return arcade();
        case 3: return garden();
        default: return canal();
      }
    }
    walk(19190);
  }
};

TEST_F(CityJourneyTest, FromTheChaptersScreenThroughTheDistrictToTheCompleteScreen) {
  choose(4, 2);
  ASSERT_EQ(app->screen, "game");
  ASSERT_NE(rt(), nullptr);
  EXPECT_EQ(rt()->stage_id, "4-2");
  ASSERT_TRUE(rt()->initialized);
  std::string where;
  play(60 * 60 * 9, [&] {
    step();
    if (!rt() || !rt()->player.get()) return;
    where = "x " + std::to_string(hero().position.x) + " y " + std::to_string(hero().position.y) + " puzzles " +
            std::to_string(rt()->solved.size()) + " balloons " + std::to_string(rt()->mechanisms.size()) + " deaths " +
            std::to_string(rt()->deaths);
  });
  ASSERT_EQ(app->screen, "complete") << where;
  EXPECT_EQ(app->result.get("chapter").to_int(), 3);
  EXPECT_EQ(app->result.get("stage").to_int(), 1);
  EXPECT_GT(app->result.get("candies").to_int(), 30);
  EXPECT_LT(app->result.get("seconds").to_int(), 540);
  std::printf("4-2 journey: %s seconds, %s deaths, %s candies, score %s\n", app->result.get("seconds").to_string().c_str(),
              app->result.get("deaths").to_string().c_str(), app->result.get("candies").to_string().c_str(),
              app->result.get("score").to_string().c_str());
}

}  // namespace
}  // namespace noralune
