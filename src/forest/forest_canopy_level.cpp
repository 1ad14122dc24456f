/*
 * Builds the canopy stage into a LevelData from constant tables: nine bridged sections of 1920
 * units, then a spine of four rising floors joined by lifts. The order in build() matters: frame()
 * resets the record, the ForestLevel calls lay the ground, and later passes prune and retag the
 * steps and hazards found in it. Shelves, candies and decor take their heights from
 * ForestLevel::surface(), so they come after the ground. Solids and materials, steps and their
 * sour records, hazards and their kinds are lists paired by index, and have to change together.
 */
#include "src/forest/forest_canopy_level.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "src/classic/levels.hpp"
#include "src/forest/forest_level.hpp"

namespace noralune {

namespace {

using Gap = ForestLevel::Gap;

// Nine sections of this width end at 17280, where the first spine floor begins.
constexpr float SECTION_WIDTH = 1920.0f;
constexpr float SCREEN_WIDTH = 480.0f;
constexpr float GROUND = ForestLevel::GROUND;

// --- Ground ---------------------------------------------------------------------------------------

struct BridgedSection {
  // World positions, not offsets within the section.
  std::array<Gap, 2> gaps;
  std::string_view material;
};
// Entry n covers 1920 * n to 1920 * (n + 1), so entry 4 runs from 7680 to 9600. Several constants
// below repeat these gap edges as plain numbers (BOTTLE_PIT, PRISM_PIT, STEPPED_PITS, SUNK_THORNS,
// SWAMP_AT and others), so a pit that moves has to be moved there too.
constexpr std::array<BridgedSection, 9> SECTIONS{{
    {{{{580, 740}, {1220, 1380}}}, "cake"},
    {{{{2660, 2860}, {3370, 3570}}}, "cake"},
    {{{{4460, 4660}, {5270, 5470}}}, "cake"},
    {{{{6400, 6600}, {6990, 7190}}}, "cake"},
    {{{{8270, 8470}, {9040, 9240}}}, "bark"},
    {{{{10240, 10440}, {11040, 11240}}}, "bark"},
    {{{{12120, 12320}, {12900, 13100}}}, "bark"},
    {{{{13980, 14180}, {14860, 15060}}}, "cake"},
    {{{{16040, 16240}, {16800, 17000}}}, "bark"},
}};
constexpr size_t MILL = 8;  // the section whose pits are stepped, not thorned

struct Span {
  float from;
  float to;
  float y;
};
// y grows downward, so a terrace at 178 stands higher than one at 202. Spans that share an edge
// form stairs: the first two meet at x 410 and climb from 202 to 180. No span reaches over a gap
// of SECTIONS.
constexpr Span TERRACES[] = {
    // 0
    {290, 410, 202}, {410, 520, 180}, {840, 1000, 198}, {1000, 1120, 174}, {1460, 1620, 198}, {1620, 1760, 176},
    // 1
    {1980, 2180, 202}, {2180, 2370, 178}, {2370, 2470, 202}, {2930, 3070, 198}, {3070, 3270, 174}, {3630, 3740, 202},
    // 2
    {4050, 4180, 202}, {4180, 4340, 178}, {4720, 4880, 202}, {4880, 5070, 178}, {5070, 5180, 202}, {5520, 5680, 198},
    // 3
    {5770, 5870, 202}, {5870, 6010, 178}, {6010, 6160, 202}, {7280, 7400, 202}, {7400, 7580, 178},
    // 4
    {7760, 7890, 202}, {7890, 8060, 178}, {8060, 8160, 202}, {8550, 8680, 202}, {8680, 8910, 176}, {9320, 9430, 202},
    // 5
    {9730, 9870, 202}, {9870, 10030, 178}, {10510, 10670, 202}, {10670, 10820, 178}, {10820, 10930, 202},
    {11310, 11440, 198},
    // 6
    {11600, 11710, 202}, {11710, 11850, 178}, {12400, 12560, 202}, {12560, 12710, 178}, {12710, 12800, 154},
    {13170, 13270, 202},
    // 7
    {13510, 13620, 202}, {13620, 13820, 178}, {14250, 14400, 202}, {14400, 14560, 178}, {14560, 14760, 154},
    {15120, 15220, 202},
    // 8
    {15570, 15740, 202}, {15740, 15920, 178}, {16310, 16480, 202}, {16480, 16640, 178}, {16640, 16710, 202},
    {17060, 17170, 202},
};

// Steps left out (x strictly between the bounds): the carts cross section 0's pits, the rain
// bridge the first pit of section 1, the bottle flight the second pit of section 3.
struct Band {
  float from;
  float to;
  // Callers pass a step's left edge, so a step that starts before the band and reaches into it
  // does not count as inside.
  bool has(float x) const { return x > from && x < to; }
};
constexpr float CARTS_END = 1920.0f;
// Wider than the gap from 2660 to 2860, so a step that starts less than 30 units before the pit
// goes as well.
constexpr Band RAIN_PIT{2630, 2870};
constexpr Band BOTTLE_PIT{6990, 7190};

// The spine's floors, climbed by the lifts.
constexpr Span SPINE_FLOORS[] = {{17280, 17600, 224}, {17700, 18180, 152}, {18280, 18700, 80}, {18800, 19200, 8}};
// Each rail starts 30 units before a pit of section 0 and runs as far as the pit is wide: 550 to
// 710 for the pit at 580, and 1190 to 1350 for the one at 1220.
constexpr float RAIL_XS[] = {550, 1190};
constexpr float RAIL_RUN = 160.0f;
constexpr float RAIL_SPEED = 55.0f;
// Each lift starts 36 units into the gap between two spine floors, level with the floor on its
// left. A rise of 72 brings it level with the next one (224, 152, 80, 8), so floor heights, starts
// and LIFT_RISE must be changed together.
constexpr Vec2 LIFT_STARTS[] = {{17636, 224}, {18216, 152}, {18736, 80}};
constexpr float LIFT_RISE = 72.0f;
constexpr float LIFT_SPEED = 30.0f;

// Step heights and kinds.
constexpr float STEP_TOP = 202.0f;
constexpr Band PRISM_PIT{10240, 10440};
// These bounds are exactly section 7: 7 * 1920 and 8 * 1920. The upper end is left out so that a
// step on the border belongs to section 8.
constexpr float CANOPY_FROM = 13440.0f, CANOPY_TO = 15360.0f;  // from, up to (not including)
constexpr Band PENDULUM_PIT{16040, 16240};
constexpr Band IRIS_PIT{12120, 12320};

// The heights are written out and not looked up: 12620 stands on the terrace at 178, and 18980 on
// the top spine floor at 8. They have to follow any change to those tables.
constexpr Vec2 CHECKPOINTS[] = {{2900, 224},  {5200, 224},  {7220, 224},  {9650, 224},
                                {12620, 178}, {14800, 224}, {17190, 224}, {18980, 8}};

// --- Hazards --------------------------------------------------------------------------------------

constexpr float STEPPED_PITS[] = {16040, 16800};
constexpr float SUNK_THORNS = 12120.0f;  // moved below the line at which she has fallen
constexpr float SUNK_THORNS_TOP = 340.0f;
constexpr float SWAMP_AT = 12900.0f;
// As wide as the pit from 12900 to 13100, and reaching from 232 down to 232 + 968 = 1200.
constexpr Rect2 SWAMP{12900, 232, 200, 968};
constexpr Vec2 AIR_NODES[] = {{6320, 224}, {7220, 224}};

// --- Shops, candies, enemies, decor ---------------------------------------------------------------

struct Shop {
  float x;
  std::string_view kind;
  std::string_view type;
};
constexpr Shop SHOPS[] = {{2050, "shop_candy", "heart"},       {3940, "clock_tree_r1", "clock"},
                          {6210, "shop_balloon", "balloon"},   {9700, "clock_tree_r1", "clock"},
                          {13340, "treehouse_round", "balloon"}, {14320, "treehouse_round", "candy"},
                          {15470, "clock_tree_r1", "clock"}};
constexpr float TREEHOUSE_SHOP_SCALE = 1.2f;
constexpr float SHOP_SCALE = 0.85f;

// The index is the section, with the spine as the tenth. candies() reads this table and
// CANDY_COUNTS by the same index, so the two must stay equally long.
constexpr std::array<float, 10> SHELF_XS{920, 2980, 4820, 7370, 8630, 10560, 12460, 14340, 16340, 17900};
// These add up to 140; with four hidden candies in each of the ten sections the level holds 180. A
// count must be at least 2, because the spacing divides by the count less one.
constexpr std::array<int, 10> CANDY_COUNTS{15, 15, 14, 14, 14, 14, 14, 14, 13, 13};
constexpr int HIDDEN_PER_SECTION = 4;
constexpr float HIDDEN_START = 20.0f;
constexpr float HIDDEN_STEP = 30.0f;
constexpr float HIDDEN_LIFT = 20.0f;
// Hidden candies sit 20, 50, 80 and 110 units in from the left edge, all within this width of 144.
constexpr Vec2 SHELF_SIZE{144, 18};
constexpr float SHELF_LIFT = 36.0f;  // section 0's shelf top above the surface
constexpr Rect2 SECOND_SHELF{10320, 162, 84, 18};
constexpr float CANDY_START = 210.0f;
constexpr float CANDY_SPREAD = 1600.0f;
constexpr float CANDY_LIFT = 22.0f;

struct Foe {
  std::string_view kind;
  Vec2 home;
};
constexpr Foe ENEMIES[] = {{"salt_owl", {1510, 132}},
                           {"sour_seed_spitter", {2920, 207}},
                           {"hourglass_mantis", {5590, 181}},
                           {"caramel_pincer", {6800, 207}},
                           {"shadow_moth", {8370, 178}},
                           {"sour_seed_spitter_dark", {10360, 145}},
                           {"brittle_beetle_sour", {12420, 185}},
                           {"ribbon_wasp", {13760, 126}},
                           {"crunch_drummer", {16326, 185}},
                           {"sherbet_burrower", {18560, 63}}};
constexpr float ENEMY_RANGE = 80.0f;

constexpr std::array<std::string_view, 5> SMALL_PROPS{"bush_cotton_mint", "mushroom_cluster", "candy_flowers",
                                                      "bush_cotton_pink", "forest_fence"};
constexpr float TREE_IN = 100.0f;
// The usual rule would plant this screen's tree at 32 * 480 + 100 = 15460, only 10 units from the
// clock shop at 15470.
constexpr int MOVED_TREE_SCREEN = 32;
constexpr float MOVED_TREE_X = 15170.0f;
constexpr float TREE_SCALE = 0.85f;
constexpr float CANDY_SHOP_X = 14320.0f;  // no pink bush crowds the candy treehouse
constexpr float BUSH_CLEARANCE = 40.0f;
constexpr float FOREGROUND_X = 230.0f;
constexpr float FOREGROUND_Y = 282.0f;

// --- Steps of build -------------------------------------------------------------------------------

void frame(LevelData& d) {
  d.width = ForestCanopyLevel::WIDTH;
  d.spawn = ForestCanopyLevel::SPAWN;
  d.gate = ForestCanopyLevel::GATE;
  d.top = ForestCanopyLevel::TOP;
  d.tint = Color(1, 1, 1, 1);
  ForestLevel::clear_tables(d);
}

void stepped_pits(LevelData& d) {
  // Each pit gets a floor along its whole length and two stairs at its right end. For the pit from
  // 16040 to 16240 these are 16150 to 16192 at 254 and 16192 to 16240 at 230, so the climb out
  // leads onward to the right.
  for (const Gap& gap : SECTIONS[MILL].gaps) {
    ForestLevel::floor_piece(d, gap.left, gap.right, ForestLevel::PIT_FLOOR, "bark", false);
    ForestLevel::floor_piece(d, gap.right - 90.0f, gap.right - 48.0f, 254.0f, "bark", false);
    ForestLevel::floor_piece(d, gap.right - 48.0f, gap.right, 230.0f, "bark", false);
  }
}

// Keeps the window-only steps, each with its sour record, for which keep(rect, record) holds.
template <typename Keep>
void keep_steps(LevelData& d, Keep keep) {
  // Both lists are rebuilt side by side, so that record i still belongs to step i after some are
  // dropped.
  std::vector<Rect2> sour;
  std::vector<SourSpec> records;
  for (size_t i = 0; i < d.sour.size(); ++i) {
    // A step without a record gets a default one, which also evens out lists of unequal length.
    SourSpec spec = i < d.sour_specs.size() ? d.sour_specs[i] : SourSpec{};
    // keep receives the step and its record by reference and may change them, so it has to run
    // before they are stored below.
    if (!keep(d.sour[i], spec)) continue;
    sour.push_back(d.sour[i]);
    records.push_back(std::move(spec));
  }
  d.sour = std::move(sour);
  d.sour_specs = std::move(records);
}

VehicleSpec vehicle(std::string_view kind, Vec2 from, Vec2 to, float speed) {
  VehicleSpec v;
  // The start is cut to a whole number, giving ids such as "rail_550". Two vehicles of one kind
  // must therefore start at different whole x positions, or their ids would be equal.
  v.id = std::string(kind) + "_" + std::to_string(static_cast<int>(from.x));
  v.kind = std::string(kind);
  v.from = from;
  v.to = to;
  v.speed = speed;
  return v;
}

void step_kinds(LevelData& d) {
  keep_steps(d, [](Rect2& r, SourSpec& spec) {
    const float x = r.position.x;
    if (IRIS_PIT.has(x)) return false;  // the iris bridge crosses that pit
    r.position.y = STEP_TOP;
    // Taken after the height is set, so that the origin matches where the step now stands.
    spec.origin = r;
    // The x ranges of this test and the next two do not overlap, so a step takes on at most one of
    // these traits.
    if (PRISM_PIT.has(x)) spec.requires_key = "prism";
    if (x >= CANOPY_FROM && x < CANOPY_TO) spec.kind = "canopy_leaf";
    if (PENDULUM_PIT.has(x)) spec.kind = "pendulum";
    return true;
  });
}

ForestMechanism mechanism(std::string_view kind, float stand_x) {
  ForestMechanism m;
  m.kind = std::string(kind);
  // The stand is on the ground line and the mechanism's own point 32 units above it. Door, leaves,
  // bridge and rise keep their defaults unless mechanisms() fills them in; the valve sets none of
  // them.
  m.stand = Vec2{stand_x, GROUND};
  m.pos = Vec2{stand_x, GROUND - 32};
  return m;
}

// The rain record stays first: the cistern's picture reads the first record's leaves.
std::vector<ForestMechanism> mechanisms() {
  ForestMechanism rain = mechanism("rain", 2550);
  // Every door here is 12 wide and ends at y 224: 60 + 164 for this one, 146 + 78 for the shorter
  // one at the bell.
  rain.door = Rect2{2630, 60, 12, 164};
  rain.leaves = {{2504, 190}, {2568, 190}};
  // Spans 2630 to 2868, across the pit from 2660 to 2860 whose steps build() leaves out.
  rain.bridge = Rect2{2630, 224, 238, 10};
  ForestMechanism weight_a = mechanism("weight_a", 4380);
  weight_a.door = Rect2{4440, 60, 12, 164};
  weight_a.rise = 64.0f;
  ForestMechanism weight_b = mechanism("weight_b", 5190);
  weight_b.door = Rect2{5250, 60, 12, 164};
  weight_b.rise = 96.0f;
  ForestMechanism valve = mechanism("valve", 6920);
  ForestMechanism bell = mechanism("bell", 8190);
  bell.door = Rect2{8228, 146, 12, 78};
  ForestMechanism prism = mechanism("prism", 10160);
  prism.door = Rect2{10230, 60, 12, 164};
  ForestMechanism iris = mechanism("iris", 12040);
  // Reaches 8 units past both edges of the pit from 12120 to 12320, whose steps step_kinds()
  // drops.
  iris.bridge = Rect2{12112, 224, 216, 12};
  return {rain, weight_a, weight_b, valve, bell, prism, iris};
}

void hazards(LevelData& d) {
  const float water_left = ForestCanopyLevel::WATER.position.x;
  const float water_right = ForestCanopyLevel::WATER.end().x;
  std::vector<Rect2> kept;
  d.hazard_kinds.clear();
  for (Rect2 h : d.hazards) {
    // An overlap test along x alone; a hazard that just touches the water's edge is not in it.
    const bool in_water = !(h.end().x <= water_left || h.position.x >= water_right);
    // A pit is recognised by the exact left edge of its hazard, so these constants must equal the
    // gap edges to the last digit.
    const bool stepped = std::find(std::begin(STEPPED_PITS), std::end(STEPPED_PITS), h.position.x) != std::end(STEPPED_PITS);
    if (in_water || stepped) continue;
    if (h.position.x == SUNK_THORNS) h.position.y = SUNK_THORNS_TOP;
    // Decided before h is replaced, and used again below for the kind.
    const bool swamp = h.position.x == SWAMP_AT;
    if (swamp) h = SWAMP;
    // Hazard and kind are added together, one for one, since world drawing looks the kind up by
    // the hazard's index.
    kept.push_back(h);
    d.hazard_kinds.emplace_back(swamp ? "swamp" : "thorns");
  }
  d.hazards = std::move(kept);
}

void shops(LevelData& d) {
  for (const Shop& s : SHOPS) {
    // One shared record goes both to the shop list and to the shop's prop, which ties the picture
    // to its shop.
    auto record = std::make_shared<ShopRecord>();
    record->pos = {s.x, GROUND};
    record->kind = std::string(s.kind);
    record->type = std::string(s.type);
    d.shops.push_back(record);
    ForestLevel::prop(d, s.kind, record->pos, s.kind == "treehouse_round" ? TREEHOUSE_SHOP_SCALE : SHOP_SCALE, record);
  }
}

void hidden_candy(LevelData& d, Vec2 at) {
  // A hidden candy stands in both lists: it is an ordinary candy whose point is listed a second
  // time as hidden, so the two entries must be equal.
  d.candies.push_back(at);
  d.hidden_candies.push_back(at);
}

void candies(LevelData& d) {
  for (size_t i = 0; i < SHELF_XS.size(); ++i) {
    const float shelf_x = SHELF_XS[i];
    if (i == 0) {
      // Section 0's shelf, one-way and off the route, with its hidden candies above it.
      const float top = ForestLevel::surface(d, shelf_x) - SHELF_LIFT;
      // Over the terrace at 198 the shelf's top comes to 198 - 36 = 162, and its hidden candies
      // float at 142. Its material is added next, to keep the two lists in step.
      d.solids.push_back({{shelf_x, top}, SHELF_SIZE});
      d.materials.emplace_back("bark");
      for (int j = 0; j < HIDDEN_PER_SECTION; ++j) {
        hidden_candy(d, {shelf_x + HIDDEN_START + HIDDEN_STEP * static_cast<float>(j), top - HIDDEN_LIFT});
      }
    } else {
      for (int j = 0; j < HIDDEN_PER_SECTION; ++j) {
        const float x = shelf_x + HIDDEN_START + HIDDEN_STEP * static_cast<float>(j);
        // The height is asked for at each candy's own x, so a row follows the terraces beneath it.
        hidden_candy(d, {x, ForestLevel::surface(d, x) - HIDDEN_LIFT});
      }
    }
    const int n = CANDY_COUNTS[i];
    for (int j = 0; j < n; ++j) {
      // Dividing by n - 1 puts the first and last candy on the ends of the spread: 15 candies in
      // section 0 run from 210 to 1810, about 114.3 units apart.
      const float x = SECTION_WIDTH * static_cast<float>(i) + CANDY_START +
                      static_cast<float>(j) * CANDY_SPREAD / static_cast<float>(n - 1);
      d.candies.push_back({x, ForestLevel::surface(d, x) - CANDY_LIFT});
    }
  }
}

void decor_and_foreground(LevelData& d) {
  // The fraction is cut off, so a rest narrower than one screen gets no decor.
  const int screens = static_cast<int>(ForestCanopyLevel::WIDTH / SCREEN_WIDTH);
  for (int s = 0; s < screens; ++s) {
    const float start = SCREEN_WIDTH * static_cast<float>(s);
    // Screens 4 to 7 are section 1 (1920 to 3840), and screen 28 begins at 13440, the start of
    // section 7.
    const std::string_view tree = s >= 4 && s <= 7 ? "umbrella_plant" : s >= 28 ? "treehouse_tall" : "tree_cotton";
    const float tree_x = s == MOVED_TREE_SCREEN ? MOVED_TREE_X : start + TREE_IN;
    ForestLevel::prop(d, tree, {tree_x, ForestLevel::surface(d, tree_x)}, TREE_SCALE);
    for (int j = 0; j < 5; ++j) {
      // Each screen shows all five props, beginning one place later in the list than the screen
      // before it.
      const std::string_view kind = SMALL_PROPS[static_cast<size_t>((j + s) % 5)];
      // The remainder adds 0 to 29 units, which looks irregular but is the same at each build. For
      // s 1 and j 2 it is 31 % 30 = 1, giving x = 480 + 30 + 184 + 1 = 695. Neighbours within a
      // screen stay at least 63 units apart.
      const float x = start + 30.0f + 92.0f * static_cast<float>(j) + static_cast<float>((17 * s + 7 * j) % 30);
      // Just the pink bush gives way, from 14280 to 14360; the position repeats the candy shop's x
      // in SHOPS and has to move with it.
      if (kind == "bush_cotton_pink" && std::abs(x - CANDY_SHOP_X) <= BUSH_CLEARANCE) continue;
      ForestLevel::prop(d, kind, {x, ForestLevel::surface(d, x)}, kind == "forest_fence" ? 0.65f : 0.8f);
    }
    d.foreground.push_back({{start + FOREGROUND_X, FOREGROUND_Y}, s % 2 == 1});
  }
}

}  // namespace

void ForestCanopyLevel::build(LevelData& d) {
  frame(d);
  for (size_t n = 0; n < SECTIONS.size(); ++n) {
    const BridgedSection& s = SECTIONS[n];
    ForestLevel::bridge(d, SECTION_WIDTH * static_cast<float>(n), SECTION_WIDTH * static_cast<float>(n + 1), s.gaps,
                        s.material, "stone");
  }
  for (const Span& t : TERRACES) ForestLevel::terrace(d, t.from, t.to, t.y);
  stepped_pits(d);
  // The carts' test has no lower bound, so every step that starts in section 0 goes, whether over
  // a pit or not.
  keep_steps(d, [](const Rect2& r, const SourSpec&) {
    const float x = r.position.x;
    return !(x < CARTS_END || RAIN_PIT.has(x) || BOTTLE_PIT.has(x));
  });
  for (float x : RAIL_XS) d.vehicles.push_back(vehicle("rail", {x, GROUND}, {x + RAIL_RUN, GROUND}, RAIL_SPEED));
  for (const Span& f : SPINE_FLOORS) ForestLevel::floor_piece(d, f.from, f.to, f.y, "bark");
  // The rise is subtracted because y grows downward: the first lift goes from 224 up to 152.
  for (Vec2 from : LIFT_STARTS) d.vehicles.push_back(vehicle("lift", from, from - Vec2{0, LIFT_RISE}, LIFT_SPEED));
  step_kinds(d);
  d.checkpoints.assign(std::begin(CHECKPOINTS), std::end(CHECKPOINTS));
  d.checkpoint = d.checkpoints.front();
  d.mechanisms = mechanisms();
  d.water = WATER;
  // Has to follow every call that may add a hazard: it rebuilds the list with one kind per entry,
  // and a later addition would have none.
  hazards(d);
  d.air_nodes.assign(std::begin(AIR_NODES), std::end(AIR_NODES));
  shops(d);
  candies(d);
  // This shelf spans 10320 to 10404, above the prism pit. It is added after candies(), so no candy
  // takes its height from it.
  d.solids.push_back(SECOND_SHELF);
  d.materials.emplace_back("bark");
  for (const Foe& foe : ENEMIES) d.enemies.push_back(Levels::enemy(foe.kind, foe.home.x, foe.home.y, ENEMY_RANGE));
  decor_and_foreground(d);
}

}  // namespace noralune
