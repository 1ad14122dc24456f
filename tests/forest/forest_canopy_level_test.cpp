// The stage 1-2 level builder: its totals, where steps are left out, the mill's stepped pits,
// the swamp, candies over pits and steps, section 0's shelf, the vehicles.
#include "src/forest/forest_canopy_level.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "src/classic/levels.hpp"
#include "src/forest/forest_level.hpp"

namespace noralune {
namespace {

// Each test takes its own copy of the stage data and compares it with fixed numbers, so none
// relies on another having run. Several lists run in parallel and are matched by index: materials
// with solids, sour_specs with sour, hazard_kinds with hazards. Their sizes are therefore checked
// along with their contents. Pit steps and shelves must be among the solids but absent from the
// route, so those tests search both lists. Y grows downward and the stage starts on the ground
// line at 224, so a smaller y is higher up.
LevelData stage_1_2() { return *Levels::make(0, 1); }

TEST(ForestCanopyLevel, Totals) {
  const LevelData d = stage_1_2();
  EXPECT_EQ(d.solids.size(), 118u);
  EXPECT_EQ(d.materials.size(), d.solids.size());
  EXPECT_EQ(d.sour.size(), 26u);
  ASSERT_EQ(d.sour_specs.size(), d.sour.size());
  std::map<std::string, int> kinds;
  int need_prism = 0;
  for (const SourSpec& s : d.sour_specs) {
    ++kinds[s.kind];
    if (s.requires_key == "prism") ++need_prism;
  }
  // The kinds add up to the 26 platforms counted above (20 + 4 + 2). Comparing whole maps also
  // fails on a kind that isn't listed here.
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"stone", 20}, {"canopy_leaf", 4}, {"pendulum", 2}}));
  EXPECT_EQ(need_prism, 2);
  EXPECT_EQ(d.hazards.size(), 14u);
  ASSERT_EQ(d.hazard_kinds.size(), d.hazards.size());
  EXPECT_EQ(std::count(d.hazard_kinds.begin(), d.hazard_kinds.end(), "thorns"), 13);
  EXPECT_EQ(std::count(d.hazard_kinds.begin(), d.hazard_kinds.end(), "swamp"), 1);
  EXPECT_EQ(d.candies.size(), 180u);
  EXPECT_EQ(d.hidden_candies.size(), 40u);
  EXPECT_EQ(d.enemies.size(), 10u);
  EXPECT_EQ(d.shops.size(), 7u);
  EXPECT_EQ(d.checkpoints.size(), 8u);
  EXPECT_EQ(d.checkpoint, (Vec2{2900, 224}));
  EXPECT_EQ(d.mechanisms.size(), 7u);
  EXPECT_EQ(d.mechanisms.front().kind, "rain");
  EXPECT_EQ(d.vehicles.size(), 5u);
  EXPECT_EQ(d.foreground.size(), 40u);
  // The gate stands at 8 because the three lifts each climb 72 from the ground line: 224, 152, 80,
  // 8.
  EXPECT_EQ(d.gate, (Vec2{19120, 8}));
  EXPECT_EQ(d.top, -160.0f);
  // The water runs from 6280 to 7220 and down to 1200. Its surface at 229 lies 5 below the ground
  // line, where both air nodes stand.
  EXPECT_EQ(d.water, (Rect2{6280, 229, 940, 971}));
  EXPECT_EQ(d.air_nodes, (std::vector<Vec2>{{6320, 224}, {7220, 224}}));
  EXPECT_TRUE(d.forest);
}

TEST(ForestCanopyLevel, StepsAreLeftOutWhereSomethingElseCrosses) {
  const LevelData d = stage_1_2();
  // Counts steps by their left edge alone, with both bounds left out. That is why the first range
  // starts at -1: a step at x 0 would still be counted.
  const auto steps_in = [&](float from, float to) {
    return std::count_if(d.sour.begin(), d.sour.end(), [&](const Rect2& r) { return r.position.x > from && r.position.x < to; });
  };
  EXPECT_EQ(steps_in(-1, 1920), 0);        // the rail carts
  EXPECT_EQ(steps_in(2630, 2870), 0);      // the rain bridge
  EXPECT_EQ(steps_in(6400, 6600), 2);      // over the water
  EXPECT_EQ(steps_in(6990, 7190), 0);      // the bottle flight
  EXPECT_EQ(steps_in(12120, 12320), 0);    // the iris bridge
  for (size_t i = 0; i < d.sour.size(); ++i) {
    // Step tops lie 22 above the ground line, whatever the step's kind.
    EXPECT_EQ(d.sour[i].position.y, 202.0f) << i;
    EXPECT_EQ(d.sour_specs[i].origin, d.sour[i]) << i;
  }
}

TEST(ForestCanopyLevel, TheMillPitsAreSteppedNotThorned) {
  const LevelData d = stage_1_2();
  // With left at 16040 the pit ends at 16240. Its floor has its top at 280, and the two steps
  // start at 16150 and 16192 with tops at 254 and 230. They climb toward the right edge, the last
  // one 6 short of the ground line, and all three blocks end at 340.
  for (float left : {16040.0f, 16800.0f}) {
    const float right = left + 200;
    EXPECT_FALSE(std::any_of(d.hazards.begin(), d.hazards.end(), [&](const Rect2& h) { return h.position.x == left; })) << left;
    for (const Rect2 step : {Rect2{left, 280, 200, 60}, Rect2{right - 90, 254, 42, 86}, Rect2{right - 48, 230, 48, 110}}) {
      EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), step), d.solids.end()) << left;
      EXPECT_EQ(std::find(d.route.begin(), d.route.end(), step), d.route.end()) << left;
    }
  }
}

