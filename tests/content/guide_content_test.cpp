// The pictures of the guide cards, the world 4 HUD's gum icon and the world 9 closing backdrop
// (content-src/art/guide): every file is packaged and decodes at its size; the backdrop is opaque.
#include <gtest/gtest.h>

#include "support/packaged_content.hpp"

namespace {

using eng::testing::PackagedPicture;

// Feeds one table of paths with the expected width and height to a shared size check, and sends
// the last picture on its own to a second, opacity check. The table is the only state the size
// check needs, so covering another picture means adding a row. The two tests do not depend on each
// other and may run in any order.
constexpr PackagedPicture PICTURES[] = {
    {"assets/art/ch1/shop_candy.png", 320, 320},
    {"assets/art/ch1/key_nursery.png", 128, 112},
    {"assets/art/ch1/boss_body.png", 720, 720},
    {"assets/art/ch4/gum_icon.png", 96, 96},
    {"game_assets/ch4_2_v3_step3/c3_mirror_left.png", 96, 128},
    {"game_assets/ch4_2_v3c/k3_prism_balloon.png", 96, 128},
    {"game_assets/ch4_2_v3c/k4_water_balloon.png", 60, 80},
    {"game_assets/ch4_2_v3c/k5_bridge_left.png", 400, 176},
    {"game_assets/ch5_1/objects/sled.png", 160, 96},
    {"game_assets/ch5_2/objects/windbreak.png", 128, 192},
    {"game_assets/ch5_2/objects/lens.png", 128, 160},
    {"game_assets/ch5_3/objects/note_plaque.png", 160, 112},
    {"game_assets/ch6_1/objects/cart.png", 160, 128},
    {"game_assets/ch6_1/objects/bin_oval.png", 128, 128},
    {"game_assets/ch6_2/objects/distributor.png", 160, 160},
    {"game_assets/ch6_3/objects/boss_core.png", 160, 160},
    {"game_assets/ch7_1/objects/clamp.png", 96, 96},
    {"game_assets/ch7_2/objects/buoy_pink.png", 112, 144},
    {"game_assets/ch7_2/objects/pump.png", 128, 160},
    {"game_assets/ch7_3/objects/shutter.png", 128, 160},
    {"game_assets/ch8_1/objects/boiler.png", 160, 192},
    {"game_assets/ch8_2/objects/heat_gauge.png", 192, 48},
    {"game_assets/ch8_2/objects/mold.png", 160, 112},
    {"game_assets/ch8_3/objects/sequence_plaque.png", 160, 112},
    {"game_assets/ch9_1/objects/ramp.png", 192, 96},
    {"game_assets/ch9_2/objects/book_star.png", 80, 112},
    {"game_assets/ch9_2/objects/telescope.png", 160, 160},
    {"game_assets/ch9_3/objects/boss_head_armor.png", 256, 192},
    {"game_assets/ch9_3/backgrounds/c05_background.png", 1920, 1080},
};

// The whole array goes in at once. A picture redrawn at another size needs its row changed too:
// the sled, for example, is expected at 160 wide and 96 high.
TEST(GuideContent, EveryPictureIsPackagedAtItsSize) { eng::testing::expect_packaged_at_size(PICTURES); }

// The path is spelled out again here, so renaming the backdrop means changing both this string and
// its table row.
TEST(GuideContent, TheClosingBackdropIsOpaque) { eng::testing::expect_opaque("game_assets/ch9_3/backgrounds/c05_background.png"); }

}  // namespace
