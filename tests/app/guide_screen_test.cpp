/*
 * Drives the guide screen through a menu bench: each test sets the page, card or input device on
 * the controller or the preferences, shows the screen, and reads back named controls. Page -1
 * holds the common rules and pages 0 to 8 are the worlds. Key captions depend on the device and
 * the pad family, and can be refreshed without a rebuild. The last tests check the placing of
 * pictures and save captures through an off-screen GL context.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/font.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menu_test_bench.hpp"
#include "src/app/info_text.hpp"
#include "src/app/screen_factory.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using menu_bench::Bench;

// A missing label comes back as a marker text with its name, so a failed comparison says which
// control was absent instead of crashing on a null pointer.
std::string info(const Bench& b, const std::string& name) {
  auto* t = b.find<InfoText>(name);
  return t ? t->text() : "<missing " + name + ">";
}

TEST(GuideScreen, EveryPageHasFourCardsAndTheWorldRowStopsAtItsEnds) {
  Bench b("guide-pages");
  // Both ends are included: -1 is the common page, where only the previous arrow is disabled, and
  // 8 is world 9, where only the next arrow is.
  for (int c = -1; c <= 8; ++c) {
    SCOPED_TRACE("page " + std::to_string(c));
    b.app->guide_chapter = c;
    b.show("guide");
    for (int i = 0; i < 4; ++i) {
      const std::string n = std::to_string(i);
      ASSERT_NE(b.button("GuideCard_" + n), nullptr);
      EXPECT_FALSE(info(b, "GuideBody_" + n).empty());
      EXPECT_EQ(b.find("GuideKey_" + n) != nullptr, c != 8) << "world 9 cards carry no key badge";
    }
    EXPECT_EQ(b.button("GuideWorldPrev")->disabled(), c == -1);
    EXPECT_EQ(b.button("GuideWorldNext")->disabled(), c == 8);
    EXPECT_NE(b.button("GuideWorld_Common"), nullptr);
  }
}

TEST(GuideScreen, PageTitleNamesTheWorld) {
  Bench b("guide-title");
  b.show("guide");
  bool common = false;
  for (const auto& child : b.find<eng::Control>("Stage")->children()) {
    auto* t = dynamic_cast<InfoText*>(child.get());
    common = common || (t && t->text() == b.prefs->text("guide_common_name"));
  }
  EXPECT_TRUE(common);
  b.app->guide_chapter = 1;
  b.show("guide");
  bool world = false;
  // The title is found by its text among the direct children of the stage. Page 1 is the second
  // world, hence the "2" in front of the name stored under "ch1".
  for (const auto& child : b.find<eng::Control>("Stage")->children()) {
    auto* t = dynamic_cast<InfoText*>(child.get());
    world = world || (t && t->text() == "2 · " + b.prefs->text("ch1"));
  }
  EXPECT_TRUE(world);
}

TEST(GuideScreen, KeyBadgesFollowTheDeviceAndThePadFamily) {
  struct Case {
    const char* device;
    const char* pad;
    int page;
    int card;
    std::string label;
    // Last and with a default, so that only the rows which depend on the reported family need to
    // name it.
    eng::JoypadType type = eng::JoypadType::Unknown;
  };
  // This bench only supplies the translated words, which the table needs before the bench of each
  // case exists.
  Bench probe("guide-keys-words");
  const std::string hold = probe.prefs->text("guide_hold");
  const std::string tap = probe.prefs->text("guide_tap");
  const std::string release = probe.prefs->text("guide_release");
  const std::string touch_gum = probe.prefs->text("guide_gum_key");
  // The same action changes its caption with the pad: □ on a Sony pad, Y on a Nintendo one, X on
  // an Xbox one. "300 s" is a duration and not a key, so it reads the same on keyboard and pad.
  const Case cases[] = {
      {"keyboard", "", -1, 0, "Space"},
      {"keyboard", "", -1, 1, "X " + hold},
      {"keyboard", "", -1, 2, "300 s"},
      {"keyboard", "", -1, 3, "SHOP + X"},
      {"keyboard", "", 3, 0, "A/D · S"},
      {"gamepad", "Sony DUALSENSE Wireless", -1, 0, "×"},
      {"gamepad", "Sony DUALSENSE Wireless", -1, 1, "□ " + hold},
      {"gamepad", "Nintendo Switch Pro Controller", -1, 0, "B"},
      {"gamepad", "Nintendo Switch Pro Controller", 2, 3, "Y " + release},
      {"gamepad", "Xbox Wireless Controller", 1, 3, "A " + hold},
      {"gamepad", "Xbox Wireless Controller", 3, 0, "↔ / ↓"},
      {"gamepad", "Xbox Wireless Controller", -1, 2, "300 s"},
      {"gamepad", "Xbox Wireless Controller", 0, 1, "X"},
      // Names that say nothing of the family: the family the platform reports decides.
      {"gamepad", "PS4 Controller", -1, 0, "×", eng::JoypadType::PlayStation},
      {"gamepad", "PS5 Controller", 2, 3, "□ " + release, eng::JoypadType::PlayStation},
      {"gamepad", "Pro Controller", -1, 0, "B", eng::JoypadType::Nintendo},
      {"touch", "", 4, 0, touch_gum + " " + tap},
      {"touch", "", 3, 0, "↔ / ↓"},
  };
  for (const Case& c : cases) {
    Bench b("guide-keys");
    // A pad is connected for the keyboard and touch rows as well, so those rows also prove that
    // the hinted device outranks a pad that is merely present. The id 3 must match hint_input_id
    // below, which ties the hint to this pad.
    b.connect_pad(c.pad, 3, c.type);
    b.prefs->hint_input_device = c.device;
    b.prefs->hint_input_id = 3;
    b.app->guide_chapter = c.page;
    b.show("guide");
    EXPECT_EQ(info(b, "GuideKey_" + std::to_string(c.card)), c.label) << c.device << " " << c.pad << " page " << c.page << " card " << c.card;
  }
}

TEST(GuideScreen, HintRefreshCaptionsTheFooterArrowsAndDeviceLabel) {
  struct Case {
    const char* device;
    const char* back;
    const char* prev;
    const char* next;
  };
  // The back prefix carries its own trailing space because it is joined directly to the translated
  // word; touch has no key to name, so its prefix is empty.
  const Case cases[] = {{"keyboard", "Esc ", "Q", "E"}, {"gamepad", "B ", "L1", "R1"}, {"touch", "", "‹", "›"}};
  Bench b("guide-hints");
  b.show("guide");
  for (const Case& c : cases) {
    // The controller refreshes a shown screen on input, without rebuilding it.
    b.prefs->hint_input_device = c.device;
    // The screen was shown once, before the loop, so each caption checked below must come from
    // this call.
    b.app->menu_factory->update_info_hints();
    EXPECT_EQ(b.button("InfoBack")->text(), c.back + b.prefs->text("back"));
    EXPECT_EQ(b.button("GuideWorldPrev")->text(), c.prev);
    EXPECT_EQ(b.button("GuideWorldNext")->text(), c.next);
    EXPECT_EQ(info(b, "InfoHint"), b.prefs->text(std::string("guide_nav_") + c.device));
    EXPECT_EQ(info(b, "InfoDevice"), b.prefs->text(std::string("info_device_") + c.device));
  }
}

TEST(GuideScreen, WithoutAKnownDeviceTheHintsGuessOne) {
  struct Case {
    bool desktop;
    bool pad;
    const char* device;
  };
  // No device hint is set here. A connected pad wins on both kinds of build; without one, a
  // desktop build assumes a keyboard and the other a touch screen.
  const Case cases[] = {{true, false, "keyboard"}, {false, false, "touch"}, {true, true, "gamepad"}, {false, true, "gamepad"}};
  for (const Case& c : cases) {
    Bench b("guide-guess", c.desktop);
    if (c.pad) b.connect_pad("Xbox Wireless Controller");
    b.show("guide");
    EXPECT_EQ(info(b, "InfoDevice"), b.prefs->text(std::string("info_device_") + c.device)) << c.desktop << c.pad;
  }
}

TEST(GuideScreen, CardsOnlyRememberTheirPlaceAndBackLeadsToHowToPlay) {
  Bench b("guide-cards");
  b.app->guide_card = 2;
  b.app->guide_chapter = 3;
  b.show("guide");
  EXPECT_EQ(b.focused(), "GuideCard_2") << "the controller's default focus";
  b.press("GuideCard_1");
  EXPECT_EQ(b.app->guide_card, 1);
  EXPECT_EQ(b.app->screen, "guide");
  EXPECT_EQ(b.app->guide_chapter, 3);
  // Focus alone is enough to move the remembered card, so walking over the cards with a keyboard
  // or pad is kept without a press.
  b.button("GuideCard_3")->grab_focus();
  EXPECT_EQ(b.app->guide_card, 3);
  b.press("InfoBack");
  EXPECT_EQ(b.app->screen, "how");
}

TEST(GuideScreen, RefreshAfterTheScreenWentAwayDoesNothing) {
  Bench b("guide-gone");
  b.show("guide");
  b.app->clear_ui();
  // The frame lets the removal of the old screen finish, so that the refresh below really meets a
  // root that is gone.
  b.frame();
  b.app->menu_factory->update_info_hints();  // its screen root is freed: must not be touched
  b.app->show_screen("start");
  b.app->menu_factory->update_info_hints();  // another screen's builder
  // There is no value to compare: the test passes if both refreshes return without touching freed
  // controls.
  SUCCEED();
}

TEST(GuideScreen, World9PageSpeaksEnglishOrTurkishInTwoShortLines) {
  for (const char* language : {"en", "tr", "de"}) {
    Bench b("guide-w9");
    b.prefs->settings.set("language", language);
    b.app->guide_chapter = 8;
    b.show("guide");
    for (int i = 0; i < 4; ++i) {
      auto* body = b.find<InfoText>("GuideBody_" + std::to_string(i));
      ASSERT_NE(body, nullptr);
      SCOPED_TRACE(std::string(language) + " card " + std::to_string(i) + ": " + body->text());
      EXPECT_EQ(body->lines().size(), 2u) << "two lines that each fit the card";
      // Measured at size 11 against the width of the label, so a longer wording fails here even
      // when it still wraps into two lines.
      for (const std::string& line : body->lines()) EXPECT_LE(b.prefs->font->string_width(line, 11), body->size().x);
    }
    // An English bench is the reference. Only Turkish may differ from it; German has to show the
    // very same text, which pins the fallback to English.
    Bench english("guide-w9-en");
    english.app->guide_chapter = 8;
    english.show("guide");
    bool turkish = std::string(language) == "tr";
    EXPECT_EQ(info(b, "GuideBody_0") != info(english, "GuideBody_0"), turkish) << language;
  }
}

// The expected rectangles are products such as 0.67f * 34, so they are compared within a
// thousandth of a unit and not for exact equality.
bool near(const eng::Rect2& a, const eng::Rect2& b) {
  return std::abs(a.position.x - b.position.x) < 1e-3f && std::abs(a.position.y - b.position.y) < 1e-3f &&
         std::abs(a.size.x - b.size.x) < 1e-3f && std::abs(a.size.y - b.size.y) < 1e-3f;
}

TEST(GuideScreen, PackagedPicturesFillTheirPartOfTheArtBox) {
  Bench b("guide-art", true, nullptr, true);
  b.add_picture("assets/art/ch4/gum_wall.png", 20, 80);
  b.add_picture("assets/ui2/nl_stand.png", 40, 60);
  b.add_picture("assets/art/ch4/marsh_prop.png", 320, 160);
  b.app->guide_chapter = 3;
  b.show("guide");
  std::vector<eng::TextureRect*> pictures;
  for (const auto& child : b.find<eng::Control>("Stage")->children()) {
    if (auto* t = dynamic_cast<eng::TextureRect*>(child.get()); t && t->name() == "GuideTexture") pictures.push_back(t);
  }
  // Fatal on purpose, since the lines below index the list. The order is that of the stage's
  // children: the two pictures of card 0, then the one of card 1.
  ASSERT_EQ(pictures.size(), 3u) << "the files that exist, and only those";
  // Card 0, "wall": art box (20, 94, 34, 39); the gum wall at its right, the heroine before it.
  EXPECT_TRUE(near(pictures[0]->get_rect(), {20 + 0.67f * 34, 94, 0.23f * 34, 39}));
  // The heroine covers 0.6 * 34 = 20.4 units from x = 20 and ends at 40.4, just short of the gum
  // wall, which starts at 20 + 22.78 = 42.78.
  EXPECT_TRUE(near(pictures[1]->get_rect(), {20, 94, 0.6f * 34, 39}));
  EXPECT_FALSE(pictures[0]->region.has_value());
  // Card 1, "lift": art box (252, 94, 34, 39); the marshmallow cut to its first frame.
  EXPECT_TRUE(near(pictures[2]->get_rect(), {252 + 0.28f * 34, 94, 0.44f * 34, 0.35f * 39}));
  ASSERT_TRUE(pictures[2]->region.has_value());
  // The sheet is 320 by 160 and the region takes its left half, a 160 by 160 square. The gum wall
  // above has no region and is drawn whole.
  EXPECT_EQ(*pictures[2]->region, eng::Rect2(0, 0, 160, 160));
}

TEST(GuideScreen, Captures) {
  struct Shot {
    int page;
    const char* device;
    const char* file;
  };
  for (const Shot& s : {Shot{-1, "keyboard", "guide"}, Shot{0, "keyboard", "guide_w1"}, Shot{3, "keyboard", "guide_w4"},
                        Shot{4, "keyboard", "guide_w5"}, Shot{5, "keyboard", "guide_w6"}, Shot{6, "keyboard", "guide_w7"},
                        Shot{7, "keyboard", "guide_w8"}, Shot{8, "keyboard", "guide_w9"}, Shot{2, "gamepad", "guide_w3_dualsense"},
                        Shot{-1, "touch", "guide_touch"}}) {
    // Each shot gets a context of its own, declared before the bench: locals are destroyed in
    // reverse order, so the bench goes while the tree it works in still exists.
    eng::testing::GlTestContext ctx(480, 270);
    // A missing context ends the whole test at once, since the remaining shots could not be drawn
    // either.
    if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
    Bench b("guide-capture", true, ctx.tree.get());
    // The pad is there for every shot, but its family shows only where the hinted device is
    // "gamepad".
    b.connect_pad("DualSense Wireless Controller");
    b.prefs->hint_input_device = s.device;
    b.prefs->hint_input_id = 0;
    b.app->guide_chapter = s.page;
    b.show("guide");
    b.frame();
    EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path(s.file)));
  }
}

}  // namespace
}  // namespace noralune
