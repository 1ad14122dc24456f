// Walks every language of the settings over every surface that shows the game's texts, and fails
// on what a player would see go wrong: a key without a text, an empty text, a character that no
// font of the chain draws, a text that runs out of its widget or breaks inside a word.
//
// A surface brings a small world (Prefs, the application controller, fake stage hosts) through
// its states (a screen, a page, an input device) and gathers, after each, the text slots of what
// shows: the text, the font it is drawn in, the room its widget gives it and the room it takes,
// measured the way that widget lays it out. Menu screens give their labels, buttons and
// self-drawn texts from the widget tree; the stage's fixed slots and the hint cards' texts come
// from tables. Another surface is one more entry of SURFACES.
//
// The captures at the end show the start, settings and guide screens in the languages with
// scripts of their own, under build/test-user-data/noralune/captures/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/stage_screens_fixture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/text/font.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "menu_test_bench.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/classic/city_products.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/stage_ui/hud.hpp"
#include "support/gl_test_context.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using eng::Vec2;

// One text as it shows: where, in which font, how much room its widget gives it and how much it
// takes there.
struct TextSlot {
  std::string state;  // the surface's state it shows in ("guide page 3 keyboard")
  std::string where;  // the widget
  std::string text;
  std::shared_ptr<eng::Font> font;
  Vec2 needed;
  Vec2 room;
  std::string broken_word;  // a line end that falls inside a word, when the wrapping made one
};

// A whole line of pixels of slack for the descenders: the screen builder fits one-line labels
// into their height plus two.
constexpr float HEIGHT_SLACK = 2.0f;

std::vector<char32_t> codepoints(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) out.push_back(eng::next_codepoint(text, i));
  return out;
}

// The first line end of a wrapped layout that cuts a word in two (no space between the lines and
// no break allowed between their characters), as "…end|start…"; empty when there is none.
std::string broken_word(const eng::TextLayout& layout) {
  const auto& lines = layout.lines();
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto& a = lines[i];
    const auto& b = lines[i + 1];
    if (a.length == 0 || b.first != a.first + a.length) continue;
    auto left = codepoints(layout.line_text(static_cast<int>(i)));
    auto right = codepoints(layout.line_text(static_cast<int>(i + 1)));
    if (left.empty() || right.empty()) continue;
    if (!eng::TextLayout::can_break_between(left.back(), right.front())) {
      return std::string(layout.line_text(static_cast<int>(i))) + "|" + std::string(layout.line_text(static_cast<int>(i + 1)));
    }
  }
  return "";
}

TextSlot label_slot(const eng::Label& label) {
  TextSlot s;
  s.text = label.text();
  s.font = label.get_theme_font();
  eng::TextLayout layout;
  layout.set_font(s.font);
  layout.set_font_size(label.get_theme_font_size());
  layout.set_width(label.autowrap() ? label.size().x : 0.0f);
  layout.set_line_spacing(label.get_theme_constant("line_spacing", 0.0f));
  layout.set_text(label.text());
  if (s.font) s.needed = layout.size();
  s.room = label.size();
  if (label.autowrap() && s.font) s.broken_word = broken_word(layout);
  return s;
}

// A caption has the button's content box less the icon and the gap beside it.
TextSlot button_slot(const eng::Button& button) {
  TextSlot s;
  s.text = button.text();
  s.font = button.get_theme_font();
  const float size = button.get_theme_font_size();
  const eng::Rect2 whole({}, button.size());
  const eng::StyleBoxFlat* box = button.get_theme_stylebox("normal");
  const eng::Rect2 content = box ? box->content_rect(whole) : whole;
  float icon = 0.0f;
  if (button.icon) {
    icon = button.icon->size().x;
    if (button.icon_max_width > 0.0f) icon = std::min(icon, button.icon_max_width);
    icon += button.get_theme_constant("h_separation", 4);
  }
  if (s.font) s.needed = {s.font->string_width(s.text, size), s.font->line_height(size)};
  s.room = {content.size.x - icon, button.size().y};
  return s;
}

