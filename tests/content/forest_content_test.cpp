// The Candy Forest pictures (content-src/art/forest, listed in its INVENTORY.md): every picture of
// assets/art/ch1/ is packaged and decodes at its size, the folder's manifest.json gives each one
// its pivot, frame sheets have every frame drawn, standing pictures reach down to their foot, and
// the skies and terrain bands that are stretched under everything have no see-through pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/array.hpp"
#include "engine/core/dictionary.hpp"
#include "engine/core/variant.hpp"
#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/io/json.hpp"
#include "support/packaged_content.hpp"

namespace {

using eng::Image;
using eng::testing::load_packaged;

// One row of the expected catalogue. `width` is that of the whole sheet, while the pivot is
// measured within a single frame, so any check of the pivot against the width must divide by
// `frames` first.
struct ForestPicture {
  std::string_view name;  // the art kind: assets/art/ch1/<name>.png
  int width;
  int height;
  int frames;   // frames side by side (1 for a single picture)
  int pivot_x;  // in image pixels from the top-left corner of one frame
  int pivot_y;
};

// The tests below walk this table, so a new picture needs a row here as well as an entry in the
// manifest, whose size is compared with the table's. The names also steer the checks: "backdrop_"
// and "terrain_" select the opacity test, and "canopy" exempts a picture from the standing test.
constexpr ForestPicture PICTURES[] = {
    // stage 1-1 and what the host, the world layer and the bubble window draw in every stage
    {"terrain_cake_r1", 512, 472, 1, 0, 0},
    {"terrain_wafer", 128, 240, 1, 0, 0},
    {"terrain_bark", 128, 240, 1, 0, 0},
    {"terrain_sour_bark", 128, 240, 1, 0, 0},
    {"terrain_sour_stone", 128, 240, 1, 0, 0},
    {"backdrop_forest_day", 1920, 1080, 1, 0, 0},
    {"backdrop_forest_sunset", 1920, 1080, 1, 0, 0},
    {"backdrop_sour_forest", 1920, 1080, 1, 0, 0},
    {"sweet_thorns", 256, 96, 1, 128, 96},
    {"checkpoint_lamp", 128, 192, 1, 64, 192},
    {"checkpoint_lamp_on", 128, 192, 1, 64, 192},
    {"gate_arch", 224, 288, 1, 112, 288},
    {"foreground_garden_r1", 1024, 192, 1, 512, 192},
    {"forest_lantern", 80, 144, 1, 40, 8},
    {"tree_cotton", 384, 512, 1, 192, 512},
    {"tree_lollipop_round", 320, 480, 1, 160, 480},
    {"tree_lollipop_double", 384, 512, 1, 192, 512},
    {"treehouse_round", 448, 544, 1, 224, 544},
    {"bush_cotton_mint", 160, 96, 1, 80, 96},
    {"bush_cotton_pink", 160, 96, 1, 80, 96},
    {"mushroom_cluster", 144, 112, 1, 72, 112},
    {"candy_flowers", 144, 96, 1, 72, 96},
    {"forest_fence", 256, 96, 1, 128, 96},
    {"seedpod_shell_r1", 256, 160, 1, 128, 160},
    {"shop_stump", 320, 320, 1, 160, 320},
    {"clock_tree_r1", 384, 448, 1, 192, 448},
    {"shop_candy", 320, 320, 1, 160, 320},
    {"key_nursery", 128, 112, 1, 64, 112},
    {"jelly_stem", 64, 224, 1, 32, 224},
    {"jelly_cap_sweet", 160, 80, 1, 80, 80},
    {"rescue_candy_pod", 160, 160, 1, 80, 160},
    {"root_key", 56, 88, 1, 28, 44},
    {"spitter_seed", 32, 32, 1, 16, 16},
    {"root_shockwave", 96, 64, 1, 48, 32},
    {"snap_trap_r1", 256, 256, 1, 128, 256},
    {"cam_sour_segment", 192, 192, 1, 96, 96},
    {"cam_hub", 64, 64, 1, 32, 32},
    {"syrup_fall_sour", 128, 160, 1, 64, 80},
    {"root_gate", 128, 496, 1, 64, 496},
    {"root_lock", 80, 96, 1, 40, 48},
    {"root_connector", 160, 96, 1, 80, 48},
    {"sour_tree", 480, 640, 1, 240, 640},
    {"clock_sour_gear", 192, 192, 1, 96, 96},
    {"jelly_cap_sour", 256, 96, 1, 128, 96},
    {"syrup_lift_step", 256, 96, 1, 128, 96},
    {"whale_sour_rib", 256, 288, 1, 128, 288},
    {"hollow_wafer_r1", 960, 480, 1, 480, 480},
    {"cam_axle", 64, 352, 1, 32, 352},
    {"cam_disk", 192, 192, 1, 96, 96},
    {"syrup_curtain_r1", 448, 1040, 1, 224, 0},
    {"syrup_splash", 192, 80, 1, 96, 40},
    {"whale_bridge_r1", 1920, 580, 1, 0, 0},
    // stage 1-2
    {"gum_ram", 384, 128, 3, 64, 124},
    {"brittle_beetle", 384, 128, 3, 64, 124},
    {"licorice_leaper", 384, 128, 3, 64, 124},
    {"sour_seed_spitter", 384, 128, 3, 64, 124},
    {"ribbon_wasp", 384, 128, 3, 64, 124},
    {"caramel_pincer", 384, 128, 3, 64, 124},
    {"sherbet_burrower", 384, 128, 3, 64, 124},
    {"jelly_eel", 384, 128, 3, 64, 124},
    {"crunch_drummer", 384, 128, 3, 64, 124},
    {"cocoa_hopper", 384, 128, 3, 64, 124},
    {"salt_owl", 384, 128, 3, 64, 124},
    {"hourglass_mantis", 384, 128, 3, 64, 124},
    {"shadow_moth", 384, 128, 3, 64, 124},
    {"sour_seed_spitter_dark", 384, 128, 3, 64, 124},
    {"brittle_beetle_sour", 384, 128, 3, 64, 124},
    {"jelly_eel_night", 384, 128, 3, 64, 124},
    {"marzipan_boar", 384, 128, 3, 64, 124},
    {"thorn_weaver", 384, 128, 3, 64, 124},
    {"jelly_green_r36", 512, 128, 4, 64, 124},
    {"jelly_yellow_r36", 512, 128, 4, 64, 124},
    {"burrow_mound", 128, 48, 1, 64, 48},
    {"bottle_empty_b21", 1920, 448, 1, 904, 448},
    {"celebration_exit_r27", 480, 624, 1, 240, 612},
    {"rail_cart", 272, 96, 1, 136, 96},
    {"seedpod_lift", 272, 96, 1, 136, 96},
    {"lift_vine", 48, 256, 1, 24, 0},
    {"seedpod_trunk_b20", 160, 704, 1, 80, 704},
    {"lift_stop", 64, 64, 1, 32, 32},
    {"salt_crystal", 32, 32, 1, 16, 16},
    {"bell_clapper", 32, 64, 1, 16, 0},
    {"bell_shell", 112, 112, 1, 56, 56},
    {"bell_pedestal", 96, 160, 1, 48, 160},
    {"bell_hammer", 80, 48, 1, 16, 24},
    {"sap_prism", 80, 80, 1, 40, 40},
    {"sap_emitter", 96, 112, 1, 48, 112},
    {"sap_receiver", 96, 112, 1, 48, 112},
    {"weight_cube", 128, 128, 1, 64, 64},
    {"weight_socket", 160, 160, 1, 80, 80},
    {"weight_gate", 64, 384, 1, 32, 384},
    {"rain_catch_leaf", 128, 64, 1, 64, 32},
    {"lift_sour_rack", 48, 80, 1, 24, 40},
    {"rain_cistern", 160, 192, 1, 80, 192},
    {"rain_bridge_lid", 352, 96, 1, 36, 48},
    {"backdrop_rain_garden", 1920, 1080, 1, 0, 0},
    {"backdrop_umbrella_b21", 1920, 1080, 1, 0, 0},
    {"backdrop_lantern_pink_b21", 1920, 1080, 1, 0, 0},
    {"backdrop_sap_gallery", 1920, 1080, 1, 0, 0},
    {"canopy_leaf_sour", 384, 128, 1, 192, 64},
    {"canopy_leaf_sweet", 384, 128, 1, 192, 64},
    {"mill_step_blade", 384, 96, 1, 192, 48},
    {"graft_frame", 1008, 848, 1, 504, 832},
    {"graft_arm", 252, 96, 1, 126, 48},
    {"graft_hub", 96, 96, 1, 48, 48},
    {"graft_crank", 96, 128, 1, 48, 128},
    {"spool_frame", 160, 240, 1, 80, 240},
    {"spool_reel", 144, 144, 1, 72, 72},
    {"mill_frame", 384, 576, 1, 192, 576},
    {"mill_gear", 256, 256, 1, 128, 128},
    {"mill_pendulum", 128, 400, 1, 64, 8},
    {"orchard_canopy_b21", 1024, 448, 1, 512, 448},
    {"air_node_base", 96, 144, 1, 48, 144},
    {"valve_stand", 80, 128, 1, 40, 128},
    {"valve_wheel", 96, 96, 1, 48, 48},
    {"umbrella_plant", 384, 448, 1, 192, 448},
    {"treehouse_tall", 384, 640, 1, 192, 640},
    {"shop_balloon", 320, 352, 1, 160, 352},
    // stage 1-3
    {"terrain_cake_night", 128, 240, 1, 0, 0},
    {"terrain_bowl", 128, 240, 1, 0, 0},
    {"terrain_bark_night", 128, 240, 1, 0, 0},
    {"backdrop_forest_night", 1920, 1080, 1, 0, 0},
    {"backdrop_crown_storm", 1920, 1080, 1, 0, 0},
    {"backdrop_arena_night", 1920, 1080, 1, 0, 0},
    {"backdrop_arena_dawn", 1920, 1080, 1, 0, 0},
    {"reflection_step", 256, 88, 1, 128, 44},
    {"ribbon_bridge", 256, 96, 1, 128, 48},
    {"crown_sour_branch", 160, 72, 1, 80, 36},
    {"boss_root_step", 256, 128, 1, 128, 64},
    {"thorn_bowl_root", 192, 192, 1, 96, 192},
    {"air_node_core", 64, 64, 1, 32, 32},
    {"loom_frame", 192, 320, 1, 96, 320},
    {"loom_latch", 64, 80, 1, 32, 40},
    {"loom_needle", 64, 24, 1, 32, 12},
    {"loom_shuttle", 80, 32, 1, 40, 16},
    {"heart_seed", 64, 72, 1, 32, 36},
    {"heart_seed_cradle", 128, 96, 1, 64, 96},
    {"heart_seed_socket", 128, 96, 1, 64, 96},
    {"heart_gate_leaf", 96, 368, 1, 48, 368},
    {"sugar_crystal_cluster", 128, 112, 1, 64, 112},
    {"boss_body", 720, 720, 1, 360, 720},
    {"boss_crown", 880, 384, 1, 440, 384},
    {"boss_arm_left", 256, 448, 1, 208, 32},
    {"boss_arm_right", 256, 448, 1, 48, 32},
    {"boss_core", 768, 256, 3, 128, 128},
    {"boss_sap_channel", 96, 64, 1, 48, 32},
    {"boss_seed_projectile", 56, 56, 1, 28, 28},
    {"boss_healing_sprout", 96, 128, 1, 48, 128},
    {"crown_sweet_branch", 256, 80, 1, 128, 40},
    {"storm_petal", 48, 40, 1, 24, 20},
    {"reeds_cluster", 128, 160, 1, 64, 160},
    {"lantern_reed", 80, 320, 1, 40, 320},
    {"fold_clock_frame", 224, 448, 1, 112, 448},
    {"fold_clock_dial", 160, 160, 1, 80, 80},
    {"fold_clock_crown", 160, 96, 1, 80, 96},
    {"fold_clock_portal", 112, 160, 1, 56, 160},
    {"escape_root_arch", 384, 320, 1, 192, 320},
    {"fallen_candy_bark", 256, 96, 1, 128, 96},
    {"broken_sapling", 96, 160, 1, 48, 160},
    {"window_anchor", 96, 160, 1, 48, 160},
};

// Table names carry neither folder nor extension; both are added here.
std::string path_of(std::string_view name) { return "assets/art/ch1/" + std::string(name) + ".png"; }

// Alpha is the lowest byte of the packed pixel. 26 is the first value to reach a tenth: 26 / 255
// is about 0.102, while 25 / 255 is about 0.098.
bool opaque(uint32_t rgba) { return (rgba & 0xffu) >= 26; }  // alpha 0.1 or more

// Counts the drawn pixels of a rectangle. Nothing is clipped, so the caller must keep the
// rectangle inside the picture; the callers derive it from the table's sizes, which the first test
// compares with the loaded file.
int opaque_in(const Image& image, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; ++y) {
    // The right and bottom edges are exclusive, so neighbouring frames of a sheet never share a
    // column.
    for (int x = x0; x < x0 + w; ++x) n += opaque(image.get_pixel_rgba32(x, y)) ? 1 : 0;
  }
  return n;
}

