/*
 * Builds the finished stage and checks it as plain data: totals, spawn order, positions, and the
 * links between tracks, lifts, enemies and shops. Many checks go by index, so reordering what the
 * builder adds breaks them even when the stage would look the same. The last test runs the single
 * building operations on an empty level instead, which tells an error in an operation from a
 * change of layout. Each test builds its own level and may alter it freely.
 */
#include "src/classic/city_level.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "src/classic/levels.hpp"

namespace noralune {
namespace {

// Chapter and stage count from 0, so this is stage 4-1. The result is dereferenced unchecked, so
// the stage has to exist.
LevelData city() { return *Levels::make(3, 0); }

// Decor items after the eight shop props.
std::vector<const DecorItem*> street_props(const LevelData& d) {
  // The pointers lead into d.decor, so the level must outlive them and its decor must not be
  // resized meanwhile.
  std::vector<const DecorItem*> props;
  for (const DecorItem& item : d.decor) {
    if (!item.shop) props.push_back(&item);
  }
  return props;
}

// True when the point lies 22 out from the gum of the track, between its ends.
bool lines_track(Vec2 p, const GumTrack& t) {
  // Takes the candy back 22 along the normal; if it belongs to the track, it lands on the segment
  // between the two points.
  const Vec2 on_gum = p - t.normal * 22.0f;
  const Vec2 a = t.points[0], b = t.points[1];
  // The cross product is the distance from the line times the segment's length, so the tolerance
  // gets stricter for longer tracks.
  const bool on_line = std::fabs((b - a).cross(on_gum - a)) < 1e-3f;
  const float along = (on_gum - a).dot((b - a).normalized());
  return on_line && along > 0 && along < a.distance_to(b);
}

TEST(CityLevel, TotalsOfTheFinishedStage) {
  const LevelData d = city();
  EXPECT_EQ(d.identity, "Neon Sidewalks");
  EXPECT_EQ(d.solids.size(), 59u);
  EXPECT_EQ(d.materials.size(), 59u);
  EXPECT_EQ(d.tracks.size(), 20u);
  EXPECT_EQ(d.lifts.size(), 4u);
  EXPECT_EQ(d.shops.size(), 8u);
  EXPECT_EQ(d.decor.size(), 32u);
  EXPECT_EQ(street_props(d).size(), 24u);
  EXPECT_TRUE(d.rails.empty());
  EXPECT_EQ(d.checkpoint, d.checkpoints.front());
  EXPECT_EQ(d.checkpoints.size(), 8u);
  EXPECT_EQ(d.sections.size(), 6u);

  ASSERT_EQ(d.hazards.size(), 6u);
  ASSERT_EQ(d.soft_hazards.size(), 6u);
  EXPECT_EQ(d.canals.size(), 6u);
  // The two lists run in parallel: entry i of soft_hazards describes the same rectangle as entry i
  // of hazards.
  for (size_t i = 0; i < d.hazards.size(); ++i) EXPECT_EQ(d.soft_hazards[i].rect, d.hazards[i]) << i;

  // Ids equal indexes, which lets next and previous serve directly as indexes into tracks. A link
  // is stored at both ends, as with 3 and 4 here.
  for (size_t i = 0; i < d.tracks.size(); ++i) EXPECT_EQ(d.tracks[i].id, static_cast<int>(i));
  EXPECT_EQ(d.tracks[3].next, 4);
  EXPECT_EQ(d.tracks[4].previous, 3);
  EXPECT_EQ(d.tracks[12].next, 13);
  EXPECT_EQ(d.tracks[13].breath_rate, 9.0f);
  EXPECT_EQ(d.lifts[1].required, 3);
  EXPECT_EQ(d.lifts[0].needs, (std::vector<std::string>{"marsh_prop", "marsh_prop"}));
}

TEST(CityLevel, CandiesOfNichesRowsAndTracks) {
  const LevelData d = city();
  EXPECT_EQ(d.candies.size(), 123u);

  // The niche candies come first in the list, so this slice depends on the builder adding them
  // before the rows and tracks.
  const std::vector<Vec2> niches(d.candies.begin(), d.candies.begin() + 12);
  EXPECT_EQ(niches.front(), Vec2(1718, 118));
  EXPECT_EQ(niches.back(), Vec2(14098, -416));

  size_t along_tracks = 0;
  for (Vec2 candy : d.candies) {
    // any_of counts a candy once even if it lines two tracks, which keeps the split exact: 12 + 36
    // + 75 = 123.
    const bool on_track = std::any_of(d.tracks.begin(), d.tracks.end(),
                                      [&](const GumTrack& t) { return lines_track(candy, t); });
    along_tracks += on_track ? 1 : 0;
    EXPECT_FALSE(lines_track(candy, d.tracks[11])) << "on the recovery track: " << candy.x << ", " << candy.y;
  }
  EXPECT_EQ(along_tracks, 36u);
  EXPECT_EQ(d.candies.size() - 12 - along_tracks, 75u);
}

TEST(CityLevel, EnemyOrderFollowsTheStretchesAndLifts) {
  const LevelData d = city();
  ASSERT_EQ(d.enemies.size(), 30u);
  // Which lift each enemy feeds, in spawn order; -1 for a free enemy.
  const int lifts[] = {-1, -1, -1, -1, -1, -1, 0, 0,  -1, -1, 1,  1,  1,  -1, -1,
                       2,  2,  2,  -1, -1, 3,  3, 3,  -1, -1, -1, -1, -1, -1, -1};
  for (size_t i = 0; i < d.enemies.size(); ++i) {
    EXPECT_EQ(d.enemies[i].lift, lifts[i]) << i;
    if (lifts[i] >= 0) {
      EXPECT_EQ(d.enemies[i].range, 12.0f) << i;
    }
  }
  EXPECT_EQ(d.enemies.front().kind, "sprinkle_beetle");
  EXPECT_EQ(d.enemies[10].kind, "marsh_prop");
  EXPECT_EQ(d.enemies[10].pos, Vec2(7410, 190));
  EXPECT_EQ(d.enemies[12].kind, "caramel_box");
  EXPECT_EQ(d.enemies.back().kind, "scissor_bug");
}

TEST(CityLevel, StreetPropsKeepClearOfShopsAndCountPerDistrict) {
  const LevelData d = city();
  const std::vector<const DecorItem*> props = street_props(d);
  for (float skipped : {1540.0f, 3480.0f, 4960.0f, 6800.0f, 10220.0f, 12160.0f}) {
    EXPECT_TRUE(std::none_of(props.begin(), props.end(), [&](auto* p) { return p->pos.x == skipped; }))
        << skipped;
  }
  // Adds up to the 24 street props. The ranges are half open, so a prop on a border counts for one
  // district only.
  const int expected[] = {4, 4, 3, 5, 4, 4};
  for (int n = 0; n < 6; ++n) {
    const Section& s = d.sections[n];
    const auto count = std::count_if(props.begin(), props.end(),
                                     [&](auto* p) { return s.from <= p->pos.x && p->pos.x < s.to; });
    EXPECT_EQ(count, expected[n]) << "district " << n + 1;
  }
}

TEST(CityLevel, StreetPropKindsAndFloors) {
  const LevelData d = city();
  const std::vector<const DecorItem*> props = street_props(d);
  ASSERT_EQ(props.size(), 24u);
  struct Prop {
    // Index into the filtered street props, not into decor, where the shop props come first.
    size_t index;
    const char* kind;
    Vec2 pos;
  };
  const Prop cases[] = {{0, "patisserie", {160, 224}},
                        {1, "delight_shop", {620, 224}},
                        {2, "gum_stand", {1080, 224}},
                        {3, "florist", {2000, 30}},  // on the high roof, not the ground
                        {20, "patisserie", {12620, -310}}};
  for (const Prop& c : cases) {
    EXPECT_EQ(props[c.index]->kind, c.kind) << c.index;
    EXPECT_EQ(props[c.index]->pos, c.pos) << c.index;
    EXPECT_EQ(props[c.index]->scale, 1.0f) << c.index;
  }
}

TEST(CityLevel, ShopPropsShareTheShopRecord) {
  LevelData d = city();
  ASSERT_TRUE(d.decor[3].shop);
  EXPECT_EQ(d.decor[3].shop, d.shops[3]);
  EXPECT_EQ(d.decor[3].kind, "clock_tower");
  // Written through the decor item and read through the shop list: both hold the same record, not
  // equal copies.
  d.decor[3].shop->pos = {6960, 220};
  EXPECT_EQ(d.shops[3]->pos, Vec2(6960, 220));

  LevelData copy = d.duplicate();
  // A duplicate needs new records that its decor and shops share again. Copying the pointers alone
  // would let a change to the copy reach the original.
  EXPECT_EQ(copy.decor[3].shop, copy.shops[3]);
  EXPECT_NE(copy.shops[3], d.shops[3]);
  copy.decor[3].shop->icon_pos = Vec2{6960, 180};
  EXPECT_TRUE(copy.shops[3]->icon_pos.has_value());
  EXPECT_FALSE(d.shops[3]->icon_pos.has_value());
}

TEST(CityLevel, BuildingOperations) {
  LevelData d;
  CityLevel::city_floor(d, 100, 300, 40);
  // The arguments are left, right and top: 300 - 100 = 200 wide, and 40 + 274 puts the bottom at y
  // 314.
  EXPECT_EQ(d.solids.back(), Rect2(100, 40, 200, 274));
  EXPECT_EQ(d.materials.back(), "street");

  // The side sets where the 8 thick strip lies: -1 puts it right of x (700 to 708), 1 puts it left
  // (2592 to 2600). An empty landing point makes the track end in Stop instead of Top.
  const int left = CityLevel::city_wall(d, 700, 214, 110, -1, {711, 110}, {691, 224});
  const int right = CityLevel::city_wall(d, 2600, 158, -20, 1, {}, {2610, 198});
  const int ceiling = CityLevel::city_ceiling(d, 968, 1332, 170, 1318);
  EXPECT_EQ(d.tracks[left].strip, Rect2(700, 110, 8, 104));
  EXPECT_EQ(d.tracks[left].end, TrackEnd::Top);
  EXPECT_EQ(d.tracks[left].start, TrackStart::Floor);
  EXPECT_EQ(d.tracks[right].strip, Rect2(2592, -20, 8, 178));
  EXPECT_EQ(d.tracks[right].end, TrackEnd::Stop);
  EXPECT_EQ(d.tracks[right].land_end, Vec2(0, 0));
  EXPECT_EQ(d.tracks[ceiling].strip, Rect2(968, 162, 364, 8));
  EXPECT_EQ(d.tracks[ceiling].normal, Vec2(0, 1));
  EXPECT_EQ(d.tracks[ceiling].release_x, 1318.0f);
  CityLevel::city_link(d, right, ceiling);
  EXPECT_EQ(d.tracks[right].next, ceiling);
  EXPECT_EQ(d.tracks[ceiling].previous, right);

  CityLevel::city_water(d, 1010, 1300, 246, {935, 224});
  // The hazard starts at the given y, 246, while the canal starts 6 higher and reaches down to
  // 314.
  EXPECT_EQ(d.hazards.back(), Rect2(1010, 246, 290, 30));
  EXPECT_EQ(d.soft_hazards.back().return_pos, Vec2(935, 224));
  EXPECT_EQ(d.canals.back(), Rect2(1010, 240, 290, 74));

  const std::string_view needs[] = {"marsh_prop", "mint_slime"};
  const Vec2 sources[] = {{10, 20}, {30, 40}};
  // Needs and sources pair up by index: each pair becomes one enemy tied to the new lift, and
  // their number becomes what the lift requires.
  CityLevel::city_lift(d, {5200, 224}, 40, needs, {4860, 70, 362, 170}, sources);
  ASSERT_EQ(d.enemies.size(), 2u);
  EXPECT_EQ(d.lifts[0].required, 2);
  EXPECT_EQ(d.enemies[1].kind, "mint_slime");
  EXPECT_EQ(d.enemies[1].pos, Vec2(30, 40));
  EXPECT_EQ(d.enemies[1].lift, 0);
}

}  // namespace
}  // namespace noralune
