#include "src/review/k1_flow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/keys.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "review/review_bench.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::Bench<K1Flow>;

// A plain pilot for the whole region: it walks to each spot of the flow, presses E there, and
// jumps where the way asks for it (onto the awnings, up the steps, out of a sunken floor, over an
// enemy in its path, or when it stops moving).
class Pilot {
 public:
  explicit Pilot(Bench& bench) : b_(bench), s_(*bench.scene) {}

  // Walks to x; false when the time ran out.
  bool go(float x, int max_ticks = 60 * 40) {
    for (int t = 0; t < max_ticks; ++t) {
      const Vec2 feet = s_.hero->feet();
      const bool on_floor = s_.hero->body().is_on_floor();
      if (std::abs(feet.x - x) < 4 && on_floor && feet.y < 240) return true;
      steer(x, feet, on_floor);
      b_.steps(1);
    }
    return false;
  }
  // Walks to x (pressing E there when `press`) until `event` shows; after a miss it walks back
  // to `retreat` first, to take the way up again.
  bool reach(float x, const std::string& event, bool press, float retreat) {
    for (int tries = 0; tries < 5; ++tries) {
      if (tries > 0 && !go(retreat)) return false;
      if (!go(x)) return false;
      s_.manual_axis = 0;
      if (press) b_.press(eng::Key::E);
      if (s_.events.contains(event)) return true;
    }
    return false;
  }

 private:
  struct JumpZone {
    float x0, x1, feet_y;
  };
  static constexpr JumpZone ZONES[] = {{650, 672, 224}, {1060, 1076, 224}, {1140, 1156, 188},
                                       {1220, 1236, 152}, {1612, 1630, 224}};
  static constexpr float CRATES[] = {747, 1714};

  void steer(float x, Vec2 feet, bool on_floor) {
    float goal = x;
    bool jump = false;
    for (float crate : CRATES) {
      if (feet.x > crate - 60 && feet.x < crate + 90 && feet.y > 270) goal = crate + 12;  // in the sunken floor
      if (on_floor && std::abs(feet.y - 262) < 2 && feet.x > crate - 4 && feet.x < crate + 28) {
        goal = crate + 200;  // on the crate: out to the right
        jump = feet.x >= crate + 18;
      }
    }
    const float dir = goal > feet.x ? 1.0f : -1.0f;
    s_.manual_axis = std::abs(goal - feet.x) < 2 ? 0.0f : dir;
    if (on_floor && dir > 0) {
      for (const JumpZone& z : ZONES) jump |= feet.x >= z.x0 && feet.x <= z.x1 && std::abs(feet.y - z.feet_y) < 3;
      for (const K1Flow::Enemy& e : s_.enemies) {
        const float ahead = (e.feet.x - feet.x) * dir;
        jump |= e.active && e.kind != "bee" && ahead > 0 && ahead < 40 && std::abs(e.feet.y - feet.y) < 20;
      }
    }
    stalled_ = std::abs(feet.x - last_x_) < 0.01f && s_.manual_axis != 0 ? stalled_ + 1 : 0;
    last_x_ = feet.x;
    s_.manual_jump = on_floor && (jump || stalled_ > 10);
  }

  Bench& b_;
  K1Flow& s_;
  float last_x_ = 0;
  int stalled_ = 0;
};

TEST(K1Flow, AnAutomatedRunCompletesTheRegion) {
  Bench b;
  ASSERT_TRUE(b.scene->missing_pictures().empty());
  Pilot pilot(b);
  struct Stop {
    float x;
    const char* event;
    bool press;
    float retreat;
  };
  const Stop flow[] = {{210, "weight_0", true, 200},   {280, "balance_0", true, 270}, {655, "spring", true, 640},
                       {1290, "key", false, 1040},     {1375, "reward", true, 1365},  {1460, "weight_1", true, 1450},
                       {1530, "balance_1", true, 1520}, {1585, "spring", true, 1575}, {2290, "exit", true, 2280}};
  for (const Stop& s : flow) {
    ASSERT_TRUE(pilot.reach(s.x, s.event, s.press, s.retreat))
        << s.event << " never happened; the hero is at " << b.scene->hero->feet().x << ", " << b.scene->hero->feet().y;
  }
  const std::vector<std::string> progress = {"weight_0", "balance_0", "key", "reward", "weight_1", "balance_1", "exit"};
  std::vector<std::string> seen;
  for (const std::string& e : b.scene->events.entries()) {
    if (std::find(progress.begin(), progress.end(), e) != progress.end()) seen.push_back(e);
  }
  EXPECT_EQ(seen, progress);
  EXPECT_GE(b.scene->events.count("bounce"), 1u);
  EXPECT_TRUE(b.scene->completed);
  EXPECT_EQ(b.scene->hud_text(), "K1 TAMAMLANDI · Çıkış kapısı açıldı. Bu deneme burada biter.");

  // Once completed the hero stands still and E does nothing more.
  const float x = b.scene->hero->feet().x;
  b.scene->manual_axis = 1;
  b.steps(30);
  b.press(eng::Key::E);
  EXPECT_NEAR(b.scene->hero->feet().x, x, 0.5f);
  EXPECT_EQ(b.scene->events.entries().back(), "exit");
}

