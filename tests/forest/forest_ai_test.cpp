// The forest enemies' behaviour on a flat forest stage: each kind's tell, attack and recovery,
// the drummer's longer third tell and two waves, the spitter's seeds, a hidden leaper that waits
// away from the bubble window, a charge that stops short of a lamp, no capture mid-attack, the
// boar's one-sided notice and short charge, the weaver's needle, and who hurts by touch (never the
// weaver; not eels or, in stage 1-2, pincers while the blue power guards her inside the window).
#include "src/forest/forest_ai.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/camera_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/v2_jelly_motion.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

constexpr double TICK = 1.0 / 60.0;
constexpr Vec2 HOME{1000, 207};  // 17 above the ground line

// A flat forest stage with one enemy at its home and one lamp.
LevelData one_enemy(const char* kind, Vec2 lamp, Vec2 home, int stage = 0) {
  LevelData d = *Levels::make(0, 0);
  d.stage = stage;
  d.width = 4000;
  d.solids = {{0, 224, 4000, 116}};
  d.materials = {"cake"};
  d.route = d.solids;
  d.sour.clear();
  d.sour_specs.clear();
  d.hazards.clear();
  d.candies.clear();
  d.hidden_candies.clear();
  d.decor.clear();
  d.shops.clear();
  d.mechanisms.clear();
  d.checkpoints = {lamp};
  d.checkpoint = lamp;
  d.gate = {3950, 224};
  d.enemies = {Levels::enemy(kind, home.x, home.y, 100)};
  return d;
}

struct Scene {
  Bench bench{"forest-ai"};
  HeardGame* host;
  Player& heroine;
  Enemy* enemy = nullptr;
  ForestAi* ai = nullptr;

  // She floats 107 above the enemy's home line, out of its notice, with it well on screen.
  explicit Scene(const char* kind, Vec2 lamp = {3800, 224}, Vec2 her = {1150, 100}, Vec2 home = HOME, int stage = 0)
      : host(bench.start(0, stage, one_enemy(kind, lamp, home, stage))), heroine(bench.heroine()) {
    host->forest->first_rescue = false;
    heroine.position = her;
    enemy = host->enemies.front().get();
    ai = dynamic_cast<ForestAi*>(enemy->ai.get());
    // The view over the enemy (the camera follows her only in frame steps, not physics steps).
    host->camera->position = {HOME.x + 40, 135};
    host->camera->reset_smoothing();
    bench.steps(2);
  }
  // Starts a tell that aims at the enemy's own point, facing away from her.
  void tell(float facing = -1) {
    ai->state = AiState::Tell;
    ai->age = 0;
    ai->facing = facing;
    ai->origin = enemy->position;
    ai->target = enemy->position;
  }
  // Seconds until the state leaves `from`.
  double seconds_in(AiState from) {
    int ticks = 0;
    while (ai->state == from && ticks < 600) {
      bench.steps(1);
      ++ticks;
    }
    return ticks * TICK;
  }
};

TEST(ForestAi, EveryKindHasItsEnemyBehaviour) {
  Scene s("gum_ram");
  ASSERT_NE(s.ai, nullptr);
  EXPECT_EQ(s.ai->state, AiState::Idle);
}

