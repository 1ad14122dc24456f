// The layout telegraphing enemy and its AI: the profile copy, renewable knock-outs, the two
// attackers, capture points and the pear needle's lunge.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/sprite_2d.hpp"
#include "runtime/enemy_fixture.hpp"
#include "src/classic/city_ai.hpp"
#include "src/runtime/stage43_ai.hpp"
#include "src/runtime/stage43_enemy.hpp"

namespace noralune {
namespace {

using enemy_test::patrol;
using enemy_test::Street;
using enemy_test::telegraphing;

// Puts telegraphing enemies on a Street, moves them or sets their AI state by hand, and runs
// frames to see what they, the runtime's score and the hero become. Profile values are checked on
// each enemy's own AI and on the shared table row, which has to stay unchanged. Where an enemy
// must hold still, its behavior mode is set to "fixed". Setting a state directly spares a test
// from waiting for the AI to reach it.
TEST(Stage43Enemy, EnemiesSharingAProfileKeepTheirOwnSpeedsAndTheTableStaysAsItIs) {
  eng::Dictionary fast = telegraphing("fast", 300, "pear_needle", 50);
  eng::Dictionary slow = telegraphing("slow", 360, "pear_needle", 10);
  slow.get("behavior").as_dictionary().set("range", 90);
  Street s("stage43-profiles", {fast, slow});
  Stage43Ai* a = s.enemy<Stage43Enemy>(0)->telegraphing_ai();
  Stage43Ai* b = s.enemy<Stage43Enemy>(1)->telegraphing_ai();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->profile.speed, 50.0f);
  EXPECT_EQ(b->profile.speed, 10.0f);
  EXPECT_EQ(a->profile.range, 190.0f) << "the profile's own range under 210";
  EXPECT_EQ(b->profile.range, 90.0f);
  const CityProfile* row = CityAi::profile_of("pear_needle");
  EXPECT_EQ(row->speed, 17.0f);
  EXPECT_EQ(row->range, 190.0f);
  EXPECT_EQ(s.enemy(0)->kind, "pear_needle");
}

TEST(Stage43Enemy, AThrowIntoARenewableEnemyDefeatsBothAndItIsHomeRecoveringLater) {
  // East of the street's props, whose tops would stop the throw.
  eng::Dictionary target = telegraphing("target", 660, "caramel_box");
  target.set("renewable", true);
  // Fixed, so that it is still in the path when the shot arrives.
  target.get("behavior").as_dictionary().set("mode", "fixed");
  Street s("stage43-renewable", {telegraphing("shot", 600, "caramel_box"), target});
  auto* shot = s.enemy<Stage43Enemy>(0);
  auto* renewable = s.enemy<Stage43Enemy>(1);
  s.hero().invincible = 100;  // no attack of theirs counts
  s.hero().position = {560, 224};
  shot->position = {600, 190};  // thrown from her hands, at her body_point(34)
  shot->thrown = true;
  shot->shot_velocity = {360, -20};
  // The gap of 60 takes about 10 frames at a speed of 360, so 30 leave ample time for the hit and
  // for what follows it.
  s.frames(30);
  // The handle turns invalid once the thrown enemy is freed, while the renewable one is only
  // hidden and its pointer can still be used.
  EXPECT_FALSE(s.rt->enemies[0].valid()) << "the thrown enemy is gone";
  ASSERT_TRUE(s.rt->enemies[1].valid());
  EXPECT_FALSE(renewable->visible);
  EXPECT_GT(renewable->restock_timer, 0.0);
  EXPECT_EQ(s.rt->score, 0) << "a thrown telegraphing enemy scores nothing";
  // The timer has been running since the hit, so the full time is certain to cover what is left of
  // it.
  s.seconds(Stage43Enemy::RESTOCK_SECONDS);
  EXPECT_TRUE(renewable->visible);
  EXPECT_EQ(renewable->position, renewable->home);
  EXPECT_EQ(renewable->ai->state, AiState::Recover);
}

TEST(Stage43Enemy, AtMostTwoEnemiesAttackAtOnce) {
  std::vector<eng::Dictionary> three;
  // They stand 40, 60 and 80 from the place where she is held, so three could want to attack in
  // the same frame.
  for (float x : {180.0f, 200.0f, 220.0f}) {
    eng::Dictionary e = telegraphing("e" + std::to_string(static_cast<int>(x)), x, "caramel_box");
    e.set("behavior", patrol(20, -48, 48, "walk", -1));  // facing her
    three.push_back(e);
  }
  Street s("stage43-attackers", three);
  int most = 0;
  for (int i = 0; i < 180; ++i) {
    // Put back in each frame, as a hit could carry her away from them.
    s.hero().position = {140, 224};
    s.frames(1);
    s.hero().invincible = 0;  // every attack may land, and none resets the others for long
    most = std::max(most, s.rt->city_attackers());
  }
  // Equality checks both sides: two did attack together at some point in the 3 s, and a third
  // never joined them.
  EXPECT_EQ(most, 2);
}

TEST(Stage43Enemy, ACaptureScoresOnceAndThePearNeedleCannotBeCaughtLunging) {
  struct Case {
    const char* profile;
    AiState state;
    bool catchable;
  };
  for (const Case& c : {Case{"pear_needle", AiState::Attack, false}, Case{"pear_needle", AiState::Telegraph, true},
                        Case{"pear_needle", AiState::Patrol, true}, Case{"sprinkle_beetle", AiState::Attack, true}}) {
    Street s(std::string("stage43-catch-") + c.profile + std::string(ai_state_name(c.state)), {telegraphing("e", 300, c.profile)});
    Enemy* e = s.enemy(0);
    // No frame runs between this and the question, so the AI cannot leave the state first.
    e->ai->state = c.state;
    EXPECT_EQ(e->city_catchable(), c.catchable) << c.profile << " " << c.state;
  }
  eng::Dictionary still = telegraphing("e", 130, "caramel_box");
  still.get("behavior").as_dictionary().set("mode", "fixed");
  Street s("stage43-capture-once", {still});
  Enemy* e = s.enemy(0);
  ASSERT_TRUE(s.rt->capture());
  EXPECT_EQ(s.rt->score, StageRuntime::CAPTURE_POINTS);
  // The capture is undone by hand, flag, handle and place, so that the same enemy can be caught a
  // second time. That capture succeeds too but adds no points.
  e->caught = false;
  s.rt->held_enemy.reset();
  e->position = e->home;
  ASSERT_TRUE(s.rt->capture());
  EXPECT_EQ(s.rt->score, StageRuntime::CAPTURE_POINTS);
}

TEST(Stage43Enemy, AFixedTelegraphingEnemyNeverAttacksButIsCaught) {
  eng::Dictionary still = telegraphing("e", 160, "sprinkle_beetle");
  still.get("behavior").as_dictionary().set("mode", "fixed");
  Street s("stage43-fixed", {still});
  s.hero().position = {140, 224};
  // She stands 20 away for 3 s, within easy reach of an enemy that was able to attack.
  s.seconds(3);
  EXPECT_EQ(s.enemy(0)->ai->state, AiState::Patrol);
  EXPECT_EQ(s.rt->health, StageRuntime::LIVES);
  EXPECT_TRUE(s.rt->capture());
}

TEST(Stage43Enemy, TheFramesStandOnTheFootLineAndTheTelegraphShowsFrameZero) {
  eng::Dictionary still = telegraphing("e", 300, "jelly_cube");
  still.get("behavior").as_dictionary().set("mode", "fixed");
  Street s("stage43-frames", {still});
  auto* e = s.enemy<Stage43Enemy>(0);
  EXPECT_FLOAT_EQ(e->raster->position.x, -32.0f);
  EXPECT_FLOAT_EQ(e->raster->position.y, StageEnemy::FOOT_DROP - 48.0f);
  s.frames(1);
  EXPECT_NE(e->raster->texture(), e->frames[0]) << "the cycle shows frames 1 to 3";
  e->ai->state = AiState::Telegraph;
  // The sprite takes its picture during a frame, so the new state shows only after one has run.
  s.frames(1);
  EXPECT_EQ(e->raster->texture(), e->frames[0]);
}

}  // namespace
}  // namespace noralune
