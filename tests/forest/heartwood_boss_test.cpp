// The Heartwood on the built stage 1-3: what a stomp needs, the cycle table, sleep after a reset,
// the healing half and the dawn that lets the gate work, and a real fall crossing the stomp band.
#include "src/forest/heartwood_boss.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "src/classic/city_economy.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

constexpr int FPS = 60;
constexpr double DT = 1.0 / FPS;

LevelData quiet_stage_1_3() {
  LevelData d = *Levels::make(0, 2);
  d.enemies.clear();
  return d;
}

struct Arena {
  Bench bench{"heartwood"};
  HeardGame* host = bench.start(0, 2, quiet_stage_1_3());
  ForestFinaleWorld& finale = *dynamic_cast<ForestFinaleWorld*>(host->forest);
  HeartwoodBoss& boss = *finale.boss;
  Player& heroine = bench.heroine();

  void seconds(double s) { bench.steps(static_cast<int>(s * FPS + 0.5)); }
  void held_at(Vec2 p, bool window) {
    heroine.set_physics_process(false);
    heroine.position = p;
    heroine.velocity = {};
    heroine.bubbling = window;
    heroine.bubble_size = window ? 1.0 : 0.0;
    if (!window) heroine.close_window();
  }
  // The boss ticked by itself, the controller's own update off.
  void boss_only() { finale.set_physics_process(false); }
  void tick_for(double s) {
    for (int i = 0; i < static_cast<int>(s * FPS + 0.5); ++i) boss.tick(DT);
  }
  // Awake, in the middle of its exposure.
  void exposed_now() {
    boss.active = true;
    boss.age = boss.opening() + 1.0;
    boss.exposed = true;
  }
  int events_of(std::string_view kind) const {
    return static_cast<int>(std::count_if(finale.events.begin(), finale.events.end(),
                                          [&](const ForestEvent& e) { return e.kind == kind; }));
  }
};

TEST(HeartwoodStomp, EveryConditionMustHold) {
  struct Case {
    const char* what;
    bool lands;
    Vec2 feet{17020, 166};
    Vec2 previous{17020, 160};
    float fall = 200;
    bool window = true;
    double lock = 0;
    bool hit_before = false;
    bool exposed = true;
  };
  const Case cases[] = {
      {"a stomp from above", true},
      {"rising", false, {17020, 166}, {17020, 170}, -50},
      {"no window over the core", false, {17020, 166}, {17020, 160}, 200, false},
      {"within 0.8 s of a hit", false, {17020, 166}, {17020, 160}, 200, true, 0.5},
      {"a second hit in one cycle", false, {17020, 166}, {17020, 160}, 200, true, 0, true},
      {"the core shut", false, {17020, 166}, {17020, 160}, 200, true, 0, false, false},
      {"from below the core", false, {17020, 166}, {17020, 171}},
      {"23 to the side", false, {17043, 172}, {17043, 168}},
      {"22 to the side", true, {17042, 172}, {17042, 168}},
      {"below the band", false, {17020, 173}, {17020, 168}},
      {"at the band's top", true, {17020, 160}, {17020, 155}},
  };
  for (const Case& c : cases) {
    Arena a;
    a.boss_only();
    a.held_at(c.feet, c.window);
    a.heroine.bubble_size = 1.0;  // the largest window: the core inside by 20 from the whole band
    a.heroine.velocity = {0, c.fall};
    a.exposed_now();
    a.boss.exposed = c.exposed;
    a.boss.lock = c.lock;
    a.boss.hit_this_cycle = c.hit_before;
    EXPECT_EQ(a.boss.try_stomp(c.previous), c.lands) << c.what;
    EXPECT_EQ(a.boss.hits, c.lands ? 1 : 0) << c.what;
    if (c.lands) {
      EXPECT_EQ(a.heroine.velocity, (Vec2{-170, -205})) << c.what;
      EXPECT_DOUBLE_EQ(a.boss.lock, 0.8) << c.what;
      EXPECT_FALSE(a.boss.exposed) << c.what;
    }
  }
}

