// The headset's UI restyle: the pixel font, the lit buttons, the shortened shop texts, and
// everything given back when it is switched off.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/texture.hpp"
#include "engine/io/image.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/theme.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/quest_hints.hpp"
#include "src/xr/ui_polish10.hpp"
#include "src/xr/ui_ray.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

const eng::Color LIT_INK = eng::Color::hex("#301628");

// What the restyle may touch on one control, as plain values.
struct Look {
  std::shared_ptr<eng::Font> fonts[std::size(UiPolish10::FONT_SLOTS)];
  std::optional<eng::Color> bg[3];  // own "focus", "normal", "hover" fills
  std::optional<eng::Color> inks[std::size(UiPolish10::INK_SLOTS)];
  eng::Color self_modulate;

  static Look of(const eng::Control& c) {
    Look l;
    for (size_t i = 0; i < std::size(UiPolish10::FONT_SLOTS); ++i) l.fonts[i] = c.theme_font_override(UiPolish10::FONT_SLOTS[i]);
    const char* boxes[] = {"focus", "normal", "hover"};
    for (size_t i = 0; i < 3; ++i) {
      if (const eng::StyleBoxFlat* b = c.theme_stylebox_override(boxes[i])) l.bg[i] = b->draw_center ? b->bg_color : eng::Color(0, 0, 0, 0);
    }
    for (size_t i = 0; i < std::size(UiPolish10::INK_SLOTS); ++i) l.inks[i] = c.theme_color_override(UiPolish10::INK_SLOTS[i]);
    l.self_modulate = c.self_modulate;
    return l;
  }
  bool operator==(const Look& o) const {
    for (size_t i = 0; i < std::size(fonts); ++i) {
      if (fonts[i] != o.fonts[i]) return false;
    }
    for (size_t i = 0; i < 3; ++i) {
      if (bg[i] != o.bg[i]) return false;
    }
    for (size_t i = 0; i < std::size(inks); ++i) {
      if (inks[i] != o.inks[i]) return false;
    }
    return self_modulate == o.self_modulate;
  }
};

// The host in the menus, with a few controls of the test's own beside the application.
struct RestyleBench {
  LiveBench bench{{}};
  eng::Button* framed = nullptr;  // with a nine-patch face, as the menus make them
  eng::NinePatchRect* face = nullptr;
  eng::Button* plain = nullptr;  // with its own box and ink
  eng::Label* label = nullptr;   // with its own font
  std::shared_ptr<eng::Font> own_font = std::make_shared<eng::Font>();
  std::shared_ptr<eng::Texture> face_art = std::make_shared<eng::Texture>(eng::Image(8, 8, eng::Color(1, 0, 0, 1)));

  RestyleBench() {
    bench.start();
    auto* panel = host().create_child<eng::Control>("TestPanel");
    face = panel->create_child<eng::NinePatchRect>("Face");
    face->texture = face_art;
    face->modulate = eng::Color(0.9f, 0.9f, 0.9f, 1);
    framed = panel->create_child<eng::Button>("Framed");
    framed->set_meta("frame", static_cast<int64_t>(face->object_id()));
    framed->set_rect({0, 0, 80, 20});
    plain = panel->create_child<eng::Button>("Plain");
    plain->set_rect({0, 40, 80, 20});
    eng::StyleBoxFlat box;
    box.bg_color = eng::Color(0.2f, 0.3f, 0.4f, 1);
    plain->add_theme_stylebox_override("normal", box);
    plain->add_theme_color_override("font_color", eng::Color(0, 0, 1, 1));
    plain->self_modulate = eng::Color(1, 1, 1, 0.5f);
    label = panel->create_child<eng::Label>("Caption");
    label->add_theme_font_override("font", own_font);
    bench.frame();
  }
  LiveMain& host() { return *bench.host; }
  UiPolish10& restyle() { return *bench.host->ui_polish10; }
  Prefs& prefs() { return *Prefs::instance(); }
};

