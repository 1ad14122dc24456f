/*
 * Fills a LevelData with the city stage from the tables and stretch functions below. Y grows
 * downward, so a smaller y is higher, and many numbers in the tables repeat edges of solids laid
 * in the stretches: moving a roof means moving its tracks, lift, lamps, shops and enemies with it.
 * Tracks and lifts are known by their index, which comes from the order in which they are added.
 * city() first sets the keys and clears the geometry lists, then builds the stretches from left to
 * right, and last adds the items that read what is already there.
 */
#include "src/classic/city_level.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>

#include "src/classic/levels.hpp"

namespace noralune {

namespace {

// The fields a gum track may carry beyond its ends and landings.
struct TrackExtras {
  // Lies short of the ceiling's right end, such as 1318 on a track ending at 1332. Track 5, which
  // leads on into wall 6, has -1.
  float release_x = -1.0f;  // ceilings
  std::optional<Vec2> entry;
  bool recovery = false;
  std::optional<float> breath_rate;
};

// One gum track. A wall's landing point of (0, 0) makes that end a stop; ceilings stop at both
// ends. The links between tracks (`next`, `previous`) are made by the stretches with city_link.
struct TrackRow {
  // `from` and `to` become the track's points 0 and 1, so their order gives its direction. The
  // normal points away from the solid, toward the rider.
  Vec2 from;
  Vec2 to;
  Vec2 normal;
  Vec2 land_end;
  Vec2 land_start;
  TrackExtras extras;
};

// The numbers in front are the track indices that add_track and city_link use, so a row inserted
// in the middle shifts all later ones. Coordinates lie on the faces of solids: track 1 at y 170 is
// the underside of the bridge that starts at -80 and is 250 high.
constexpr TrackRow TRACKS[] = {
    /* 0 */ {{700, 214}, {700, 110}, {-1, 0}, {711, 110}, {691, 224}},
    /* 1 */ {{968, 170}, {1332, 170}, {0, 1}, {}, {}, {.release_x = 1318}},
    /* 2 */ {{1850, 214}, {1850, 30}, {-1, 0}, {1861, 30}, {1841, 224}},
    /* 3 */ {{2600, 158}, {2600, -20}, {1, 0}, {}, {2610, 198}, {.entry = Vec2{2638, 198}}},
    /* 4 */ {{2600, -20}, {3220, -20}, {0, 1}, {}, {}, {.release_x = 3195}},
    /* 5 */ {{3558, 160}, {4060, 160}, {0, 1}, {}, {}, {.release_x = -1}},
    /* 6 */ {{4060, 160}, {4060, -90}, {1, 0}, {4048, -90}, {}},
    /* 7 */ {{6100, 214}, {6100, 14}, {-1, 0}, {6111, 14}, {6091, 224}},
    /* 8 */ {{6418, 150}, {6852, 150}, {0, 1}, {}, {}, {.release_x = 6830}},
    /* 9 */ {{9360, 90}, {9360, -60}, {-1, 0}, {9371, -60}, {9351, 100}},
    /* 10 */ {{9720, 214}, {9720, 120}, {-1, 0}, {9731, 120}, {9711, 224}},
    /* 11 */ {{9960, 214}, {9960, 120}, {1, 0}, {9949, 120}, {9969, 224}, {.recovery = true}},
    /* 12 */ {{11120, 34}, {11120, -120}, {1, 0}, {}, {11130, 74}, {.entry = Vec2{11158, 74}}},
    /* 13 */ {{11120, -120}, {11680, -120}, {0, 1}, {}, {}, {.release_x = 11650, .breath_rate = 9.0f}},
    /* 14 */ {{12508, -365}, {12992, -365}, {0, 1}, {}, {}, {.release_x = 12965}},
    /* 15 */ {{13500, -285}, {13500, -420}, {-1, 0}, {13511, -420}, {13491, -275}},
};

// A bubble lift; `needs` and `sources` are parallel, and an empty kind ends the list.
struct LiftRow {
  // `base` is the foot of the lift and `top` the y it rises to. `zone` is a rectangle around the
  // enemies it asks for.
  Vec2 base;
  float top = 0.0f;
  std::array<std::string_view, 3> needs;
  Rect2 zone;
  std::array<Vec2, 3> sources;
};

// In these rows `top` equals the roof right after the lift, and the base stands 20 left of its
// wall: lift 0 at x 5200 rises to 40, the top of the floor that begins at 5220. Every source lies
// inside its row's zone.
constexpr LiftRow LIFTS[] = {
    {{5200, 224}, 40, {"marsh_prop", "marsh_prop"}, {4860, 70, 362, 170}, {{{5010, 190}, {5110, 190}}}},
    {{8200, 224}, -160, {"marsh_prop", "mint_slime", "caramel_box"}, {7180, 100, 1042, 140},
     {{{7410, 190}, {7670, 207}, {7940, 207}}}},
    {{10600, 224}, -120, {"marsh_prop", "mint_slime", "caramel_box"}, {9590, 45, 1032, 195},
     {{{9860, 90}, {10170, 163}, {10440, 207}}}},
    {{12420, -65}, -310, {"marsh_prop", "mint_slime", "caramel_box"}, {11990, -170, 452, 125},
     {{{12070, -99}, {12200, -82}, {12300, -82}}}},
};

// Kept from left to right: the first becomes the starting checkpoint, and CityEconomy::destination
// searches the list from its end. Each y is the top of the floor under the lamp.
constexpr Vec2 CHECKPOINTS[] = {{1600, 224},  {3300, 30},    {4900, 224},   {6970, 224},
                                {8500, -160}, {10300, 224}, {12200, -65}, {14200, -310}};

// Top-left corners of the four roof niches, each reached by a short gum wall.
constexpr Vec2 NICHES[] = {{1700, 142}, {5720, 142}, {8910, -158}, {14040, -392}};

// A row of candies every 120 units over the ground whose top is at y.
struct CandyRow {
  float from = 0.0f;
  float to = 0.0f;
  float y = 0.0f;
};

// The end is included when a step lands on it: 30 to 630 gives six candies, while 740 to 850 gives
// one, since 860 is already past the end.
constexpr CandyRow CANDY_ROWS[] = {
    {30, 630, 224},      {740, 850, 110},     {1360, 1640, 224},   {1900, 2080, 30},
    {2160, 2420, 224},   {3270, 3390, 30},    {4170, 4310, -90},   {4420, 4760, 224},
    {4840, 5140, 224},   {5300, 5440, 40},    {5540, 6020, 224},   {6150, 6250, 14},
    {6910, 7110, 224},   {7250, 8050, 224},   {8300, 8620, -160},  {8730, 8820, -120},
    {8910, 9020, -80},   {9110, 9300, 100},   {9400, 9500, -60},   {9780, 9920, 120},
    {10130, 10250, 180}, {10320, 10520, 224}, {10700, 10900, -120}, {11720, 11950, -65},
    {12040, 12350, -65}, {12530, 12620, -310}, {13020, 13210, -310}, {13310, 13470, -275},
    {13550, 13690, -420}, {13820, 14300, -310},
};

// Enemies on the ground are placed 17 above the surface: 207 on a floor at 224, 83 on one at 100.
// The gull at 161 hangs 63 above its floor.
struct EnemyRow {
  std::string_view kind;
  Vec2 pos;
  float range = 0.0f;
};

// The enemies placed after the stretches.
constexpr EnemyRow FURTHER_ENEMIES[] = {
    {"sugar_gull", {2250, 161}, 38},    {"gum_fish", {4490, 207}, 24},   {"toffee_snail", {5840, 207}, 20},
    {"bonbon_gunner", {9170, 83}, 18}, {"scissor_bug", {13810, -327}, 22},
};

// `kind` names the prop that stands in the decor, `type` picks the stock that CityEconomy sells
// there.
struct ShopRow {
  Vec2 pos;
  std::string_view kind;
  std::string_view type;
};

constexpr ShopRow SHOPS[] = {
    {{1550, 224}, "watchmaker", "clock"},
    {{3335, 30}, "balloon_vendor", "balloon"},
    {{4860, 224}, "delight_shop", "candy"},
    {{6950, 224}, "clock_tower", "clock"},
    {{8550, -160}, "patisserie", "candy"},
    {{10330, 224}, "gum_stand", "balloon"},
    {{12230, -65}, "watchmaker", "clock"},
    {{14200, -310}, "balloon_vendor", "balloon"},
};

// floor_height tells floors from bridges and ledges by this bottom edge, so a floor must reach
// down to it.
constexpr float STAGE_BOTTOM = 314.0f;  // where every floor ends below
constexpr float GROUND = 224.0f;
// Six districts of 2400 make the stage width of 14400 set in set_keys; the three numbers must
// change together.
constexpr int DISTRICTS = 6;
constexpr float DISTRICT_WIDTH = 2400.0f;

EnemySpec enemy(std::string_view kind, float x, float y, float patrol) {
  return Levels::enemy(kind, x, y, patrol);
}

// Builds track n of TRACKS; tracks are built in index order.
void add_track(LevelData& d, int n) {
  const TrackRow& row = TRACKS[n];
  // A vertical normal means a ceiling, which takes its x range, its y and `release_x`; landing
  // points in such a row are ignored. A wall ignores `release_x` instead.
  const int i = row.normal.y != 0
                    ? CityLevel::city_ceiling(d, row.from.x, row.to.x, row.from.y, row.extras.release_x)
                    : CityLevel::city_wall(d, row.from.x, row.from.y, row.to.y, row.normal.x, row.land_end,
                                           row.land_start);
  // Stops a debug build when tracks are added out of order, which would make the links and extras
  // refer to the wrong gum.
  assert(i == n);
  GumTrack& track = d.tracks[i];
  track.entry = row.extras.entry;
  track.recovery = row.extras.recovery;
  track.breath_rate = row.extras.breath_rate;
}

void add_lift(LevelData& d, int n) {
  const LiftRow& row = LIFTS[n];
  // Counts up to the first empty kind: lift 0 lists two kinds, so two needs and two sources are
  // passed on.
  const size_t count = static_cast<size_t>(
      std::find(row.needs.begin(), row.needs.end(), std::string_view{}) - row.needs.begin());
  CityLevel::city_lift(d, row.base, row.top, std::span(row.needs.data(), count), row.zone,
                       std::span(row.sources.data(), count));
}

// Enemies are not cleared here: stretch_1 replaces that list by assignment, so it must run before
// anything that appends an enemy.
void set_keys(LevelData& d) {
  d.identity = "Neon Sidewalks";
  d.tint = Color{1, 1, 1, 1};
  d.accent = Color::hex("a8ffe0");
  d.tutorial = "city_blow";
  d.width = 14400;
  d.top = -700;
  d.spawn = {90, 224};
  d.gate = {14340, -310};
  d.checkpoints.assign(std::begin(CHECKPOINTS), std::end(CHECKPOINTS));
  d.checkpoint = d.checkpoints.front();
  d.solids.clear();
  d.materials.clear();
  d.tracks.clear();
  d.lifts.clear();
  d.hazards.clear();
  d.soft_hazards.clear();
  d.canals.clear();
  d.rails.clear();
  d.sections.clear();
  for (int n = 1; n <= DISTRICTS; ++n) {
    Section section;
    section.panel = n;
    section.from = DISTRICT_WIDTH * (n - 1);
    section.to = DISTRICT_WIDTH * n;
    d.sections.push_back(std::move(section));
  }
}

// x 0 to 2520: a roof step with a wall, a bridge with a ceiling over the first canal, a high roof.
void stretch_1(LevelData& d) {
  CityLevel::city_floor(d, 0, 700, 224);
  CityLevel::city_floor(d, 700, 870, 110, "roof");
  CityLevel::city_floor(d, 870, 1010, 224);
  // The underside of this block is the ceiling of track 1, and it spans the canal from 1010 to
  // 1300 with some overlap on both banks.
  CityLevel::city_block(d, {960, -80, 380, 250}, "bridge");
  CityLevel::city_floor(d, 1300, 1850, 224);
  CityLevel::city_floor(d, 1850, 2120, 30, "roof");
  CityLevel::city_floor(d, 2120, 2520, 224);
  add_track(d, 0);
  add_track(d, 1);
  add_track(d, 2);
  CityLevel::city_water(d, 1010, 1300, 246, {935, 224});
  // An assignment, unlike the push_back calls in later stretches: enemies added earlier would be
  // lost.
  d.enemies = {enemy("sprinkle_beetle", 420, 207, 34), enemy("salt_shaker", 830, 93, 7),
               enemy("jelly_cube", 1450, 207, 22), enemy("mint_slime", 2370, 207, 16)};
}

// x 2520 to 4800: a wall into a long ceiling over the second canal, then a ceiling into a wall.
void stretch_2(LevelData& d) {
  CityLevel::city_floor(d, 2520, 2710, 224);
  CityLevel::city_block(d, {2520, -20, 80, 180}, "roof");
  CityLevel::city_block(d, {2600, -100, 620, 80}, "bridge");
  // A step 26 high on the floor at 224. The entry and start landing of track 3 and the return
  // point of the canal after it all stand on its top at 198.
  CityLevel::city_block(d, {2600, 198, 48, 26}, "street");
  add_track(d, 3);
  add_track(d, 4);
  // The wall ends where the ceiling begins, at (2600, -20). It has no landing at its end, so the
  // way on is the link. Both tracks must exist before this call.
  CityLevel::city_link(d, 3, 4);
  CityLevel::city_water(d, 2710, 3170, 246, {2635, 198});
  CityLevel::city_floor(d, 3170, 3430, 30, "roof");
  CityLevel::city_floor(d, 3430, 3680, 224);
  CityLevel::city_block(d, {3550, -90, 510, 250}, "bridge");
  add_track(d, 5);
  add_track(d, 6);
  // Here the ceiling comes first and the wall second, meeting at (4060, 160); the wall then lands
  // on top of the bridge at -90.
  CityLevel::city_link(d, 5, 6);
  CityLevel::city_water(d, 3680, 4120, 246, {3520, 224});
  CityLevel::city_floor(d, 4120, 4360, -90, "roof");
  CityLevel::city_floor(d, 4360, 4800, 224);
  d.enemies.push_back(enemy("salt_shaker", 2940, -117, 18));
  d.enemies.push_back(enemy("jelly_cube", 4560, 207, 32));
}

// x 4800 to 7200: roofs, a tall wall and a bridge ceiling; the first lift.
void stretch_3(LevelData& d) {
  CityLevel::city_floor(d, 4800, 5220, 224);
  CityLevel::city_floor(d, 5220, 5480, 40, "roof");
  CityLevel::city_floor(d, 5480, 6100, 224);
  CityLevel::city_floor(d, 6100, 6300, 14, "roof");
  CityLevel::city_floor(d, 6300, 6480, 224);
  CityLevel::city_block(d, {6410, -60, 450, 210}, "bridge");
  CityLevel::city_floor(d, 6800, 7200, 224);
  add_track(d, 7);
  add_track(d, 8);
  CityLevel::city_water(d, 6480, 6800, 246, {6370, 224});
  // The first lift added, hence index 0; add_lift takes a row number, but the enemies get the
  // lift's place in `d.lifts`, so the calls must follow the table's order.
  add_lift(d, 0);
  d.enemies.push_back(enemy("jelly_cube", 5650, 207, 28));
  d.enemies.push_back(enemy("pear_needle", 5900, 207, 18));
}

// x 7200 to 9720: the towers, reached by the second lift.
void stretch_4(LevelData& d) {
  CityLevel::city_floor(d, 7200, 8220, 224, "tower");
  // A step 26 high just left of the lift's base at 8200; the third and fourth lifts have one at
  // the same offset.
  CityLevel::city_block(d, {8144, 198, 36, 26}, "tower");
  CityLevel::city_floor(d, 8220, 8670, -160, "tower");
  CityLevel::city_floor(d, 8670, 8850, -120, "tower");
  CityLevel::city_floor(d, 8850, 9060, -80, "tower");
  CityLevel::city_floor(d, 9060, 9360, 100, "tower");
  CityLevel::city_floor(d, 9360, 9530, -60, "tower");
  CityLevel::city_floor(d, 9530, 9720, 224);
  add_track(d, 9);
  add_lift(d, 1);
  d.enemies.push_back(enemy("sprinkle_beetle", 8800, -137, 12));
  d.enemies.push_back(enemy("pear_needle", 9250, 83, 12));
}

// x 9720 to 12000: a pit between two walls (the right one a recovery track), the third lift,
// and a wall into a breath-hungry ceiling over the raised canal.
void stretch_5(LevelData& d) {
  // Both sides of this roof carry gum: track 10 on the left face at 9720, track 11 on the right
  // face at 9960, which leads from the lower floor back up onto the roof.
  CityLevel::city_floor(d, 9720, 9960, 120, "roof");
  CityLevel::city_floor(d, 9960, 10100, 224);
  CityLevel::city_floor(d, 10100, 10280, 180, "roof");
  CityLevel::city_floor(d, 10280, 10620, 224);
  CityLevel::city_block(d, {10544, 198, 36, 26}, "tower");
  CityLevel::city_floor(d, 10620, 10940, -120, "tower");
  add_track(d, 10);
  add_track(d, 11);
  add_lift(d, 2);
  CityLevel::city_floor(d, 10940, 11230, 100, "tower");
  // Its right face at 11120 holds track 12, and the underside of the next block at -120 holds
  // track 13, so the two tracks meet in the corner between them.
  CityLevel::city_block(d, {11040, -120, 80, 156}, "roof");
  CityLevel::city_block(d, {11120, -200, 560, 80}, "bridge");
  CityLevel::city_block(d, {11120, 74, 48, 26}, "tower");
  add_track(d, 12);
  add_track(d, 13);
  CityLevel::city_link(d, 12, 13);
  // The floor here is at 100, so the water at 122 keeps the same drop of 22 as the canals between
  // floors at 224.
  CityLevel::city_water(d, 11230, 11620, 122, {11155, 74});
  CityLevel::city_floor(d, 11620, 12000, -65, "tower");
  d.enemies.push_back(enemy("salt_shaker", 11400, -217, 20));
  d.enemies.push_back(enemy("sprinkle_beetle", 11880, -82, 24));
}

// x 12000 to 14400: the high roofs under the last bridge, the fourth lift and the gate tower.
void stretch_6(LevelData& d) {
  CityLevel::city_floor(d, 12000, 12440, -65, "tower");
  CityLevel::city_block(d, {12364, -91, 36, 26}, "tower");
  CityLevel::city_floor(d, 12440, 12640, -310, "roof");
  CityLevel::city_block(d, {12500, -450, 500, 85}, "bridge");
  CityLevel::city_floor(d, 12930, 13240, -310, "roof");
  add_track(d, 14);
  // The roofs on both sides are at -310 and the water at -43, so a fall here is far deeper than at
  // the other canals.
  CityLevel::city_water(d, 12640, 12930, -43, {12560, -310});
  CityLevel::city_floor(d, 13240, 13360, -275, "roof");
  CityLevel::city_floor(d, 13360, 13500, -275, "tower");
  CityLevel::city_floor(d, 13500, 13730, -420, "tower");
  CityLevel::city_floor(d, 13730, 14400, -310, "tower");
  add_track(d, 15);
  add_lift(d, 3);
  d.enemies.push_back(enemy("jelly_cube", 13150, -327, 26));
  d.enemies.push_back(enemy("pear_needle", 13920, -327, 18));
}

// A roof ledge with a short gum wall below it and three candies on top (tracks 16 to 19).
void add_niches(LevelData& d) {
  // For the niche at (1700, 142): a ledge 64 by 16, gum from y 184 up to 142, a landing on the
  // ledge at (1711, 142) and a start on the floor at (1691, 224). The narrow block below the ledge
  // gives the lower gum a solid to lie on. The stretches must come first, so that these walls take
  // indices 16 to 19.
  for (Vec2 n : NICHES) {
    CityLevel::city_block(d, {n, {64, 16}}, "roof");
    CityLevel::city_wall(d, n.x, n.y + 42, n.y, -1, n + Vec2{11, 0}, n + Vec2{-9, 82});
    CityLevel::city_block(d, {n + Vec2{0, 16}, {12, 28}}, "roof");
    for (float dx : {18.0f, 40.0f, 58.0f}) d.candies.push_back(n + Vec2{dx, -24});
  }
}

void add_candy_rows(LevelData& d) {
  for (const CandyRow& row : CANDY_ROWS) {
    for (float x = row.from; x <= row.to; x += 120) d.candies.push_back({x, row.y - 25});
  }
}

// Candies line every track a rider is meant to follow, 22 units out from the gum.
void add_track_candies(LevelData& d) {
  for (const GumTrack& track : d.tracks) {
    if (track.recovery) continue;
    const Vec2 a = track.points[0];
    const Vec2 b = track.points[1];
    const int length = static_cast<int>(a.distance_to(b));
    const Vec2 along = (b - a).normalized();
    // Starts 70 along the gum and stops 15 short of its end. Track 1 is 364 long and gets candies
    // at 70, 180 and 290, that is x 1038, 1148 and 1258 at y 192. The niche walls are 42 long, so
    // they get none.
    for (int step = 70; step < length - 15; step += 110) {
      d.candies.push_back(a + along * static_cast<float>(step) + track.normal * 22.0f);
    }
  }
}

void add_further_enemies(LevelData& d) {
  for (const EnemyRow& row : FURTHER_ENEMIES) {
    d.enemies.push_back(enemy(row.kind, row.pos.x, row.pos.y, row.range));
  }
}

// Every shop is also a decor item holding the very shop record, so fitting the prop moves it.
void add_shops(LevelData& d) {
  for (const ShopRow& row : SHOPS) {
    auto shop = std::make_shared<ShopRecord>();
    shop->pos = row.pos;
    shop->kind = std::string(row.kind);
    shop->type = std::string(row.type);
    d.shops.push_back(std::move(shop));
  }
  for (const std::shared_ptr<ShopRecord>& shop : d.shops) {
    DecorItem item;
    item.pos = shop->pos;
    item.scale = 1.0f;
    item.kind = shop->kind;
    // Decor and `d.shops` share one record; copying it here would let the prop and the shop that
    // the economy uses drift apart.
    item.shop = shop;
    d.decor.push_back(std::move(item));
  }
}

// Looks at x alone, so a shop keeps props away at whatever height it stands.
bool near_shop(const LevelData& d, float x) {
  return std::any_of(d.shops.begin(), d.shops.end(),
                     [x](const auto& shop) { return std::fabs(shop->pos.x - x) < 180.0f; });
}

// The top of the highest full-height floor at x, never below the ground line.
float floor_height(const LevelData& d, float x) {
  float height = GROUND;
  for (const Rect2& solid : d.solids) {
    // Bridges, ledges and steps end above the bottom and are passed over. At x 5300 the roof at 40
    // wins; over the first canal, at 1150, no floor matches and 224 remains. Where two floors
    // share an edge, both count and the higher one is taken.
    if (solid.end().y >= STAGE_BOTTOM && solid.position.x <= x && x <= solid.end().x) {
      height = std::min(height, solid.position.y);
    }
  }
  return height;
}

// Shop props count too, because add_shops has already put them into the decor.
bool kind_nearby(const LevelData& d, std::string_view kind, float x) {
  return std::any_of(d.decor.begin(), d.decor.end(), [&](const DecorItem& item) {
    return item.kind == kind && std::fabs(item.pos.x - x) < 1000.0f;
  });
}

// Street props every 460 units of each district, kept away from shops, with kinds handed out
// in turn and passed over while the same kind stands within 1000.
void add_street_props(LevelData& d) {
  // Runs on through all districts, so the kinds don't start over at a district's edge.
  int p = 0;
  for (const Section& district : d.sections) {
    // Gives five places per district; in the first they are 160, 620, 1080, 1540 and 2000, and
    // 1540 is dropped for the shop at 1550.
    for (float x = district.from + 160; x < district.to; x += 460) {
      if (near_shop(d, x)) continue;
      const float height = floor_height(d, x);
      std::string_view kind = CityLevel::NEW_POIS[p % 20];
      // After 20 tries the turn has come full circle to the kind it began with, which is then
      // placed even though one stands nearby. This bound keeps the loop from running forever.
      for (int tries = 0; tries < 20 && kind_nearby(d, kind, x); ++tries) {
        ++p;
        kind = CityLevel::NEW_POIS[p % 20];
      }
      DecorItem item;
      item.pos = {x, height};
      item.scale = 1.0f;
      item.kind = std::string(kind);
      d.decor.push_back(std::move(item));
      ++p;
    }
  }
}

}  // namespace

// The order matters: niches follow the stretches to keep the track indices, track candies need the
// finished tracks, and street props need the solids for their height and the shops and decor for
// their spacing.
void CityLevel::city(LevelData& d) {
  set_keys(d);
  stretch_1(d);
  stretch_2(d);
  stretch_3(d);
  stretch_4(d);
  stretch_5(d);
  stretch_6(d);
  add_niches(d);
  add_candy_rows(d);
  add_track_candies(d);
  add_further_enemies(d);
  add_shops(d);
  add_street_props(d);
}

// Solids and materials are parallel lists. Adding both here keeps them in step, so a solid should
// not be pushed on its own.
void CityLevel::city_block(LevelData& d, Rect2 rect, std::string_view material) {
  d.solids.push_back(rect);
  d.materials.emplace_back(material);
}

// Takes the left and right edges and the top. A floor from 5220 to 5480 at 40 becomes a rectangle
// 260 wide and 274 high; b must be greater than a.
void CityLevel::city_floor(LevelData& d, float a, float b, float y, std::string_view material) {
  city_block(d, {a, y, b - a, STAGE_BOTTOM - y}, material);
}

// `a` is the y where the track starts and `b` where it ends, so climbing walls have a greater than
// b. `n` is the x of the normal: -1 for gum on a left face, 1 on a right face. Returns the index
// of the new track.
int CityLevel::city_wall(LevelData& d, float x, float a, float b, float n, Vec2 land_end,
                         Vec2 land_start) {
  const int i = static_cast<int>(d.tracks.size());
  GumTrack track;
  track.id = i;
  track.points[0] = {x, a};
  track.points[1] = {x, b};
  track.normal = {n, 0};
  track.end = land_end != Vec2{} ? TrackEnd::Top : TrackEnd::Stop;
  track.land_end = land_end;
  track.start = land_start != Vec2{} ? TrackStart::Floor : TrackStart::Stop;
  track.land_start = land_start;
  // The gum lies on the wall's own face, inside the solid.
  const float left = n < 0 ? x : x - 8;
  // The minimum and absolute value make the strip the same for both directions. Track 0 gives
  // (700, 110), 8 by 104; track 3, on a right face, starts 8 to the left at 2592.
  track.strip = {left, std::min(a, b), 8, std::fabs(b - a)};
  d.tracks.push_back(track);
  return i;
}

// Needs a less than b, as the strip's width is b - a. The strip lies in the 8 units above y,
// inside the block that carries it, and the normal points down to the rider.
int CityLevel::city_ceiling(LevelData& d, float a, float b, float y, float release_x) {
  const int i = static_cast<int>(d.tracks.size());
  GumTrack track;
  track.id = i;
  track.points[0] = {a, y};
  track.points[1] = {b, y};
  track.normal = {0, 1};
  track.end = TrackEnd::Stop;
  track.start = TrackStart::Stop;
  track.strip = {a, y - 8, b - a, 8};
  track.release_x = release_x;
  d.tracks.push_back(track);
  return i;
}

// Sets both directions, so the two tracks always agree. The indices are not checked and must
// belong to tracks already added.
void CityLevel::city_link(LevelData& d, int a, int b) {
  d.tracks[a].next = b;
  d.tracks[b].previous = a;
}

// The same rectangle, 30 deep, goes into both hazard lists, with `back` as a point on the bank to
// its left. The canal begins 6 above it and reaches down to 314 for every y: at 246 it starts at
// 240 and is 74 high.
void CityLevel::city_water(LevelData& d, float a, float b, float y, Vec2 back) {
  const Rect2 r{a, y, b - a, 30};
  d.hazards.push_back(r);
  d.soft_hazards.push_back({r, back});
  d.canals.push_back({a, y - 6, b - a, 320 - y});
}

void CityLevel::city_lift(LevelData& d, Vec2 base, float top, std::span<const std::string_view> needs,
                          Rect2 zone, std::span<const Vec2> sources) {
  // Read before the push, so it is the index of this new lift, and the enemies made below carry
  // it.
  const int i = static_cast<int>(d.lifts.size());
  LiftSpec lift;
  lift.base = base;
  lift.required = static_cast<int>(needs.size());
  lift.needs.assign(needs.begin(), needs.end());
  lift.top = top;
  lift.zone = zone;
  d.lifts.push_back(std::move(lift));
  // Pairs needs with sources by position and stops at the shorter list. `required` still counts
  // every need, so a missing source would leave the lift asking for an enemy that isn't placed
  // here.
  for (size_t k = 0; k < needs.size() && k < sources.size(); ++k) {
    d.enemies.push_back(lifted(needs[k], sources[k].x, sources[k].y, 12, i));
  }
}

EnemySpec CityLevel::lifted(std::string_view kind, float x, float y, float patrol, int lift) {
  EnemySpec foe = Levels::enemy(kind, x, y, patrol);
  foe.lift = lift;
  return foe;
}

}  // namespace noralune