// These checks do not abort the test, so one run reports every picture of the wrong size, each by
// name.
TEST(ForestContent, EveryPictureIsPackagedAtItsSize) {
  for (const ForestPicture& p : PICTURES) {
    Image image = load_packaged(path_of(p.name));
    EXPECT_EQ(image.width(), p.width) << p.name;
    EXPECT_EQ(image.height(), p.height) << p.name;
    // A sheet must divide evenly into its frames, since the frame width is found by integer
    // division: 384 / 3 gives 128 with nothing left over.
    EXPECT_EQ(p.width % p.frames, 0) << p.name;
  }
}

// Compares the manifest with the table in both directions: the entry count first, then each row's
// own entry and pivot.
TEST(ForestContent, TheManifestGivesEveryPictureItsPivot) {
  auto text = eng::Files().read_file(eng::testing::packaged("assets/art/ch1/manifest.json"));
  // Both the read and the parse end the test on failure, because their results are dereferenced
  // right after.
  ASSERT_TRUE(text) << text.error();
  auto doc = eng::parse_json(*text);
  ASSERT_TRUE(doc) << doc.error();
  const eng::Dictionary assets = doc->as_dictionary().get("assets").as_dictionary();
  // An equal count together with the lookups below leaves no room for a manifest entry that the
  // table does not list, as long as no name stands in the table twice.
  EXPECT_EQ(assets.size(), std::size(PICTURES)) << "the manifest lists exactly the folder's pictures";
  for (const ForestPicture& p : PICTURES) {
    // The manifest's keys are file names, so the extension is added. A missing key gives a null
    // pointer, and the assertion after it ends the test before the pointer is used.
    const eng::Variant* entry = assets.find(std::string(p.name) + ".png");
    ASSERT_NE(entry, nullptr) << p.name;
    const eng::Array pivot = entry->as_dictionary().get("pivot_px").as_array();
    ASSERT_EQ(pivot.size(), 2u) << p.name;
    // The type is checked before `to_int`, so that a pivot of another type fails here and is not
    // judged by what it converts to.
    ASSERT_TRUE(pivot[0].is_number() && pivot[1].is_number()) << p.name;
    EXPECT_EQ(pivot[0].to_int(), p.pivot_x) << p.name;
    EXPECT_EQ(pivot[1].to_int(), p.pivot_y) << p.name;
    // the pivot lies on the picture (of one frame), edges included
    EXPECT_LE(p.pivot_x, p.width / p.frames) << p.name;
    // The bottom edge itself is allowed: gate_arch has its pivot at y 288 in a picture 288 high.
    EXPECT_LE(p.pivot_y, p.height) << p.name;
    EXPECT_GE(p.pivot_x, 0) << p.name;
    EXPECT_GE(p.pivot_y, 0) << p.name;
  }
}

