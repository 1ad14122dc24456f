// The chapters screen: the world row, the island carousel, the world plate, the three stage cards
// of the world shown (`chapter_focus`) with their stars, best times and locks, and the footer
// with the back and play buttons and the input hints. Keys, pad buttons and the stick belong to
// the controller's menu navigation, which refreshes the hints here on every input event.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/chapter_stats.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screen_layout.hpp"
#include "src/app/screens.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

using eng::Rect2;

namespace {

// The islands of the carousel by offset from the world shown, in the order they are placed.
struct Island {
  int offset;
  Rect2 rect;
  float opacity;
};

constexpr Island ISLANDS[] = {
    {-1, {46, 87, 92, 78}, 0.85f},
    {0, {156, 55, 168, 112}, 1.0f},
    {+1, {344, 87, 92, 78}, 0.85f},
    {+2, {458, 94, 65, 66}, 0.55f},  // reaches past the right edge
};

constexpr float SLIDE_DISTANCE = 46.0f;
constexpr double SLIDE_SECONDS = 0.22;
constexpr float HINT_STRIP_SCALE = 0.18f;
constexpr int HINT_CAPTION_SIZE = 13;
constexpr int HINT_LINE_SIZE = 9;
constexpr const char* NO_TIME_SHOWN = "--:--";

// What the footer says for each kind of input device.
struct DeviceHints {
  std::string_view device;
  std::string_view back_prefix;
  std::string_view play_prefix;
  std::string_view world_key;
};

constexpr DeviceHints CHAPTER_HINTS[] = {
    {"gamepad", "B  ", "A  ", "chapter_world_pad"},
    {"keyboard", "Esc  ", "Enter  ", "chapter_world_keys"},
    {"touch", "", "", "chapter_world_touch"},
};

// The text with its placeholders ("%d", "%s") filled in order by the values given.
std::string fill(std::string text, std::initializer_list<std::string> values) {
  size_t at = 0;
  for (const std::string& value : values) {
    size_t p = text.find('%', at);
    while (p != std::string::npos && (p + 1 >= text.size() || (text[p + 1] != 'd' && text[p + 1] != 's'))) p = text.find('%', p + 1);
    if (p == std::string::npos) break;
    text.replace(p, 2, value);
    at = p + value.size();
  }
  return text;
}

std::string world_name(int world) { return ScreenFactory::tr("ch" + std::to_string(world)); }

// Stage cards have no focus look on any edition: the mint face marks the selection.
eng::StyleBoxFlat no_focus_look() {
  eng::StyleBoxFlat b;
  b.draw_center = false;
  b.shadow_size = 0;
  return b;
}

// The world chips here are 20 units wide: the buttons' usual text margins would leave no room
// for the world number, so the number gets the whole chip.
void open_chip_captions(ScreenFactory& f) {
  eng::StyleBoxFlat look = no_focus_look();
  look.content_margin = {0, 0, 0, 0};
  for (int i = 0; i < Levels::visible_world_count(); ++i) {
    auto* chip = dynamic_cast<eng::Button*>(f.stage->find_child("World_" + std::to_string(i + 1), false));
    if (!chip) continue;
    for (const char* state : {"normal", "hover", "pressed", "disabled", "hover_pressed"}) chip->add_theme_stylebox_override(state, look);
  }
}

// A face drawn thinner: nine-patch art at the given scale still covering the rectangle. A drawn
// panel already has thin borders and stays as it is.
void shrink_face(eng::Control* face, const Rect2& rect, float scale) {
  if (!dynamic_cast<eng::NinePatchRect*>(face)) return;
  face->scale = {scale, scale};
  face->set_size(rect.size / scale);
}

// Moves a node built on the design stage into a container, keeping its numbers.
template <class T>
T* into(T* node, eng::Control* parent) {
  node->reparent(parent);
  return node;
}

void carousel(ScreenFactory& f, int c) {
  AppController* app = f.app;
  auto* holder = f.stage->create_child<eng::Control>("Carousel");
  holder->mouse_filter = eng::MouseFilter::Ignore;
  holder->set_rect({{}, ScreenLayout::DESIGN});
  for (const Island& island : ISLANDS) {
    int w = c + island.offset;
    if (!Levels::world_exists(w)) continue;
    const Rect2& r = island.rect;
    into(f.sprite("island_" + std::to_string(w + 1), r), holder)->modulate.a = island.opacity;
    if (island.offset != -1 && island.offset != +1) continue;
    f.text({r.position.x - 12, 165, r.size.x + 24, 15}, world_name(w), 10, ScreenFactory::PLUM, eng::HAlign::Center, false,
           ScreenFactory::CREAM, holder);
    into(f.hit(r, [app, w] { app->choose_chapter(w); }), holder)->set_name("Island_" + std::to_string(w + 1));
  }
  into(f.sprite("nl_stand", {230, 94, 24, 35}, 1), holder);
  if (app->chapter_slide == 0) return;
  holder->set_position({static_cast<float>(app->chapter_slide) * SLIDE_DISTANCE, 0});
  holder->create_tween()
      ->tween_property<float>([holder] { return holder->position().x; }, [holder](float x) { holder->set_position({x, 0}); }, 0.0f,
                              SLIDE_SECONDS)
      .set_trans(eng::Trans::Cubic)
      .set_ease(eng::Ease::Out);
  app->chapter_slide = 0;
}

void stage_card(ScreenFactory& f, int c, int s) {
  AppController* app = f.app;
  const Rect2 r{25.0f + 146.0f * static_cast<float>(s), 195, 138, 43};
  const float w = r.size.x;
  const bool selected = s == app->stage_focus;
  const bool locked = !app->progress_open(c, s);
  ScreenFactory::ButtonOptions o;
  o.kind = selected ? "panel_mint" : "panel_cream";
  o.size = 10;
  o.marks = false;
  eng::Button* card = f.btn(r, "", [app, s] { app->choose_stage(s, true); }, o);
  card->set_name("Stage_" + std::to_string(c + 1) + "_" + std::to_string(s + 1));
  card->add_theme_stylebox_override("focus", no_focus_look());
  card->set_meta("stage_card", s);
  card->set_meta("progress_locked", locked);
  // The card's contents, in the card's own units.
  auto label = [&](const Rect2& at, const std::string& content, int size, eng::Color ink, eng::HAlign align, const char* name) {
    f.text(at, content, size, ink, align, false, std::nullopt, card)->set_name(name);
  };
  label({14, 5, 67, 16}, fill(ScreenFactory::tr("chapter_stage"), {std::to_string(c + 1), std::to_string(s + 1)}), 11, ScreenFactory::PLUM,
        eng::HAlign::Left, "StageCaption");
  if (selected) label({w - 53, 7, 39, 12}, ScreenFactory::tr("chapter_selected"), 7, ScreenFactory::PINK, eng::HAlign::Right, "StageSelected");
  if (locked) {
    f.lock_icon(card, {14, 22});
    label({28, 15, 96, 16}, ScreenFactory::tr("stage_locked"), 8, ScreenFactory::PLUM, eng::HAlign::Right, "StageLocked");
    return;
  }
  ChapterStats stats = ChapterStats::of(*Prefs::instance(), c, s);
  for (int i = 0; i < 3; ++i) {
    into(f.sprite(i < stats.stars ? "star_on" : "star_off", {14.0f + 11.0f * static_cast<float>(i), 22, 10, 10}), card);
  }
  std::string best = stats.best == ChapterStats::NO_TIME ? NO_TIME_SHOWN : stats.best;
  label({52, 15, w - 66, 16}, fill(ScreenFactory::tr("chapter_best"), {best}), 9, ScreenFactory::PLUM, eng::HAlign::Right, "StageBest");
}

void footer(ScreenFactory& f) {
  AppController* app = f.app;
  const Rect2 strip{113, 238, 244, 32};
  eng::Control* face = f.frame("panel_cream", strip);
  face->set_name("ChapterHintStrip");
  shrink_face(face, strip, HINT_STRIP_SCALE);

  ScreenFactory::ButtonOptions back;
  back.kind = "button_pink";
  back.size = 12;
  f.btn({13, 242, 76, 25}, "", [app] { app->show_screen("start"); }, back)->set_name("ChapterBack");
  ScreenFactory::ButtonOptions play;
  play.kind = "button_mint";
  play.size = 14;
  f.btn({379, 242, 88, 25}, "", [app] { app->play_selected(); }, play)->set_name("ChapterPlay");

  f.text({123, 241, 224, 14}, "", HINT_LINE_SIZE)->set_name("ChapterWorldHint");
  f.text({123, 252, 224, 14}, "", HINT_LINE_SIZE)->set_name("ChapterSelectHint");
}

// The kind of device the hints speak of: the one used last, else a connected gamepad, else the
// keyboard on the desktop edition and touch elsewhere.
const DeviceHints& hints_for_device(eng::SceneTree& tree) {
  const Prefs* p = Prefs::instance();
  std::string device = p ? p->hint_input_device : std::string();
  if (device.empty()) {
    if (!tree.service<eng::Input>().get_connected_joypads().empty()) {
      device = "gamepad";
    } else {
      device = p && p->desktop_edition() ? "keyboard" : "touch";
    }
  }
  for (const DeviceHints& h : CHAPTER_HINTS) {
    if (h.device == device) return h;
  }
  return CHAPTER_HINTS[std::size(CHAPTER_HINTS) - 1];
}

}  // namespace

