// The forest level builder: stage 1-1's totals and places, and the ground operations the three
// forest builders share (surface, terrace, bridge).
#include "src/forest/forest_level.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "src/classic/levels.hpp"

namespace noralune {
namespace {

// Checks built level data without running a world, in two ways. Stage 1-1 is built whole and its
// totals and chosen places are compared with fixed numbers; the ground operations are run on small
// levels made by hand, where the resulting pieces can be worked out. Some lists go in pairs by
// index, solids with materials and sour with sour_specs, so a change to one must be matched in the
// other. Y grows downward: a smaller top is higher.
LevelData stage_1_1() { return *Levels::make(0, 0); }

TEST(ForestLevel, Stage11Totals) {
  const LevelData d = stage_1_1();
  EXPECT_EQ(d.solids.size(), 117u);
  ASSERT_EQ(d.materials.size(), d.solids.size());
  std::map<std::string, int> materials;
  for (const std::string& m : d.materials) ++materials[m];
  EXPECT_EQ(materials, (std::map<std::string, int>{{"cake", 98}, {"wafer", 11}, {"bark", 8}}));
  EXPECT_EQ(d.route.size(), 99u);
  EXPECT_EQ(d.sour.size(), 42u);
  EXPECT_EQ(d.sour_specs.size(), 42u);
  EXPECT_EQ(d.hazards.size(), 14u);
  const auto pits = std::count_if(d.solids.begin(), d.solids.end(), [](const Rect2& r) { return r.position.y == 280; });
  // Each pit brings three solids that are not walked on, its floor and two steps out, which
  // accounts for the route: 117 - 18 = 99.
  EXPECT_EQ(pits, 6);
  EXPECT_EQ(d.candies.size(), 156u);
  // These are also among the 156 above, which leaves 120 that are not hidden.
  EXPECT_EQ(d.hidden_candies.size(), 36u);
  EXPECT_EQ(d.mechanisms.size(), 4u);
  EXPECT_EQ(d.shops.size(), 3u);
  EXPECT_EQ(d.enemies.size(), 12u);
  EXPECT_EQ(d.decor.size(), 248u);
  EXPECT_EQ(d.foreground.size(), 40u);
  EXPECT_EQ(d.checkpoints.size(), 8u);
  EXPECT_EQ(d.checkpoint, d.checkpoints.front());
  EXPECT_TRUE(d.forest);
  EXPECT_EQ(d.width, 19200.0f);
  EXPECT_EQ(d.gate, (Vec2{19120, 224}));
  EXPECT_EQ(d.sections.size(), 10u);
  EXPECT_EQ(d.sections[9].name, "Taffy Whale Log");
}

TEST(ForestLevel, SurfaceOverAGapAndAPlatform) {
  const LevelData d = stage_1_1();
  // 700 is 4 past the first platform, which spans 632 to 696, so the answer is the ground line
  // although there is a gap below.
  EXPECT_EQ(ForestLevel::surface(d, 700), 224.0f);  // between the two platforms of the first gap
  EXPECT_EQ(ForestLevel::surface(d, 650), 198.0f);  // on the first of them
  EXPECT_EQ(ForestLevel::surface(d, 1000), 174.0f);
}

TEST(ForestLevel, SurfaceTakesTheHigherTopAtASharedEdge) {
  LevelData d;
  // x 100 is the right edge of one piece and the left edge of the other; both count there, and 180
  // is higher than 200.
  d.route = {{0, 200, 100, 140}, {100, 180, 100, 160}};
  EXPECT_EQ(ForestLevel::surface(d, 100), 180.0f);
  EXPECT_EQ(ForestLevel::surface(d, 500), 224.0f);  // nothing there: the ground line
}

TEST(ForestLevel, PlatformsOfStage11) {
  const LevelData d = stage_1_1();
  struct Row {
    size_t index;
    const char* kind;
    float x;
    float top;
  };
  const Row rows[] = {{0, "stone", 632, 198},  {3, "stone", 1371, 198}, {4, "cam", 2272, 198},
                      {12, "spring", 6232, 188}, {13, "spring", 6316, 172}, {28, "flow", 13872, 188},
                      {31, "flow", 14728, 166}, {38, "rib", 17890 + 2.0f / 3.0f, 184}, {41, "rib", 18660 + 2.0f / 3.0f, 184}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(d.sour_specs[r.index].kind, r.kind);
    // Some places are thirds, which a float cannot hold exactly, hence the tolerance here while
    // the tops are compared exactly.
    EXPECT_NEAR(d.sour[r.index].position.x, r.x, 1e-3);
    EXPECT_EQ(d.sour[r.index].position.y, r.top);
    EXPECT_EQ(d.sour[r.index].size, ForestLevel::PLATFORM_SIZE);
    EXPECT_EQ(d.sour_specs[r.index].origin, d.sour[r.index]);
    EXPECT_EQ(d.sour_specs[r.index].index, static_cast<int>(r.index));
  }
}

TEST(ForestLevel, GapRuleTwoPlatformsUpTo250Wide) {
  for (float width : {250.0f, 251.0f}) {
    LevelData d;
    const ForestLevel::Gap gap{100, 100 + width};
    ForestLevel::bridge(d, 0, 1000, {&gap, 1}, "cake", "stone");
    EXPECT_EQ(d.sour.size(), width > 250 ? 3u : 2u) << width;
    EXPECT_EQ(d.hazards.size(), 1u);
    EXPECT_EQ(d.solids.size(), 2u);  // thorns, not a pit
  }
}

TEST(ForestLevel, MovingPlatformGapsGetAPitAndAWayOut) {
  LevelData d;
  const ForestLevel::Gap gap{100, 300};
  ForestLevel::bridge(d, 0, 1000, {&gap, 1}, "cake", "spring");
  EXPECT_TRUE(d.hazards.empty());
  ASSERT_EQ(d.solids.size(), 5u);
  EXPECT_EQ(d.solids[1], (Rect2{100, 280, 200, 60}));
  // The way out climbs east: from the pit floor at 280 to 254, to 230, then the last 6 to the
  // ground at 224. The second step ends at 252 + 48 = 300, the gap's edge, and both go down to 340
  // like the ground.
  EXPECT_EQ(d.solids[2], (Rect2{210, 254, 42, 86}));
  EXPECT_EQ(d.solids[3], (Rect2{252, 230, 48, 110}));
  EXPECT_EQ(d.route.size(), 2u);  // the pit is not walked on
  EXPECT_EQ(d.sour[0].position.y, 214.0f);
  EXPECT_EQ(d.sour[1].position.y, 202.0f);
}

TEST(ForestLevel, TerraceSplitsGroundAndRebuildsTheRoute) {
  LevelData d;
  ForestLevel::floor_piece(d, 0, 1000, 224, "wafer");
  // The last argument keeps this piece off the route, which is why the count below is 5 for 6
  // solids.
  ForestLevel::floor_piece(d, 1000, 1200, 280, "cake", false);
  // The top is the one the ground already has, so the piece 0-1000 becomes 0-200, 200-400 and
  // 400-1000 with no change of height.
  ForestLevel::terrace(d, 200, 400, 224);  // only splits
  ASSERT_EQ(d.solids.size(), 4u);
  ForestLevel::terrace(d, 300, 350, 180);  // acts on the piece 200-400
  ASSERT_EQ(d.solids.size(), 6u);
  EXPECT_EQ(d.solids[1], (Rect2{200, 224, 100, 116}));
  // Raising moves the top and keeps the bottom at 340, so the height grows from 116 to 160.
  EXPECT_EQ(d.solids[2], (Rect2{300, 180, 50, 160}));
  EXPECT_EQ(d.solids[3], (Rect2{350, 224, 50, 116}));
  EXPECT_EQ(d.materials[2], "wafer");
  EXPECT_EQ(d.materials.back(), "cake");
  EXPECT_EQ(d.route.size(), 5u);  // all but the pit floor
  ForestLevel::terrace(d, 300, 350, 150);  // ground that already moved stays
  EXPECT_EQ(d.solids[2].position.y, 180.0f);
}

TEST(ForestLevel, ShelfCandiesAreHiddenGroundCandiesAreNot) {
  const LevelData d = stage_1_1();
  EXPECT_EQ(d.hidden_candies.front(), (Vec2{1098, 126}));
  for (const Vec2& h : d.hidden_candies) EXPECT_NE(std::find(d.candies.begin(), d.candies.end(), h), d.candies.end());
  const auto hidden = [&](Vec2 c) { return std::find(d.hidden_candies.begin(), d.hidden_candies.end(), c) != d.hidden_candies.end(); };
  // Counted from the other side: a hidden candy entered twice among the candies would give more
  // than 36.
  EXPECT_EQ(std::count_if(d.candies.begin(), d.candies.end(), hidden), 36);
  // A ground candy over a platform floats 22 above it.
  EXPECT_NE(std::find(d.candies.begin(), d.candies.end(), Vec2{638, 176}), d.candies.end());
}

TEST(ForestLevel, MechanismsLampsShopsAndEnemies) {
  const LevelData d = stage_1_1();
  ASSERT_EQ(d.mechanisms.size(), 4u);
  EXPECT_EQ(d.mechanisms[1].kind, "gear");
  EXPECT_EQ(d.mechanisms[1].pos, (Vec2{9990, 142}));
  EXPECT_EQ(*d.mechanisms[2].lamp, (Vec2{12800, 224}));
  EXPECT_EQ(d.checkpoints[4], *d.mechanisms[2].lamp);
  EXPECT_EQ(*d.mechanisms[3].lock, (Vec2{16870, 204}));
  // The door stands on the ground line, 76 + 148 = 224, and 40 east of its lock.
  EXPECT_EQ(*d.mechanisms[3].door, (Rect2{16910, 76, 16, 148}));
  EXPECT_FALSE(d.mechanisms[2].door);
  // The decor starts with the three shops, each the very record in `shops`.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(d.decor[i].shop.get(), d.shops[i].get());
  EXPECT_EQ(d.shops[1]->type, "balloon");
  EXPECT_EQ(d.decor.back().kind, "key_nursery");
  EXPECT_FALSE(d.decor.back().shop);
  const Vec2 homes[] = {{870, 181},   {2080, 185},  {4420, 181},  {5630, 181},  {6470, 185},  {8310, 129},
                        {10100, 207}, {12570, 207}, {13865, 225}, {17120, 181}, {17590, 161}, {18300, 129}};
  for (size_t i = 0; i < 12; ++i) {
    EXPECT_EQ(d.enemies[i].pos, homes[i]) << d.enemies[i].kind;
    EXPECT_EQ(d.enemies[i].range, 100.0f);
  }
  EXPECT_EQ(d.foreground[1].pos, (Vec2{710, 282}));
  EXPECT_TRUE(d.foreground[1].flip);
  EXPECT_FALSE(d.foreground[0].flip);
}

}  // namespace
}  // namespace noralune
