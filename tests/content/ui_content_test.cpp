// The menu, HUD and studio card art that the screens, the HUD painters and the maker's opening
// load: every file is packaged and decodes at the size it is drawn from (the faces hold their
// nine-patch margins, the sheets the regions cut from them).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/packaged_content.hpp"

namespace {

using eng::testing::PackagedPicture;
using eng::testing::load_packaged;

// Menu art (assets/ui2/<key>.png), keyed art the HUD and the guide read (assets/art/), the HUD
// portrait sheet, the slider handle and the maker's still card.
constexpr PackagedPicture PICTURES[] = {
    {"assets/ui2/panel_cream.png", 128, 128},
    {"assets/ui2/panel_mint.png", 128, 128},
    {"assets/ui2/button_mint.png", 128, 128},
    {"assets/ui2/button_pink.png", 128, 128},
    {"assets/ui2/button_cream.png", 128, 128},
    {"assets/ui2/button_plum.png", 128, 128},
    {"assets/ui2/ribbon.png", 560, 68},
    {"assets/ui2/bg_start.png", 960, 540},
    {"assets/ui2/bg_chapters.png", 960, 540},
    {"assets/ui2/bg_howto.png", 960, 540},
    {"assets/ui2/bg_settings.png", 960, 540},
    {"assets/ui2/bg_leaderboard.png", 960, 540},
    {"assets/ui2/bg_pause.png", 960, 540},
    {"assets/ui2/bg_complete.png", 960, 540},
    {"assets/ui2/bg_gameover.png", 960, 540},
    {"assets/ui2/logo_noralune.png", 480, 140},
    {"assets/ui2/island_1.png", 336, 224},
    {"assets/ui2/island_2.png", 336, 224},
    {"assets/ui2/island_3.png", 336, 224},
    {"assets/ui2/island_4.png", 336, 224},
    {"assets/ui2/island_5.png", 336, 224},
    {"assets/ui2/island_6.png", 336, 224},
    {"assets/ui2/island_7.png", 336, 224},
    {"assets/ui2/island_8.png", 336, 224},
    {"assets/ui2/island_9.png", 336, 224},
    {"assets/ui2/nl_stand.png", 256, 384},
    {"assets/ui2/nl_cheer.png", 256, 256},
    {"assets/ui2/nl_sad.png", 224, 224},
    {"assets/ui2/nl_sit.png", 160, 160},
    {"assets/ui2/nl_title_bubble.png", 224, 256},
    {"assets/ui2/star_on.png", 68, 68},
    {"assets/ui2/star_off.png", 68, 68},
    {"assets/ui2/medal_1.png", 56, 64},
    {"assets/ui2/medal_2.png", 56, 64},
    {"assets/ui2/medal_3.png", 56, 64},
    {"assets/ui2/heart_off.png", 68, 68},
    {"assets/ui2/icon_candy.png", 80, 72},
    {"assets/ui2/icon_trophy.png", 96, 80},
    {"assets/ui2/icon_clock.png", 72, 72},
    {"assets/ui2/icon_play.png", 72, 72},
    {"assets/ui2/icon_restart.png", 72, 72},
    {"assets/ui2/icon_home.png", 72, 72},
    {"assets/ui2/icon_back.png", 72, 72},
    {"assets/ui2/icon_gear.png", 72, 72},
    {"assets/ui2/icon_quit.png", 72, 72},
    {"assets/ui2/icon_music.png", 72, 72},
    {"assets/ui2/icon_sound.png", 72, 72},
    {"assets/ui2/icon_vibration.png", 72, 72},
    {"assets/ui2/howto_move.png", 496, 372},
    {"assets/ui2/howto_jump.png", 512, 296},
    {"assets/ui2/howto_inflate.png", 384, 320},
    {"assets/ui2/howto_trap.png", 384, 320},
    {"assets/ui/hud_B.png", 160, 128},
    {"assets/ui/slider_handle.svg", 16, 16},
    {"assets/art/heart.png", 68, 68},
    {"assets/art/candy.png", 100, 68},
    {"assets/art/jar.png", 92, 124},
    {"assets/art/wings.png", 132, 76},
    {"assets/art/oven.png", 136, 144},
    {"assets/intro/bexalabs_card.jpg", 1280, 720},
};

// Parts of pictures that the code cuts out: each must lie inside its picture.
struct Region {
  const char* path;
  int right;   // x + width of the region
  int bottom;  // y + height
};

constexpr Region REGIONS[] = {
    {"assets/ui/hud_B.png", 40 + 116, 17 + 102},     // the HUD portrait
    {"assets/ui2/howto_move.png", 112 + 272, 366},   // the desktop how-to cut of the move picture
    {"assets/ui2/howto_jump.png", 144 + 224, 296},   // and of the jump picture
};

TEST(UiContent, EveryPictureIsPackagedAtItsSize) { eng::testing::expect_packaged_at_size(PICTURES); }

TEST(UiContent, CutRegionsLieInsideTheirPictures) {
  for (const Region& r : REGIONS) {
    eng::Image img = load_packaged(r.path);
    EXPECT_GE(img.width(), r.right) << r.path;
    EXPECT_GE(img.height(), r.bottom) << r.path;
  }
}

TEST(UiContent, FacesHoldTheirNinePatchMarginsAndAnOpaqueMiddle) {
  for (const char* kind : {"panel_cream", "panel_mint", "button_mint", "button_pink", "button_cream", "button_plum"}) {
    eng::Image img = load_packaged(std::string("assets/ui2/") + kind + ".png");
    ASSERT_GT(img.width(), 2 * 32) << kind;
    ASSERT_GT(img.height(), 2 * 32) << kind;
    // The middle that the nine-patch stretches is one flat, opaque colour.
    const uint32_t middle = img.get_pixel_rgba32(img.width() / 2, img.height() / 2);
    EXPECT_EQ(middle & 0xFF, 0xFFu) << kind;
    for (int y = 32; y < img.height() - 32; y += 7) {
      for (int x = 32; x < img.width() - 32; x += 7) EXPECT_EQ(img.get_pixel_rgba32(x, y), middle) << kind << " at " << x << "," << y;
    }
  }
}

TEST(UiContent, BackgroundsAndTheCardAreOpaque) {
  for (const char* path : {"assets/ui2/bg_start.png", "assets/ui2/bg_chapters.png", "assets/ui2/bg_howto.png", "assets/ui2/bg_settings.png",
                           "assets/ui2/bg_leaderboard.png", "assets/ui2/bg_pause.png", "assets/ui2/bg_complete.png",
                           "assets/ui2/bg_gameover.png", "assets/intro/bexalabs_card.jpg"}) {
    eng::testing::expect_opaque(path);
  }
}

}  // namespace