TEST(K1Flow, EveryEnemyButTheCakeCanBeStomped) {
  struct Case {
    const char* kind;
    double timer;      // the enemy's clock before the touch
    bool from_above;   // falling onto its top, else standing beside it
    const char* event;
    bool stays_active;
  };
  const Case cases[] = {
      {"crab", 0.0, true, "stomp_crab", false},
      {"snail", 0.0, true, "stomp_snail", false},
      {"snake", 0.0, true, "stomp_snake", false},
      {"cake", 0.0, true, nullptr, true},       // idle: falling on it does nothing
      {"cake", 0.0, false, nullptr, true},      // idle: touching it does nothing
      {"cake", 1.9, false, "hit_cake", true},   // slamming: it hurts
      {"snake", 0.0, false, nullptr, true},     // sitting: harmless
      {"snake", 1.85, false, "hit_snake", true},  // lunging: it hurts
      {"crab", 0.0, false, "hit_crab", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.from_above ? " from above at " : " beside at ") + std::to_string(c.timer));
    Bench b;
    b.scene->frozen = true;
    K1Flow::Enemy* enemy = nullptr;
    for (K1Flow::Enemy& e : b.scene->enemies) {
      if (e.kind == c.kind && !enemy) enemy = &e;
    }
    ASSERT_NE(enemy, nullptr);
    enemy->timer = c.timer;
    const float top = enemy->feet.y - 0.8f * enemy->size.y;
    if (c.from_above) {
      b.scene->last_feet = {enemy->feet.x, top - 2};
      b.scene->hero->put({enemy->feet.x, top + 3});
      b.scene->hero->body().velocity = {0, 120};
    } else {
      b.scene->hero->put(enemy->feet + Vec2(0.35f * enemy->size.x + 6, 0));
      b.scene->last_feet = b.scene->hero->feet();
    }
    b.scene->tick_enemy(*enemy, 0.0);
    if (c.event) {
      EXPECT_EQ(b.scene->events.entries(), std::vector<std::string>{c.event});
    } else {
      EXPECT_EQ(b.scene->events.size(), 0u);
    }
    EXPECT_EQ(enemy->active, c.stays_active);
  }
}

TEST(K1Flow, AnAwningBouncesOnlyWhenLandedOnWhileInflated) {
  struct Case {
    const char* name;
    bool inflate_first;  // inflated before the hero comes down on it
    bool stand_then_inflate;
    bool bounces;
  };
  const Case cases[] = {
      {"landing on an inflated awning", true, false, true},
      {"landing on a flat awning", false, false, false},
      {"standing on it while it inflates", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    K1Flow::Spring& spring = b.scene->springs[0];
    if (c.inflate_first) {
      spring.active = true;
      b.steps(60);
    }
    b.scene->hero->put({spring.x + 40, spring.top - 40});
    b.steps(40);
    if (c.stand_then_inflate) {
      ASSERT_TRUE(b.scene->hero->body().is_on_floor());
      spring.active = true;
      b.steps(60);
    }
    EXPECT_EQ(b.scene->events.contains("bounce"), c.bounces);
    if (!c.bounces) {
      EXPECT_NEAR(b.scene->hero->feet().y, spring.top, 1.0f);
    }
  }
}

TEST(K1Flow, InflatedAwningThrowsTheHeroUpAtBounceSpeed) {
  Bench b;
  K1Flow::Spring& spring = b.scene->springs[0];
  spring.active = true;
  b.steps(60);
  b.scene->hero->put({spring.x + 40, spring.top - 30});
  for (int t = 0; t < 60 && !b.scene->events.contains("bounce"); ++t) b.steps(1);
  ASSERT_TRUE(b.scene->events.contains("bounce"));
  EXPECT_FLOAT_EQ(b.scene->hero->body().velocity.y, -360.0f);
}

TEST(K1Flow, RespawnKeyCountsAHitAndKeepsProgress) {
  Bench b;
  b.stand({210, 224});
  b.press(eng::Key::E);
  b.scene->hero->put({400, 224});
  b.press(eng::Key::R);
  EXPECT_EQ(b.scene->hits, 1);
  EXPECT_EQ(b.scene->hero->feet(), Vec2(60, 224));
  EXPECT_EQ(b.scene->carrying, 0);
  EXPECT_GT(b.scene->hurt_time, 0.0);
}

TEST(K1Flow, AWeightOpensOnlyItsOwnScale) {
  Bench b;
  b.stand({210, 224});
  b.press(eng::Key::E);
  ASSERT_EQ(b.scene->carrying, 0);
  b.stand({1530, 224});
  b.press(eng::Key::E);
  EXPECT_FALSE(b.scene->balances[1].open);
  EXPECT_EQ(b.scene->carrying, 0);
}

TEST(K1Flow, TheEventListKeepsOnlyTheNewestEntries) {
  CappedLog log;
  for (size_t i = 0; i < CappedLog::CAP + 40; ++i) log.push("bounce_" + std::to_string(i));
  EXPECT_EQ(log.size(), CappedLog::CAP);
  EXPECT_EQ(log.entries().front(), "bounce_40");
  EXPECT_EQ(log.entries().back(), "bounce_" + std::to_string(CappedLog::CAP + 39));
}

}  // namespace
}  // namespace noralune
