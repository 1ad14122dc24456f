/*
 * Pins down the stage catalogue and samples of the levels it builds in code. Chapters and stages
 * are counted from 0 here, so (3, 1) is the stage with the id "4-2". The catalogue test covers
 * which pairs exist and which have a runtime stage id; the others build levels with `Levels::make`
 * and compare names, counts, positions and orders with fixed values. A deliberate change to a
 * builder therefore needs its numbers changed here too.
 */
#include "src/classic/levels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace noralune {
namespace {

struct CatalogueCase {
  int chapter;
  int stage;
  bool available;
  // Empty both for a stage that does not exist and for an available one that has no runtime id, so
  // it must be read together with `available`.
  const char* runtime_stage_id;
};

TEST(Levels, CatalogueSaysWhichStagesExistAndWhoPlaysThem) {
  // The rows probe the edges: negative indices, a stage past the last of its world, and the world
  // after the last. World 4 is split, with its first stage having no runtime id and the other two
  // having one.
  const CatalogueCase cases[] = {
      {0, 0, true, ""},      {8, 2, true, "9-3"}, {9, 0, false, ""}, {-1, 0, false, ""},
      {0, 3, false, ""},     {0, -1, false, ""},  {3, 0, true, ""},  {2, 2, true, ""},
      {3, 1, true, "4-2"},   {3, 2, true, "4-3"}, {4, 0, true, "5-1"}, {5, 3, false, ""},
  };
  for (const CatalogueCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.chapter << ", " << c.stage << ")");
    EXPECT_EQ(Levels::available(c.chapter, c.stage), c.available);
    EXPECT_EQ(Levels::runtime_stage_id(c.chapter, c.stage), c.runtime_stage_id);
    // `make` must hold a value exactly where the catalogue says the stage is available. The tests
    // below rely on this when they dereference its result unchecked.
    EXPECT_EQ(Levels::make(c.chapter, c.stage).has_value(), c.available);
  }
  EXPECT_EQ(Levels::visible_world_count(), 9);
  EXPECT_TRUE(Levels::world_exists(8));
  EXPECT_FALSE(Levels::world_exists(9));
}

TEST(Levels, CityRowOfEnemiesIsTheCityKinds) {
  EXPECT_TRUE(std::ranges::equal(Levels::ENEMIES[3], Levels::CITY_KINDS));
  EXPECT_EQ(Levels::ENEMIES[1].size(), 6u);
  EXPECT_EQ(Levels::ENEMIES[2].size(), 6u);
}

// A forest builder fills the catalogue's base dictionary of its stage in place.
TEST(Levels, CandyForestStartsFromTheBaseDictionary) {
  const LevelData d = *Levels::make(0, 2);
  EXPECT_EQ(d.name, "Candy Forest");
  EXPECT_EQ(d.stage, 2);
  EXPECT_EQ(d.tutorial, "window");  // the builder keeps the keys it does not write
  EXPECT_EQ(d.accent, Color::hex("ffdca9"));
}

struct StageCase {
  int chapter;
  int stage;
  const char* identity;
  const char* tutorial;
  size_t candies;
  size_t decor;
};

TEST(Levels, CodeBuiltStagesOfWorldsTwoAndThree) {
  const StageCase cases[] = {
      {1, 0, "Breakfast Orchard", "cooking", 35, 9},    {1, 1, "Amber Tea Terraces", "cooking", 37, 12},
      {1, 2, "Starlight Patisserie", "cooking", 39, 15}, {2, 0, "Morning Trade Winds", "wind", 25, 9},
      {2, 1, "Peach Gust Causeway", "wind", 31, 12},    {2, 2, "Aurora Spiral", "wind", 26, 15},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.identity);
    const LevelData d = *Levels::make(c.chapter, c.stage);
    EXPECT_EQ(d.name, Levels::NAMES[c.chapter]);
    EXPECT_EQ(d.identity, c.identity);
    EXPECT_EQ(d.tutorial, c.tutorial);
    // An `ASSERT`, because `front()` on the next line is undefined for an empty list.
    ASSERT_EQ(d.candies.size(), c.candies);
    EXPECT_EQ(d.candies.front(), Vec2(45, 186));
    EXPECT_EQ(d.decor.size(), c.decor);
  }
}