// A self-drawn text takes its lines as it lays them out, one step of its size plus two each.
TextSlot info_slot(const InfoText& info) {
  TextSlot s;
  s.text = info.text();
  s.font = info.face ? info.face : Prefs::instance()->font;
  const std::vector<std::string> lines = info.lines();
  for (const std::string& line : lines) {
    if (s.font) s.needed.x = std::max(s.needed.x, s.font->string_width(line, static_cast<float>(info.point)));
  }
  s.needed.y = static_cast<float>(lines.size()) * static_cast<float>(info.point + 2);
  s.room = info.size();
  return s;
}

// The widget's name under the design stage, numbers as '#' so that a card's label reads the same
// on every card.
std::string path_of(const eng::Node& node) {
  std::string out = node.name();
  for (const eng::Node* n = node.get_parent(); n && n->name() != "Stage" && n->name() != "Screen"; n = n->get_parent()) {
    out = n->name() + "/" + out;
  }
  std::replace_if(out.begin(), out.end(), [](char c) { return c >= '0' && c <= '9'; }, '#');
  return out;
}

void gather_tree(const eng::Node& node, const std::string& state, std::vector<TextSlot>& out) {
  for (const auto& child : node.children()) {
    if (auto* item = dynamic_cast<const eng::CanvasItem*>(child.get()); item && (!item->visible || item->modulate.a <= 0.0f)) continue;
    TextSlot slot;
    if (auto* label = dynamic_cast<const eng::Label*>(child.get())) {
      slot = label_slot(*label);
    } else if (auto* button = dynamic_cast<const eng::Button*>(child.get())) {
      slot = button_slot(*button);
    } else if (auto* info = dynamic_cast<const InfoText*>(child.get())) {
      slot = info_slot(*info);
    }
    if (!slot.text.empty()) {
      slot.state = state;
      slot.where = path_of(*child);
      out.push_back(std::move(slot));
    }
    gather_tree(*child, state, out);
  }
}

// One language's small world on one edition: a tree with Prefs and a directly driven controller
// whose stages run on fake hosts, its user folder a temporary one.
class Walker : public testing::StageScreensWorld {
 public:
  Walker(const std::string& language, bool desktop) : dir_("language-walk") {
    eng::OsConfig c;
    if (desktop) c.features = {"pc"};
    const char* content = std::getenv("NORALUNE_CONTENT");
    c.content_root = content ? content : "content";
    c.user_root = (dir_ / "user").string();
    own_tree_ = std::make_unique<eng::SceneTree>();
    own_tree_->set_service(std::make_shared<eng::Os>(c));
    populate(*own_tree_);
    prefs->settings.set("language", language);
    prefs->apply_fonts();
  }

  // Shows a screen, runs the frame that settles it and gathers what it shows.
  void show(const std::string& screen, const std::string& state) {
    controller->show_screen(screen);
    tree->step_frame();
    take(state);
  }
  // Gathers the current screen as it shows now.
  void take(const std::string& state) { gather_tree(*controller->ui, state, slots); }
  // The device whose buttons the screens name; a gamepad of that name is connected first.
  void use_device(const std::string& device, const std::string& pad = "") {
    if (!pad.empty()) {
      eng::JoypadInfo info;
      info.name = pad;
      tree->service<eng::Input>().set_joypad_connected(info, true);
    }
    prefs->hint_input_device = device;
    prefs->hint_input_id = 0;
  }

  std::vector<TextSlot> slots;

 private:
  eng::testing::TempDir dir_;
  std::unique_ptr<eng::SceneTree> own_tree_;
};

struct Device {
  const char* name;
  const char* pad;
};
// The keyboard's key names are the longest; the DualSense draws its own glyphs.
constexpr Device DEVICES[] = {{"keyboard", ""}, {"gamepad", "DualSense Wireless Controller"}, {"touch", ""}};

std::string world_state(const char* screen, int world) { return std::string(screen) + " world " + std::to_string(world + 1); }

void walk_start(Walker& w) { w.show("start", "start"); }

