/*
 * Turns the constant tables of stage 1-1 into the lists of one LevelData, which the steps here
 * edit in place. `build` works from the ground up: it empties the lists, bridges ten sections of
 * ground, cuts terraces into them, adds shelves and then settles the platform tops. Ground
 * candies, most enemies and the screen decor take their height from `surface`, so they have to
 * come after those steps. `solids` and `materials` match by index, as do `sour` and `sour_specs`,
 * and a change to one list has to be made to its partner.
 */
#include "src/forest/forest_level.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "src/classic/levels.hpp"

namespace noralune {

namespace {

using Gap = ForestLevel::Gap;

// Decides what `bridge` puts under a gap. Of the kinds used in 1-1, "stone", "bark" and "rib" give
// false and so get thorns.
bool moving_mode(std::string_view mode) { return mode == "cam" || mode == "spring" || mode == "flow"; }

// --- Stage 1-1 ----------------------------------------------------------------------------------

constexpr float WIDTH_1_1 = 19200.0f;
constexpr Vec2 SPAWN_1_1{170, 224};
constexpr Vec2 GATE_1_1{19120, 224};
// Ten of these make WIDTH_1_1 (10 x 1920 = 19200), and four screens of 480 make one of these. The
// per-section tables are indexed on the strength of both products.
constexpr float SECTION_WIDTH = 1920.0f;
constexpr float SCREEN_WIDTH = 480.0f;

struct SectionName {
  std::string_view name;
  double human_seconds;
};
constexpr std::array<SectionName, 10> SECTION_NAMES{{
    {"Sugarseed Threshold", 50},
    {"Lollipop Cam Grove", 60},
    {"Whispering Hollow", 55},
    {"Jellycap Choir", 55},
    {"Pocket Stump Market", 60},
    {"Missing Minute Clearing", 60},
    {"Lantern Vein Clearing", 55},
    {"Upstream Syrup Falls", 65},
    {"Keyroot Nursery", 70},
    {"Taffy Whale Log", 70},
}};

// The first lamp is also the level's starting checkpoint. The fifth, at x 12800, stands on the
// same point as the circuit mechanism's lamp, so the two have to be moved together.
constexpr Vec2 CHECKPOINTS_1_1[] = {{2580, 224},  {5090, 224},  {7870, 224},  {10200, 224},
                                    {12800, 224}, {15120, 224}, {16990, 224}, {18950, 224}};

struct BridgedSection {
  // Edges are stage positions, not offsets into the section. Both gaps must lie inside the
  // section's own 1920 units and run left to right, since `bridge` passes over them with one
  // cursor.
  std::array<Gap, 2> gaps;
  std::string_view material;
  std::string_view mode;  // the platform kind over its gaps
};
constexpr std::array<BridgedSection, 10> SECTIONS_1_1{{
    {{{{600, 800}, {1250, 1460}}}, "cake", "stone"},
    {{{{2240, 2464}, {3080, 3304}}}, "cake", "cam"},
    {{{{4330, 4530}, {5350, 5550}}}, "wafer", "bark"},
    {{{{6200, 6400}, {6990, 7210}}}, "cake", "spring"},
    {{{{8500, 8724}, {9120, 9330}}}, "cake", "stone"},
    {{{{10380, 10590}, {11150, 11360}}}, "cake", "stone"},
    {{{{11840, 12040}, {13030, 13240}}}, "cake", "bark"},
    {{{{13840, 14064}, {14600, 14824}}}, "cake", "flow"},
    {{{{15700, 15900}, {16460, 16660}}}, "cake", "bark"},
    {{{{17680, 17980}, {18450, 18750}}}, "bark", "rib"},
}};

// Spans should not overlap: `terrace` works on pieces still at y 224, so the earlier of two
// overlapping spans would keep the shared part. A span whose y is itself 224, such as 2464 to
// 2690, cuts the ground without lifting it.
struct Span {
  float from;
  float to;
  float y;
};
// Applied in this order, section by section.
constexpr Span TERRACES_1_1[] = {
    // 1
    {320, 600, 198}, {800, 930, 198}, {930, 1100, 174}, {1100, 1250, 198}, {1460, 1720, 198}, {1720, 1810, 174},
    // 2
    {1980, 2140, 202}, {2140, 2240, 178}, {2464, 2690, 224}, {2690, 2850, 198}, {2850, 3080, 174}, {3304, 3490, 198},
    {3700, 3790, 198},
    // 3
    {3840, 4030, 202}, {4030, 4230, 224}, {4230, 4330, 202}, {4530, 4680, 202}, {4680, 4930, 176}, {4930, 5020, 202},
    {5200, 5350, 198}, {5550, 5660, 198},
    // 4
    {5800, 5980, 202}, {5980, 6200, 178}, {6400, 6600, 202}, {6600, 6740, 178}, {6740, 6860, 154}, {6860, 6990, 178},
    {7210, 7320, 202}, {7320, 7520, 178}, {7520, 7610, 202},
    // 5
    {7700, 7780, 202}, {8750, 8930, 198}, {8930, 9060, 174}, {9060, 9120, 198}, {9330, 9440, 202},
    // 6
    {9600, 9720, 202}, {10280, 10380, 198}, {10590, 10720, 198}, {10720, 10950, 172}, {10950, 11150, 198},
    {11360, 11400, 202},
    // 7
    {11580, 11700, 202}, {11700, 11840, 178}, {12040, 12200, 202}, {12200, 12430, 178}, {12430, 12540, 202},
    {12900, 13030, 198}, {13240, 13320, 198},
    // 8
    {13440, 13600, 202}, {13600, 13840, 178}, {14064, 14240, 202}, {14240, 14380, 178}, {14380, 14600, 154},
    {14824, 14920, 202},
    // 9
    {15360, 15490, 202}, {15490, 15700, 178}, {15900, 16020, 202}, {16020, 16280, 178}, {16280, 16460, 202},
    {17040, 17130, 198},
    // 10
    {17320, 17430, 202}, {17430, 17680, 178}, {17980, 18150, 178}, {18150, 18260, 154}, {18260, 18450, 178},
    {18750, 18840, 198},
};

// One-way shelves, each carrying hidden candies.
struct Shelf {
  float x;
  float y;
  float width;
  int candies;
};
constexpr float SHELF_HEIGHT = 18.0f;
constexpr Vec2 SHELF_CANDY_START{18, -20};  // from the shelf's top-left
// Candy j sits 18 + 28j in from the shelf's left edge. The fourth is at 102, so it still lies over
// the narrowest four-candy shelf, which is 140 wide.
constexpr float SHELF_CANDY_STEP = 28.0f;
constexpr Shelf SHELVES_1_1[] = {{1080, 146, 132, 3},  {2780, 142, 136, 3},  {4780, 124, 136, 3},
                                 {6620, 126, 150, 4},  {8830, 144, 142, 4},  {10670, 140, 160, 4},
                                 {12140, 144, 148, 3}, {14100, 142, 140, 4}, {16000, 142, 142, 4},
                                 {18000, 138, 160, 4}};
constexpr int WAFER_SHELF = 2;  // the third

// Platform heights: 198, except in three sections.
constexpr float PLATFORM_TOP = 198.0f;
constexpr float SPRING_FROM = 5760.0f, SPRING_TO = 7680.0f;  // section 4
// Even and odd refer to the platform's index in the whole `sour` list. The first three sections
// place 12 platforms, so section 4 starts at index 12 and its tops run 188, 172, 188, 172.
constexpr float SPRING_EVEN_TOP = 188.0f, SPRING_ODD_TOP = 172.0f;
constexpr float FLOW_FROM = 13440.0f, FLOW_TO = 15360.0f;  // section 8
constexpr float FLOW_SPLIT = 14200.0f;
constexpr float FLOW_NEAR_TOP = 188.0f, FLOW_FAR_TOP = 166.0f;
constexpr float RIB_FROM = 17280.0f;  // section 10
constexpr float RIB_TOP = 184.0f;

// Ground candies: per section, this many at 126 apart from 260 in, 22 above the surface.
constexpr std::array<int, 10> GROUND_CANDIES{12, 12, 13, 13, 12, 12, 12, 12, 11, 11};
constexpr float CANDY_START = 260.0f;
constexpr float CANDY_STEP = 126.0f;
constexpr float CANDY_LIFT = 22.0f;

struct Shop {
  Vec2 pos;
  std::string_view kind;
  std::string_view type;
  float scale;
};
constexpr Shop SHOPS_1_1[] = {{{7900, 224}, "shop_candy", "candy", 1.1f},
                              {{8180, 224}, "shop_stump", "balloon", 1.1f},
                              {{9940, 224}, "clock_tree_r1", "clock", 1.0f}};

// The enemies: on the surface at x, 17 above it, except two that keep their own height.
struct Foe {
  std::string_view kind;
  float x;
  // The lift applies in both cases: the jelly eel with its 242 ends up at 225, and the gum ram on
  // the terrace at 198 ends up at 181.
  std::optional<float> ground;  // the height they stand over instead of the surface
};
constexpr float ENEMY_LIFT = 17.0f;
constexpr float ENEMY_RANGE = 100.0f;
constexpr float WASP_LINE = 146.0f;
constexpr float EEL_LINE = 242.0f;
const Foe ENEMIES_1_1[] = {
    {"gum_ram", 870, {}},          {"brittle_beetle", 2080, {}},      {"licorice_leaper", 4420, {}},
    {"licorice_leaper", 5630, {}}, {"sour_seed_spitter", 6470, {}},   {"ribbon_wasp", 8310, WASP_LINE},
    {"caramel_pincer", 10100, {}}, {"sherbet_burrower", 12570, {}},   {"jelly_eel", 13865, EEL_LINE},
    {"crunch_drummer", 17120, {}}, {"cocoa_hopper", 17590, {}},       {"ribbon_wasp", 18300, WASP_LINE},
};

// Decor, screen by screen: a tree and five small props on the surface, and a foreground strip.
constexpr std::array<std::string_view, 10> TREES_1_1{
    "tree_cotton", "tree_lollipop_round", "tree_cotton", "tree_lollipop_double", "tree_cotton",
    "tree_cotton", "tree_cotton",         "tree_cotton", "tree_cotton",          "treehouse_round"};
constexpr std::array<std::string_view, 5> SMALL_PROPS{"bush_cotton_mint", "mushroom_cluster", "candy_flowers",
                                                      "bush_cotton_pink", "forest_fence"};
constexpr float FOREGROUND_X = 230.0f;
constexpr float FOREGROUND_Y = 282.0f;

struct FixedProp {
  std::string_view kind;
  // Written by hand and not passed through `surface`. The entries at 198 match the terraces under
  // them, so a change to those spans has to be repeated here.
  Vec2 pos;
  float scale;
};
constexpr FixedProp FIXED_PROPS_1_1[] = {{"seedpod_shell_r1", {530, 198}, 1.0f},
                                         {"key_nursery", {870, 198}, 1.8f},
                                         {"seedpod_shell_r1", {1590, 198}, 0.7f},
                                         {"shop_stump", {7760, 224}, 0.7f},  // scenery, not a shop
                                         {"key_nursery", {16690, 224}, 0.8f}};  // the root key's nursery

// The mechanisms, in their order: the second must be the gear.
ForestMechanism mechanism(std::string_view kind, Vec2 pos) {
  ForestMechanism m;
  m.kind = std::string(kind);
  m.pos = pos;
  return m;
}

// Each door starts at y 76 and is 148 high, which puts its foot on the ground line at 224.
// ForestWorld files charge, solved flag and door body under `kind`, so two mechanisms of one kind
// would share them.
std::vector<ForestMechanism> mechanisms_1_1() {
  ForestMechanism yellow = mechanism("yellow", {8430, 224});
  yellow.door = Rect2{8480, 76, 16, 148};
  ForestMechanism gear = mechanism("gear", {9990, 142});
  gear.door = Rect2{10080, 76, 16, 148};
  ForestMechanism circuit = mechanism("circuit", {12770, 204});
  circuit.lamp = Vec2{12800, 224};
  ForestMechanism key = mechanism("key", {16690, 204});
  key.lock = Vec2{16870, 204};
  key.door = Rect2{16910, 76, 16, 148};
  return {yellow, gear, circuit, key};
}

// --- Steps of build ---

void frame(LevelData& d) {
  d.width = WIDTH_1_1;
  d.spawn = SPAWN_1_1;
  d.gate = GATE_1_1;
  d.tint = Color(1, 1, 1, 1);
  // Has to come before the loop, which appends to `sections`. It leaves `checkpoints` alone;
  // `build` replaces those with an assign.
  ForestLevel::clear_tables(d);
  d.identity = "Sugarseed to Whale Log";
  for (size_t i = 0; i < SECTION_NAMES.size(); ++i) {
    Section s;
    s.panel = static_cast<int>(i) + 1;
    s.from = SECTION_WIDTH * static_cast<float>(i);
    s.to = SECTION_WIDTH * static_cast<float>(i + 1);
    s.name = std::string(SECTION_NAMES[i].name);
    s.target_time = SECTION_NAMES[i].human_seconds;
    d.sections.push_back(std::move(s));
  }
}

void shelves(LevelData& d) {
  for (size_t i = 0; i < std::size(SHELVES_1_1); ++i) {
    const Shelf& shelf = SHELVES_1_1[i];
    const Rect2 rect{shelf.x, shelf.y, shelf.width, SHELF_HEIGHT};
    d.solids.push_back(rect);
    d.materials.emplace_back(i == WAFER_SHELF ? "wafer" : "cake");
    // Added directly because the terraces have already rebuilt the route. From here on `surface`
    // returns the shelf's top for anything placed under it: the eighth ground candy of section 1,
    // at x 1142, gets 146 - 22 = 124.
    d.route.push_back(rect);
    for (int j = 0; j < shelf.candies; ++j) {
      const Vec2 candy = Vec2{shelf.x, shelf.y} + SHELF_CANDY_START + Vec2{SHELF_CANDY_STEP * static_cast<float>(j), 0};
      d.candies.push_back(candy);
      d.hidden_candies.push_back(candy);
    }
  }
}

// Replaces the provisional tops 214 and 202 from `bridge`, choosing by each platform's left edge.
// It must run before anything asks `surface`, or items over a gap would be set by the old tops.
void platform_heights(LevelData& d) {
  for (size_t i = 0; i < d.sour.size(); ++i) {
    Rect2& r = d.sour[i];
    const float x = r.position.x;
    float top = PLATFORM_TOP;
    if (x >= SPRING_FROM && x < SPRING_TO) {
      top = i % 2 == 0 ? SPRING_EVEN_TOP : SPRING_ODD_TOP;
    } else if (x >= FLOW_FROM && x < FLOW_TO) {
      top = x < FLOW_SPLIT ? FLOW_NEAR_TOP : FLOW_FAR_TOP;
    } else if (x >= RIB_FROM) {
      top = RIB_TOP;
    }
    r.position.y = top;
    if (i < d.sour_specs.size()) d.sour_specs[i].origin = r;
  }
}

void ground_candies(LevelData& d) {
  for (size_t i = 0; i < GROUND_CANDIES.size(); ++i) {
    for (int j = 0; j < GROUND_CANDIES[i]; ++j) {
      // Over a gap the candy lands on a platform: x 638 in section 1 lies over the one from 632 to
      // 696, so its y is 198 - 22 = 176.
      const float x = SECTION_WIDTH * static_cast<float>(i) + CANDY_START + CANDY_STEP * static_cast<float>(j);
      d.candies.push_back({x, ForestLevel::surface(d, x) - CANDY_LIFT});
    }
  }
}

void shops(LevelData& d) {
  for (const Shop& s : SHOPS_1_1) {
    // One record is shared by `d.shops` and the decor item. The pointer on the item is also how
    // ForestWorld tells a shop from scenery with the same art.
    auto record = std::make_shared<ShopRecord>();
    record->pos = s.pos;
    record->kind = std::string(s.kind);
    record->type = std::string(s.type);
    d.shops.push_back(record);
    ForestLevel::prop(d, s.kind, s.pos, s.scale, record);
  }
}

void enemies(LevelData& d) {
  for (const Foe& foe : ENEMIES_1_1) {
    const float ground = foe.ground.value_or(ForestLevel::surface(d, foe.x));
    d.enemies.push_back(Levels::enemy(foe.kind, foe.x, ground - ENEMY_LIFT, ENEMY_RANGE));
  }
}

void decor_and_foreground(LevelData& d) {
  const int screens = static_cast<int>(WIDTH_1_1 / SCREEN_WIDTH);
  for (int s = 0; s < screens; ++s) {
    const float start = SCREEN_WIDTH * static_cast<float>(s);
    const int section = s / 4;
    // The product is taken before the remainder, which gives a repeatable scatter of 0 to 89.
    // Screen 3 has 111 % 90 = 21, so its tree stands at 1440 + 62 + 21 = 1523.
    const float tree_x = start + 62.0f + static_cast<float>(37 * s % 90);
    ForestLevel::prop(d, TREES_1_1[static_cast<size_t>(section)], {tree_x, ForestLevel::surface(d, tree_x)},
                      s % 3 == 0 ? 1.02f : 0.8f);
    for (int j = 0; j < 5; ++j) {
      // Adding s starts each screen one prop further along while still using each of the five
      // kinds once. The largest offset stays below 34 + 372 + 24 = 430, so props keep to their own
      // 480 wide screen.
      const std::string_view kind = SMALL_PROPS[static_cast<size_t>((j + s) % 5)];
      const float x = start + 34.0f + 93.0f * static_cast<float>(j) + static_cast<float>((13 * s + 11 * j) % 24);
      ForestLevel::prop(d, kind, {x, ForestLevel::surface(d, x)}, kind == "forest_fence" ? 0.65f : 0.85f);
    }
    d.foreground.push_back({{start + FOREGROUND_X, FOREGROUND_Y}, s % 2 == 1});
  }
}

}  // namespace

// --- Ground operations --------------------------------------------------------------------------

void ForestLevel::floor_piece(LevelData& d, float a, float b, float y, std::string_view material, bool route) {
  const Rect2 rect{a, y, b - a, BOTTOM - y};
  d.solids.push_back(rect);
  d.materials.emplace_back(material);
  if (route) d.route.push_back(rect);
}

// The cursor marks the end of the ground laid so far, so gaps must be sorted, must not overlap and
// must lie between a and b. With no gaps the result is a single piece from a to b.
void ForestLevel::bridge(LevelData& d, float a, float b, std::span<const Gap> gaps, std::string_view material,
                         std::string_view mode) {
  float cursor = a;
  for (const Gap& gap : gaps) {
    floor_piece(d, cursor, gap.left, GROUND, material);
    const int count = gap.right - gap.left > WIDE_GAP ? 3 : 2;
    // The first 32 units stay empty and the rest is shared out equally. A gap of 224 gives a step
    // of 96 and platforms at 32 and 128; one of 300 gives about 89.3, and its last platform ends
    // some 25 before the right edge.
    const float step = (gap.right - gap.left - 32.0f) / static_cast<float>(count);
    for (int j = 0; j < count; ++j) {
      const Rect2 rect{gap.left + 32.0f + static_cast<float>(j) * step, j % 2 == 0 ? 214.0f : 202.0f, PLATFORM_SIZE.x,
                       PLATFORM_SIZE.y};
      SourSpec spec;
      spec.kind = std::string(mode);
      spec.origin = rect;
      spec.index = static_cast<int>(d.sour.size());
      d.sour.push_back(rect);
      d.sour_specs.push_back(std::move(spec));
    }
    if (moving_mode(mode)) {
      // Kept out of the route because it lies below the ground line. The two blocks after it
      // overlap it and reach the same bottom, which makes a climb out on the right from 280 to
      // 254, 230 and then 224.
      floor_piece(d, gap.left, gap.right, PIT_FLOOR, material, false);
      floor_piece(d, gap.right - 90.0f, gap.right - 48.0f, 254.0f, material, false);
      floor_piece(d, gap.right - 48.0f, gap.right, 230.0f, material, false);
    } else {
      d.hazards.push_back({gap.left, THORN_TOP, gap.right - gap.left, THORN_HEIGHT});
    }
    cursor = gap.right;
  }
  floor_piece(d, cursor, b, GROUND, material);
}

// Fills new lists and swaps them in at the end, because one piece may become three while the old
// list is still being read. For example, the span 930 to 1100 at 174 meets the piece 930 to 1250
// and leaves 930 to 1100 at 174 and 1100 to 1250 at 224.
void ForestLevel::terrace(LevelData& d, float a, float b, float y) {
  std::vector<Rect2> solids;
  std::vector<std::string> materials;
  solids.reserve(d.solids.size() + 2);
  materials.reserve(d.solids.size() + 2);
  for (size_t i = 0; i < d.solids.size(); ++i) {
    const Rect2& s = d.solids[i];
    const std::string material = i < d.materials.size() ? d.materials[i] : std::string();
    const float left = s.position.x;
    const float right = s.end().x;
    // Exact comparison works because ground pieces are laid with this same constant. Pit floors,
    // shelves and raised spans differ from it and pass through unchanged, as does a piece that
    // just touches a or b.
    if (s.position.y != GROUND || right <= a || left >= b) {
      solids.push_back(s);
      materials.push_back(material);
      continue;
    }
    const float ground_height = BOTTOM - GROUND;
    if (left < a) {
      solids.push_back({left, GROUND, a - left, ground_height});
      materials.push_back(material);
    }
    // Clipping to the piece means a span that reaches over a gap raises the ground on either side
    // and does not fill the gap.
    const float from = std::max(a, left);
    const float to = std::min(b, right);
    solids.push_back({from, y, to - from, BOTTOM - y});
    materials.push_back(material);
    if (right > b) {
      solids.push_back({b, GROUND, right - b, ground_height});
      materials.push_back(material);
    }
  }
  d.solids = std::move(solids);
  d.materials = std::move(materials);
  d.route.clear();
  for (const Rect2& s : d.solids) {
    if (s.position.y <= GROUND) d.route.push_back(s);
  }
}

float ForestLevel::surface(const LevelData& d, float x) {
  float y = GROUND;
  auto over = [&](const std::vector<Rect2>& rects) {
    for (const Rect2& r : rects) {
      // Where two terraces share an edge the higher one wins: x 930 gives 174, not 198. Where
      // nothing covers x, as between two platforms in a gap, the result stays 224.
      if (x >= r.position.x && x <= r.end().x) y = std::min(y, r.position.y);
    }
  };
  over(d.route);
  over(d.sour);
  return y;
}

void ForestLevel::prop(LevelData& d, std::string_view kind, Vec2 point, float scale, std::shared_ptr<ShopRecord> shop) {
  DecorItem item;
  item.kind = std::string(kind);
  item.pos = point;
  item.scale = scale;
  item.shop = std::move(shop);
  d.decor.push_back(std::move(item));
}

// --- Stage 1-1 ----------------------------------------------------------------------------------

void ForestLevel::clear_tables(LevelData& d) {
  d.solids.clear();
  d.sour.clear();
  d.sour_motion.clear();
  d.hazards.clear();
  d.decor.clear();
  d.enemies.clear();
  d.candies.clear();
  d.route.clear();
  d.materials.clear();
  d.sour_specs.clear();
  d.sections.clear();
  d.mechanisms.clear();
  d.shops.clear();
  d.hidden_candies.clear();
  d.foreground.clear();
  d.vehicles.clear();
  d.forest = true;
}

void ForestLevel::build(LevelData& d) {
  frame(d);
  d.checkpoints.assign(std::begin(CHECKPOINTS_1_1), std::end(CHECKPOINTS_1_1));
  d.checkpoint = d.checkpoints.front();
  for (size_t n = 0; n < SECTIONS_1_1.size(); ++n) {
    const BridgedSection& s = SECTIONS_1_1[n];
    bridge(d, SECTION_WIDTH * static_cast<float>(n), SECTION_WIDTH * static_cast<float>(n + 1), s.gaps, s.material,
           s.mode);
  }
  for (const Span& t : TERRACES_1_1) terrace(d, t.from, t.to, t.y);
  shelves(d);
  platform_heights(d);
  ground_candies(d);
  d.mechanisms = mechanisms_1_1();
  shops(d);
  enemies(d);
  decor_and_foreground(d);
  for (const FixedProp& p : FIXED_PROPS_1_1) prop(d, p.kind, p.pos, p.scale);
}

}  // namespace noralune
