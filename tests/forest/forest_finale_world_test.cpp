// Stage 1-3's rules on the built stage: the fold, a loom opened by a caught needle, the carried
// heart seed, the shot cap, lamps that wait for the boss, drowning, and the platforms' own tests.
#include "src/forest/forest_finale_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/dawn_sky.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

// Plays scenes on the built stage 1-3 in steps of a sixtieth of a second and checks what its world
// holds afterwards. A scene places the heroine or sets boss, economy and shots by hand, steps the
// bench where time matters, then reads solved names, events, timers and doors. Host, heroine, boss
// and doors belong to one running stage, so what a test changes in one is seen by the others. Door
// shapes change when the tree is flushed at the end of the frame, so they are read after that
// flush.
constexpr int FPS = 60;

// Only the enemy list is emptied, so the coordinates, lamps and platform indexes used below are
// still those of the built level.
LevelData quiet_stage_1_3() {
  LevelData d = *Levels::make(0, 2);
  d.enemies.clear();
  return d;
}

// Members are initialised in the order declared, and host needs bench, finale needs host. The cast
// is to a reference: a forest of another type throws std::bad_cast here.
struct Stage13 {
  Bench bench{"forest-finale"};
  HeardGame* host = bench.start(0, 2, quiet_stage_1_3());
  ForestFinaleWorld& finale = *dynamic_cast<ForestFinaleWorld*>(host->forest);
  Player& heroine = bench.heroine();

  // Adding 0.5 rounds to the nearest whole step: 0.38 s is 22.8 and runs 23 steps, 0.06 s is 3.6
  // and runs 4.
  void seconds(double s) { bench.steps(static_cast<int>(s * FPS + 0.5)); }
  // Held still at p, the window open at its full size or shut.
  void held_at(Vec2 p, bool window) {
    // With her own physics step off she neither falls nor walks. A test that needs her feet on the
    // floor sets lift_support back to 0, turns the step on again and lets 0.2 s pass.
    heroine.set_physics_process(false);
    heroine.position = p;
    heroine.velocity = {};
    heroine.lift_support = 100;
    heroine.bubbling = window;
    heroine.bubble_size = window ? 1.0 : 0.0;
    if (!window) heroine.close_window();
  }
  // Counts over the whole list, so a loom solved a second time must show 2.
  int events_of(std::string_view kind) const {
    return static_cast<int>(std::count_if(finale.events.begin(), finale.events.end(),
                                          [&](const ForestEvent& e) { return e.kind == kind; }));
  }
};

TEST(FinaleFold, TheFirstTeleportSolvesItAndLaterOnesOnlyDrawTheStreak) {
  Stage13 s;
  s.held_at({3990, 224}, false);
  CityEconomy& economy = *s.host->economy;
  economy.purchases.push_back({"blue", 10, 0, 0});
  s.seconds(0.1);
  EXPECT_FALSE(s.finale.is_solved("fold"));
  economy.purchases.push_back({"teleport", 10, 0, 0});
  s.bench.steps(1);
  EXPECT_TRUE(s.finale.is_solved("fold"));
  // One step is 0.017 s, so the age may already have run from 0.6 down to 0.583, within the 0.02
  // allowed.
  EXPECT_NEAR(s.finale.fold_age, 0.6, 0.02);
  s.seconds(1);
  EXPECT_EQ(s.finale.fold_age, 0.0);
  economy.purchases.push_back({"teleport", 10, 0, 0});
  s.bench.steps(1);
  EXPECT_GT(s.finale.fold_age, 0.5);
  EXPECT_EQ(s.events_of("fold"), 1);
  // Counting the purchases already dealt with lets each act once, even though the list keeps its
  // old entries.
  EXPECT_EQ(s.finale.seen_purchases, economy.purchases.size());
}