void walk_chapters(Walker& w) {
  w.controller->ignore_progress = false;  // stages 2 and 3 locked: the padlock line shows
  w.use_device("keyboard");
  for (int c = 0; c < 9; ++c) {
    w.controller->chapter_focus = c;
    w.controller->stage_focus = 0;
    w.show("chapters", world_state("chapters", c));
  }
  w.controller->chapter_focus = 0;
  w.controller->stage_focus = 1;  // the selected tag on a locked card
  for (const Device& d : DEVICES) {
    w.use_device(d.name, d.pad);
    w.show("chapters", std::string("chapters ") + d.name);
  }
  w.controller->menu_factory->toast("stage_locked");
  w.take("chapters toast");
  w.controller->ignore_progress = true;
}

void walk_pause(Walker& w) {
  for (int c : {0, 1}) {  // world 2 adds the button that empties the jars
    w.controller->chapter = c;
    w.show("pause", world_state("pause", c));
  }
}

void walk_shop(Walker& w) {
  for (const CityStock& stock : CityProducts::STOCK) {
    ASSERT_TRUE(w.controller->progress_open(3, 0));
    w.open_shop(stock.type, 99);
    w.take(std::string("shop ") + std::string(stock.type));
    w.controller->leave_game();
    w.tree->step_frame();
  }
}

void walk_complete(Walker& w) {
  for (int c = 0; c < 9; ++c) {
    w.controller->chapter = c;
    w.controller->stage = 2;
    w.controller->result = Dictionary{{"stars", 3}, {"candies", 128}, {"total_candies", 130}, {"score", 99999}, {"seconds", 299.0}};
    w.show("complete", world_state("complete", c));
  }
}

void walk_gameover(Walker& w) { w.show("gameover", "gameover"); }

void walk_how_desktop(Walker& w) {
  for (const char* tab : {"keyboard", "gamepad"}) {
    w.controller->help_input = tab;
    w.show("how", std::string("how ") + tab);
  }
}

void walk_how_touch(Walker& w) { w.show("how", "how"); }

void walk_guide(Walker& w) {
  for (const Device& d : DEVICES) {
    w.use_device(d.name, d.pad);
    for (int page = -1; page < 9; ++page) {
      w.controller->guide_chapter = page;
      w.show("guide", "guide page " + std::to_string(page + 1) + " " + d.name);
    }
  }
}

void walk_settings(Walker& w) { w.show("settings", "settings"); }

void walk_leaderboard(Walker& w) {
  w.use_device("keyboard");
  for (int c = 0; c < 9; ++c) {
    w.controller->board_chapter = c;
    w.show("leaderboard", world_state("leaderboard", c));
  }
  w.controller->board_chapter = 0;
  for (int s = 0; s < 3; ++s) {
    w.prefs->runs.push_back(Dictionary{{"chapter", 0}, {"stage", s}, {"score", 98765 - s}, {"seconds", 754.0}, {"candies", 120}, {"stars", 3}, {"date", 1.0 + s}});
  }
  for (const Device& d : DEVICES) {
    w.use_device(d.name, d.pad);
    w.show("leaderboard", std::string("leaderboard runs ") + d.name);
  }
}

// What the stage draws at fixed places: the HUD's breath word and the toast box (the low one, the
// narrower of the two, less the label's inset).
struct StageText {
  const char* key;
  float size;
  Vec2 room;
  bool wrap;
};
constexpr Vec2 TOAST_ROOM{Hud::TOAST_LOW.size.x - 14, Hud::TOAST_LOW.size.y - 4};
constexpr StageText STAGE_TEXTS[] = {
    {"breath", 9, {38, 12}, false},
    {"timer_out", 10, TOAST_ROOM, true},
    {"checkpoint", 10, TOAST_ROOM, true},
    {"need_wings", 10, TOAST_ROOM, true},
    {"splash", 10, TOAST_ROOM, true},
    {"jars_full", 10, TOAST_ROOM, true},
    {"ingredient", 10, TOAST_ROOM, true},
    {"honey_wings", 10, TOAST_ROOM, true},
    {"sweet_health", 10, TOAST_ROOM, true},
    {"restocked", 10, TOAST_ROOM, true},
    {"perfect_pop", 10, TOAST_ROOM, true},
    {"gum_dry", 10, TOAST_ROOM, true},
    {"city_salted", 10, TOAST_ROOM, true},
};

