/*
 * Builds the starting LevelData for a chapter and stage, both counted from zero. Levels::make
 * fills common defaults and then branches: forest stages return the base, city stages go through
 * CityLevel, and the stages of worlds 2 and 3 take their layout from the constant tables. For
 * those, apply_stage_data copies the table over the base, after which decor is generated from the
 * stage number and candies from the solids. The candy step therefore has to follow the table step.
 * Chapters without a table entry keep the bare base.
 */
#include "src/classic/levels.hpp"

#include <cmath>

#include "src/classic/city_level.hpp"

namespace noralune {

namespace {

// Positions in the world 2 row of ENEMIES.
enum World2Kind : int { BEE, CARAMEL, COOKIE, HONEYBLOB, WASP, WAFFLE };
// The enumerators are used as indices into the ENEMIES row, so reordering that row would silently
// swap enemies in the tables below. These checks stop the build if either of the two tested
// positions moves.
static_assert(Levels::ENEMIES[1][COOKIE] == "cookie" && Levels::ENEMIES[1][WAFFLE] == "waffle");

// Positions in the world 3 row of ENEMIES.
enum World3Kind : int { CLOUDPUFF, MACARON, WHISK, CROISSANT, STORMBAT, MERINGUE };
static_assert(Levels::ENEMIES[2][WHISK] == "whisk" && Levels::ENEMIES[2][MERINGUE] == "meringue");

// An enemy given with its own range: world 2's ingredient pair.
struct GivenEnemy {
  std::string_view kind;
  Vec2 pos;
  float range = 0.0f;
};

// The data of one code-built stage of worlds 2 and 3; a key left unset keeps the base value.
struct StageTable {
  // Zero-based: chapter 1 with stage 0 is the stage commented as 2-1.
  int chapter = 0;
  int stage = 0;
  std::string_view identity;
  std::string_view tint;
  std::string_view accent;
  // An empty optional means "keep the base value", which is different from giving zero.
  std::optional<float> width;
  std::optional<Vec2> oven;
  std::optional<Vec2> gate;
  std::optional<Vec2> checkpoint;
  std::optional<Vec2> wind;
  // The spans own nothing; they view the constant arrays below, which live as long as the program.
  // An omitted span is empty and yields an empty list.
  std::span<const Rect2> solids;
  std::span<const Rect2> hazards;
  std::span<const WindZone> wind_zones;
  std::span<const GivenEnemy> pair;  // world 2: spawned first, restocked by the host
  std::span<const Levels::KindAt> enemies;
  std::span<const Vec2> ovens;  // world 2: the ovens after the first, which is `oven`
};

// Stage 2-1
constexpr Rect2 SOLIDS_2_1[] = {{0, 224, 620, 90},  {710, 104, 290, 210}, {1030, 224, 330, 90},
                                {1450, 100, 270, 214}, {1800, 224, 380, 90}, {620, 184, 48, 20},
                                {1360, 180, 48, 20},   {1735, 157, 46, 20}};
// Each strip fills a gap between solids: the last runs from 1720 to 1800, exactly where one solid
// ends and the next begins. Moving a solid's edge means moving the strip too.
constexpr Rect2 HAZARDS_2_1[] = {{668, 258, 42, 25}, {1360, 258, 90, 25}, {1720, 258, 80, 25}};
constexpr GivenEnemy PAIR_2_1[] = {{"bee", {285, 198}, 22}, {"caramel", {365, 208}, 20}};
// y grows downward, and ground enemies are placed 17 above the top of their solid: the cookie at
// 87 stands on the solid at 104.
constexpr Levels::KindAt ENEMIES_2_1[] = {{COOKIE, {850, 87}}, {HONEYBLOB, {1110, 207}},
                                          {WAFFLE, {1250, 207}}, {WASP, {1510, 72}},
                                          {BEE, {1630, 60}},     {CARAMEL, {1920, 207}}};

// Stage 2-2
constexpr Rect2 SOLIDS_2_2[] = {{0, 224, 690, 90},     {780, 132, 240, 182}, {1080, 180, 240, 134},
                                {1440, 108, 250, 206}, {1810, 160, 180, 154}, {2090, 200, 440, 114}};
constexpr Rect2 HAZARDS_2_2[] = {{690, 258, 90, 25},   {1020, 258, 60, 25}, {1320, 258, 120, 25},
                                 {1690, 258, 120, 25}, {1990, 258, 100, 25}};
constexpr GivenEnemy PAIR_2_2[] = {{"wasp", {305, 195}, 24}, {"caramel", {423, 208}, 18}};
constexpr Levels::KindAt ENEMIES_2_2[] = {
    {WASP, {865, 102}}, {COOKIE, {1140, 163}}, {WAFFLE, {1510, 91}},  {HONEYBLOB, {1620, 91}},
    {BEE, {1870, 128}}, {WASP, {2180, 158}},   {CARAMEL, {2290, 183}}};
// An oven's y is the top of the solid under it: 180 here matches the solid spanning 1080 to 1320.
constexpr Vec2 OVENS_2_2[] = {{1240, 180}};

// Stage 2-3
constexpr Rect2 SOLIDS_2_3[] = {{0, 224, 730, 90},     {850, 90, 240, 224},  {1210, 150, 260, 164},
                                {1670, 92, 280, 222},  {2130, 140, 300, 174}, {2500, 220, 330, 94}};
constexpr Rect2 HAZARDS_2_3[] = {{730, 258, 120, 25},  {1090, 258, 120, 25}, {1470, 258, 200, 25},
                                 {1950, 258, 180, 25}, {2430, 258, 70, 25}};
constexpr GivenEnemy PAIR_2_3[] = {{"caramel", {300, 208}, 16}, {"bee", {433, 195}, 24}};
constexpr Levels::KindAt ENEMIES_2_3[] = {
    {WAFFLE, {920, 73}},   {BEE, {1040, 62}},     {COOKIE, {1280, 133}}, {HONEYBLOB, {1750, 75}},
    {WASP, {1890, 56}},    {WAFFLE, {2200, 123}}, {WASP, {2380, 105}},   {CARAMEL, {2590, 203}}};
constexpr Vec2 OVENS_2_3[] = {{1370, 150}, {2320, 140}};

// Stage 3-1
constexpr Rect2 SOLIDS_3_1[] = {{0, 224, 480, 90},    {920, 152, 330, 162}, {1320, 224, 220, 90},
                                {1680, 146, 95, 70},  {1920, 224, 260, 90}};
constexpr Rect2 HAZARDS_3_1[] = {{480, 275, 440, 25}, {1540, 275, 380, 25}};
constexpr Levels::KindAt ENEMIES_3_1[] = {{CLOUDPUFF, {340, 198}},  {MACARON, {1000, 135}},
                                          {WHISK, {1190, 135}},     {CROISSANT, {1460, 207}},
                                          {STORMBAT, {1730, 110}},  {MERINGUE, {1990, 207}}};

// Stage 3-2
constexpr Rect2 SOLIDS_3_2[] = {{0, 224, 550, 90},    {1030, 120, 270, 194}, {1230, 192, 310, 122},
                                {1900, 100, 180, 214}, {2260, 200, 330, 114}};
constexpr Rect2 HAZARDS_3_2[] = {{550, 275, 480, 25}, {1540, 275, 720, 25}};
// Each entry gives start x, end x, force and pulse. The two zones reach a little past the hazard
// strips on both sides: 500 to 1080 around the strip from 550 to 1030.
constexpr WindZone WIND_ZONES_3_2[] = {{500, 1080, {150, -36}, {28, -12}},
                                       {1500, 2300, {105, -72}, {30, -20}}};
constexpr Levels::KindAt ENEMIES_3_2[] = {
    {MACARON, {380, 207}},    {CLOUDPUFF, {1090, 88}}, {WHISK, {1210, 103}},    {CROISSANT, {1430, 175}},
    {STORMBAT, {1750, 130}},  {CLOUDPUFF, {1990, 68}}, {MERINGUE, {2360, 183}}, {STORMBAT, {2490, 136}}};

// Stage 3-3
constexpr Rect2 SOLIDS_3_3[] = {{0, 224, 480, 90},     {1000, 100, 200, 214}, {1280, 180, 300, 134},
                                {2020, 88, 200, 226},  {2390, 168, 150, 146}, {2620, 132, 250, 182}};
constexpr Rect2 HAZARDS_3_3[] = {{480, 275, 520, 25}, {1580, 275, 1040, 25}};
constexpr WindZone WIND_ZONES_3_3[] = {{420, 1020, {100, -82}, {25, -18}},
                                       {1520, 2130, {155, -36}, {25, -20}},
                                       {2130, 2650, {65, -80}, {20, -16}}};
constexpr Levels::KindAt ENEMIES_3_3[] = {
    {WHISK, {360, 207}},      {STORMBAT, {1050, 65}},  {MACARON, {1140, 83}},
    {CROISSANT, {1370, 163}}, {CLOUDPUFF, {1500, 145}}, {STORMBAT, {2090, 54}},
    {WHISK, {2450, 151}},     {MERINGUE, {2700, 115}},  {STORMBAT, {2790, 80}}};

// In each stage the last solid ends exactly at the stage width, whether given or inherited. Stage
// 2-2 has 2090 + 440 = 2530, and 2-1 inherits 2180 = 1800 + 380. Gates and checkpoints likewise
// sit at the top of a solid, so changing a layout may mean changing these values as well.
constexpr StageTable STAGES[] = {
    {.chapter = 1, .stage = 0, .identity = "Breakfast Orchard", .tint = "fff0ce", .accent = "ffca7c",
     .solids = SOLIDS_2_1, .hazards = HAZARDS_2_1, .pair = PAIR_2_1, .enemies = ENEMIES_2_1},
    {.chapter = 1, .stage = 1, .identity = "Amber Tea Terraces", .tint = "ffcfac", .accent = "ff9e72",
     .width = 2530, .oven = Vec2{525, 224}, .gate = Vec2{2400, 200}, .checkpoint = Vec2{1190, 180},
     .solids = SOLIDS_2_2, .hazards = HAZARDS_2_2, .pair = PAIR_2_2, .enemies = ENEMIES_2_2,
     .ovens = OVENS_2_2},
    {.chapter = 1, .stage = 2, .identity = "Starlight Patisserie", .tint = "beb1e6", .accent = "ffe595",
     .width = 2830, .oven = Vec2{560, 224}, .gate = Vec2{2690, 220}, .checkpoint = Vec2{1340, 150},
     .solids = SOLIDS_2_3, .hazards = HAZARDS_2_3, .pair = PAIR_2_3, .enemies = ENEMIES_2_3,
     .ovens = OVENS_2_3},
    {.chapter = 2, .stage = 0, .identity = "Morning Trade Winds", .tint = "e2f5ff", .accent = "b8fff0",
     .checkpoint = Vec2{1370, 224}, .solids = SOLIDS_3_1, .hazards = HAZARDS_3_1, .enemies = ENEMIES_3_1},
    {.chapter = 2, .stage = 1, .identity = "Peach Gust Causeway", .tint = "ffd0dd", .accent = "ffe6ab",
     .width = 2590, .gate = Vec2{2460, 200}, .checkpoint = Vec2{1280, 192}, .wind = Vec2{96, -42},
     .solids = SOLIDS_3_2, .hazards = HAZARDS_3_2, .wind_zones = WIND_ZONES_3_2, .enemies = ENEMIES_3_2},
    {.chapter = 2, .stage = 2, .identity = "Aurora Spiral", .tint = "a3b5e5", .accent = "c5fffb",
     .width = 2870, .gate = Vec2{2730, 132}, .checkpoint = Vec2{1390, 180}, .wind = Vec2{105, -48},
     .solids = SOLIDS_3_3, .hazards = HAZARDS_3_3, .wind_zones = WIND_ZONES_3_3, .enemies = ENEMIES_3_3},
};

// Returns a pointer into the constant table, or null if the stage has no entry; the caller tests
// for null to tell the two cases apart.
const StageTable* stage_table(int chapter, int stage) {
  for (const StageTable& table : STAGES) {
    if (table.chapter == chapter && table.stage == stage) return &table;
  }
  return nullptr;
}

// Step 2 of `make`: what every code-built stage starts from.
LevelData base_dictionary(int chapter, int stage) {
  // chapter indexes NAMES directly, so it must already be valid; make checks available() before
  // calling.
  LevelData d;
  d.chapter = chapter;
  d.stage = stage;
  d.name = std::string(Levels::NAMES[chapter]);
  d.spawn = {170, 190};  // the heroine drops onto the ground at 224
  d.width = 2180;
  d.checkpoint = {1130, 224};
  d.oven = {450, 224};
  d.gate = {2070, 224};
  d.wind = {110, -52};
  d.tutorial = "window";
  d.tint = Color{1, 1, 1, 1};
  d.accent = Color::hex("ffdca9");
  return d;
}

// Expects chapter and stage to be set in d, because Levels::enemies uses them to choose the row
// and the patrol range. Lists are replaced, apart from enemies, which are appended with the given
// pair first.
void apply_stage_data(LevelData& d, const StageTable& table) {
  d.identity = std::string(table.identity);
  d.tint = Color::hex(table.tint);
  d.accent = Color::hex(table.accent);
  if (table.width) d.width = *table.width;
  if (table.oven) d.oven = *table.oven;
  if (table.gate) d.gate = *table.gate;
  if (table.checkpoint) d.checkpoint = *table.checkpoint;
  if (table.wind) d.wind = *table.wind;
  d.solids.assign(table.solids.begin(), table.solids.end());
  d.hazards.assign(table.hazards.begin(), table.hazards.end());
  d.wind_zones.assign(table.wind_zones.begin(), table.wind_zones.end());
  for (const GivenEnemy& e : table.pair) {
    d.enemies.push_back(Levels::enemy(e.kind, e.pos.x, e.pos.y, e.range));
  }
  Levels::enemies(d, table.enemies);
  d.ovens.assign(table.ovens.begin(), table.ovens.end());
}

// Step 7: 9, 12 or 15 props along the ground, rising in steps on later stages. World 2 draws
// every kind as a honey tree; world 3 kind 0 as a cloud palace, kinds 1 and 2 as cloud islands.
void add_decor(LevelData& d) {
  const int s = d.stage;
  for (int i = 0; i <= 8 + 3 * s; ++i) {
    DecorItem item;
    // Spacing shrinks as the stage number grows: 260, 229, then 198. On stage 2 the heights cycle
    // through 224, 188 and 152; on stage 0 all props stand at 224.
    item.pos = {75.0f + i * (260 - 31 * s), 224.0f - (i % 3) * s * 18};
    // Scale and kind use the same remainder, so each kind has a fixed size: kind 0 is 0.7, kind 1
    // is 0.88 and kind 2 is 1.06.
    item.scale = 0.7f + ((i + s) % 3) * 0.18f;
    item.kind_index = (i + s) % 3;
    d.decor.push_back(std::move(item));
  }
}

// Step 8: a candy every 48 units over each solid wider than 80, clear of both edges.
void add_candies(LevelData& d) {
  for (const Rect2& solid : d.solids) {
    if (solid.size.x <= 80) continue;
    const int left = static_cast<int>(std::floor(solid.position.x));
    const int right = static_cast<int>(std::floor(solid.end().x));
    // For a solid from 0 to 620 this gives x = 45, 93 and so on up to 573, twelve candies in all.
    // A solid 95 wide gets one. Since wider than 80 is required, the range is not empty.
    for (int x = left + 45; x < right - 20; x += 48) {
      d.candies.push_back({static_cast<float>(x), solid.position.y - 38});
    }
  }
}

}  // namespace

std::string Levels::runtime_stage_id(int chapter, int stage) {
  // An empty string means there is no such id, either because the stage is unavailable or because
  // it is a classic stage. Otherwise chapter 1, stage 0 becomes "2-1".
  if (!available(chapter, stage) || classic_stage(chapter, stage)) return "";
  return std::to_string(chapter + 1) + "-" + std::to_string(stage + 1);
}

// Returns no value for an unavailable stage. That check comes first because the base step indexes
// by chapter.
std::optional<LevelData> Levels::make(int chapter, int stage) {
  if (!available(chapter, stage)) return std::nullopt;
  LevelData d = base_dictionary(chapter, stage);
  if (forest_world(chapter)) {
    // Candy Forest: each stage's forest builder fills the base and overwrites what it needs.
    return d;
  }
  if (city_world(chapter)) {
    CityLevel::city(d);
    return d;
  }
  const StageTable* table = stage_table(chapter, stage);
  if (!table) return d;  // worlds 5 to 9 are played from their layouts
  if (oven_world(chapter)) {
    d.tutorial = "cooking";
    apply_stage_data(d, *table);
    // Must come after apply_stage_data, which may change d.oven and replaces the whole ovens list.
    // Stage 2-3 ends up with ovens at x 560, 1370 and 2320, the main one first.
    d.ovens.insert(d.ovens.begin(), d.oven);
  } else {
    d.tutorial = "wind";
    apply_stage_data(d, *table);
  }
  add_decor(d);
  add_candies(d);
  return d;
}

EnemySpec Levels::enemy(std::string_view kind, float x, float y, float patrol) {
  EnemySpec foe;
  foe.kind = std::string(kind);
  foe.pos = {x, y};
  foe.range = patrol;
  return foe;
}

void Levels::enemies(LevelData& d, std::span<const KindAt> pairs) {
  // Guards the ENEMIES lookup below: for a chapter outside the known worlds, nothing is added.
  if (!world_exists(d.chapter)) return;
  const std::span<const std::string_view> row = ENEMIES[d.chapter];
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].kind < 0 || static_cast<size_t>(pairs[i].kind) >= row.size()) continue;
    // The patrol range grows with the stage and cycles by list position: 18, 21, 24 on stage 0 and
    // 28, 31, 34 on stage 2. A skipped entry still counts, so it does not alter the range of those
    // after it.
    const float range = 18.0f + 5.0f * d.stage + 3.0f * static_cast<float>(i % 3);
    d.enemies.push_back(enemy(row[pairs[i].kind], pairs[i].pos.x, pairs[i].pos.y, range));
  }
}

}  // namespace noralune