TEST(FinaleLoom, ACaughtNeedleOpensItFor6SecondsAndItClosesOnlyOnceSheIsClear) {
  Stage13 s;
  eng::StaticBody2D* door = s.finale.doors.at("loom_a");
  s.held_at({10040, 224}, true);
  s.finale.projectile({10030, 182}, {60, 0}, "needle");
  s.bench.steps(1);
  ASSERT_EQ(s.finale.projectiles.size(), 1u);
  EXPECT_EQ(s.finale.projectiles.front().kind, "shuttle");
  EXPECT_EQ(s.finale.projectiles.front().target, "loom_a");
  s.seconds(0.4);
  EXPECT_TRUE(s.finale.projectiles.empty());
  EXPECT_TRUE(s.finale.is_solved("loom_a"));
  // Solving only asks for the door's shape to be disabled; the flush carries it out.
  s.bench.tree.flush_end_of_frame();
  EXPECT_TRUE(door->shape(0).disabled);
  // In the doorway when it runs out: unsolved, yet the door stays open while she is within 24.
  s.held_at({10110, 224}, false);
  // The loom was solved somewhere in the 0.4 s above, so at most 5.9 s of its 6 have gone after
  // this; the 0.6 s below brings that to at least 6.1.
  s.seconds(5.5);
  EXPECT_TRUE(s.finale.is_solved("loom_a"));
  s.seconds(0.6);
  EXPECT_FALSE(s.finale.is_solved("loom_a"));
  s.bench.tree.flush_end_of_frame();
  EXPECT_TRUE(door->shape(0).disabled);
  s.held_at({10117, 224}, false);
  s.bench.steps(1);
  s.bench.tree.flush_end_of_frame();
  EXPECT_FALSE(door->shape(0).disabled);
  EXPECT_EQ(s.events_of("loom_a"), 1);
  // Caught again after it closed: solved anew, with a new event and the effect.
  const int cooked = s.host->times_heard("cook");
  s.held_at({10040, 224}, true);
  s.finale.projectile({10030, 182}, {60, 0}, "needle");
  s.seconds(0.4);
  EXPECT_TRUE(s.finale.is_solved("loom_a"));
  EXPECT_EQ(s.events_of("loom_a"), 2);
  EXPECT_EQ(s.host->times_heard("cook"), cooked + 1);
  // Caught while open: 6 s again, no event.
  s.seconds(2);
  s.finale.projectile({10030, 182}, {60, 0}, "needle");
  s.seconds(0.4);
  // Without the refill at most 3.6 s would be left, 6 less the 2.4 s run since the catch before;
  // with it at least 5.6.
  EXPECT_GT(s.finale.loom_left["loom_a"], 5.5);
  EXPECT_EQ(s.events_of("loom_a"), 2);
}

TEST(FinaleLoom, ANeedleOutsideTheWindowStaysHarmfulAndSolidsStopIt) {
  Stage13 s;
  s.held_at({9800, 224}, false);
  // She is 620 away with the window shut, so no catch can end this needle. At 200 a second it
  // would fall 60 in 0.3 s, from 190 to 250.
  s.finale.projectile({10420, 190}, {0, 200}, "needle");  // into the terrace
  s.seconds(0.3);
  EXPECT_TRUE(s.finale.projectiles.empty());
  EXPECT_FALSE(s.finale.is_solved("loom_a"));
}

TEST(FinaleHeart, TheCarriedSeedDrops04SecondsAfterLeavingTheWindow) {
  Stage13 s;
  s.held_at({14720, 224}, true);
  s.heroine.lift_support = 0;
  s.heroine.set_physics_process(true);
  s.seconds(0.2);
  ASSERT_TRUE(s.heroine.is_on_floor());
  ASSERT_TRUE(s.finale.interact());
  ASSERT_TRUE(s.finale.heart_carried);
  s.seconds(1);
  EXPECT_TRUE(s.finale.heart_carried);  // inside the window it stays
  s.heroine.bubbling = false;
  s.heroine.close_window();
  // These 23 steps are 0.383 s and the 4 below make it 0.45, so the drop must come between the two
  // checks.
  s.seconds(0.38);
  EXPECT_TRUE(s.finale.heart_carried);
  s.seconds(0.06);
  EXPECT_FALSE(s.finale.heart_carried);
  EXPECT_EQ(s.finale.heart_point(), (Vec2{14720, 204}));
}

