// The stage 1-3 level builder: its totals, the platforms' index layout, the shelves, the arena's
// cut and pit, the route, candies over gaps, and that it builds the same every time.
#include "src/forest/forest_finale_level.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "src/classic/levels.hpp"
#include "src/forest/forest_level.hpp"

namespace noralune {
namespace {

// Each test takes its own copy of the stage data and checks it against fixed numbers, so the tests
// can run in any order. The platforms are addressed by index: sour and sour_specs run in parallel,
// and a change in the order they are built in breaks the layout test even if each platform stays
// in place. The arena lies between x 16840 and 17170, where the floor is cut, a pit floor lies
// below, and the healing root fills the opening at ground height. Solids added after the cut, such
// as that pit floor, must stay out of the route.
LevelData stage_1_3() { return *Levels::make(0, 2); }

TEST(ForestFinaleLevel, Totals) {
  const LevelData d = stage_1_3();
  EXPECT_TRUE(d.forest);
  EXPECT_EQ(d.identity, "Moonless Reeds to Dawn");
  EXPECT_EQ(d.width, 18720.0f);
  EXPECT_EQ(d.spawn, (Vec2{170, 224}));
  EXPECT_EQ(d.gate, (Vec2{18640, 224}));
  EXPECT_EQ(d.sour.size(), 41u);
  ASSERT_EQ(d.sour_specs.size(), d.sour.size());
  EXPECT_TRUE(d.sour_motion.empty());
  EXPECT_EQ(d.hazards.size(), 18u);
  EXPECT_EQ(d.materials.size(), d.solids.size());
  EXPECT_EQ(d.checkpoints.size(), 7u);
  EXPECT_EQ(d.checkpoint, (Vec2{3100, 224}));
  EXPECT_EQ(d.candies.size(), 192u);
  EXPECT_EQ(d.hidden_candies.size(), 42u);
  EXPECT_EQ(d.enemies.size(), 11u);
  EXPECT_EQ(d.shops.size(), 6u);
  EXPECT_EQ(d.mechanisms.size(), 9u);
  EXPECT_EQ(d.sections.size(), 10u);
  // The last section has to end exactly at the stage's width, so no strip at the far end is left
  // without a section.
  EXPECT_EQ(d.sections.back().to, 18720.0f);
  EXPECT_EQ(d.sections.front().panel, 21);
  EXPECT_EQ(d.foreground.size(), 39u);
  // The surface at 166 is 58 above the ground line, and the water reaches from 2420 to 3570 and
  // down to 300.
  EXPECT_EQ(d.water, (Rect2{2420, 166, 1150, 134}));
  EXPECT_EQ(d.air_nodes.size(), 5u);
  for (Vec2 hidden : d.hidden_candies) EXPECT_NE(std::find(d.candies.begin(), d.candies.end(), hidden), d.candies.end());
}

TEST(ForestFinaleLevel, PlatformsLieInTheirIndexLayout) {
  const LevelData d = stage_1_3();
  ASSERT_EQ(d.sour_specs.size(), 41u);
  struct Run {
    int from, to;  // indices, inclusive
    const char* kind;
  };
  // The runs join without gaps and cover 0 to 40: 4 + 12 + 4 + 4 + 8 + 6 + 2 + 1 = 41. A platform
  // inserted in the middle shifts all the runs after it.
  const Run runs[] = {{0, 3, "reflection"}, {4, 15, "stone"},     {16, 19, "ribbon"},      {20, 23, "loom"},
                      {24, 31, "stone"},    {32, 37, "crown"},    {38, 39, "boss_root"},   {40, 40, "healing_root"}};
  for (const Run& run : runs) {
    for (int i = run.from; i <= run.to; ++i) {
      const SourSpec& spec = d.sour_specs[static_cast<size_t>(i)];
      EXPECT_EQ(spec.kind, run.kind) << i;
      EXPECT_EQ(spec.index, i);
      EXPECT_EQ(spec.origin, d.sour[static_cast<size_t>(i)]) << i;
    }
  }
  for (int i = 20; i <= 23; ++i) {
    const SourSpec& spec = d.sour_specs[static_cast<size_t>(i)];
    // The key depends on where the platform stands: left of 10600 it waits for loom_a, from there
    // on for loom_b.
    EXPECT_EQ(spec.requires_key, spec.origin.position.x < 10600 ? "loom_a" : "loom_b") << i;
  }
  EXPECT_EQ(d.sour_specs[38].requires_key, "boss_window");
  EXPECT_EQ(d.sour_specs[40].requires_key, "exposure");
  EXPECT_EQ(d.sour[32], (Rect2{12132, 202, 40, 18}));
  EXPECT_EQ(d.sour[37], (Rect2{13028, 202, 40, 18}));
  EXPECT_EQ(d.sour[39], (Rect2{16934, 160, 56, 18}));
  // The healing root spans 16840 to 17170 with its top at 224, exactly the opening between the two
  // floor pieces of the arena.
  EXPECT_EQ(d.sour[40], (Rect2{16840, 224, 330, 18}));
  // The loop stops before 38 because the arena's platforms follow other heights: 39 lies at 160
  // and 40 at ground level.
  for (int i = 0; i < 38; ++i) EXPECT_EQ(d.sour[static_cast<size_t>(i)].position.y, 202.0f) << i;
}

TEST(ForestFinaleLevel, ShelvesStandWhereTheSurfaceLeavesThem) {
  const LevelData d = stage_1_3();
  // Shelf i starts at 1920 * i + 970, so shelf 1 is at 2890. Its top at 188 is 22 below the
  // water's surface, and the candies 20 above it, at 168, are still 2 under.
  const float tops[] = {142, 188, 142, 142, 142, 142, 166, 166};
  for (int i = 0; i < 8; ++i) {
    const Rect2 shelf{1920.0f * static_cast<float>(i) + 970.0f, tops[i], 150, 18};
    EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), shelf), d.solids.end()) << i;
    EXPECT_EQ(std::find(d.route.begin(), d.route.end(), shelf), d.route.end()) << i;
  }
  // Section 1's shelf and its hidden candies are under the water.
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(d.water->has_point({2890.0f + 15.0f + 28.0f * static_cast<float>(k), 168}));
}

