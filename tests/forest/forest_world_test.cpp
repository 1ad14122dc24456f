// Stage 1-1's rules on the real stage: the bubble window's solid chord over a window-only
// platform, the gear and the circuit lamp charged under the window, the yellow seal, the root key
// and what a hit does to it, the snap trap's sprouts and the cap on enemy shots.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/levels.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_platform.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;

constexpr int TICKS_PER_SECOND = 60;

// Stage 1-1 as built, without its enemies (they would walk into the scenes below).
LevelData quiet_stage_1_1() {
  LevelData d = *Levels::make(0, 0);
  d.enemies.clear();
  return d;
}

struct Stage11 {
  Bench bench{"forest-world"};
  HeardGame* host = bench.start(0, 0, quiet_stage_1_1());
  ForestWorld& forest = *host->forest;
  Player& heroine = bench.heroine();

  Stage11() { forest.first_rescue = false; }

  // Her window held open at the full forest size (radius 54), feet at p.
  void window_at(Vec2 p, double size = 1.0) {
    heroine.position = p;
    heroine.bubbling = true;
    heroine.bubble_size = size;
  }
  void close_window() {
    heroine.bubbling = false;
    heroine.close_window();
  }
  void seconds(double s) { bench.steps(static_cast<int>(s * TICKS_PER_SECOND + 0.5)); }
};

TEST(WindowPlatform, TheSolidChordAtTheTopEdge) {
  struct Row {
    const char* what;
    float dy;      // platform top below the window centre
    float radius;
    float left;    // of the platform, with the window centre at x 100
    float width;   // of the chord; 0: not solid
  };
  const Row rows[] = {
      {"top at the centre: 2r wide", 0, 30, 0, 60},
      {"top r below: nothing", 30, 30, 0, 0},
      {"top more than r above: nothing", -31, 30, 0, 0},
      {"a sliver of 1 unit holds nothing", 0, 30, 129, 0},
      {"feet on it at the forest radius", 42, 54, 0, 67.88f},
      {"the same with the yellow power", 42, 72.9f, 0, 119.17f},
      {"clipped to the platform", 42, 72.9f, 90, 64},
  };
  for (const Row& r : rows) {
    const Rect2 platform{{r.left, 100 + r.dy}, {64 + (r.left == 0 ? 136.0f : 0.0f), 22}};
    const auto cut = SourPlatform::chord(platform, {100, 100}, r.radius);
    if (r.width == 0) {
      EXPECT_FALSE(cut) << r.what;
      continue;
    }
    ASSERT_TRUE(cut) << r.what;
    EXPECT_NEAR(cut->right - cut->left, r.width, 0.01) << r.what;
  }
}

TEST(WindowPlatform, SolidOnlyInsideTheWindowAndOnlyAcrossTheChord) {
  Stage11 s;
  SourPlatform& first = *s.host->sour_bodies.front();  // 632-696, top 198
  s.window_at({664, 198});
  s.bench.steps(1);
  EXPECT_TRUE(first.active);
  EXPECT_NEAR(first.collider->shape(0).size.x, 64, 0.01);  // the 68-wide chord, clipped
  s.window_at({650, 198}, 0.0);                             // radius 18: too small to reach her feet
  s.bench.steps(1);
  EXPECT_FALSE(first.active);
  EXPECT_TRUE(first.collider->shape(0).disabled);
}

TEST(ForestWorld, TheGearNeedsOneUnbrokenSecondUnderAWindowOf24OrMore) {
  Stage11 s;
  const Vec2 under_gear{9990, 198};
  s.window_at(under_gear, 0.1);  // radius 21.6: works nothing
  s.seconds(1.5);
  EXPECT_FALSE(s.forest.is_solved("gear"));
  s.window_at(under_gear);
  s.seconds(0.5);
  s.close_window();  // a break: the charge starts over
  s.bench.steps(1);
  EXPECT_EQ(s.forest.charge["gear"], 0.0);
  s.window_at(under_gear);
  s.seconds(0.95);
  EXPECT_FALSE(s.forest.is_solved("gear"));
  eng::StaticBody2D* door = s.forest.doors.at("gear");
  EXPECT_FALSE(door->shape(0).disabled);
  s.seconds(0.1);
  EXPECT_TRUE(s.forest.is_solved("gear"));
  EXPECT_FALSE(door->shape(0).disabled);  // still shut within the step that solved it
  s.bench.tree.flush_end_of_frame();
  EXPECT_TRUE(door->shape(0).disabled);   // open once the frame is over
  s.seconds(1);
  const auto gears = std::count_if(s.forest.events.begin(), s.forest.events.end(), [](const ForestEvent& e) { return e.kind == "gear"; });
  EXPECT_EQ(gears, 1);
}