TEST(FinaleHeart, EveryPressFailsInTheAir) {
  Stage13 s;
  // Her feet are 44 above the ground line at 224, with the window open at the same x where the
  // press on the floor works.
  s.held_at({14720, 180}, true);
  s.heroine.lift_support = 0;
  EXPECT_FALSE(s.heroine.is_on_floor());
  EXPECT_FALSE(s.finale.interact());
}

TEST(FinaleAirNode, APressWithoutBlueSendsHerBackWithoutCostingAHeart) {
  Stage13 s;
  s.held_at({3100, 224}, false);
  s.heroine.lift_support = 0;
  s.heroine.set_physics_process(true);
  s.seconds(0.2);
  ASSERT_TRUE(s.heroine.is_on_floor());
  const int health = s.host->health;
  EXPECT_TRUE(s.finale.interact());
  EXPECT_NEAR(s.heroine.position.x, 2330, 1);
  EXPECT_EQ(s.host->health, health);
  EXPECT_GT(s.heroine.invincible, 1.0);
}

// A hit that gets through puts the boss to sleep with its hits kept, also one the shop's shield
// then absorbs.
TEST(FinaleShots, AHitThatGetsThroughPutsTheBossToSleep) {
  for (bool shield : {false, true}) {
    Stage13 s;
    s.held_at({17000, 224}, false);
    s.heroine.invincible = 0;
    HeartwoodBoss& boss = *s.finale.boss;
    // Age 3 lies in the 16 s cycle of a boss with one hit, before its core opens at 6 s, so the
    // sleep breaks off a running cycle.
    boss.active = true;
    boss.hits = 1;
    boss.age = 3;
    if (shield) s.host->economy->shield = 1;
    const int health = s.host->health;
    s.finale.projectile({17000, 212}, {}, "boss_seed");
    s.bench.steps(1);
    EXPECT_FALSE(boss.active) << shield;
    EXPECT_EQ(boss.hits, 1) << shield;
    EXPECT_EQ(s.host->health, shield ? health : health - 1) << shield;
    EXPECT_TRUE(s.finale.projectiles.empty()) << shield;
  }
}

TEST(FinaleShots, AThirteenthShotIsDropped) {
  Stage13 s;
  for (int i = 0; i < 12; ++i) s.finale.projectile({1000, 100}, {}, i % 2 ? "seed" : "boss_wave");
  s.finale.projectile({1000, 100}, {}, "boss_wave");
  ASSERT_EQ(s.finale.projectiles.size(), 12u);
  // Waves and seeds alternate, so the two lives also show which shot was dropped: had the oldest
  // made room, a seed with 3.5 would now stand first.
  EXPECT_DOUBLE_EQ(s.finale.projectiles[0].life, 4.5);
  EXPECT_DOUBLE_EQ(s.finale.projectiles[1].life, 3.5);
}

TEST(FinaleLamps, TheArenaLampsWaitForTheBossHits) {
  Stage13 s;
  HeartwoodBoss& boss = *s.finale.boss;
  EXPECT_TRUE(s.finale.lamp_enabled({14640, 224}));
  EXPECT_FALSE(s.finale.lamp_enabled({16760, 224}));
  boss.hits = 1;
  EXPECT_TRUE(s.finale.lamp_enabled({16760, 224}));
  EXPECT_FALSE(s.finale.lamp_enabled({17290, 224}));
  boss.hits = 3;
  EXPECT_TRUE(s.finale.lamp_enabled({17290, 224}));
}

TEST(FinalePlatforms, CrownAndHealingRootsHaveTheirOwnTests) {
  Stage13 s;
  const LevelData& d = s.host->data;
  // Indexes into the built level's platform list: a platform added or removed before them in the
  // builder makes these name other platforms.
  const SourSpec& crown = d.sour_specs[32];
  const SourSpec& root = d.sour_specs[38];
  const SourSpec& healing = d.sour_specs[40];
  EXPECT_FALSE(s.finale.platform_enabled(crown));
  EXPECT_FALSE(s.finale.platform_enabled(root));
  EXPECT_FALSE(s.finale.platform_enabled(healing));
  s.host->economy->effects["yellow"] = 10;
  EXPECT_TRUE(s.finale.platform_enabled(crown));
  s.finale.solved["boss_window"] = true;
  EXPECT_TRUE(s.finale.platform_enabled(root));
  s.host->economy->effects["blue"] = 10;
  EXPECT_TRUE(s.finale.platform_enabled(healing));
  // With the powers gone the healing platform goes too, even at three hits; once the boss is
  // healed it holds without any power.
  s.host->economy->effects.clear();
  s.finale.boss->hits = 3;
  EXPECT_FALSE(s.finale.platform_enabled(healing));
  s.finale.boss->healed = true;
  EXPECT_TRUE(s.finale.platform_enabled(healing));
}