// Looks at each frame separately, so an empty frame cannot hide behind well-filled neighbours.
TEST(ForestContent, FrameSheetsHaveEveryFrameDrawn) {
  int sheets = 0;
  for (const ForestPicture& p : PICTURES) {
    if (p.frames == 1) continue;
    ++sheets;
    Image image = load_packaged(path_of(p.name));
    // For gum_ram this is 384 / 3 = 128, so its frames start at x 0, 128 and 256.
    const int fw = p.width / p.frames;
    for (int f = 0; f < p.frames; ++f) {
      // More than a twelfth of the frame must be drawn. The product is taken before the division:
      // 128 * 128 / 12 gives 1365, so at least 1366 pixels are needed.
      EXPECT_GT(opaque_in(image, f * fw, 0, fw, p.height), fw * p.height / 12) << p.name << " frame " << f;
    }
  }
  // Guards the table itself: a sheet entered with a frame count of 1 would be skipped above and
  // would go unnoticed without this total. It has to change when a sheet is added or removed.
  EXPECT_EQ(sheets, 21);  // 18 enemies, 2 jelly hops, the Heartwood's core
}

TEST(ForestContent, StandingPicturesReachDownToTheirFoot) {
  // A picture whose pivot is its bottom centre stands there (props, lamps, the gate, stands);
  // its last art pixel row (4 image rows) holds solid pixels near the pivot.
  int standing = 0;
  for (const ForestPicture& p : PICTURES) {
    // Doubling the pivot instead of halving the width keeps an odd width from passing through
    // rounding. bottle_empty_b21 is skipped because 904 * 2 is 1808 and not 1920, and
    // celebration_exit_r27 because its pivot is 12 pixels above the bottom edge.
    if (p.frames != 1 || p.pivot_y != p.height || p.pivot_x * 2 != p.width) continue;
    // the upside-down orchard hangs from above: its lowest row is loose leaf tips
    if (std::string_view(p.name).find("canopy") != std::string_view::npos) continue;
    // Counted after the canopy exemption, so the total covers just the pictures that are really
    // examined.
    ++standing;
    Image image = load_packaged(path_of(p.name));
    // A third of the width to either side of the centre. For gate_arch, 224 / 3 is 74, so the
    // strip runs from x 38 up to 186. As the pivot is at half the width, the strip stays inside
    // the picture.
    const int reach = p.width / 3;
    // One drawn pixel in the strip is enough; an empty strip means that the picture would appear
    // to float above the ground.
    EXPECT_GT(opaque_in(image, p.pivot_x - reach, p.height - 4, 2 * reach, 4), 0) << p.name;
  }
  // Keeps the test from passing with little examined, should the pivots in the table change so
  // that the filter above skips most rows.
  EXPECT_GT(standing, 60);
}