TEST(HeartwoodStomp, AHitClearsEveryShotAndTheThirdSolvesTheExposure) {
  Arena a;
  a.boss_only();
  a.held_at({17020, 166}, true);
  a.heroine.velocity = {0, 200};
  a.exposed_now();
  a.boss.hits = 2;
  a.finale.projectile({16000, 100}, {}, "seed");
  a.finale.solved["boss_window"] = true;
  ASSERT_TRUE(a.boss.try_stomp({17020, 160}));
  EXPECT_EQ(a.boss.hits, 3);
  EXPECT_TRUE(a.finale.projectiles.empty());
  EXPECT_TRUE(a.finale.is_solved("exposure"));
  EXPECT_FALSE(a.finale.solved.contains("boss_window"));
  EXPECT_EQ(a.boss.age, 0.0);
  EXPECT_EQ(a.events_of("core_hit"), 1);
}

// With no terminal fall speed the band could be jumped in one step only above 12 x 60 = 720
// units/s, a fall of 350 units; the arena's highest point over the core is a jump off the upper
// root step (top 160), about 52 above it. So a real fall meets the band: dropped from well above
// that point, she lands the hit by her own step.
TEST(HeartwoodStomp, AFallFromAboveCrossesTheBandWithinAStep) {
  const float apex = 160.0f + Player::JUMP_VELOCITY * Player::JUMP_VELOCITY / (-2.0f * Player::GRAVITY);
  const float fastest = std::sqrt(2.0f * Player::GRAVITY * (172.0f - apex));
  EXPECT_LT(fastest / FPS, 12.0f);
  Arena a;
  a.held_at({17020, 40}, false);
  a.heroine.window_hold = 5.0;
  a.heroine.window_size = 1.0;
  a.heroine.invincible = 5.0;
  a.heroine.set_physics_process(true);
  a.boss.active = true;
  a.boss.age = a.boss.opening() + 0.5;
  a.bench.steps(1);
  ASSERT_TRUE(a.boss.exposed);
  for (int i = 0; i < 60 && a.boss.hits == 0; ++i) a.bench.steps(1);
  EXPECT_EQ(a.boss.hits, 1);
  EXPECT_LT(a.heroine.velocity.y, 0.0f);
}

TEST(HeartwoodCycle, OneHitLaunchesTwoWavesAndThreeSeedsAtTheirTimes) {
  Arena a;
  a.boss_only();
  a.held_at({16900, 224}, false);
  a.boss.hits = 1;
  a.boss.tick(DT);  // wakes
  ASSERT_TRUE(a.boss.active);
  struct Mark {
    double at;
    int sent;
  };
  // Ages just before and after each launch time (1.0, 1.6 s waves; 3.0, 3.4, 3.8 s seeds).
  const Mark marks[] = {{0.95, 0}, {1.05, 1}, {1.55, 1}, {1.65, 2}, {2.95, 2}, {3.05, 3},
                        {3.35, 3}, {3.45, 4}, {3.75, 4}, {3.85, 5}, {15.9, 5}};
  for (const Mark& m : marks) {
    while (a.boss.age < m.at) a.boss.tick(DT);
    EXPECT_EQ(a.boss.sent, m.sent) << m.at;
  }
  ASSERT_EQ(a.finale.projectiles.size(), 5u);
  EXPECT_EQ(a.finale.projectiles[0].kind, "boss_wave");
  EXPECT_EQ(a.finale.projectiles[1].kind, "boss_wave");
  EXPECT_EQ(a.finale.projectiles[4].kind, "boss_seed");
  EXPECT_EQ(a.finale.projectiles[4].vel, (Vec2{-91, -24}));
  a.tick_for(0.2);  // past 16 s: a new cycle
  EXPECT_LT(a.boss.age, 1.0);
  EXPECT_EQ(a.boss.sent, 0);
}

TEST(HeartwoodCycle, TheCoreAndTheRootStepsOpenByTheTable) {
  struct Row {
    int hits;
    double opening, duration;
  };
  for (const Row& r : {Row{0, 4, 13}, Row{1, 6, 16}, Row{2, 7, 18}}) {
    Arena a;
    a.boss_only();
    a.held_at({16900, 224}, false);
    a.boss.hits = r.hits;
    a.boss.active = true;
    auto at = [&](double age) {
      while (a.boss.age < age) a.boss.tick(DT);
    };
    at(r.opening - 1.05);
    EXPECT_FALSE(a.finale.solved.contains("boss_window")) << r.hits;
    at(r.opening - 0.95);
    EXPECT_TRUE(a.finale.solved.contains("boss_window")) << r.hits;
    EXPECT_FALSE(a.boss.exposed) << r.hits;
    at(r.opening + 0.05);
    EXPECT_TRUE(a.boss.exposed) << r.hits;
    at(r.opening + 6.05);
    EXPECT_FALSE(a.boss.exposed) << r.hits;
    EXPECT_FALSE(a.finale.solved.contains("boss_window")) << r.hits;
    at(r.duration - 0.05);
    a.tick_for(0.1);
    EXPECT_LT(a.boss.age, 0.2) << r.hits;
    EXPECT_EQ(HeartwoodBoss::duration(r.hits), r.duration);
  }
}