TEST(ForestWorld, TheCircuitLampLightsOnlyOnceTheCircuitIsSolved) {
  Stage11 s;
  const Vec2 lamp{12800, 224};
  const auto lit = [&] { return std::find(s.host->visited_lamps.begin(), s.host->visited_lamps.end(), lamp) != s.host->visited_lamps.end(); };
  s.heroine.position = lamp;
  s.seconds(0.5);
  EXPECT_FALSE(s.forest.lamp_enabled(lamp));
  EXPECT_FALSE(lit());
  EXPECT_TRUE(s.forest.lamp_enabled({10200, 224}));
  // Under the window, 0.7 s of charge.
  s.window_at({12770, 230});
  s.seconds(0.65);
  EXPECT_FALSE(s.forest.is_solved("circuit"));
  s.seconds(0.1);
  EXPECT_TRUE(s.forest.is_solved("circuit"));
  s.close_window();
  s.heroine.position = lamp;
  s.seconds(0.2);
  EXPECT_TRUE(lit());
}

TEST(ForestWorld, TheYellowSealWantsTheYellowPower) {
  Stage11 s;
  s.heroine.set_physics_process(true);
  s.heroine.position = {8430, 220};
  s.seconds(0.5);  // she lands
  ASSERT_TRUE(s.heroine.is_on_floor());
  EXPECT_TRUE(s.forest.interact());  // used up, nothing opens
  EXPECT_FALSE(s.forest.is_solved("yellow"));
  s.host->economy->effects["yellow"] = 30;
  EXPECT_TRUE(s.forest.interact());
  EXPECT_TRUE(s.forest.is_solved("yellow"));
}

TEST(ForestWorld, TheRootKeyIsPickedUpThroughTheWindowAndAHitPutsItBack) {
  Stage11 s;
  s.heroine.set_physics_process(true);
  s.heroine.position = {16690, 220};
  s.seconds(0.5);
  ASSERT_TRUE(s.heroine.is_on_floor());
  EXPECT_FALSE(s.forest.interact() && s.forest.carrying_key);  // window closed: no key
  EXPECT_FALSE(s.forest.carrying_key);
  s.heroine.window_hold = 3;
  s.heroine.window_size = 1;
  ASSERT_TRUE(s.heroine.window_open());
  EXPECT_TRUE(s.forest.interact());
  EXPECT_TRUE(s.forest.carrying_key);
  EXPECT_EQ(s.forest.key_point(), (s.heroine.position + Vec2{20 * s.heroine.facing, -24}));
  s.heroine.close_window();
  s.heroine.invincible = 0;
  s.host->damage();
  EXPECT_FALSE(s.forest.carrying_key);
  EXPECT_EQ(s.forest.key_point(), (Vec2{16690, 204}));
}

TEST(ForestWorld, AtMostSixShotsAndAHitClearsThem) {
  Stage11 s;
  for (int i = 0; i < 7; ++i) s.forest.projectile({1000, 100}, {0, -10}, "seed");
  EXPECT_EQ(s.forest.projectiles.size(), 6u);
  s.forest.reset_transient();
  EXPECT_TRUE(s.forest.projectiles.empty());
}

// The snap trap, with her standing on a sour step across the gap west of it, 260 from its foot:
// its sprouts land by the trap and wait at the ledge there.
struct SnapScene : Stage11 {
  explicit SnapScene(bool world_rate_half = false) {
    if (world_rate_half) host->economy->effects["world_slow"] = 1000;
    heroine.position = {16510, 198};
  }
  int spits() const { return host->times_heard("pop"); }
};

TEST(SnapTrap, OneSproutACycleAndNeverAThirdAlive) {
  SnapScene s;
  size_t most = 0;
  for (int cycle = 0; cycle < 4; ++cycle) {
    const int before = s.spits();
    for (int t = 0; t < 38 * TICKS_PER_SECOND / 10; ++t) {
      s.bench.steps(1);
      most = std::max(most, s.forest.sprouts.size());
    }
    EXPECT_LE(s.spits() - before, 1) << cycle;
  }
  EXPECT_EQ(most, 2u);
  EXPECT_EQ(s.spits(), 3);  // the third cycle finds two alive
}

TEST(SnapTrap, NoSproutForASafeOrFarHeroine) {
  struct Row {
    const char* what;
    Vec2 at;
    double invincible;
  };
  const Row rows[] = {{"beyond 260", {16505, 198}, 0}, {"invincible", {16510, 198}, 30}, {"by a lamp", {16990, 224}, 0}};
  for (const Row& r : rows) {
    Stage11 s;
    s.heroine.position = r.at;
    s.heroine.invincible = r.invincible;
    s.seconds(4);
    EXPECT_EQ(s.host->times_heard("pop"), 0) << r.what;
  }
}

TEST(SnapTrap, TheCycleFollowsWorldTime) {
  for (bool slow : {false, true}) {
    SnapScene s(slow);
    int ticks = 0;
    while (s.spits() == 0 && ticks < 10 * TICKS_PER_SECOND) {
      s.bench.steps(1);
      ++ticks;
    }
    EXPECT_NEAR(ticks, (slow ? 2.0 : 1.0) * TICKS_PER_SECOND, 2) << slow;
  }
}

}  // namespace
}  // namespace noralune