TEST(UiPolish10, OnThenOffGivesBackFontsStylesFacesAndTextsExactly) {
  RestyleBench s;
  UiPolish10& r = s.restyle();
  ASSERT_TRUE(r.active) << "on in the menus";
  ASSERT_NE(r.fusion, nullptr);
  // The host switches it on again in every menu frame, so no frame runs while it is off here.
  r.set_active(false);
  // Shop texts of the test's own: a long one, one without "4-1:", and a language without them.
  eng::Dictionary en = s.prefs().strings.get("en").as_dictionary();
  eng::Dictionary tr = s.prefs().strings.get("tr").as_dictionary();
  eng::Dictionary nl = s.prefs().strings.get("nl").as_dictionary();
  en.set("desc_yellow", "  A bigger bubble, 45 s.\n4-1: also lights lamps ");
  en.set("desc_blue", " Tames water, valves and healing. ");
  tr.set("desc_blue", "Su, vana ve şifa: su, vana ve şifa 4-1: ek");
  nl.erase("desc_yellow");
  const eng::Dictionary texts_before = s.prefs().strings.duplicate(true);
  const Look framed = Look::of(*s.framed), plain = Look::of(*s.plain), label = Look::of(*s.label);
  const auto ui_font = s.prefs().font, theme_font = s.host().app->theme->default_font;
  const auto fallback = s.bench.tree.service<eng::Gui>().default_theme().default_font;

  r.set_active(true);
  r.refresh();
  EXPECT_EQ(s.prefs().font, r.fusion);
  EXPECT_EQ(s.host().app->theme->default_font, r.fusion);
  EXPECT_EQ(s.bench.tree.service<eng::Gui>().default_theme().default_font, r.fusion);
  EXPECT_EQ(s.label->get_theme_font("font"), r.fusion);
  EXPECT_EQ(s.label->get_theme_font("mono_font"), r.fusion);
  EXPECT_EQ(en.get("desc_yellow").to_string(), "A bigger bubble, 45 s.");
  EXPECT_EQ(en.get("desc_blue").to_string(), "Tames water and valves.");
  EXPECT_EQ(tr.get("desc_blue").to_string(), "Su, vana ve şifa: su ve vana");
  EXPECT_FALSE(nl.has("desc_yellow")) << "a language without the text keeps falling back to English";
  // Focused, pointed at and lit: the framed one through its face, the plain one through its box.
  s.framed->grab_focus();
  r.hover(0, s.plain);
  EXPECT_EQ(s.face->modulate, eng::Color(0.6f, 1.08f, 1.22f, 1));
  EXPECT_NE(s.face->texture, s.face_art);
  EXPECT_EQ(s.plain->get_theme_stylebox("normal")->bg_color, eng::Color::hex("#64f9e5"));
  EXPECT_EQ(s.plain->get_theme_color("font_color"), LIT_INK);
  EXPECT_EQ(s.plain->self_modulate, eng::Color(1, 1, 1, 1));

  r.set_active(false);
  EXPECT_TRUE(Look::of(*s.framed) == framed);
  EXPECT_TRUE(Look::of(*s.plain) == plain);
  EXPECT_TRUE(Look::of(*s.label) == label);
  EXPECT_EQ(s.label->get_theme_font("font"), s.own_font);
  EXPECT_EQ(s.face->texture, s.face_art);
  EXPECT_EQ(s.face->modulate, eng::Color(0.9f, 0.9f, 0.9f, 1));
  EXPECT_EQ(s.prefs().font, ui_font);
  EXPECT_EQ(s.host().app->theme->default_font, theme_font);
  EXPECT_EQ(s.bench.tree.service<eng::Gui>().default_theme().default_font, fallback);
  EXPECT_TRUE(s.prefs().strings == texts_before);
  EXPECT_TRUE(r.records.empty());
  // Off, a focus change paints nothing any more.
  s.plain->grab_focus();
  EXPECT_TRUE(Look::of(*s.plain) == plain);
}