TEST(ForestCanopyLevel, TheSwampAndTheSunkThorns) {
  const LevelData d = stage_1_2();
  for (size_t i = 0; i < d.hazards.size(); ++i) {
    const Rect2& h = d.hazards[i];
    // The swamp is recognised by its left edge, so moving it in the builder means changing this
    // number too. That there is exactly one swamp is checked in Totals.
    if (h.position.x == 12900) {
      EXPECT_EQ(h, (Rect2{12900, 232, 200, 968}));
      EXPECT_EQ(d.hazard_kinds[i], "swamp");
    } else {
      EXPECT_EQ(d.hazard_kinds[i], "thorns");
    }
    if (h.position.x == 12120) {
      EXPECT_EQ(h.position.y, 340.0f);
    }
    // Touching the water's edge is allowed: a hazard may end exactly at 6280 or begin exactly at
    // 7220.
    EXPECT_TRUE(h.end().x <= 6280 || h.position.x >= 7220) << h.position.x;  // none in the water
  }
}

TEST(ForestCanopyLevel, CandiesOverPitsAndStepsAndTheFirstShelf) {
  const LevelData d = stage_1_2();
  const Rect2 shelf{920, 162, 144, 18};
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), shelf), d.solids.end());
  EXPECT_EQ(std::find(d.route.begin(), d.route.end(), shelf), d.route.end());
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), Rect2{10320, 162, 84, 18}), d.solids.end());
  // The four stand at x 940, 970, 1000 and 1030, all within the shelf's 920 to 1064 and 20 above
  // its top.
  for (int j = 0; j < 4; ++j) {
    const Vec2 candy{940.0f + 30.0f * static_cast<float>(j), 142};
    EXPECT_NE(std::find(d.hidden_candies.begin(), d.hidden_candies.end(), candy), d.hidden_candies.end()) << j;
  }
  // Hidden candies are listed twice, here and among all candies, so the total of 180 already
  // includes these 40.
  for (const Vec2& c : d.hidden_candies) EXPECT_NE(std::find(d.candies.begin(), d.candies.end(), c), d.candies.end());
  // Over section 0's first pit (no steps there) a candy floats 22 above the ground line.
  const float x = 210.0f + 4 * 1600.0f / 14.0f;  // the fifth candy of section 0, over 580-740
  ASSERT_GT(x, 580.0f);
  ASSERT_LT(x, 740.0f);
  // The surface over an open pit without steps is still the ground line, not the pit's bottom; the
  // candy's 202 is this 224 less 22.
  EXPECT_EQ(ForestLevel::surface(d, x), 224.0f);
  EXPECT_NE(std::find(d.candies.begin(), d.candies.end(), Vec2{x, 202}), d.candies.end());
}

TEST(ForestCanopyLevel, VehiclesAndMechanisms) {
  const LevelData d = stage_1_2();
  struct Row {
    const char* id;
    const char* kind;
    Vec2 from;
    Vec2 to;
    float speed;
  };
  // Order matters, since rows are matched by index. Each lift starts at the height where the one
  // before it ends.
  const Row rows[] = {{"rail_550", "rail", {550, 224}, {710, 224}, 55},
                      {"rail_1190", "rail", {1190, 224}, {1350, 224}, 55},
                      {"lift_17636", "lift", {17636, 224}, {17636, 152}, 30},
                      {"lift_18216", "lift", {18216, 152}, {18216, 80}, 30},
                      {"lift_18736", "lift", {18736, 80}, {18736, 8}, 30}};
  ASSERT_EQ(d.vehicles.size(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(d.vehicles[i].id, rows[i].id);
    EXPECT_EQ(d.vehicles[i].kind, rows[i].kind);
    EXPECT_EQ(d.vehicles[i].from, rows[i].from);
    EXPECT_EQ(d.vehicles[i].to, rows[i].to);
    EXPECT_EQ(d.vehicles[i].speed, rows[i].speed);
  }
  const char* order[] = {"rain", "weight_a", "weight_b", "valve", "bell", "prism", "iris"};
  for (size_t i = 0; i < std::size(order); ++i) {
    const ForestMechanism& m = d.mechanisms[i];
    EXPECT_EQ(m.kind, order[i]);
    // The stand is optional and is dereferenced on the next line, so a missing one has to stop the
    // test here. The mechanism itself hangs 32 above its stand.
    ASSERT_TRUE(m.stand);
    EXPECT_EQ(m.pos, (*m.stand - Vec2{0, 32}));
  }
  EXPECT_EQ(d.mechanisms[0].leaves, (std::vector<Vec2>{{2504, 190}, {2568, 190}}));
  EXPECT_FALSE(d.mechanisms[3].door);  // the valve has none
  // At the 40 a second with which the window raises a weight, 96 takes 2.4 s.
  EXPECT_EQ(d.mechanisms[2].rise, 96.0f);
}

}  // namespace
}  // namespace noralune