TEST(ForestAi, TellAttackAndRecoveryByKind) {
  struct Row {
    const char* kind;
    double tell, attack, recover;
    float home_y = HOME.y;  // the owl glides in the air: its dip would reach the ground
  };
  const Row rows[] = {
      {"gum_ram", 0.8, 1.0, 1.4},          {"brittle_beetle", 0.8, 1.0, 1.4},  {"licorice_leaper", 0.9, 1.0, 1.4},
      {"sour_seed_spitter", 0.9, 1.0, 1.4}, {"ribbon_wasp", 0.85, 1.0, 1.4},    {"caramel_pincer", 0.75, 1.0, 1.4},
      {"sherbet_burrower", 0.9, 1.0, 1.4},  {"jelly_eel", 1.0, 1.0, 1.4},       {"crunch_drummer", 0.85, 1.0, 1.4},
      {"cocoa_hopper", 0.7, 1.5, 1.4},      {"salt_owl", 0.85, 1.0, 1.4, 132},       {"hourglass_mantis", 0.9, 1.0, 1.4},
      {"jelly_eel_night", 1.0, 1.0, 1.4},   {"marzipan_boar", 1.2, 2.0, 2.0},   {"thorn_weaver", 1.0, 1.0, 2.8},
  };
  for (const Row& r : rows) {
    Scene s(r.kind, {3800, 224}, {1150, 100}, {HOME.x, r.home_y});
    ASSERT_NE(s.ai, nullptr) << r.kind;
    s.enemy->visibility_rule = "always";  // the leaper takes part away from the window too
    s.tell();
    EXPECT_NEAR(s.seconds_in(AiState::Tell), r.tell, 1.5 * TICK) << r.kind;
    EXPECT_EQ(s.ai->state, AiState::Attack) << r.kind;
    EXPECT_NEAR(s.seconds_in(AiState::Attack), r.attack, 1.5 * TICK) << r.kind;
    EXPECT_EQ(s.ai->state, AiState::Recover) << r.kind;
    EXPECT_NEAR(s.seconds_in(AiState::Recover), r.recover, 1.5 * TICK) << r.kind;
    EXPECT_EQ(s.ai->state, AiState::Idle) << r.kind;
  }
}

TEST(ForestAi, TheDrummersThirdAttackIsToldLongerAndSendsTwoWaves) {
  Scene s("crunch_drummer");
  for (int attack = 1; attack <= 3; ++attack) {
    s.tell();
    s.ai->attacks = attack - 1;
    EXPECT_NEAR(s.seconds_in(AiState::Tell), attack == 3 ? 1.2 : 0.85, 1.5 * TICK) << attack;
    s.host->forest->projectiles.clear();
    s.seconds_in(AiState::Attack);
    EXPECT_EQ(s.host->forest->projectiles.size(), attack == 3 ? 2u : 1u) << attack;
    for (const ForestProjectile& wave : s.host->forest->projectiles) EXPECT_EQ(wave.kind, "wave");
  }
}

TEST(ForestAi, TheSpitterFiresAtAges0And02And04Rising) {
  for (const char* kind : {"sour_seed_spitter", "sour_seed_spitter_dark"}) {
    Scene s(kind);
    s.enemy->visibility_rule = "always";
    s.tell();
    s.seconds_in(AiState::Tell);
    s.host->forest->projectiles.clear();
    std::vector<double> ages;
    std::vector<float> rises;
    while (s.ai->state == AiState::Attack) {
      const size_t before = s.host->forest->projectiles.size();
      s.bench.steps(1);
      if (s.host->forest->projectiles.size() > before) {
        ages.push_back(s.ai->age);
        rises.push_back(s.host->forest->projectiles.back().vel.y);
      }
    }
    const bool dark = std::string(kind) == "sour_seed_spitter_dark";
    ASSERT_EQ(ages.size(), dark ? 4u : 3u) << kind;
    for (size_t n = 0; n < ages.size(); ++n) {
      EXPECT_NEAR(ages[n], 0.2 * static_cast<double>(n), 1.5 * TICK) << kind << n;
      EXPECT_FLOAT_EQ(rises[n], -35.0f + 10.0f * static_cast<float>(n)) << kind << n;
    }
  }
}

TEST(ForestAi, AHiddenLeaperWaitsAwayFromTheWindow) {
  Scene s("licorice_leaper");
  // Window shut, far away: inactive, unseen, not catchable, at home.
  s.bench.steps(2);
  EXPECT_FALSE(s.ai->active);
  EXPECT_FALSE(s.enemy->visible);
  EXPECT_FALSE(s.enemy->city_catchable());
  EXPECT_EQ(s.enemy->position, HOME);
  // The window open at radius 54, its centre 76 from the leaper's eye: seen (within r + 24 of its
  // point) but still waiting; at 70 (within r + 20) it takes part.
  struct Row {
    float away;
    bool active;
    bool visible;
  };
  for (const Row& r : {Row{76, false, true}, Row{70, true, true}, Row{90, false, false}}) {
    s.heroine.window_hold = 4.0;
    s.heroine.window_size = 1.0;
    s.heroine.position = HOME + Vec2{r.away, 42 - 5};  // window centre level with its eye
    s.bench.steps(1);
    EXPECT_EQ(s.ai->active, r.active) << r.away;
    EXPECT_EQ(s.enemy->visible, r.visible) << r.away;
    EXPECT_EQ(s.enemy->city_catchable(), r.active) << r.away;
  }
  // With the rule "always" it takes part anywhere.
  s.heroine.close_window();
  s.heroine.position = {1150, 100};
  s.enemy->visibility_rule = "always";
  s.bench.steps(1);
  EXPECT_TRUE(s.ai->active);
  EXPECT_TRUE(s.enemy->visible);
}

