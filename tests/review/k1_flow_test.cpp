/*
 * Plays the K1Flow scene through its bench and judges it mostly by the event log it writes. One
 * test lets K1Pilot walk the whole region; the others place the hero, an enemy's clock or an
 * awning directly and then run only the ticks they need. Heights grow downwards, so a smaller y is
 * higher and an upward speed is negative. The last test checks the capped log on its own, without
 * a scene.
 */
#include "src/review/k1_flow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/keys.hpp"
#include "engine/physics/character_body_2d.hpp"
#include "review/k1_pilot.hpp"
#include "review/review_bench.hpp"

namespace noralune {
namespace {

using eng::Vec2;
using Bench = review_bench::Bench<K1Flow>;

TEST(K1Flow, AnAutomatedRunCompletesTheRegion) {
  Bench b;
  ASSERT_TRUE(b.scene->missing_pictures().empty());
  K1Pilot pilot(b);
  for (const K1Pilot::Stop& s : K1Pilot::FLOW) {
    ASSERT_TRUE(pilot.reach(s))
        << s.event << " never happened; the hero is at " << b.scene->hero->feet().x << ", " << b.scene->hero->feet().y;
  }
  // The log also holds events such as bounces, whose number depends on the run, so only these
  // entries are compared. Equality checks their order and also that none came twice.
  const std::vector<std::string> progress = {"weight_0", "balance_0", "key", "reward", "weight_1", "balance_1", "exit"};
  std::vector<std::string> seen;
  for (const std::string& e : b.scene->events.entries()) {
    if (std::find(progress.begin(), progress.end(), e) != progress.end()) seen.push_back(e);
  }
  EXPECT_EQ(seen, progress);
  EXPECT_GE(b.scene->events.count("bounce"), 1u);
  EXPECT_TRUE(b.scene->completed);
  EXPECT_EQ(std::string(b.scene->hud_text()), "K1 TAMAMLANDI · Çıkış kapısı açıldı. Bu deneme burada biter.");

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
    // The top lies 0.8 of the enemy's height above its feet. For feet at 224 and a height of 20
    // that is 208: the hero's feet go from 206 to 211, so this one tick sees them cross it while
    // falling.
    const float top = enemy->feet.y - 0.8f * enemy->size.y;
    if (c.from_above) {
      b.scene->last_feet = {enemy->feet.x, top - 2};
      b.scene->hero->put({enemy->feet.x, top + 3});
      b.scene->hero->body().velocity = {0, 120};
    } else {
      b.scene->hero->put(enemy->feet + Vec2(0.35f * enemy->size.x + 6, 0));
      // With the last feet equal to the present ones there is no downward crossing, so the touch
      // cannot be taken for a stomp.
      b.scene->last_feet = b.scene->hero->feet();
    }
    // A step of 0 leaves the enemy's clock at the timer set above, so the touch is judged in
    // exactly that phase of its attack.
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
    bool inflate_first;       // inflated before the hero reaches it
    Vec2 start;               // relative to the awning's left end and rest top
    float axis;
    bool stand_then_inflate;  // inflated while the hero already stands on it
    bool bounces;
  };
  const Case cases[] = {
      {"landing on an inflated awning", true, {40, -40}, 0, false, true},
      {"landing on a flat awning", false, {40, -40}, 0, false, false},
      {"walking off the ground towards an inflated awning", true, {-20, 2}, 1, false, false},
      {"standing on it while it inflates", false, {40, -40}, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    K1Flow::Spring& spring = b.scene->springs[0];
    if (c.inflate_first) {
      spring.active = true;
      b.steps(60);
    }
    // base_y is the top at rest, so {40, -40} drops the hero from above, while {-20, 2} starts 20
    // px left of the awning and slightly below its rest top.
    b.scene->hero->put(Vec2(spring.x, spring.base_y) + c.start);
    b.scene->manual_axis = c.axis;
    b.steps(40);
    if (c.stand_then_inflate) {
      // The hero has to be standing before the awning fills; still falling, this would turn into a
      // landing on an inflated one.
      ASSERT_TRUE(b.scene->hero->body().is_on_floor());
      spring.active = true;
      b.steps(60);
      EXPECT_NEAR(b.scene->hero->feet().y, spring.top, 1.0f) << "it rides up with the awning";
    }
    EXPECT_EQ(b.scene->events.contains("bounce"), c.bounces);
  }
}

TEST(K1Flow, InflatedAwningThrowsTheHeroUpAtBounceSpeed) {
  Bench b;
  K1Flow::Spring& spring = b.scene->springs[0];
  spring.active = true;
  b.steps(60);
  b.scene->hero->put({spring.x + 40, spring.top - 30});
  // Single steps end the loop on the tick of the bounce. Any further tick would let gravity change
  // the speed before it is compared with -360.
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
  // carrying holds the index of the weight, so 0 means the first weight is still in hand after the
  // respawn, not that the hands are empty.
  EXPECT_EQ(b.scene->carrying, 0);
  EXPECT_GT(b.scene->hurt_time, 0.0);
}

TEST(K1Flow, AWeightOpensOnlyItsOwnScale) {
  Bench b;
  b.stand({210, 224});
  b.press(eng::Key::E);
  ASSERT_EQ(b.scene->carrying, 0);
  // This is the spot where the pilot sets down weight 1, so the refusal comes from the wrong
  // weight and not from standing too far away.
  b.stand({1530, 224});
  b.press(eng::Key::E);
  EXPECT_FALSE(b.scene->balances[1].open);
  EXPECT_EQ(b.scene->carrying, 0);
}

TEST(K1Flow, TheEventListKeepsOnlyTheNewestEntries) {
  CappedLog log;
  // Pushing 40 more than fit must drop the 40 oldest. With a cap of 100, for instance, bounce_0 to
  // bounce_139 go in and bounce_40 to bounce_139 remain.
  for (size_t i = 0; i < CappedLog::CAP + 40; ++i) log.push("bounce_" + std::to_string(i));
  EXPECT_EQ(log.size(), CappedLog::CAP);
  EXPECT_EQ(log.entries().front(), "bounce_40");
  EXPECT_EQ(log.entries().back(), "bounce_" + std::to_string(CappedLog::CAP + 39));
}

}  // namespace
}  // namespace noralune