TEST(HeartwoodSleep, AResetSleepsWithHitsKeptAndItWakesAt16825) {
  Arena a;
  a.boss_only();
  a.held_at({17000, 224}, false);
  a.boss.hits = 2;
  a.exposed_now();
  a.finale.solved["boss_window"] = true;
  a.finale.reset_transient();
  EXPECT_FALSE(a.boss.active);
  EXPECT_EQ(a.boss.hits, 2);
  EXPECT_EQ(a.boss.age, 0.0);
  EXPECT_FALSE(a.finale.solved.contains("boss_window"));
  a.held_at({16824, 224}, false);
  a.tick_for(1);
  EXPECT_FALSE(a.boss.active);
  a.heroine.position.x = 16825;
  a.boss.tick(DT);
  EXPECT_TRUE(a.boss.active);
  EXPECT_EQ(a.events_of("boss_awake"), 1);
}

TEST(HeartwoodHealing, ASeedTurnedBackWithBlueGrowsTheSproutAndItHeals) {
  Arena a;
  a.boss_only();
  a.boss.hits = 3;
  // West of the band nothing happens.
  a.held_at({17060, 224}, true);
  a.tick_for(2);
  EXPECT_FALSE(a.boss.seed);
  // In the band: a seed after 1.2 s, rolling east; missed without blue.
  a.held_at({17150, 224}, true);
  a.tick_for(1.25);
  ASSERT_TRUE(a.boss.seed);
  a.tick_for(3);
  EXPECT_FALSE(a.boss.seed);
  EXPECT_EQ(a.events_of("seed_missed"), 1);
  EXPECT_GT(a.boss.retry, 3.0);
  // With blue, after the 4 s wait and the next 1.2 s, it is turned back.
  a.host->economy->effects["blue"] = 60;
  for (int i = 0; i < 8 * FPS && a.boss.sprout_age < 0.0; ++i) a.boss.tick(DT);
  EXPECT_GE(a.boss.sprout_age, 0.0);
  EXPECT_EQ(a.events_of("seed_reversed"), 1);
  EXPECT_NEAR(a.finale.final_wave, 1.05, 1e-9);
  // The sprout kept in the window for 2 s, she walking with it.
  while (!a.boss.healed && a.boss.sprout_age >= 0.0) {
    a.heroine.position = a.boss.sprout_point() + Vec2{0, 50};
    a.boss.tick(DT);
  }
  EXPECT_TRUE(a.boss.healed);
  EXPECT_EQ(a.events_of("heartwood_healed"), 1);
}

TEST(HeartwoodHealing, ASproutThatLeavesTheWindowIsLost) {
  Arena a;
  a.boss_only();
  a.boss.hits = 3;
  a.boss.sprout_age = 0.5;
  a.held_at({17150, 224}, false);
  a.boss.tick(DT);
  EXPECT_LT(a.boss.sprout_age, 0.0);
  EXPECT_DOUBLE_EQ(a.boss.retry, 4.0);
  EXPECT_EQ(a.events_of("sprout_lost"), 1);
}

TEST(HeartwoodDawn, VictoryComes6SecondsAfterHealingAndOnlyThenTheGateWorks) {
  Arena a;
  a.boss.hits = 3;
  a.boss.healed = true;
  a.held_at(a.host->data.gate, false);
  a.seconds(5.9);
  EXPECT_FALSE(a.boss.victory);
  EXPECT_FALSE(a.host->ended);
  EXPECT_NEAR(a.boss.dawn, 5.9 / 6, 0.01);
  a.seconds(0.2);
  EXPECT_TRUE(a.boss.victory);
  EXPECT_TRUE(a.finale.is_solved("dawn"));
  a.seconds(0.1);
  EXPECT_TRUE(a.host->ended);
}

}  // namespace
}  // namespace noralune