TEST(ForestAi, AChargeStops96ShortOfALampAndTheEnemyRecovers) {
  Scene s("gum_ram", {1180, 224});
  s.tell(1);
  s.ai->target = s.enemy->position + Vec2{200, 0};
  s.seconds_in(AiState::Tell);
  const double attacked = s.seconds_in(AiState::Attack);
  EXPECT_LT(attacked, 0.9);  // it gave up before the attack's second
  EXPECT_EQ(s.ai->state, AiState::Recover);
  EXPECT_LE(s.enemy->position.x, 1180.0f - 96.0f);
  EXPECT_GT(s.enemy->position.x, 1180.0f - 96.0f - 3.0f);
}

TEST(ForestAi, NoCaptureInMidAttackButAMomentLater) {
  Scene s("gum_ram");
  s.tell();
  s.seconds_in(AiState::Tell);
  EXPECT_EQ(s.ai->state, AiState::Attack);
  EXPECT_FALSE(s.enemy->city_catchable());
  s.seconds_in(AiState::Attack);
  EXPECT_TRUE(s.enemy->city_catchable());
}

TEST(ForestAi, LevelWithHerItKeepsTheWayItFaced) {
  Scene s("gum_ram", {3800, 224}, {HOME.x, HOME.y + 5});
  s.ai->facing = -1;
  s.bench.steps(1);  // she is straight below its eye: noticed with no side to face
  EXPECT_EQ(s.ai->state, AiState::Tell);
  EXPECT_EQ(s.ai->facing, -1.0f);
}

TEST(ForestAi, TheBoarNoticesOnlyAHeroine96OrMoreToTheRightOfItsHome) {
  for (float dx : {-60.0f, 60.0f, 95.0f, 100.0f}) {
    Scene s("marzipan_boar", {3800, 224}, {HOME.x + dx, HOME.y + 5});
    s.bench.steps(2);
    EXPECT_EQ(s.ai->state == AiState::Tell, dx >= 96) << dx;
  }
}

TEST(ForestAi, TheBoarsChargeEnds120RightOfItsHome) {
  Scene s("marzipan_boar");
  s.tell(1);
  s.ai->target = s.enemy->position + Vec2{400, 0};
  s.seconds_in(AiState::Tell);
  EXPECT_LT(s.seconds_in(AiState::Attack), 1.5);  // short of its 2 s
  EXPECT_EQ(s.ai->state, AiState::Recover);
  EXPECT_GE(s.enemy->position.x, HOME.x + 120);
  EXPECT_LT(s.enemy->position.x, HOME.x + 125);
}

TEST(ForestAi, TheWeaversNeedleFliesRightAndDownWhicheverWayItFaces) {
  for (float facing : {-1.0f, 1.0f}) {
    Scene s("thorn_weaver");
    s.tell(facing);
    s.seconds_in(AiState::Tell);
    s.host->forest->projectiles.clear();
    std::vector<ForestProjectile> fired;  // as each appears (it soon meets the ground)
    while (s.ai->state == AiState::Attack) {
      const size_t before = s.host->forest->projectiles.size();
      s.bench.steps(1);
      if (s.host->forest->projectiles.size() > before) fired.push_back(s.host->forest->projectiles.back());
    }
    ASSERT_EQ(fired.size(), 1u) << facing;
    EXPECT_EQ(fired.front().kind, "needle");
    EXPECT_EQ(fired.front().vel, (Vec2{100, 70})) << facing;
  }
  // It notices her from further above than the others (160, not 90).
  Scene high("thorn_weaver", {3800, 224}, {HOME.x + 40, HOME.y - 120});
  high.bench.steps(2);
  EXPECT_EQ(high.ai->state, AiState::Tell);
}