void walk_stage_texts(Walker& w) {
  for (const StageText& t : STAGE_TEXTS) {
    TextSlot s;
    s.state = "stage";
    s.where = t.key;
    s.text = w.prefs->text(t.key);
    s.font = w.prefs->font;
    eng::TextLayout layout;
    layout.set_font(s.font);
    layout.set_font_size(t.size);
    layout.set_width(t.wrap ? t.room.x : 0.0f);
    layout.set_text(s.text);
    s.needed = layout.size();
    s.room = t.room;
    if (t.wrap) s.broken_word = broken_word(layout);
    w.slots.push_back(std::move(s));
  }
}

// The hint cards: every hint's text on the widest card the layout makes (238 units, the text 8
// in from each side), at size 11, takes at most two lines so the card stays a small card.
constexpr float HINT_TEXT_WIDTH = 238 - 16;

void walk_hint_texts(Walker& w) {
  eng::TextLayout two_lines;
  two_lines.set_font(w.prefs->font);
  two_lines.set_font_size(11);
  two_lines.set_text("x\nx");
  for (const HintEntry& hint : ContextHints::CATALOG) {
    TextSlot s;
    s.state = "hint card";
    s.where = "hint_" + std::string(hint.id);
    s.text = w.prefs->text(s.where);
    s.font = w.prefs->font;
    eng::TextLayout layout;
    layout.set_font(s.font);
    layout.set_font_size(11);
    layout.set_width(HINT_TEXT_WIDTH);
    layout.set_text(s.text);
    s.needed = layout.size();
    s.room = {HINT_TEXT_WIDTH, two_lines.size().y};
    s.broken_word = broken_word(layout);
    w.slots.push_back(std::move(s));
  }
}

enum Editions : unsigned { DESKTOP = 1, TOUCH = 2, BOTH = 3 };

struct Surface {
  const char* name;
  unsigned editions;
  void (*walk)(Walker&);
};

const Surface SURFACES[] = {
    {"start", BOTH, walk_start},
    {"chapters", DESKTOP, walk_chapters},
    {"pause", DESKTOP, walk_pause},
    {"candy shop", DESKTOP, walk_shop},
    {"stage complete", DESKTOP, walk_complete},
    {"game over", DESKTOP, walk_gameover},
    {"how to play", DESKTOP, walk_how_desktop},
    {"how to play", TOUCH, walk_how_touch},
    {"guide", DESKTOP, walk_guide},
    {"settings", BOTH, walk_settings},
    {"leaderboard", DESKTOP, walk_leaderboard},
    {"stage", DESKTOP, walk_stage_texts},
    {"hint cards", DESKTOP, walk_hint_texts},
};

// The placeholders of a text in order ("%d", "%s", "{n}"...).
std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      out.emplace_back(text.substr(i, 2));
      ++i;
    } else if (text[i] == '{') {
      size_t end = text.find('}', i);
      if (end != std::string_view::npos) out.emplace_back(text.substr(i, end - i + 1));
    }
  }
  return out;
}

std::string hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