TEST(Levels, NarrowLedgesCarryNoCandies) {
  const LevelData d = *Levels::make(1, 0);
  for (const Rect2& solid : d.solids) {
    // Wider solids are left out, since only ledges up to 80 wide are meant to stay bare.
    if (solid.size.x > 80) continue;
    for (Vec2 candy : d.candies) {
      const bool over = solid.position.x <= candy.x && candy.x <= solid.end().x;
      // A candy belongs to a solid when it hangs exactly 38 above its top and between its ends: a
      // top at 224 would put it at 186. Candies at another height over the ledge are allowed.
      EXPECT_FALSE(over && candy.y == solid.position.y - 38) << "candy at " << candy.x << ", " << candy.y;
    }
  }
}

TEST(Levels, StageTwoTwoDecorAndEnemyRanges) {
  const LevelData d = *Levels::make(1, 1);
  struct Prop {
    Vec2 pos;
    float scale;
    int kind;
  };
  // Only the first three props are compared, as a sample of the position, the scale and the kind
  // index.
  const Prop first[] = {{{75, 224}, 0.88f, 1}, {{304, 206}, 1.06f, 2}, {{533, 188}, 0.7f, 0}};
  for (size_t i = 0; i < std::size(first); ++i) {
    EXPECT_EQ(d.decor[i].pos, first[i].pos) << i;
    // Scales are compared with a tolerance, while positions must match exactly.
    EXPECT_NEAR(d.decor[i].scale, first[i].scale, 1e-5) << i;
    EXPECT_EQ(d.decor[i].kind_index, first[i].kind) << i;
  }

  std::vector<float> ranges;
  for (const EnemySpec& e : d.enemies) ranges.push_back(e.range);
  // The order counts as well as the values: the fifth range, 29, belongs to the waffle checked
  // next.
  EXPECT_EQ(ranges, (std::vector<float>{24, 18, 23, 26, 29, 23, 26, 29, 23}));
  EXPECT_EQ(d.enemies[4].kind, "waffle");
  EXPECT_EQ(d.enemies[4].pos, Vec2(1510, 91));
}

TEST(Levels, WorldTwoStagesOpenWithTheirIngredientPair) {
  // One pair for each stage of the world, in the order in which the enemies stand in the list.
  const char* pairs[][2] = {{"bee", "caramel"}, {"wasp", "caramel"}, {"caramel", "bee"}};
  for (int stage = 0; stage < 3; ++stage) {
    const LevelData d = *Levels::make(1, stage);
    EXPECT_EQ(d.enemies[0].kind, pairs[stage][0]) << stage;
    EXPECT_EQ(d.enemies[1].kind, pairs[stage][1]) << stage;
  }
}

TEST(Levels, OvensOfWorldTwoBeginWithTheFirstOven) {
  const std::vector<Vec2> expected[] = {
      {{450, 224}}, {{525, 224}, {1240, 180}}, {{560, 224}, {1370, 150}, {2320, 140}}};
  for (int stage = 0; stage < 3; ++stage) {
    const LevelData d = *Levels::make(1, stage);
    EXPECT_EQ(d.ovens, expected[stage]) << stage;
    // The single `oven` field repeats the first entry of the list, so the two must be changed
    // together.
    EXPECT_EQ(d.ovens.front(), d.oven) << stage;
  }
  EXPECT_TRUE(Levels::make(2, 0)->ovens.empty());
}

TEST(Levels, WindZonesHoldTheirStartButNotTheirEnd) {
  const LevelData d = *Levels::make(2, 2);
  ASSERT_EQ(d.wind_zones.size(), 3u);
  EXPECT_EQ(d.wind, Vec2(105, -48));
  // Zone 1 ends at 2130, where zone 2 begins. Because the end is left out, a point on the border
  // belongs to zone 2 alone, and 2129.5 still to zone 1.
  EXPECT_TRUE(d.wind_zones[1].holds(2129.5f));
  EXPECT_FALSE(d.wind_zones[1].holds(2130));
  EXPECT_TRUE(d.wind_zones[2].holds(2130));
  EXPECT_TRUE(Levels::make(2, 0)->wind_zones.empty());
}

}  // namespace
}  // namespace noralune
