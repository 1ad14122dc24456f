// The mechanics guide: one common page and one page per world, four cards each (a picture, a
// title, a key badge and two lines of text), a world row to turn pages and the info footer.
// Worlds 7 and 8 keep their cards in their own tables; world 9 builds its own page, with its
// own English and Turkish lines. The badges, arrows, footer and device label follow the input
// device through the hint refresh, which the controller runs on every input event here.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/info_text.hpp"
#include "src/app/info_widgets.hpp"
#include "src/app/pad_glyphs.hpp"
#include "src/app/painted.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"
#include "src/classic/levels.hpp"

namespace noralune {

namespace {

using eng::Rect2;
using eng::Vec2;

// --- Cards -----------------------------------------------------------------------------------

// A card: its text key stem (title "_title", body "_body"), its art kind and its key action.
struct Card {
  std::string_view stem;
  std::string_view art;
  std::string_view action;
};
using Page = std::array<Card, 4>;

constexpr Page COMMON = {{{"guide_move", "move", "jump"},
                          {"guide_breath", "bubble", "hold"},
                          {"guide_checkpoint", "clock", "timer"},
                          {"guide_shop", "shop", "shop"}}};

// Worlds 1 to 6.
constexpr Page WORLDS[] = {
    {{{"guide_window", "window", "hold"}, {"guide_key", "key", "action"}, {"guide_water", "water", "action"}, {"guide_boss", "boss", "jump"}}},
    {{{"guide_jars", "jars", "action"}, {"guide_recipe", "wings", "action"}, {"guide_oven", "oven", "action"}, {"guide_wings", "move", "jump_hold"}}},
    {{{"guide_small", "trap", "hold"}, {"guide_medium", "bubble", "hold"}, {"guide_wind", "wind", "hold"}, {"guide_ring", "gold", "release"}}},
    {{{"guide_wall", "wall", "wall"}, {"guide_lift", "lift", "action"}, {"guide_interact", "mirror", "tap"}, {"guide_charge", "bridge", "hold42"}}},
    {{{"guide_ski", "ski", "tap"}, {"guide_shelter", "shelter", "tap"}, {"guide_heat", "heat", "tap"}, {"guide_notes", "notes", "tap"}}},
    {{{"guide_cocoa_cart", "cocoa_cart", "tap"}, {"guide_cocoa_sort", "cocoa_sort", "tap"}, {"guide_cocoa_flow", "cocoa_flow", "tap"}, {"guide_cocoa_core", "cocoa_core", "hold42"}}},
};

// A picture of an art kind: its packaged file, the part of the art box it fills (fractions of
// x, y, width, height) and the region of the file shown (no area: all of it). Kinds with
// several pictures list them in drawing order.
struct GuidePicture {
  std::string_view kind;
  std::string_view path;
  Rect2 box{0, 0, 1, 1};
  Rect2 region{};
};

constexpr GuidePicture ART[] = {
    {"move", "assets/ui2/nl_cheer.png"},
    {"bubble", "assets/ui2/nl_title_bubble.png"},
    {"clock", "assets/ui2/icon_clock.png"},
    {"shop", "assets/art/ch1/shop_candy.png"},
    {"window", "assets/ui2/howto_inflate.png"},
    {"key", "assets/art/ch1/key_nursery.png"},
    {"water", "game_assets/ch4_2_v3c/k4_water_balloon.png"},
    {"boss", "assets/art/ch1/boss_body.png"},
    {"wings", "assets/art/wings.png"},
    {"oven", "assets/art/oven.png"},
    {"trap", "assets/ui2/howto_trap.png"},
    {"wind", "assets/ui2/island_3.png"},
    {"gold", "assets/ui2/nl_title_bubble.png"},
    {"mirror", "game_assets/ch4_2_v3_step3/c3_mirror_left.png"},
    {"ski", "game_assets/ch5_1/objects/sled.png"},
    {"shelter", "game_assets/ch5_2/objects/windbreak.png"},
    {"heat", "game_assets/ch5_2/objects/lens.png"},
    {"notes", "game_assets/ch5_3/objects/note_plaque.png"},
    {"cocoa_cart", "game_assets/ch6_1/objects/cart.png"},
    {"cocoa_sort", "game_assets/ch6_1/objects/bin_oval.png"},
    {"cocoa_flow", "game_assets/ch6_2/objects/distributor.png"},
    {"cocoa_core", "game_assets/ch6_3/objects/boss_core.png"},
    // Composite kinds.
    {"wall", "assets/art/ch4/gum_wall.png", {0.67f, 0, 0.23f, 1}},
    {"wall", "assets/ui2/nl_stand.png", {0, 0, 0.6f, 1}},
    {"lift", "assets/art/ch4/lift_socket.png", {0, 0.7f, 1, 0.3f}},
    {"lift", "assets/art/ch4/marsh_prop.png", {0.28f, 0, 0.44f, 0.35f}, {0, 0, 160, 160}},
    {"lift", "assets/art/ch4/caramel_box.png", {0.28f, 0.35f, 0.44f, 0.35f}, {0, 0, 160, 160}},
    {"bridge", "game_assets/ch4_2_v3c/k3_prism_balloon.png", {0, 0, 1, 0.65f}},
    {"bridge", "game_assets/ch4_2_v3c/k5_bridge_left.png", {0, 0.6f, 1, 0.4f}},
    {"jars", "assets/art/bee.png", {0, 0, 0.48f, 1}, {0, 0, 40, 40}},
    {"jars", "assets/art/caramel.png", {0.5f, 0, 0.48f, 1}, {0, 0, 40, 40}},
};

// The ring over the "gold" picture.
constexpr float GOLD_RING_RADIUS = 14.0f;
constexpr int GOLD_RING_SEGMENTS = 32;
constexpr float GOLD_RING_WIDTH = 2.0f;
constexpr Vec2 GOLD_RING_AT{0.5f, 0.69f};  // fractions of the art box
const eng::Color GOLD_RING = eng::Color::hex("#fff58f");

}  // namespace

// The lagoon's cards and pictures (world 7).
namespace world7_guide {
constexpr Page CARDS = {{{"guide_lagoon_damping", "lagoon_damping", "tap"},
                         {"guide_lagoon_buoyancy", "lagoon_buoyancy", "tap"},
                         {"guide_lagoon_diving", "lagoon_diving", "tap"},
                         {"guide_lagoon_current", "lagoon_current", "tap"}}};
constexpr GuidePicture ART[] = {
    {"lagoon_damping", "game_assets/ch7_1/objects/clamp.png"},
    {"lagoon_buoyancy", "game_assets/ch7_2/objects/buoy_pink.png"},
    {"lagoon_diving", "game_assets/ch7_2/objects/pump.png"},
    {"lagoon_current", "game_assets/ch7_3/objects/shutter.png"},
};
}  // namespace world7_guide

// The foundry's cards and pictures (world 8).
namespace world8_guide {
constexpr Page CARDS = {{{"guide_w8_steam", "w8_steam", "tap"},
                         {"guide_w8_cool", "w8_cool", "tap"},
                         {"guide_w8_cast", "w8_cast", "tap"},
                         {"guide_w8_sequence", "w8_sequence", "tap"}}};
constexpr GuidePicture ART[] = {
    {"w8_steam", "game_assets/ch8_1/objects/boiler.png"},
    {"w8_cool", "game_assets/ch8_2/objects/heat_gauge.png"},
    {"w8_cast", "game_assets/ch8_2/objects/mold.png"},
    {"w8_sequence", "game_assets/ch8_3/objects/sequence_plaque.png"},
};
}  // namespace world8_guide

// The last world's page: its own words in English and Turkish, and its own pictures.
namespace world9_guide {
struct Card {
  std::string_view title_en;
  std::string_view body_en;
  std::string_view title_tr;
  std::string_view body_tr;
  std::string_view picture;
};
constexpr Card CARDS[] = {
    {"Marble Machines", "Tilt ramps, let marbles roll,\nand fill every cup to pass!",
     "Bilye Makineleri", "Rampaları eğ, bilyeleri yuvarla,\nher bardak dolunca yol açılır!",
     "game_assets/ch9_1/objects/ramp.png"},
    {"Tidy Up!", "Shelve books by their stars,\nstack plates big to small!",
     "Toparlan!", "Kitapları yıldızına göre diz,\ntabakları büyükten küçüğe!",
     "game_assets/ch9_2/objects/book_star.png"},
    {"Catch the Light", "Bounce light off mirrors,\ntint it, aim the telescope!",
     "Işığı Yakala", "Işığı aynalardan sektir,\nfiltrele, teleskoba yolla!",
     "game_assets/ch9_2/objects/telescope.png"},
    {"The Grand Finale", "Beat the clock, duck charges,\nand pop its core, hit by hit!",
     "Büyük Final", "Süre bitmeden hücumdan kaç,\nçekirdeğine vur, vur, vur!",
     "game_assets/ch9_3/objects/boss_head_armor.png"},
};
}  // namespace world9_guide

namespace {

Rect2 card_rect(int i) { return {12.0f + 232.0f * static_cast<float>(i % 2), 86.0f + 62.0f * static_cast<float>(i / 2), 224, 60}; }

// The key badge sits at the card's top right: its text 37 units wide at size 8 and its face one
// unit wider each side. A label that needs more room widens the badge to the left, over the end
// of the title line (the keyboard's "Space" with a word after it does in every language).
constexpr float BADGE_WIDTH = 37;
constexpr float BADGE_RIGHT = 216;  // the text's right edge, from the card's left
constexpr float BADGE_PAD = 1;      // room left and right of the label inside the text's box
constexpr float BADGE_FACE_SCALE = 0.14f;
constexpr int BADGE_POINT = 8;
constexpr float TITLE_LEFT = 48;

Rect2 badge_rect(int i, float width) {
  const Rect2 r = card_rect(i);
  return {r.position.x + BADGE_RIGHT - width, r.position.y + 5, width, 15};
}
Rect2 badge_face_rect(int i, float width) {
  const Rect2 text = badge_rect(i, width);
  return {text.position.x - 1, text.position.y, width + 2, 15};
}

const Page* page_of(int world) {
  if (world < 0) return &COMMON;
  if (world < static_cast<int>(std::size(WORLDS))) return &WORLDS[world];
  if (world == 6) return &world7_guide::CARDS;
  if (world == 7) return &world8_guide::CARDS;
  return nullptr;
}

// Draws the pictures of an art kind into a box; a picture whose file is missing leaves its
// place empty.
void place_art(ScreenFactory& f, std::string_view kind, const Rect2& box) {
  eng::Files& files = f.app->get_tree()->os().files();
  const std::span<const GuidePicture> tables[] = {ART, world7_guide::ART, world8_guide::ART};
  for (std::span<const GuidePicture> table : tables) {
    for (const GuidePicture& picture : table) {
      if (picture.kind != kind) continue;
      std::string path = "res://" + std::string(picture.path);
      if (!files.file_exists(path)) continue;
      const Rect2& part = picture.box;
      Rect2 at{box.position.x + part.position.x * box.size.x, box.position.y + part.position.y * box.size.y, part.size.x * box.size.x,
               part.size.y * box.size.y};
      f.guide_texture(path, at, picture.region.has_area() ? std::optional<Rect2>(picture.region) : std::nullopt);
    }
  }
  if (kind != "gold") return;
  auto* ring = f.stage->add_child(std::make_unique<Painted>("GoldRing", [](eng::Canvas& c, Vec2 size) {
    c.draw_arc({size.x * GOLD_RING_AT.x, size.y * GOLD_RING_AT.y}, GOLD_RING_RADIUS, 0.0f, static_cast<float>(eng::TAU),
               GOLD_RING_SEGMENTS, GOLD_RING, GOLD_RING_WIDTH);
  }));
  ring->set_rect(box);
}

// The card's button: no caption, cream face turning mint with the focus, plum marks. Pressing
// it or focusing it only remembers which card it is.
eng::Button* card_button(ScreenFactory& f, int i) {
  ScreenFactory::ButtonOptions o;
  o.kind = "panel_cream";
  o.size = 11;
  o.marks = false;
  o.focus_fill = "panel_mint";
  AppController* app = f.app;
  eng::Button* b = f.btn(card_rect(i), "", [app, i] { app->guide_card = i; }, o);
  b->set_name("GuideCard_" + std::to_string(i));
  flat_chip(f, b);
  b->focus_entered.connect(b, [app, i] { app->guide_card = i; });
  return b;
}

void guide_card(ScreenFactory& f, int i, const Card& card) {
  card_button(f, i);
  Rect2 r = card_rect(i);
  float x = r.position.x, y = r.position.y;
  place_art(f, card.art, {x + 8, y + 8, 34, 39});
  const std::string stem(card.stem);
  f.info_text({x + 48, y + 8, 129, 15}, ScreenFactory::tr(stem + "_title"), 11, ScreenFactory::PLUM, eng::HAlign::Left)
      ->set_name("GuideTitle_" + std::to_string(i));
  small_face(f, "button_plum", badge_face_rect(i, BADGE_WIDTH), BADGE_FACE_SCALE)->set_name("GuideKeyFace_" + std::to_string(i));
  InfoText* key = f.info_text(badge_rect(i, BADGE_WIDTH), "", BADGE_POINT, ScreenFactory::CREAM);
  key->set_name("GuideKey_" + std::to_string(i));
  key->set_meta("action", std::string(card.action));
  f.info_text({x + 48, y + 21, 169, 32}, ScreenFactory::tr(stem + "_body"), 11, ScreenFactory::PLUM, eng::HAlign::Left, true)
      ->set_name("GuideBody_" + std::to_string(i));
}

void world9_page(ScreenFactory& f) {
  const bool turkish = Prefs::instance() && Prefs::instance()->language() == "tr";
  eng::Files& files = f.app->get_tree()->os().files();
  for (int i = 0; i < 4; ++i) {
    const world9_guide::Card& card = world9_guide::CARDS[i];
    card_button(f, i);
    Rect2 r = card_rect(i);
    float x = r.position.x, y = r.position.y;
    std::string picture = "res://" + std::string(card.picture);
    if (files.file_exists(picture)) f.guide_texture(picture, {x + 6, y + 9, 38, 40});
    f.info_text({x + 48, y + 4, 129, 17}, std::string(turkish ? card.title_tr : card.title_en), 11, ScreenFactory::PLUM,
                eng::HAlign::Left);
    f.info_text({x + 48, y + 22, 169, 32}, std::string(turkish ? card.body_tr : card.body_en), 11, ScreenFactory::PLUM,
                eng::HAlign::Left, true)
        ->set_name("GuideBody_" + std::to_string(i));
  }
}

std::string page_title(int world) {
  if (world < 0) return ScreenFactory::tr("guide_common_name");
  return std::to_string(world + 1) + " · " + ScreenFactory::tr("ch" + std::to_string(world));
}

// --- Input hints -----------------------------------------------------------------------------

// The kind of device the hints speak of: the one used last, else a connected pad, else the
// keyboard on the desktop edition and touch elsewhere.
std::string info_device(const AppController& app) {
  Prefs* prefs = Prefs::instance();
  if (prefs && !prefs->hint_input_device.empty()) return prefs->hint_input_device;
  if (!app.get_tree()->service<eng::Input>().get_connected_joypads().empty()) return "gamepad";
  return prefs && prefs->desktop_edition() ? "keyboard" : "touch";
}

struct Keys {
  std::string gum;
  std::string jump;
};

Keys keys_of(const AppController& app, const std::string& device) {
  if (device == "keyboard") return {"X", "Space"};
  if (device == "touch") return {ScreenFactory::tr("guide_gum_key"), ScreenFactory::tr("guide_jump_key")};
  if (device != "gamepad") return {"X", "A"};
  Prefs* prefs = Prefs::instance();
  std::string name = prefs ? app.get_tree()->service<eng::Input>().get_joy_name(prefs->hint_input_id) : "";
  PadGlyphs glyphs = PadGlyphs::of(PadGlyphs::family(name, eng::JoypadType::Unknown));
  return {glyphs.bubble, glyphs.jump};
}

// The label of a card's key badge.
std::string guide_key(std::string_view action, const Keys& k, const std::string& device) {
  if (action == "jump") return k.jump;
  if (action == "jump_hold") return k.jump + " " + ScreenFactory::tr("guide_hold");
  if (action == "hold" || action == "hold42") return k.gum + " " + ScreenFactory::tr("guide_hold");
  if (action == "tap") return k.gum + " " + ScreenFactory::tr("guide_tap");
  if (action == "release") return k.gum + " " + ScreenFactory::tr("guide_release");
  if (action == "timer") return "300 s";
  if (action == "wall") return device == "keyboard" ? "A/D · S" : "↔ / ↓";
  if (action == "shop") return "SHOP + " + k.gum;
  return k.gum;
}

struct ArrowCaptions {
  std::string_view device;
  std::string_view previous;
  std::string_view next;
  std::string_view back;  // before the text of "back"
};

constexpr ArrowCaptions CAPTIONS[] = {
    {"gamepad", "L1", "R1", "B "},
    {"keyboard", "Q", "E", "Esc "},
    {"touch", "‹", "›", ""},
};

const ArrowCaptions& captions_of(const std::string& device) {
  for (const ArrowCaptions& c : CAPTIONS) {
    if (c.device == device) return c;
  }
  return CAPTIONS[2];
}

// A caption set after the button was made fits the button the way a caption given at its making
// does, from `size` down.
void caption(const ScreenFactory& f, const std::string& name, std::string_view text, int size) {
  if (auto* b = dynamic_cast<eng::Button*>(f.base->find_child(name))) {
    b->set_text(std::string(text));
    const int fitted = f.fit(text, b->size().x - ScreenFactory::CAPTION_INSET, b->size().y - 4, size);
    b->add_theme_font_size_override("font_size", static_cast<float>(fitted));
  }
}

void fill_info(eng::Node* root, const std::string& name, const std::string& text) {
  if (auto* t = dynamic_cast<InfoText*>(root->find_child(name))) t->set_text(text);
}

// Gives card i's badge the width its label needs (never less than its own), and the title the
// room that is left of the line.
void fit_badge(ScreenFactory& f, int i, InfoText& badge) {
  const float width = std::max(BADGE_WIDTH, std::ceil(f.text_width(badge.text(), badge.point)) + 2 * BADGE_PAD);
  badge.set_rect(badge_rect(i, width));
  const Rect2 face_rect = badge_face_rect(i, width);
  if (auto* face = dynamic_cast<eng::Control*>(f.base->find_child("GuideKeyFace_" + std::to_string(i)))) {
    const bool scaled = face->scale.x > 0.0f && face->scale.x < 1.0f;
    face->set_rect({face_rect.position, scaled ? face_rect.size / face->scale.x : face_rect.size});
  }
  if (auto* title = dynamic_cast<InfoText*>(f.base->find_child("GuideTitle_" + std::to_string(i)))) {
    const Rect2 t = title->get_rect();
    title->set_rect({t.position, {face_rect.position.x - 1 - (card_rect(i).position.x + TITLE_LEFT), t.size.y}});
  }
}

}  // namespace

void build_guide_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  const int c = app->guide_chapter;
  f.heading({94, 2, 292, 34}, "guide_title", 17, 10);
  ScreenFactory::WorldSelector row;
  row.selected = c;
  row.choose = [app](int world) { app->choose_info_world(world); };
  row.y = 33;
  row.prefix = "GuideWorld";
  row.common = true;
  f.world_selector(row);
  f.info_text({20, 59, 348, 23}, page_title(c), 13, ScreenFactory::PLUM, eng::HAlign::Left);
  f.info_text({372, 61, 88, 18}, "", 9, ScreenFactory::PINK, eng::HAlign::Right)->set_name("InfoDevice");
  if (const Page* page = page_of(c)) {
    for (int i = 0; i < 4; ++i) guide_card(f, i, (*page)[static_cast<size_t>(i)]);
  } else {
    world9_page(f);
  }
  info_footer(f, "how");
  f.update_info_hints();
}

void ScreenFactory::update_info_hints() {
  if (!app || (app->screen != "guide" && app->screen != "leaderboard") || !screen_alive(*this)) return;
  const bool guide = app->screen == "guide";
  const std::string device = info_device(*app);
  const ArrowCaptions& words = captions_of(device);
  caption(*this, "InfoBack", std::string(words.back) + ScreenFactory::tr("back"), 12);
  const std::string prefix = guide ? "GuideWorld" : "BoardWorld";
  caption(*this, prefix + "Prev", words.previous, 12);
  caption(*this, prefix + "Next", words.next, 12);
  fill_info(base, "InfoHint", ScreenFactory::tr((guide ? "guide_nav_" : "board_nav_") + device));
  fill_info(base, "InfoDevice", ScreenFactory::tr("info_device_" + device));
  const Keys keys = keys_of(*app, device);
  for (int i = 0; i < 4; ++i) {
    auto* badge = dynamic_cast<InfoText*>(base->find_child("GuideKey_" + std::to_string(i)));
    if (!badge) continue;
    badge->set_text(guide_key(badge->get_meta("action", "").to_string(), keys, device));
    fit_badge(*this, i, *badge);
  }
}

}  // namespace noralune