// Held on an attacking enemy's point, her window open round her, with or without the blue power.
TEST(ForestAi, TouchHurtsExceptTheWeaverAndTheBlueGuardsOfEelsAndPincers) {
  struct Row {
    const char* kind;
    int stage;
    bool blue;
    bool hurts;
  };
  const Row rows[] = {
      {"gum_ram", 0, false, true},         {"thorn_weaver", 0, false, false},  {"jelly_eel", 0, false, true},
      {"jelly_eel", 0, true, false},       {"jelly_eel_night", 1, true, false}, {"caramel_pincer", 1, true, false},
      {"caramel_pincer", 1, false, true},  {"caramel_pincer", 0, true, true},
  };
  for (const Row& r : rows) {
    Scene s(r.kind, {3800, 224}, {1150, 100}, HOME, r.stage);
    ASSERT_NE(s.ai, nullptr) << r.kind;
    ASSERT_NE(s.host->economy, nullptr);
    s.enemy->visibility_rule = "always";
    if (r.blue) s.host->economy->effects["blue"] = 30;
    s.heroine.set_physics_process(false);
    s.heroine.invincible = 0;
    const int health = s.host->health;
    s.tell();
    s.seconds_in(AiState::Tell);
    ASSERT_EQ(s.ai->state, AiState::Attack) << r.kind;
    for (int t = 0; t < 20 && s.ai->state == AiState::Attack; ++t) {
      s.heroine.position = s.enemy->position + Vec2{0, 22};  // her body point on its point
      s.heroine.velocity = {};
      s.heroine.window_hold = 4.0;
      s.heroine.window_size = 1.0;
      s.host->forest->projectiles.clear();
      s.bench.steps(1);
    }
    EXPECT_EQ(s.host->health < health, r.hurts) << r.kind << " stage " << r.stage + 1 << (r.blue ? " blue" : "");
  }
}

// Stage 1-2 with one jelly over the given ground.
struct JellyScene {
  Bench bench{"forest-jelly"};
  HeardGame* host;
  Enemy* jelly;

  JellyScene(const char* kind, Rect2 ground) {
    LevelData d = one_enemy(kind, {3800, 224}, HOME);
    d.stage = 1;
    d.solids = {ground};
    d.route = d.solids;
    d.enemies.front().range = 60;
    host = bench.start(0, 1, d);
    bench.heroine().position = {1150, 100};
    jelly = host->enemies.front().get();
  }
  // Where it lands, hop by hop.
  std::vector<float> landings(int hops) {
    std::vector<float> xs;
    std::string last;
    for (int t = 0; t < 60 * 30 && static_cast<int>(xs.size()) < hops; ++t) {
      bench.steps(1);
      const std::string state = jelly->motion.get("state", "").to_string();
      if (state == "recover" && last == "hop") xs.push_back(jelly->position.x);
      EXPECT_NE(jelly->ai->state, AiState::Attack);
      EXPECT_TRUE(jelly->city_catchable());
      last = state;
    }
    return xs;
  }
};

TEST(JellyHop, TheYellowJellySteps28AheadAnd20AfterTurning) {
  JellyScene s("jelly_yellow_r36", {0, 224, 4000, 116});
  ASSERT_TRUE(V2JellyMotion::handles(*s.jelly));
  const std::vector<float> xs = s.landings(5);
  // 28, 28, then 4 to the end of its range (home + 60); there it turns and steps 20, then 28.
  EXPECT_EQ(xs, (std::vector<float>{1028, 1056, 1060, 1040, 1012}));
}

TEST(JellyHop, BlockedOnBothSidesItHopsOnTheSpot) {
  JellyScene s("jelly_green_r36", {990, 224, 20, 116});
  const std::vector<float> xs = s.landings(2);
  EXPECT_EQ(xs, (std::vector<float>{1000, 1000}));
}

TEST(JellyHop, OnlyInStage12) {
  Scene s("jelly_yellow_r36");
  EXPECT_FALSE(V2JellyMotion::handles(*s.enemy));
}

}  // namespace
}  // namespace noralune