// Backdrops are checked over their whole area by the shared helper, terrain pictures just in the
// two bands named below, and the remaining pictures are passed over.
TEST(ForestContent, SkiesAndTerrainBandsHaveNoSeeThroughPixel) {
  for (const ForestPicture& p : PICTURES) {
    const std::string_view name = p.name;
    if (name.starts_with("backdrop_")) {
      eng::testing::expect_opaque(path_of(name));
      continue;
    }
    if (!name.starts_with("terrain_")) continue;
    // the rows the terrain painter takes: the cap band and the repeating body band
    const bool cake = name == "terrain_cake_r1";
    // The rows between the bands are left unchecked: 96 to 119 in the cake picture and 56 to 79 in
    // the others.
    const int cap_rows = cake ? 96 : 56, body_top = cake ? 120 : 80;
    Image image = load_packaged(path_of(name));
    // The body band runs to the bottom edge, so the picture's height fixes its size: 472 - 120 =
    // 352 for the cake and 240 - 80 = 160 for the rest. A picture of another height needs new band
    // numbers here.
    EXPECT_EQ(p.height - body_top, cake ? 352 : 160) << name;
    EXPECT_EQ(p.width, cake ? 512 : 128) << name;
    // The count must equal the band's area, so a single clear pixel fails: 512 * 96 = 49152 for
    // the cake and 128 * 56 = 7168 for the others.
    EXPECT_EQ(opaque_in(image, 0, 0, p.width, cap_rows), p.width * cap_rows) << name;
    // The same test for the repeating band, where one hole would show again at each repeat. The
    // areas are 512 * 352 = 180224 and 128 * 160 = 20480.
    EXPECT_EQ(opaque_in(image, 0, body_top, p.width, p.height - body_top), p.width * (p.height - body_top)) << name;
  }
}

}  // namespace