std::string units(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// What is wrong with a slot as a player sees it; empty when nothing is.
std::vector<std::string> problems_of(const TextSlot& s, const std::set<std::string>& keys) {
  std::vector<std::string> out;
  const std::string at = s.where + " \"" + s.text + "\" ";
  if (keys.count(s.text)) out.push_back(at + "shows a text key, not its text");
  if (!s.font) {
    out.push_back(at + "has no font");
    return out;
  }
  for (char32_t c : codepoints(s.text)) {
    if (c >= 0x20 && !s.font->has_glyph(c)) out.push_back(at + "no font of the chain draws " + hex(c));
  }
  if (s.needed.x > s.room.x + 0.01f) {
    out.push_back(at + "is " + units(s.needed.x) + " wide in " + units(s.room.x));
  }
  if (s.needed.y > s.room.y + HEIGHT_SLACK) {
    out.push_back(at + "is " + units(s.needed.y) + " high in " + units(s.room.y));
  }
  if (!s.broken_word.empty()) out.push_back(at + "breaks inside a word: " + s.broken_word);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "\n  " + l;
  return out;
}

class LanguageWalk : public ::testing::TestWithParam<std::string_view> {};

// Every key of the English table has a text in this language, with the same placeholders, and
// every character of the language's texts (the hint cards' too) is drawn by some font of the
// chain the language gets.
TEST_P(LanguageWalk, EveryKeyHasADrawableTextWithItsPlaceholders) {
  const std::string language(GetParam());
  Walker w(language, true);
  const Dictionary english = w.prefs->strings.get("en").as_dictionary();
  const Dictionary own = w.prefs->strings.get(language).as_dictionary();
  std::vector<std::string> problems;
  for (const auto& [k, value] : english) {
    const std::string key = k.to_string();
    const eng::Variant* text = own.find(key);
    if (!text || !text->is_string()) {
      problems.push_back(key + ": missing");
      continue;
    }
    const std::string t = text->to_string();
    if (t.empty()) problems.push_back(key + ": empty");
    if (placeholders(t) != placeholders(value.to_string())) problems.push_back(key + ": placeholders differ from English: \"" + t + "\"");
    for (char32_t c : codepoints(t)) {
      if (c >= 0x20 && !w.prefs->font->has_glyph(c)) problems.push_back(key + ": no font of the chain draws " + hex(c) + " in \"" + t + "\"");
    }
  }
  for (const auto& [k, value] : own) {
    const std::string key = k.to_string();
    if (!english.find(key)) problems.push_back(key + ": not a key of the English table");
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems in " << language << ":" << joined(problems);
}

// Every surface in this language shows texts, never keys, in glyphs the fonts have, inside their
// widgets.
TEST_P(LanguageWalk, EverySurfaceFitsItsTexts) {
  const std::string language(GetParam());
  // A problem once, with the first state it shows in and how many more.
  std::vector<std::string> problems;
  std::map<std::string, std::pair<std::string, int>> seen;
  for (unsigned edition : {DESKTOP, TOUCH}) {
    Walker w(language, edition == DESKTOP);
    std::set<std::string> keys;
    for (const auto& [key, value] : w.prefs->strings.get("en").as_dictionary()) {
      if (value.to_string() != key.to_string()) keys.insert(key.to_string());
    }
    for (const Surface& surface : SURFACES) {
      if (!(surface.editions & edition)) continue;
      w.slots.clear();
      surface.walk(w);
      EXPECT_FALSE(w.slots.empty()) << surface.name << " shows no text";
      for (const TextSlot& s : w.slots) {
        for (const std::string& p : problems_of(s, keys)) {
          auto [it, fresh] = seen.try_emplace(p, (edition == TOUCH ? "touch edition, " : "") + s.state, 0);
          if (fresh) problems.push_back(p);
          else ++it->second.second;
        }
      }
    }
  }
  for (std::string& p : problems) {
    const auto& [state, more] = seen[p];
    p += " (" + state + (more ? " and " + std::to_string(more) + " more" : "") + ")";
  }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems in " << language << ":" << joined(problems);
}

std::string test_name(const ::testing::TestParamInfo<std::string_view>& info) { return std::string(info.param); }

INSTANTIATE_TEST_SUITE_P(AllLanguages, LanguageWalk, ::testing::ValuesIn(Prefs::LANGS), test_name);

// The start, settings and guide screens in the languages with scripts of their own.
class LanguageCaptures : public ::testing::TestWithParam<std::string_view> {};

TEST_P(LanguageCaptures, StartSettingsAndGuide) {
  const std::string language(GetParam());
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
  menu_bench::Bench b("language-capture", true, ctx.tree.get());
  b.prefs->settings.set("language", language);
  b.prefs->apply_fonts();
  b.prefs->hint_input_device = "keyboard";
  for (const char* screen : {"start", "settings", "guide"}) {
    b.show(screen);
    b.frame();
    EXPECT_TRUE(ctx.renderer().save_png(menu_bench::Bench::capture_path(std::string(screen) + "_" + language))) << screen;
  }
}

constexpr std::string_view CAPTURED[] = {"ru", "ja", "ko", "zh_CN", "zh_TW"};
INSTANTIATE_TEST_SUITE_P(OwnScripts, LanguageCaptures, ::testing::ValuesIn(CAPTURED), test_name);

}  // namespace
}  // namespace noralune
