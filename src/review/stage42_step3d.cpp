/*
 * Dresses the stage that step 3c has built: five props get new pictures under their old ids, and a
 * table of placed pieces fills regions K2 to K5. The inherited setup has to run first, then the
 * replacements, then the table, because piece ids are numbered from the length of `dressing_log`.
 * That log is the state the parts share: building fills it, and the per-frame code reads it to
 * find the moored boats, bob them and draw their ropes. Water and ropes are painted through a
 * canal layer whose draw callback leads back into this class, on the same clock that moves the
 * boats.
 */
#include "src/review/stage42_step3d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/review/canal_dressing.hpp"

namespace noralune {

namespace {

// World units per picture pixel when a piece is placed: a picture 320 px high counts as 80 units,
// so with its foot at 224 its upper edge lies at y 144.
constexpr float ART_SCALE = 0.25f;
// Given, together with the tint below, to pieces that have no top, so that they recede behind
// props at the default depth.
constexpr int BEHIND_Z = -1;
constexpr int BASKET_Z = 3;
constexpr eng::Color BEHIND_TINT{0.89f, 0.85f, 0.91f, 0.94f};

// A new picture for a prop that already exists. The foot is not listed because `replace_visual`
// puts it on GROUND_Y.
struct Replacement {
  // Must be the id of the prop being replaced; the new prop takes it over, so lookups by id find
  // the new one.
  const char* id;
  const char* art;
  float x;
  // Zero or more is passed on as the piece's top; -1 means it has none.
  float top;
};

// These x values are used as written, without the floor fitting that table pieces on the ground go
// through.
constexpr Replacement REPLACEMENTS[] = {
    {"prism_arch2", "k3_portal", 10740, -1},
    {"gallery_showcase", "k3_showcase_round", 9260, 24},
    {"exit_display", "k3_showcase_low", 11260, 8},
    {"basket_frame", "k4_trellis_fan", 12228, -1},
    {"garden_practice", "k4_workbench", 14650, 32},
};

// One placed picture. Its position in the table matters: the running number in its id follows from
// it.
struct Piece {
  // The start up to the first underscore, such as "K2_", selects the region in `build_dressing`;
  // the full text goes into the log.
  const char* group;
  // Written without the "3d_" prefix, which `dress` adds, unless it starts with "3c_" and so names
  // a picture of the previous step.
  const char* art;
  // Wanted left edge; a piece on the ground line may be shifted from here to fit its floor
  // segment.
  float x;
  // A value of zero or more makes the piece "playable" in the log and keeps it at normal depth and
  // colour; a negative one makes it "decor".
  float top;
  // The y of the picture's lower edge. It is compared exactly with GROUND_Y to decide on floor
  // fitting, so 223.99 does not count as 224, and a piece with a foot off the ground line keeps
  // its x.
  float foot;
};

// The composed screens E09 to E40, each group in its pieces' order.
constexpr Piece DRESSING[] = {
    {"K2_E09_arrival", "k2_ticket", 3850, -1, 224},
    {"K2_E09_arrival", "k2_flower_cart", 4140, -1, 224},
    {"K2_E09_arrival", "k2_timetable", 4260, -1, 224},
    {"K2_E10_departure", "k2_luggage", 4290, -1, 224},
    {"K2_E10_departure", "k2_bench", 4605, -1, 224},
    {"K2_E10_departure", "k2_signal", 4680, -1, 224},
    {"K2_E11_switchyard", "k2_clock", 4990, -1, 224},
    {"K2_E11_switchyard", "k2_bench", 5090, -1, 224},
    {"K2_E11_switchyard", "k2_flower_cart", 5200, -1, 224},
    {"K2_E12_overpass", "k2_ticket", 5300, -1, 224},
    {"K2_E12_overpass", "k2_luggage", 5620, -1, 224},
    {"K2_E12_overpass", "k2_signal", 5740, -1, 224},
    {"K2_E13_parcels", "k2_clock", 5790, -1, 224},
    {"K2_E13_parcels", "k2_flower_cart", 6030, -1, 224},
    {"K2_E13_parcels", "k2_luggage", 6180, 18, 224},
    {"K2_E13_parcels", "k2_timetable", 6230, -1, 224},
    {"K2_E14_lift", "k2_bench", 6280, 20, 224},
    {"K2_E14_lift", "k2_signal", 6620, -1, 224},
    {"K2_E15_waiting", "k2_ticket", 6860, -1, 224},
    {"K2_E15_waiting", "k2_perron", 6840, 6, 224},
    {"K2_E15_waiting", "k2_luggage", 7044, -1, 224},
    {"K2_E16_terminal", "k2_perron", 7230, 6, 224},
    {"K2_E16_terminal", "k2_bench", 7440, -1, 224},
    {"K2_E16_terminal", "k2_luggage", 7488, -1, 224},
    {"K2_E16_terminal", "k2_timetable", 7550, -1, 224},
    {"K3_E17_prism_entry", "k3_column", 7690, -1, 224},
    {"K3_E17_prism_entry", "k3_cake_table", 7740, -1, 224},
    {"K3_E18_patisserie", "k3_showcase_round", 8170, -1, 224},
    {"K3_E18_patisserie", "k3_cake_table", 8290, 34, 224},
    {"K3_E18_patisserie", "k3_column", 8500, -1, 224},
    {"K3_E19_mirrors", "k3_column", 8640, -1, 224},
    {"K3_E19_mirrors", "k3_showcase_low", 8918, -1, 224},
    {"K3_E19_mirrors", "k3_column", 9080, -1, 224},
    {"K3_E20_macarons", "k3_cake_table", 9140, -1, 224},
    {"K3_E20_macarons", "k3_showcase_low", 9390, 8, 224},
    {"K3_E20_macarons", "k3_column", 9540, -1, 224},
    {"K3_E21_moon_counter", "k3_column", 9620, -1, 224},
    {"K3_E21_moon_counter", "k3_showcase_round", 9660, -1, 224},
    {"K3_E21_moon_counter", "k3_cake_table", 9920, 34, 224},
    {"K3_E21_moon_counter", "k3_jewel_stand", 10030, 4, 224},
    {"K3_E22_crystal_salon", "k3_column", 10080, -1, 224},
    {"K3_E22_crystal_salon", "k3_column", 10240, -1, 224},
    {"K3_E22_crystal_salon", "k3_ribbon", 10101, -1, 92},
    {"K3_E22_crystal_salon", "k3_chandelier", 10135, -1, 172},
    {"K3_E22_crystal_salon", "k3_showcase_low", 10090, -1, 224},
    {"K3_E23_jewel_portal", "k3_showcase_round", 10580, -1, 224},
    {"K3_E23_jewel_portal", "k3_jewel_stand", 10940, 4, 224},
    {"K3_E24_checkout", "k3_cake_table", 11060, -1, 224},
    {"K3_E24_checkout", "k3_column", 11430, -1, 224},
    {"K3_E24_checkout", "k3_jewel_stand", 11480, 4, 224},
    {"K4_E25_water_source", "k4_seed_sacks", 11530, -1, 224},
    {"K4_E25_water_source", "k4_herb_bed", 11580, -1, 224},
    {"K4_E25_water_source", "k4_fence", 11810, -1, 224},
    {"K4_E26_harvest", "k4_seed_sacks", 11990, 20, 224},
    {"K4_E26_harvest", "k4_workbench", 12030, 32, 224},
    {"K4_E26_harvest", "k4_berry_rack", 12010, -1, 224},
    {"K4_E26_harvest", "k4_cistern", 12160, -1, 224},
    {"K4_E27_irrigation", "k4_fence", 12480, -1, 224},
    {"K4_E27_irrigation", "k4_seed_sacks", 12870, -1, 224},
    {"K4_E28_nursery", "k4_herb_bed", 13020, 36, 224},
    {"K4_E28_nursery", "k4_berry_rack", 13120, -1, 224},
    {"K4_E28_nursery", "k4_seed_sacks", 13340, 20, 224},
    {"K4_E28_nursery", "k4_workbench", 13390, 32, 224},
    {"K4_E28_nursery", "k4_fence", 12980, -1, 224},
    {"K4_E29_counterweight", "k4_cistern", 13460, -1, 224},
    {"K4_E29_counterweight", "k4_seed_sacks", 13448, -1, 224},
    {"K4_E30_seed_market", "k4_berry_rack", 13945, -1, 224},
    {"K4_E30_seed_market", "k4_herb_bed", 14155, 36, 224},
    {"K4_E30_seed_market", "k4_fence", 14230, -1, 224},
    {"K4_E30_seed_market", "k4_workbench", 14280, 32, 224},
    {"K4_E31_waterworks", "k4_cistern", 14440, -1, 224},
    {"K4_E31_waterworks", "k4_pipe_run", 14560, -1, 224},
    {"K4_E31_waterworks", "k4_seed_sacks", 14578, 20, 224},
    {"K4_E32_roof_exit", "k4_workbench", 14900, 32, 224},
    {"K4_E32_roof_exit", "k4_berry_rack", 15050, -1, 224},
    {"K4_E32_roof_exit", "k4_seed_sacks", 15180, 20, 224},
    {"K4_E32_roof_exit", "k4_herb_bed", 15200, -1, 224},
    {"K4_E32_roof_exit", "k4_fence", 14880, -1, 224},
    {"K4_E32_roof_exit", "k4_pipe_run", 15190, -1, 224},
    {"K5_E33_bridge_bank", "k5_quay_rail", 15390, -1, 224},
    {"K5_E33_bridge_bank", "k5_pier", 15410, 14, 224},
    {"K5_E33_bridge_bank", "3c_k5_cargo", 15585, 3, 224},
    {"K5_E33_bridge_bank", "k5_mooring", 15610, -1, 224},
    {"K5_E34_watermill", "k5_waterplants", 15875, -1, 203},
    {"K5_E34_watermill", "k5_pier", 15860, 14, 224},
    {"K5_E34_watermill", "k5_mooring", 15905, -1, 175},
    {"K5_E34_watermill", "k5_pier", 16160, 14, 223.99},
    {"K5_E34_watermill", "k5_waterfall", 16210, -1, 290},
    {"K5_E35_sluice_pool", "3c_k5_cargo", 16320, 3, 224},
    {"K5_E35_sluice_pool", "k5_barrels", 16350, -1, 224},
    {"K5_E35_sluice_pool", "k5_quay_rail", 16370, -1, 224},
    {"K5_E35_sluice_pool", "k5_boat_open", 16710, -1, 208},
    {"K5_E35_sluice_pool", "k5_waterplants", 16470, -1, 200},
    {"K5_E36_moorings", "k5_pier", 16830, 14, 224},
    {"K5_E36_moorings", "k5_mooring", 16850, -1, 175},
    {"K5_E36_moorings", "k5_boat_open", 16940, -1, 206},
    {"K5_E36_moorings", "k5_quay_rail", 17190, -1, 224},
    {"K5_E36_moorings", "k5_barrels", 17200, -1, 224},
    {"K5_E37_cargo_queue", "k5_barrels", 17320, -1, 224},
    {"K5_E37_cargo_queue", "k5_mooring", 17500, -1, 224},
    {"K5_E37_cargo_queue", "k5_boat_open", 17520, -1, 208},
    {"K5_E37_cargo_queue", "k5_waterplants", 17680, -1, 201},
    {"K5_E38_crane_quay", "k5_pier", 17770, 14, 224},
    {"K5_E38_crane_quay", "k5_quay_rail", 18224, -1, 224},
    {"K5_E39_docks", "k5_barrels", 18270, -1, 224},
    {"K5_E39_docks", "k5_boat_open", 18470, -1, 206},
    {"K5_E39_docks", "k5_mooring", 18450, -1, 224},
    {"K5_E39_docks", "k5_waterplants", 18560, -1, 202},
    {"K5_E39_docks", "k5_pier", 18500, 14, 224},
    {"K5_E40_exit_quay", "k5_quay_rail", 18750, -1, 224},
    {"K5_E40_exit_quay", "k5_pier", 18820, 14, 224},
    {"K5_E40_exit_quay", "k5_barrels", 18900, -1, 175},
    {"K5_E40_exit_quay", "k5_mooring", 19010, -1, 224},
    {"K5_E40_exit_quay", "k5_waterplants", 19040, -1, 201},
};

// The rope ends and effect points of the re-dressed market and regions, under the names the live
// stage's module draws them by: the market's hopper ropes, scale rope and pan labels, the tram
// cable, the switch sign, the elevator rope, the light's turns, the crescent, the garden's ropes,
// the sluice and the crane.
const LayoutAnchor ANCHORS[] = {
    {"a0", "tram", {4450, 160}},           {"a1", "bell_mast", {4380, 116}},      {"a2", "line_mast", {5440, 116}},
    {"a3", "bell_mast", {4380, 101}},      {"a4", "bell_mast", {4380, 116}},      {"a5", "line_mast", {5440, 101}},
    {"a6", "line_mast", {5440, 116}},      {"a7", "switch", {4900, 200}},         {"a8", "switch", {4900, 166}},
    {"a9", "lift_frame", {6550, 160}},     {"a10", "lift_frame", {6552, 86}},     {"a11", "mirror1", {8780, 160}},
    {"a12", "prism", {7920, 160}},         {"a13", "prism", {7922, 184}},         {"a14", "prism", {7942, 198}},
    {"a15", "prism", {7942, 198}},         {"a16", "prism", {8000, 197}},         {"a17", "shape_socket", {10350, 190}},
    {"a18", "basket_frame", {12280, 120}}, {"a19", "basket_frame", {12288, 65}},  {"a20", "counter_frame", {13800, 150}},
    {"a21", "counter_frame", {13728, 67}}, {"a22", "counter_frame", {13872, 67}}, {"a23", "dry_planter", {12800, 180}},
    {"a24", "sluice_cage", {16650, 210}},  {"a25", "crane", {18040, 160}},        {"a26", "crane", {18083, 135}},
    {"a27", "entry_sign", {266, 147}},     {"a28", "entry_sign", {284, 148}},     {"a29", "scale_frame", {1311, 125}},
    {"a30", "scale_frame", {1311, 125}},   {"a31", "scale_frame", {1311, 144}},   {"a33", "key_post", {2454, 80}},
    {"a34", "key_post", {2454, 84}},       {"a35", "entry_hopper", {502, 108}},   {"a36", "jar_fall", {3145, 108}},
    {"a37", "scale_base", {1036, 145}},    {"a38", "scale_base", {1184, 145}}};

// The 1-based screen in which a left edge lies.
int screen_of(float x) { return static_cast<int>(x / 480.0f) + 1; }

}  // namespace

Stage42Step3D::Stage42Step3D() : Stage42Step3D("Stage42Step3D") {}
Stage42Step3D::Stage42Step3D(std::string name) : Stage42Step3C(std::move(name)) {}
Stage42Step3D::~Stage42Step3D() = default;

// Hands out a fresh copy, so a caller may change its list without touching the table.
std::vector<LayoutAnchor> Stage42Step3D::layout_anchors() const {
  return std::vector<LayoutAnchor>(std::begin(ANCHORS), std::end(ANCHORS));
}

// The inherited names come first, then those of this step. Begin and end come from two separate
// calls, so `missing()` has to refer to the same container both times.
std::vector<std::string> Stage42Step3D::missing_art() const {
  std::vector<std::string> out = Stage42Step3C::missing_art();
  out.insert(out.end(), d3_.missing().begin(), d3_.missing().end());
  return out;
}

// The renaming must come before the ownership test: a request for "3c_k5_water" is then looked up
// as "3d_k5_canal_water", and inherited code that asks for the old key gets the new water without
// being changed.
const std::shared_ptr<eng::Texture>& Stage42Step3D::asset(std::string_view key) {
  // From here on the K5 water of step 3c (pit and sluice water) is the canal water.
  if (key == "3c_k5_water") key = "3d_k5_canal_water";
  // Keys this step does not own fall through to step 3c, which keeps older pictures available
  // here.
  if (d3_.owns(key)) return d3_.get(get_tree()->os().files(), key);
  return Stage42Step3C::asset(key);
}

// Moves a left edge x so that a piece of width w stands on one floor segment. With a margin of 4,
// say, a segment from 100 to 300 and w 50, x 280 becomes 246 and x 101 becomes 104.
float Stage42Step3D::floor_fit(float x, float w) const {
  for (const Rect2& segment : floor) {
    const float start = segment.position.x, end = segment.end().x;
    // The start limit is applied last and therefore wins: a piece too wide for its segment begins
    // at the left margin and overhangs on the right. The half-open test gives an x on a shared
    // border to the segment that starts there.
    if (start <= x && x < end) return std::max(start + FIT_MARGIN, std::min(x, end - w - FIT_MARGIN));
  }
  // Here x lies over a gap. The first listed segment that starts further right takes the piece,
  // which is the nearest one only while `floor` runs from left to right. The width is not
  // considered.
  for (const Rect2& segment : floor) {
    if (segment.position.x > x) return segment.position.x + FIT_MARGIN;
  }
  // Right of the last segment, or with no floor at all, x stays as it was.
  return x;
}

// Adds one piece and logs it. The caller gives the foot, and the upper edge follows from the
// picture's scaled height, so a picture of another height still stands on the same line.
PropEntry& Stage42Step3D::dress(const std::string& group, const std::string& art, float x, float top, float foot,
                                bool back) {
  const std::string key = art.starts_with("3c_") ? art : "3d_" + art;
  const Vec2 size = asset(key)->size() * ART_SCALE;
  // Fitting happens before the prop is made and logged, so the log holds the final x. Pieces at
  // water height skip it; otherwise boats and plants over a gap would be pushed onto the bank.
  if (foot == GROUND_Y) x = floor_fit(x, size.x);
  // The log length serves as a counter. The five replacements are logged first, so the first table
  // piece becomes "d_5". Removing rows from the log would make ids repeat.
  const std::string id = "d_" + std::to_string(dressing_log.size());
  PropEntry& piece = obj(id, key, {x, foot - size.y}, top);
  // Both conditions are needed: a piece with a top stays at normal depth and untinted even if
  // `back` is asked for.
  if (back && top < 0) {
    piece.sprite->z_index = BEHIND_Z;
    piece.sprite->modulate = BEHIND_TINT;
  }
  // The screen comes from the fitted left edge: 3850 / 480 is 8.02, cut to 8, plus 1 gives screen
  // 9.
  dressing_log.push_back({id, group, key, x, foot, screen_of(x), top, top >= 0 ? "playable" : "decor"});
  return piece;
}

// Removes the old prop before making the new one, since both use the same id. The row it logs also
// advances the counter that `dress` numbers its pieces by.
void Stage42Step3D::replace_visual(const std::string& id, const std::string& art, float x, float top) {
  remove_prop(id);
  const std::string key = "3d_" + art;
  obj(id, key, {x, GROUND_Y - asset(key)->size().y * ART_SCALE}, top);
  dressing_log.push_back({id, "unique_replacement_" + id, key, x, GROUND_Y, screen_of(x), top, "replacement"});
}

// Scans the whole table and places the rows of region k in table order; a k without rows adds
// nothing. The underscore in the prefix keeps "K1_" from matching a group such as "K10_".
void Stage42Step3D::build_dressing(int k) {
  const std::string region = "K" + std::to_string(k) + "_";
  for (const Piece& p : DRESSING) {
    if (std::string_view(p.group).starts_with(region)) dress(p.group, p.art, p.x, p.top, p.foot);
  }
}

// The inherited setup goes first because the replacements, the basket and the boat water are
// looked up among the props it leaves behind.
void Stage42Step3D::setup() {
  Stage42Step3C::setup();
  for (const Replacement& r : REPLACEMENTS) replace_visual(r.id, r.art, r.x, r.top);
  // Lifts the basket above the default depth, so the new trellis put in place of its frame does
  // not cover it.
  if (PropEntry* basket = prop("basket")) basket->sprite->z_index = BASKET_Z;
  // Starts at 2, as the table has no rows for K1.
  for (int k = 2; k <= 5; ++k) build_dressing(k);
  // The world takes ownership of the layer, while the callback holds a bare `this`; the layer must
  // therefore not draw after the stage is gone.
  canal_layer = world->add_child(std::make_unique<CanalDressing>([this](eng::Canvas& c) { draw_canal(c); }));
  // The canal layer paints the water now. These two pictures are hidden rather than removed, so
  // their ids can still be found.
  for (const char* id : {"boat_water0", "boat_water1"}) {
    if (PropEntry* water = prop(id)) water->sprite->visible = false;
  }
  eng::print_line("STEP3D_READY 32 individually composed screens; puzzle logic inherited");
}

// One clock, `water_motion`, drives both the water tiles and the boats, so they speed up, slow
// down and stop together with dt.
void Stage42Step3D::process(double dt) {
  Stage42Step3C::process(dt);
  water_motion += dt;
  if (canal_layer) canal_layer->queue_redraw();
  bob_boats();
}

// The height is computed from `home` each time instead of being added to the last position, so
// rounding cannot make a boat drift. Using home.x as the phase sets boats out of step: homes at
// 16710 and 16940 differ by 230 rad, which is about 3.8 rad after whole turns.
void Stage42Step3D::bob_boats() {
  for (const DressingRow& row : dressing_log) {
    if (row.art != BOAT_ART) continue;
    // A logged piece may no longer exist as a prop, so the lookup is checked every frame.
    if (PropEntry* boat = prop(row.id)) {
      boat->sprite->position.y =
          boat->home.y + BOB * static_cast<float>(std::sin(BOB_RATE * water_motion + boat->home.x));
    }
  }
}

// Paints the water first and the ropes after it, so the ropes lie on top of the water.
void Stage42Step3D::draw_canal(eng::Canvas& canvas) {
  const Rect2 view = view_rect();
  // A view that ends left of the canal needs neither tiles nor ropes.
  if (view.end().x < CanalDressing::LEFT) return;
  const std::shared_ptr<eng::Texture>& water = asset("3d_k5_canal_water");
  // The tiles take the picture as 768 x 320; a picture of another size is fitted to that.
  const Vec2 picture = water->size();
  // Factors from the nominal picture size to the real one. For a picture of 1536 x 640 both are 2,
  // and a source x of 100 is read at 200; without them a larger picture would show just a part of
  // itself.
  const Vec2 fit{picture.x / CanalDressing::PICTURE.x, picture.y / CanalDressing::PICTURE.y};
  CanalDressing::water_tiles(view, water_motion, tiles_);
  for (const CanalTile& t : tiles_) {
    canvas.draw_texture_region(water, t.dst,
                               {{t.src.position.x * fit.x, t.src.position.y * fit.y}, {t.src.size.x * fit.x, t.src.size.y * fit.y}});
  }
  // The view is widened by 180 before testing one point in the rope's middle, as the rope's fixed
  // end is 150 to the left of it and can be visible while that point is not. The other end is read
  // from the sprite and follows the boat.
  if (const PropEntry* boat = prop("boat"); boat && view.grow(180).has_point({16080, 180})) {
    market_rope(canvas, {15930, 162}, boat->sprite->position + Vec2(12, 72));
  }
  // Moored boats get a rope with one end on the bobbing sprite and the other at a fixed point from
  // the logged x: a boat at 16710 is tied at (16696, 218). Boats beyond the widened view are
  // skipped.
  for (const DressingRow& row : dressing_log) {
    if (row.art != BOAT_ART || !view.grow(160).has_point({row.x, 200})) continue;
    if (const PropEntry* boat = prop(row.id)) market_rope(canvas, boat->sprite->position + Vec2(10, 42), {row.x - 14, 218});
  }
}

}  // namespace noralune
