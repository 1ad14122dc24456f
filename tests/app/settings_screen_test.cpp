/*
 * Drives the settings screen through a menu bench and checks it from three sides: the widgets on
 * show, the live values in b.prefs, and the profile as saved() parses it back. A test builds a
 * Bench, shows "settings", acts by widget name, then looks the widgets up again. Tests that loop
 * over editions, keys or cases build a new Bench per pass, so a pass does not work on widgets an
 * earlier one changed. The two capture tests run the bench inside an off-screen GL tree, because
 * they need drawn pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/config_file.hpp"
#include "engine/io/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/panel.hpp"
#include "menu_test_bench.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/setting_slider.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using menu_bench::Bench;
using menu_bench::CREAM_FACE;
using menu_bench::face_of;
using menu_bench::MINT;

// Parses the profile afresh on every call instead of asking b.prefs, so a setting that changed in
// memory but was not written out makes the check fail.
eng::Variant saved(const Bench& b, const char* key) {
  eng::ConfigFile cfg;
  cfg.parse(b.profile());
  return cfg.get_value("settings", key);
}


TEST(SettingsScreen, ControlsPerEditionAndFocusOnTheVibrationToggle) {
  struct Case {
    bool desktop;
    eng::Rect2 vibration;
  };
  // Both widths end at the same right edge: 136 + 68 and 148 + 56 are both 204. The narrower touch
  // toggle only moves its left side.
  for (const Case& c : {Case{true, {136, 127, 68, 24}}, Case{false, {148, 127, 56, 24}}}) {
    Bench b("settings-layout", c.desktop);
    b.show("settings");
    SCOPED_TRACE(c.desktop ? "desktop" : "touch edition");
    EXPECT_EQ(b.focused(), "Setting_vibration");
    EXPECT_EQ(b.button("Setting_vibration")->get_rect(), c.vibration);
    EXPECT_EQ(b.find("Setting_touch") != nullptr, !c.desktop) << "the touch row is absent on the desktop edition";
    ASSERT_NE(b.find<SettingSlider>("Setting_music"), nullptr);
    EXPECT_DOUBLE_EQ(b.find<SettingSlider>("Setting_music")->value(), 0.65);
    EXPECT_EQ(b.find<eng::Label>("SettingValue_music")->text(), "65%");
    EXPECT_EQ(b.find<eng::Label>("SettingValue_sound")->text(), "80%");
    for (size_t i = 0; i < Prefs::LANGS.size(); ++i) {
      eng::Button* lang = b.button("Language_" + std::string(Prefs::LANGS[i]));
      ASSERT_NE(lang, nullptr);
      EXPECT_EQ(lang->text(), Prefs::LANGUAGE_NAMES[i]);
      // Three columns, filled row by row, 71 units apart across and 31 down. Index 4 is column 1
      // of row 1, so it sits at (324, 99).
      EXPECT_EQ(lang->position(), eng::Vec2(253.0f + 71.0f * static_cast<float>(i % 3), 68.0f + 31.0f * static_cast<float>(i / 3)));
      // No language was chosen here, so the first entry of LANGS has to be the active one, and
      // only its face is mint.
      EXPECT_EQ(face_of(lang), i == 0 ? MINT : CREAM_FACE);
    }
  }
}

TEST(SettingsScreen, ASliderStepWritesTheProfileOnce) {
  Bench b("settings-slider");
  b.show("settings");
  int changes = 0;
  b.prefs->changed.connect(b.prefs, [&] { ++changes; });
  b.find<SettingSlider>("Setting_music")->grab_focus();
  // One key press is one step of 0.05, from the default 0.65 to 0.7. It has to emit changed
  // exactly once, and the live value, the profile and the label must all follow.
  b.key(eng::Key::RIGHT);
  EXPECT_EQ(changes, 1);
  EXPECT_DOUBLE_EQ(b.prefs->settings.get("music").to_real(), 0.7);
  EXPECT_DOUBLE_EQ(saved(b, "music").to_real(), 0.7);
  EXPECT_EQ(b.find<eng::Label>("SettingValue_music")->text(), "70%");
  EXPECT_EQ(b.focused(), "Setting_music") << "a slider does not rebuild the screen";

  // With the file gone, the value read back below can only come from a write made by the Apply
  // press. The change count staying at 1 shows that this save does not announce a new change.
  std::filesystem::remove(b.dir / "user/noralune.cfg");
  b.press("SettingsApply");
  EXPECT_EQ(changes, 1);
  EXPECT_DOUBLE_EQ(saved(b, "music").to_real(), 0.7) << "apply saves once more";
}

TEST(SettingsScreen, TogglesFlipTheirSettingAndKeepTheFocus) {
  for (const char* key : {"vibration", "touch", "hints"}) {
    // Uses the touch edition, since the "touch" row does not exist on the desktop one and the
    // lookup of its button would find nothing.
    Bench b("settings-toggle", false);
    b.show("settings");
    const std::string name = std::string("Setting_") + key;
    EXPECT_EQ(b.button(name)->text(), b.prefs->text("on"));
    b.press(name);
    EXPECT_FALSE(b.prefs->settings.get(key).to_bool(true)) << key;
    EXPECT_FALSE(saved(b, key).to_bool(true)) << key;
    EXPECT_EQ(b.focused(), name);
    // The button is fetched by name again after the press instead of being kept in a pointer, so
    // the check also holds if the press rebuilt the screen.
    EXPECT_EQ(b.button(name)->text(), b.prefs->text("off"));
    EXPECT_EQ(face_of(b.button(name)), CREAM_FACE);
  }
}

TEST(SettingsScreen, ALanguageRelabelsTheScreenAndKeepsTheFocus) {
  Bench b("settings-language");
  b.show("settings");
  b.press("Language_tr");
  EXPECT_EQ(b.prefs->language(), "tr");
  EXPECT_EQ(saved(b, "language").to_string(), "tr");
  EXPECT_EQ(b.focused(), "Language_tr");
  EXPECT_EQ(b.button("SettingsApply")->text(), "Uygula");
  EXPECT_EQ(face_of(b.button("Language_tr")), MINT);
  // Turkish is the active language at this point, so these buttons can only pass if the font is
  // chosen per button from the language it names, not from the language in use.
  for (const Prefs::LanguageFont& cjk : Prefs::CJK) {
    eng::Button* lang = b.button("Language_" + std::string(cjk.language));
    EXPECT_EQ(lang->get_theme_font(), b.prefs->name_font(cjk.language)) << "drawn in its own font";
  }
}

TEST(SettingsScreen, BackAndApplySaveAndReturnWhereTheyCameFrom) {
  struct Case {
    const char* button;
    bool from_pause;
    const char* screen;
  };
  const Case cases[] = {{"SettingsBack", false, "start"}, {"SettingsApply", false, "start"}, {"SettingsBack", true, "pause"}, {"SettingsApply", true, "pause"}};
  for (const Case& c : cases) {
    Bench b("settings-back");
    // Sets by hand the state that opening the settings from a paused stage would leave. Both the
    // flag and the tree's pause must be in place before the button is pressed, as they decide
    // where it leads and what must remain.
    b.app->settings_from_pause = c.from_pause;
    b.tree->set_pause(c.from_pause);
    b.show("settings");
    // No profile may exist yet, or the check after the press would prove nothing. No setting is
    // changed in between, so the buttons have to save even when there is nothing new.
    EXPECT_FALSE(std::filesystem::exists(b.dir / "user/noralune.cfg"));
    b.press(c.button);
    EXPECT_EQ(b.app->screen, c.screen) << c.button;
    EXPECT_FALSE(b.app->settings_from_pause);
    EXPECT_EQ(b.tree->is_paused(), c.from_pause) << "the stage stays paused";
    EXPECT_TRUE(std::filesystem::exists(b.dir / "user/noralune.cfg")) << "saved";
  }
}

TEST(SettingsScreen, SlidersUseThePackagedHandleWhenThereIsOne) {
  for (bool packaged : {false, true}) {
    Bench b("settings-handle", true, nullptr, true);
    // The picture has to be in the bench's content folder before the screen is shown, because the
    // slider is inspected straight after that. The pass without it expects a null icon.
    if (packaged) {
      b.dir.write("content/assets/ui/slider_handle.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="14"><circle cx="6" cy="7" r="5" fill="#fff"/></svg>)");
    }
    b.show("settings");
    auto* slider = b.find<SettingSlider>("Setting_sound");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->grabber_icon != nullptr, packaged);
    if (packaged) {
      // The size follows the width and height of the SVG written above, not the circle inside it,
      // which is only 10 across.
      EXPECT_EQ(slider->grabber_size, eng::Vec2(12, 14));
    }
  }
}

// Any pixel of a box, inside the face's border (a nine-patch border is 32 x 0.3 units wide), that
// is not the face's fill: ink of a caption.
int ink_pixels(const eng::Image& img, const eng::Rect2& box, const std::string& kind) {
  const eng::Color fill = ScreenFactory::face_kind(kind) ? ScreenFactory::face_kind(kind)->fill : eng::Color();
  // The border is 32 x 0.3 = 9.6 units, rounded up to 10. A box 20 units or less in either
  // direction has no interior left and counts 0.
  const int inset = 10;
  int n = 0;
  // Box units are used directly as pixel coordinates, so the image needs one pixel per screen
  // unit, as the 480x270 contexts in this suite give.
  for (int y = static_cast<int>(box.position.y) + inset; y < static_cast<int>(box.end().y) - inset; ++y) {
    for (int x = static_cast<int>(box.position.x) + inset; x < static_cast<int>(box.end().x) - inset; ++x) {
      uint32_t p = img.get_pixel_rgba32(x, y);
      int r = int(p >> 24), g = int((p >> 16) & 0xFF), bl = int((p >> 8) & 0xFF);
      // Sums the differences of red, green and blue and ignores alpha. A pixel 30 off in all three
      // channels totals 90 and still passes as fill; 31 off in each totals 93 and counts as ink.
      // The margin keeps slight shading of the face out of the count.
      if (std::abs(r - int(fill.r * 255)) + std::abs(g - int(fill.g * 255)) + std::abs(bl - int(fill.b * 255)) > 90) ++n;
    }
  }
  return n;
}

TEST(SettingsScreen, TouchEditionCapture) {
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  // The bench borrows the context's tree, so ctx is declared first and is destroyed after it.
  Bench b("settings-touch-capture", false, ctx.tree.get());
  // Set before the screen is shown, so that the capture contains a toggle in its off state beside
  // others that are on.
  b.prefs->settings.set("vibration", false);
  b.show("settings");
  b.frame();
  EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path("settings_touch")));
}

TEST(SettingsScreen, JapaneseCaptureShowsItsGlyphs) {
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  Bench b("settings-capture", true, ctx.tree.get());
  b.show("settings");
  b.frame();
  EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path("settings")));
  b.press("Language_ja");
  b.frame();
  EXPECT_EQ(b.focused(), "Language_ja");
  EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path("settings_ja")));
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img) << img.error();
  for (const char* code : {"ja", "ko", "zh_CN", "zh_TW"}) {
    eng::Button* lang = b.button(std::string("Language_") + code);
    // The fill to compare with comes from the button's own current face, because the selected
    // language has a different colour from the rest. Measured against the wrong fill, the plain
    // face itself would count as ink.
    EXPECT_GT(ink_pixels(*img, lang->get_rect(), face_of(lang)), 12) << code;
  }
}

}  // namespace
}  // namespace noralune
