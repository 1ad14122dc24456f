/*
 * Fills a level record for the stage from the tables below, in steps that build on one another.
 * Ground and terraces come first, then the bridge platforms are retagged, the crown's are replaced
 * and the arena is cut out of the ground; pits, mechanisms, shops, candies and decor follow.
 * Solids pair with materials by index, and window platforms pair with their specs, so each pair
 * must grow and shrink together. Candies, shelves and props ask for the surface height at their x,
 * so they are placed after the ground exists.
 */
#include "src/forest/forest_finale_level.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "src/classic/levels.hpp"
#include "src/forest/forest_level.hpp"

namespace noralune {

namespace {

using Gap = ForestLevel::Gap;

constexpr float SECTION_WIDTH = 1920.0f;
constexpr float SCREEN_WIDTH = 480.0f;
constexpr float GROUND = ForestLevel::GROUND;
constexpr float BOTTOM = ForestLevel::BOTTOM;

// --- Ground ---------------------------------------------------------------------------------------

struct BridgedSection {
  // Left and right edges in world x, not offsets from the section's left.
  std::array<Gap, 2> gaps;
  std::string_view material;
  std::string_view mode;
};
// Entry i covers the 1920 units from 1920 * i, and both its gaps must lie inside that stretch:
// entry 1 covers 1920 to 3840 and its first gap is 2650 to 2820.
constexpr std::array<BridgedSection, 9> SECTIONS{{
    {{{{580, 740}, {1260, 1440}}}, "cake_night", "stone"},
    {{{{2650, 2820}, {3330, 3510}}}, "bowl", "stone"},
    {{{{4440, 4600}, {5200, 5370}}}, "cake_night", "stone"},
    {{{{6250, 6430}, {7060, 7240}}}, "cake_night", "stone"},
    {{{{8140, 8380}, {8990, 9240}}}, "bark_night", "ribbon"},
    {{{{10100, 10280}, {10920, 11100}}}, "cake_night", "stone"},
    {{{{12100, 12300}, {12900, 13100}}}, "bark_night", "stone"},
    {{{{14080, 14240}, {14800, 14960}}}, "cake_night", "stone"},
    {{{{15700, 15880}, {16380, 16540}}}, "cake_night", "stone"},
}};
// This equals nine section widths, so the closing ground starts exactly where the ninth bridged
// section ends.
constexpr float LAST_GROUND_FROM = 17280.0f;
constexpr size_t STEPPED_SECTIONS[] = {0, 6};  // a fall into their gaps lands on a pit floor
// Section 6 spans 11520 to 13440, the same range as the crown limits below; the index and those
// limits must change together.
constexpr size_t CROWN_SECTION = 6;

// A raised stretch from one x to another with its top at y; a smaller y is higher.
struct Span {
  float from;
  float to;
  float y;
};
// Spans that share an edge form stairs: 12360 to 12760 climbs through 202, 178 and 154. No span
// reaches into a section's gap, and an edit should keep it so.
constexpr Span TERRACES[] = {
    // 0
    {300, 420, 202}, {420, 540, 180}, {800, 960, 202}, {960, 1100, 178}, {1500, 1680, 198},
    // 1
    {1960, 2110, 202}, {2110, 2260, 178}, {2910, 3070, 202}, {3590, 3750, 198},
    // 2
    {4070, 4230, 202}, {4230, 4350, 178}, {4350, 4410, 202}, {4680, 4810, 202}, {4810, 5000, 178},
    {5000, 5070, 202}, {5470, 5640, 202},
    // 3
    {5910, 6050, 202}, {6050, 6170, 178}, {6500, 6670, 202}, {6670, 6800, 178}, {7300, 7470, 202},
    // 4
    {7790, 7940, 202}, {7940, 8060, 178}, {8470, 8600, 202}, {8600, 8760, 178}, {9310, 9450, 202},
    // 5
    {9720, 9850, 202}, {10340, 10510, 202}, {10510, 10650, 178}, {11170, 11330, 202},
    // 6
    {11700, 11840, 202}, {11840, 11970, 178}, {12360, 12500, 202}, {12500, 12630, 178}, {12630, 12760, 154},
    {13170, 13320, 202},
    // 7
    {13630, 13750, 202}, {14290, 14440, 202}, {14440, 14590, 178}, {15020, 15140, 202},
    // 8
    {15420, 15540, 202}, {15540, 15640, 178}, {15940, 16100, 202}, {16100, 16260, 178},
};

// Window-only platforms.
constexpr float PLATFORM_TOP = 202.0f;
constexpr float REFLECTION_BEFORE = 1920.0f;
// Ranges include their start and exclude their end, so a platform at exactly 10600 belongs to the
// second loom.
constexpr float LOOM_FROM = 9600.0f, LOOM_SPLIT = 10600.0f, LOOM_TO = 11520.0f;
constexpr float CROWN_FROM = 11520.0f, CROWN_TO = 13440.0f;
// With steps 40 wide, the 200-wide gap at 12100 gets them at 12132, 12180 and 12228, leaving 8
// between steps and 32 at either side.
constexpr float CROWN_STEPS[] = {32, 80, 128};  // from each crown gap's left
constexpr Vec2 CROWN_STEP_SIZE{40, 18};
constexpr Vec2 BOSS_ROOTS[] = {{16862, 192}, {16934, 160}};
constexpr Vec2 BOSS_ROOT_SIZE{56, 18};
constexpr Rect2 HEALING_ROOT{16840, 224, 330, 18};

// The arena's pit, off the route.
constexpr float ARENA_FLOOR = 286.0f;
// Each side has two steps, the lower at 254 and the outer one at 230, which lead up from the pit
// floor at 286.
constexpr Rect2 ARENA_STEPS[] = {{16840, 254, 48, 18}, {16820, 230, 28, 18}, {17122, 254, 48, 18}, {17150, 230, 28, 18}};
constexpr std::string_view PIT_MATERIAL = "bark_night";

// The first entry also becomes the starting checkpoint. The lamp at 5530 stands at 202 because a
// terrace runs under it there, and the fold's receiver uses the same point.
constexpr Vec2 CHECKPOINTS[] = {{3100, 224},  {5530, 202},  {8810, 224}, {11580, 224},
                                {14640, 224}, {16760, 224}, {17290, 224}};
constexpr Vec2 AIR_NODES[] = {{2440, 224}, {2770, 224}, {3100, 224}, {3430, 224}, {3580, 224}};

// --- Sections, candies, shops, enemies, decor -----------------------------------------------------

struct SectionName {
  std::string_view name;
  double human_seconds;
};
// There is one more entry here than in the bridged sections: the tenth names the closing ground.
constexpr std::array<SectionName, 10> SECTION_NAMES{{
    {"Moonless Lantern Reeds", 50},
    {"Submerged Bonbon Bowl", 50},
    {"Folded Forest Clock", 50},
    {"Jawbreaker Escape", 50},
    {"Unravelling Ribbon", 50},
    {"Thorn Loom", 50},
    {"Cotton Crown Storm", 50},
    {"Heartseed Antechamber", 50},
    {"Heartwood Exposure", 125},
    {"Dawn Root Reversal", 75},
}};
constexpr int FIRST_PANEL = 21;

// One count for each named section, 150 in all; the last two sections get no row. The shelves add
// 40 candies and the final pair 2, and these 42 are hidden ones.
constexpr std::array<int, 10> CANDY_COUNTS{18, 26, 18, 18, 18, 18, 18, 16, 0, 0};
constexpr float CANDY_START = 180.0f;
constexpr float CANDY_SPREAD = 1660.0f;
constexpr float CANDY_LIFT = 22.0f;
constexpr size_t SHELF_SECTIONS = 8;
constexpr float SHELF_IN = 970.0f;
constexpr float SHELF_LIFT = 36.0f;
constexpr Vec2 SHELF_SIZE{150, 18};
constexpr int SHELF_CANDIES = 5;
constexpr float SHELF_CANDY_IN = 15.0f, SHELF_CANDY_STEP = 28.0f, SHELF_CANDY_LIFT = 20.0f;
constexpr Vec2 LAST_HIDDEN[] = {{18160, 204}, {18200, 204}};

// The kind names both the record and the prop picture, while the type goes into the record alone.
struct Shop {
  float x;
  std::string_view kind;
  std::string_view type;
};
constexpr Shop SHOPS[] = {{2330, "shop_balloon", "balloon"}, {3950, "clock_tree_r1", "clock"},
                          {11620, "shop_balloon", "balloon"}, {13540, "clock_tree_r1", "clock"},
                          {13830, "shop_candy", "candy"},     {17380, "shop_balloon", "balloon"}};
constexpr float SHOP_SCALE = 0.85f;

struct Foe {
  std::string_view kind;
  Vec2 home;
};
constexpr Foe ENEMIES[] = {{"shadow_moth", {690, 177}},       {"jelly_eel_night", {2760, 236}},
                           {"salt_owl", {5650, 128}},         {"marzipan_boar", {6090, 161}},
                           {"marzipan_boar", {6890, 207}},    {"salt_owl", {8470, 90}},
                           {"thorn_weaver", {9890, 75}},      {"thorn_weaver", {10690, 75}},
                           {"ribbon_wasp", {12390, 110}},     {"shadow_moth", {13060, 176}},
                           {"hourglass_mantis", {15080, 185}}};
constexpr float ENEMY_RANGE = 80.0f;

constexpr std::array<std::string_view, 5> SMALL_PROPS{"bush_cotton_mint", "mushroom_cluster", "candy_flowers",
                                                      "bush_cotton_pink", "reeds_cluster"};
constexpr float TREE_IN = 110.0f;
constexpr float TREE_SCALE = 0.8f;
constexpr float SMALL_PROP_SCALE = 0.75f;
constexpr float FOREGROUND_X = 230.0f;
constexpr float FOREGROUND_Y = 282.0f;

// --- Steps of build -------------------------------------------------------------------------------

void frame(LevelData& d) {
  d.width = ForestFinaleLevel::WIDTH;
  d.spawn = ForestFinaleLevel::SPAWN;
  d.gate = ForestFinaleLevel::GATE;
  d.tint = Color(1, 1, 1, 1);
  // The steps after this append to the tables, so leftovers from an earlier build would be doubled
  // or retagged as if they were new.
  ForestLevel::clear_tables(d);
  d.identity = "Moonless Reeds to Dawn";
}

float section_left(size_t i) { return SECTION_WIDTH * static_cast<float>(i); }

// The index stays unset here; whoever stores the spec must number it.
SourSpec platform_spec(std::string_view kind, const Rect2& r, std::string_view requires_key = {}) {
  SourSpec spec;
  spec.kind = std::string(kind);
  spec.origin = r;
  spec.requires_key = std::string(requires_key);
  return spec;
}

void add_platform(LevelData& d, const Rect2& r, SourSpec spec) {
  // Taken before the push, the current size is the slot that the platform is about to fill.
  spec.index = static_cast<int>(d.sour.size());
  d.sour.push_back(r);
  d.sour_specs.push_back(std::move(spec));
}

// Every platform of the bridges at one height, named by the stretch it crosses.
void platform_kinds(LevelData& d) {
  // This rewrites every platform present, so it must run before the boss and healing roots are
  // added; otherwise they would be flattened to the bridge height.
  for (size_t i = 0; i < d.sour.size(); ++i) {
    Rect2& r = d.sour[i];
    r.position.y = PLATFORM_TOP;
    SourSpec& spec = d.sour_specs[i];
    // Copied after the height has changed, so the origin agrees with the stored rectangle.
    spec.origin = r;
    const float x = r.position.x;
    // Platforms outside these three stretches keep the kind the bridge gave them. In the loom
    // stretch, one over the gap at 10100 needs the first loom's key and one over the gap at 10920
    // the second's.
    if (x < REFLECTION_BEFORE) {
      spec.kind = "reflection";
    } else if (x >= LOOM_FROM && x < LOOM_TO) {
      spec.kind = "loom";
      spec.requires_key = x < LOOM_SPLIT ? "loom_a" : "loom_b";
    } else if (x >= CROWN_FROM && x < CROWN_TO) {
      spec.kind = "crown";
    }
  }
}

// The crown's gaps get three narrow steps each in place of the bridge's two.
void crown_steps(LevelData& d) {
  // Rectangles and specs are filtered side by side into new lists, which keeps the pairs matched
  // while the crown's entries drop out.
  std::vector<Rect2> sour;
  std::vector<SourSpec> specs;
  for (size_t i = 0; i < d.sour.size(); ++i) {
    const float x = d.sour[i].position.x;
    if (x >= CROWN_FROM && x < CROWN_TO) continue;
    sour.push_back(d.sour[i]);
    specs.push_back(d.sour_specs[i]);
  }
  d.sour = std::move(sour);
  d.sour_specs = std::move(specs);
  for (const Gap& gap : SECTIONS[CROWN_SECTION].gaps) {
    for (float in : CROWN_STEPS) {
      const Rect2 r{{gap.left + in, PLATFORM_TOP}, CROWN_STEP_SIZE};
      d.sour.push_back(r);
      d.sour_specs.push_back(platform_spec("crown", r));
    }
  }
  // Dropping entries moves the later ones down and the new steps go on the end, so every index is
  // written again to match its slot.
  for (size_t i = 0; i < d.sour_specs.size(); ++i) d.sour_specs[i].index = static_cast<int>(i);
}

// The ground across the arena is cut away; the route is then every solid so far.
void arena_cut(LevelData& d) {
  std::vector<Rect2> solids;
  std::vector<std::string> materials;
  for (size_t i = 0; i < d.solids.size(); ++i) {
    const Rect2& s = d.solids[i];
    const std::string& material = d.materials[i];
    // A solid is split only if its top is exactly at ground height and it reaches past both arena
    // edges; one that ends inside the arena passes through whole.
    if (s.position.y == GROUND && s.position.x < ForestFinaleLevel::ARENA_LEFT &&
        s.end().x > ForestFinaleLevel::ARENA_RIGHT) {
      // The two remaining pieces reach from the ground to the bottom and both take the old solid's
      // material, so the lists stay paired.
      solids.push_back({s.position.x, GROUND, ForestFinaleLevel::ARENA_LEFT - s.position.x, BOTTOM - GROUND});
      materials.push_back(material);
      solids.push_back({ForestFinaleLevel::ARENA_RIGHT, GROUND, s.end().x - ForestFinaleLevel::ARENA_RIGHT, BOTTOM - GROUND});
      materials.push_back(material);
      continue;
    }
    solids.push_back(s);
    materials.push_back(material);
  }
  d.solids = std::move(solids);
  d.materials = std::move(materials);
  // Copied before the arena pit and shelves are added, so those solids are not part of this copy.
  d.route = d.solids;
}

void arena_pit(LevelData& d) {
  ForestLevel::floor_piece(d, ForestFinaleLevel::ARENA_LEFT, ForestFinaleLevel::ARENA_RIGHT, ARENA_FLOOR, PIT_MATERIAL,
                           false);
  for (const Rect2& step : ARENA_STEPS) {
    d.solids.push_back(step);
    d.materials.emplace_back(PIT_MATERIAL);
  }
}

void stepped_pits(LevelData& d) {
  for (size_t section : STEPPED_SECTIONS) {
    for (const Gap& gap : SECTIONS[section].gaps) {
      // The floor spans the whole gap and two steps rise at its right edge, so the way out leads
      // onward. For the gap 580 to 740 they cover 650 to 692 at 254 and 692 to 740 at 230.
      ForestLevel::floor_piece(d, gap.left, gap.right, ForestLevel::PIT_FLOOR, PIT_MATERIAL, false);
      ForestLevel::floor_piece(d, gap.right - 90.0f, gap.right - 48.0f, 254.0f, PIT_MATERIAL, false);
      ForestLevel::floor_piece(d, gap.right - 48.0f, gap.right, 230.0f, PIT_MATERIAL, false);
    }
  }
}

// Receiver and lock keep their defaults; the fold and the heart set theirs afterwards.
ForestMechanism mechanism(std::string_view kind, Vec2 pos, std::optional<Vec2> stand, std::optional<Rect2> door) {
  ForestMechanism m;
  m.kind = std::string(kind);
  m.pos = pos;
  m.stand = stand;
  m.door = door;
  return m;
}

std::vector<ForestMechanism> mechanisms() {
  ForestMechanism fold = mechanism("fold", {3990, 182}, Vec2{3990, 224}, Rect2{5700, 0, 12, 224});
  fold.receiver = Vec2{5530, 202};
  ForestMechanism heart = mechanism("heart", {14720, 204}, Vec2{14720, 224}, Rect2{15270, 60, 12, 164});
  heart.lock = Vec2{15210, 204};
  // The loom and exposure names are also the keys required by the window platforms, so both
  // spellings must agree. The loom and crown doors stand 20 to 40 before the gap they guard: 10080
  // before 10100, 10900 before 10920 and 12060 before 12100.
  return {fold,
          mechanism("anchor_a", {8100, 182}, Vec2{8100, 224}, std::nullopt),
          mechanism("anchor_b", {8950, 182}, Vec2{8950, 224}, std::nullopt),
          mechanism("loom_a", {10020, 182}, Vec2{10020, 224}, Rect2{10080, 60, 12, 164}),
          mechanism("loom_b", {10840, 182}, Vec2{10840, 224}, Rect2{10900, 60, 12, 164}),
          mechanism("crown", {12020, 182}, Vec2{12020, 224}, Rect2{12060, 64, 12, 160}),
          heart,
          mechanism("exposure", {17020, 152}, std::nullopt, Rect2{17200, 0, 12, 224}),
          mechanism("dawn", {17150, 180}, std::nullopt, Rect2{17500, 0, 12, 224})};
}

void shops(LevelData& d) {
  for (const Shop& s : SHOPS) {
    // The shop list and the prop share this one record, so a change made through either is seen by
    // both.
    auto record = std::make_shared<ShopRecord>();
    record->pos = {s.x, GROUND};
    record->kind = std::string(s.kind);
    record->type = std::string(s.type);
    d.shops.push_back(record);
    ForestLevel::prop(d, s.kind, record->pos, SHOP_SCALE, record);
  }
}

// A hidden candy goes into both lists, so the full list counts it too.
void hidden_candy(LevelData& d, Vec2 at) {
  d.candies.push_back(at);
  d.hidden_candies.push_back(at);
}

void sections_and_candies(LevelData& d) {
  for (size_t i = 0; i < SECTION_NAMES.size(); ++i) {
    Section s;
    s.panel = FIRST_PANEL + static_cast<int>(i);
    s.from = section_left(i);
    // The last section is cut off at the level's width if a full section would run past it.
    s.to = std::min(section_left(i + 1), ForestFinaleLevel::WIDTH);
    s.name = std::string(SECTION_NAMES[i].name);
    s.target_time = SECTION_NAMES[i].human_seconds;
    d.sections.push_back(std::move(s));
    const int n = CANDY_COUNTS[i];
    for (int j = 0; j < n; ++j) {
      // The row is spread evenly with a candy on both ends: 18 of them in section 0 run from 180
      // to 1840, about 97.6 apart. The maximum keeps a count of one from dividing by zero.
      const float x = section_left(i) + CANDY_START + static_cast<float>(j) * CANDY_SPREAD / static_cast<float>(std::max(1, n - 1));
      d.candies.push_back({x, ForestLevel::surface(d, x) - CANDY_LIFT});
    }
    // Skipping comes after the row is placed, so the last two sections still get their name and
    // time but no shelf.
    if (i >= SHELF_SECTIONS) continue;
    const float x = section_left(i) + SHELF_IN;
    // The height is taken at the shelf's left edge and holds for its full width, even where the
    // ground below changes.
    const float top = ForestLevel::surface(d, x) - SHELF_LIFT;
    d.solids.push_back({{x, top}, SHELF_SIZE});
    d.materials.emplace_back(PIT_MATERIAL);
    for (int k = 0; k < SHELF_CANDIES; ++k) {
      // Five candies at 15, 43, 71, 99 and 127 from the left edge all fit on the 150-wide shelf.
      hidden_candy(d, {x + SHELF_CANDY_IN + SHELF_CANDY_STEP * static_cast<float>(k), top - SHELF_CANDY_LIFT});
    }
  }
  for (Vec2 at : LAST_HIDDEN) hidden_candy(d, at);
}

void decor_and_foreground(LevelData& d) {
  // The cast drops a fraction, so a partial screen at the right end would get no decor.
  const int screens = static_cast<int>(ForestFinaleLevel::WIDTH / SCREEN_WIDTH);
  for (int s = 0; s < screens; ++s) {
    const float start = SCREEN_WIDTH * static_cast<float>(s);
    const float tree_x = start + TREE_IN;
    ForestLevel::prop(d, s % 3 == 0 ? "tree_lollipop_double" : "tree_cotton", {tree_x, ForestLevel::surface(d, tree_x)},
                      TREE_SCALE);
    for (int k = 0; k < 5; ++k) {
      // The remainder shifts each prop by 0 to 19 and depends on the indices alone, so every build
      // gives the same layout. The largest offset is 409, which keeps a prop's anchor inside its
      // own 480-wide screen.
      const float x = start + 30.0f + 90.0f * static_cast<float>(k) + static_cast<float>((13 * s + 7 * k) % 20);
      // Five consecutive values of k pick each small prop once per screen, and adding s starts the
      // sequence one further along each time.
      ForestLevel::prop(d, SMALL_PROPS[static_cast<size_t>((k + s) % 5)], {x, ForestLevel::surface(d, x)},
                        SMALL_PROP_SCALE);
    }
    d.foreground.push_back({{start + FOREGROUND_X, FOREGROUND_Y}, s % 2 == 1});
  }
}

}  // namespace

void ForestFinaleLevel::build(LevelData& d) {
  frame(d);
  for (size_t n = 0; n < SECTIONS.size(); ++n) {
    const BridgedSection& s = SECTIONS[n];
    ForestLevel::bridge(d, section_left(n), section_left(n + 1), s.gaps, s.material, s.mode);
  }
  ForestLevel::floor_piece(d, LAST_GROUND_FROM, WIDTH, GROUND, "cake");
  for (const Span& t : TERRACES) ForestLevel::terrace(d, t.from, t.to, t.y);
  platform_kinds(d);
  crown_steps(d);
  // The roots come after the crown has been renumbered, so the index they receive here stays
  // valid.
  for (Vec2 at : BOSS_ROOTS) add_platform(d, {at, BOSS_ROOT_SIZE}, platform_spec("boss_root", {at, BOSS_ROOT_SIZE}, "boss_window"));
  arena_cut(d);
  arena_pit(d);
  add_platform(d, HEALING_ROOT, platform_spec("healing_root", HEALING_ROOT, "exposure"));
  stepped_pits(d);
  d.checkpoints.assign(std::begin(CHECKPOINTS), std::end(CHECKPOINTS));
  d.checkpoint = d.checkpoints.front();
  d.water = WATER;
  d.air_nodes.assign(std::begin(AIR_NODES), std::end(AIR_NODES));
  d.mechanisms = mechanisms();
  shops(d);
  sections_and_candies(d);
  for (const Foe& foe : ENEMIES) d.enemies.push_back(Levels::enemy(foe.kind, foe.home.x, foe.home.y, ENEMY_RANGE));
  decor_and_foreground(d);
}

}  // namespace noralune