TEST(UiPolish10, ARayLightsAButtonAndTakesItsFocusWhenItMovesAway) {
  RestyleBench s;
  UiPolish10& r = s.restyle();
  s.plain->grab_focus();
  ASSERT_EQ(s.plain->get_theme_color("font_color"), LIT_INK);
  r.hover(1, s.plain);
  r.hover(1, s.framed);
  EXPECT_FALSE(s.plain->has_focus());
  EXPECT_EQ(s.plain->get_theme_color("font_color"), eng::Color(0, 0, 1, 1)) << "back to its own ink";
  EXPECT_EQ(s.framed->get_theme_color("font_color"), LIT_INK);
  // The other hand still on it keeps it lit when this one leaves.
  r.hover(0, s.framed);
  r.hover(1, nullptr);
  EXPECT_EQ(s.framed->get_theme_color("font_color"), LIT_INK);
  s.framed->set_disabled(true);
  r.paint(*s.framed, true);
  EXPECT_NE(s.framed->get_theme_color("font_color"), LIT_INK) << "a disabled button never lights up";

  // The host's rays hand their button to the restyle while it is on, and tint it only while off.
  auto* view = s.host().create_child<eng::Viewport>("RayView", 640, 512);
  auto* target = view->create_child<eng::Button>("Target");
  target->set_rect({300, 236, 40, 40});
  auto* hand = s.host().create_child<eng::Node3D>("Hand");
  auto* quad = s.host().create_child<eng::Node3D>("Quad");
  quad->transform.origin = {0, 0, -1};
  s.bench.frame();
  UiRay& ray = *s.host().ui_ray;
  ray.point(0, *hand, *quad, {0.4f, 0.32f}, *view, {640, 512}, false);
  EXPECT_EQ(r.ray_targets[0].get(), target);
  EXPECT_EQ(target->get_theme_color("font_color"), LIT_INK);
  EXPECT_EQ(target->self_modulate, eng::Color(1, 1, 1, 1));
  r.set_active(false);
  ray.point(1, *hand, *quad, {0.4f, 0.32f}, *view, {640, 512}, false);
  EXPECT_EQ(target->self_modulate, eng::Color::hex("#fff0a1"));
}

TEST(UiPolish10, ALanguageChangeKeepsThePixelFontWithoutFallbacks) {
  RestyleBench s;
  UiPolish10& r = s.restyle();
  for (const char* language : {"ja", "ru", "en"}) {
    s.prefs().set_setting("language", eng::Variant(language));
    s.bench.frame();
    EXPECT_EQ(s.prefs().font, r.fusion) << language;
    EXPECT_EQ(r.fusion->face_count(), 1u) << language;
    EXPECT_FALSE(r.fusion->antialiased());
  }
  // Switched off after the change, the UI font follows the language of now again.
  s.prefs().set_setting("language", eng::Variant("ko"));
  r.set_active(false);
  EXPECT_EQ(s.prefs().font, r.legacy);
  EXPECT_GT(r.legacy->face_count(), 1u);
}

// The key and a blank when the font lacks a character of its text, else nothing.
std::string undrawn(const eng::Font& font, const std::string& key, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const char32_t c = eng::next_codepoint(text, i);
    if (c >= 0x20 && c != 0x200B && !font.has_glyph(c)) return key + " ";
  }
  return "";
}

TEST(UiPolish10, ThePixelFontAloneDrawsEveryTextOfEveryLanguage) {
  RestyleBench s;
  const eng::Font& pixel = *s.restyle().fusion;
  for (const auto& [language, table] : s.prefs().strings) {
    ASSERT_TRUE(table.is_dictionary());
    std::string missing;
    for (const auto& [key, text] : table.as_dictionary()) missing += undrawn(pixel, key.to_string(), text.to_string());
    EXPECT_TRUE(missing.empty()) << language.to_string() << ": " << missing;
  }
  // The headset's hint cards too.
  const QuestHints::Table cards = QuestHints::read(s.host().get_tree()->os().files());
  ASSERT_FALSE(cards.empty());
  for (const auto& [language, bodies] : cards) {
    std::string missing;
    for (const auto& [key, body] : bodies) missing += undrawn(pixel, key, body);
    EXPECT_TRUE(missing.empty()) << language << " hint cards: " << missing;
  }
}

TEST(UiPolish10, AQaLevelTwoRunKeepsTheRestyleOffWhileOneOneHasIt) {
  struct Case {
    const char* arg;
    bool on;
  };
  for (const Case c : {Case{"--qa-level=2", false}, Case{"--qa-level=1", true}}) {
    LiveBench bench({c.arg});
    bench.start();
    bench.frames(3);
    ASSERT_NE(bench.host->valid_game(), nullptr) << c.arg;
    UiPolish10& r = *bench.host->ui_polish10;
    EXPECT_EQ(r.active, c.on) << c.arg;
    EXPECT_EQ(Prefs::instance()->font == r.fusion, c.on) << c.arg;
    bench.host->app->start_level(0, 1);  // the menus between stages do not switch it on either
    bench.frames(2);
    EXPECT_EQ(r.active, c.on) << c.arg;
  }
}

}  // namespace
}  // namespace noralune