TEST(ForestFinaleLevel, OnlyTheSectionEightFloorIsCutByTheArena) {
  LevelData d = stage_1_3();
  for (const Rect2& s : d.solids) {
    if (s.position.y != 224) continue;
    // An overlap test with strict bounds: a floor that ends at 16840 or begins at 17170 only
    // touches the pit and passes.
    EXPECT_FALSE(s.position.x < 17170 && s.end().x > 16840) << s.position.x << " " << s.end().x;
  }
  const Rect2 left{16540, 224, 300, 116}, right{17170, 224, 110, 116};
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), left), d.solids.end());
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), right), d.solids.end());
  // One x near the middle of the pit stands for the whole opening. A route piece at any height
  // that covers 17000 fails.
  EXPECT_FALSE(std::any_of(d.route.begin(), d.route.end(), [](const Rect2& r) {
    return r.position.x <= 17000 && r.end().x >= 17000;
  }));  // no ground over the pit until the healing root holds
  // The route: every solid at the cut, none added after it.
  for (const Rect2& r : d.route) EXPECT_LE(r.position.y, 224.0f);
  // The pit floor fills the same 330 width, with its top 62 below the ground line and its bottom
  // at 340, level with the floor pieces beside it.
  const Rect2 pit_floor{16840, 286, 330, 54};
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), pit_floor), d.solids.end());
  EXPECT_EQ(std::find(d.route.begin(), d.route.end(), pit_floor), d.route.end());
  const Rect2 crown_pit{12100, 280, 200, 60};
  EXPECT_NE(std::find(d.solids.begin(), d.solids.end(), crown_pit), d.solids.end());
  EXPECT_EQ(std::find(d.route.begin(), d.route.end(), crown_pit), d.route.end());
}

TEST(ForestFinaleLevel, CandiesOverAGapStandAboveItsPlatform) {
  const LevelData d = stage_1_3();
  // Section 0's ground candies run from 180 at 1660 / 17 apart; the sixth crosses the first gap.
  const float x = 180.0f + 5.0f * 1660.0f / 17.0f;
  ASSERT_GT(x, 580.0f);
  ASSERT_LT(x, 740.0f);
  // Index 5 works only while section 0's ground candies come first in the list, in order from the
  // left. The expected x is 180 + 488.2 = 668.2.
  const Vec2 candy = d.candies[5];
  EXPECT_FLOAT_EQ(candy.x, x);
  EXPECT_FLOAT_EQ(candy.y, ForestLevel::surface(d, x) - 22.0f);
  // Guards against a surface that ignores platforms: the bare ground line would give 202, while a
  // step top at 202 gives 180.
  EXPECT_LT(candy.y, 224.0f - 22.0f);
}

TEST(ForestFinaleLevel, BuildsTheSameEveryTime) {
  // Two builds in one process, so state carried over from the first, such as a running random
  // sequence, would show up as a difference.
  const LevelData a = stage_1_3(), b = stage_1_3();
  EXPECT_EQ(a.solids, b.solids);
  EXPECT_EQ(a.materials, b.materials);
  EXPECT_EQ(a.sour, b.sour);
  EXPECT_EQ(a.candies, b.candies);
  EXPECT_EQ(a.route, b.route);
  EXPECT_EQ(a.hazards, b.hazards);
  // The sizes must agree before the loop, which indexes b by a's length. Only the positions of the
  // decor are compared.
  ASSERT_EQ(a.decor.size(), b.decor.size());
  for (size_t i = 0; i < a.decor.size(); ++i) EXPECT_EQ(a.decor[i].pos, b.decor[i].pos);
}

}  // namespace
}  // namespace noralune