void build_chapters_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  const int c = app->chapter_focus;
  // On views taller than the design stage the title and the world row rise by up to 6 units.
  const float t = -std::min(6.0f, std::max(0.0f, std::floor((f.base->size().y - 270.0f) / 2.0f)));

  carousel(f, c);  // first, so the arrows and plates draw over the outer islands
  f.frame("button_pink", {142, t, 196, 26});
  f.text({146, t + 1, 188, 23}, ScreenFactory::tr("chapters"), 17);
  ScreenFactory::WorldSelector row;
  row.selected = c;
  row.choose = [app](int world) { app->choose_chapter(world); };
  row.y = t + 31;
  row.prefix = "World";
  row.previous = Rect2{12, 111, 32, 28};
  row.next = Rect2{436, 111, 32, 28};
  f.world_selector(row);
  open_chip_captions(f);

  f.frame("button_mint", {158, 168, 164, 23});
  f.text({162, 169, 156, 21}, std::to_string(c + 1) + "  " + world_name(c), 13);
  for (int s = 0; s < Levels::STAGE_COUNT; ++s) {
    if (Levels::available(c, s)) stage_card(f, c, s);
  }
  footer(f);
  f.update_chapter_hints();
}

void ScreenFactory::update_chapter_hints() {
  if (!app || app->screen != "chapters" || !app->ui) return;
  const auto& shown = app->ui->children();
  if (std::none_of(shown.begin(), shown.end(), [this](const auto& child) { return child.get() == base; })) return;
  const DeviceHints& h = hints_for_device(*app->get_tree());
  auto caption = [this](const char* name, std::string_view prefix, const char* key) {
    auto* b = dynamic_cast<eng::Button*>(stage->find_child(name));
    if (!b) return;
    std::string text = std::string(prefix) + ScreenFactory::tr(key);
    b->set_text(text);
    b->add_theme_font_size_override("font_size", static_cast<float>(fit(text, b->size().x - 16, b->size().y - 4, HINT_CAPTION_SIZE)));
  };
  caption("ChapterBack", h.back_prefix, "back");
  caption("ChapterPlay", h.play_prefix, "play");
  auto line = [this](const char* name, const std::string& text) {
    auto* l = dynamic_cast<eng::Label*>(stage->find_child(name));
    if (!l) return;
    l->set_text(text);
    l->add_theme_font_size_override("font_size", static_cast<float>(fit(text, l->size().x, l->size().y + 2, HINT_LINE_SIZE)));
  };
  line("ChapterWorldHint", ScreenFactory::tr(std::string(h.world_key)));
  line("ChapterSelectHint", ScreenFactory::tr("chapter_select_hint"));
}

}  // namespace noralune