TEST(FinaleWater, SheDrownsAndComesBackByTheBlueBubbleToTheLastAirNode) {
  for (bool blue : {false, true}) {
    Stage13 s;
    s.held_at({2770, 224}, false);  // by the second air node
    s.bench.steps(1);
    EXPECT_EQ(s.finale.air_home, (Vec2{2770, 224})) << blue;
    s.held_at({2900, 290}, false);
    s.heroine.invincible = 0;
    if (blue) s.host->economy->effects["blue"] = 30;
    const int health = s.host->health;
    // Time under water is counted first: 24 steps cost nothing, and the 6 more below, 0.5 s in
    // all, cost the heart and send her back.
    s.seconds(0.4);
    EXPECT_EQ(s.host->health, health) << blue;
    s.seconds(0.1);
    EXPECT_EQ(s.host->health, health - 1) << blue;
    EXPECT_NEAR(s.heroine.position.x, blue ? 2770 : 2330, 1) << blue;
    EXPECT_GT(s.heroine.invincible, 1.0) << blue;
    EXPECT_EQ(s.host->economy->has("blue"), blue) << blue;
  }
}

// An authored stage 1-3 without the pool, the air nodes or the mechanisms still plays: nothing is
// wet, presses find nothing, a caught needle's shuttle has no loom to reach and runs out.
TEST(FinaleMissingData, WithoutThePoolOrTheMechanismsNothingBreaks) {
  LevelData d = quiet_stage_1_3();
  d.water.reset();
  d.air_nodes.clear();
  d.mechanisms.clear();
  Bench bench("forest-finale-bare");
  HeardGame* host = bench.start(0, 2, d);
  auto& finale = *dynamic_cast<ForestFinaleWorld*>(host->forest);
  Player& heroine = bench.heroine();
  heroine.position = {2900, 290};
  heroine.bubbling = true;
  heroine.bubble_size = 1.0;
  finale.projectile({2890, 250}, {50, 0}, "needle");
  bench.steps(FPS);
  EXPECT_EQ(finale.wet_age, 0.0);
  EXPECT_FALSE(finale.interact());
  // Five seconds in all, past the 3.5 and 4.5 s lives seen in the shot cap test.
  bench.steps(4 * FPS);
  EXPECT_TRUE(finale.projectiles.empty());
  EXPECT_TRUE(finale.solved.empty());
  EXPECT_EQ(finale.heart_point(), (Vec2{}));
}

// The dawn sky covers the whole screen (not only the visible rectangle, which stops 8 short of
// each edge) at the boss's dawn as its opacity, and nothing shows before the dawn or west of 15360.
TEST(FinaleDawnSky, ItCoversTheScreenAtTheDawnsOpacity) {
  Stage13 s;
  std::vector<eng::Node*> skies = s.bench.tree.get_nodes_in_group(DawnSky::GROUP);
  ASSERT_EQ(skies.size(), 1u);
  auto& sky = *dynamic_cast<DawnSky*>(skies.front());
  const auto drawn = [&] {
    eng::CommandList list;
    eng::Canvas canvas(list);
    sky.draw(canvas);
    return list.commands;
  };
  s.held_at({17100, 224}, false);
  EXPECT_TRUE(drawn().empty());
  s.finale.boss->dawn = 0.4;
  const auto commands = drawn();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands.front().kind, eng::DrawKind::TextureRect);
  EXPECT_TRUE(commands.front().rect.encloses(s.host->city_visible_rect().grow(8)));
  EXPECT_FLOAT_EQ(commands.front().color.a, 0.4f);
  // The dawn is still 0.4, so her place alone hides the sky.
  s.held_at({15000, 224}, false);
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
}  // namespace noralune
