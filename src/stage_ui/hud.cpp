/*
 * Turns the running game's state into the HUD of classic stages. process() works in view units: it
 * places and fills the toast label and asks for a redraw. draw() then paints the shared strip
 * first, because HudBar::paint leaves its transform on the canvas and all later shapes are given
 * in strip units. Both ask toast_rect() for the toast box; that call may flip toast_low, so it is
 * more than a getter. The power-up chips are told apart by string keys, which choose their colour,
 * mark and letter.
 */
#include "src/stage_ui/hud.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/art.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_products.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/stage_ui/rgb.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// How a power-up chip's icon looks.
enum class ChipLook : uint8_t { Disc, Rainbow, Trio };

// `color` counts for the Disc look alone; Rainbow and Trio bring their own colours, so the white
// in their rows is not drawn.
struct GumColor {
  std::string_view key;
  Color color;
  ChipLook look = ChipLook::Disc;
};

// The keys have to match the strings draw_tray() passes on. A product without a row here still
// gets a chip, in the colour of OTHER_GUM.
constexpr std::array<GumColor, 12> GUM_COLORS{{
    {"yellow", rgb(0xffd84a)},
    {"blue", rgb(0x62b8ff)},
    {"double_jump", rgb(0xff8fc4)},
    {"glide", rgb(0xffc6e0)},
    {"magnet", rgb(0xff9a3c)},
    {"bridge", rgb(0xb873f2)},
    {"shield", rgb(0xff5a6a)},
    {"breath", rgb(0xffffff), ChipLook::Rainbow},
    {"haste", rgb(0x9be7c4)},
    {"timer_slow", rgb(0xd9c7ff)},
    {"world_slow", rgb(0xc7b3ff)},
    {"balloons", rgb(0xffffff), ChipLook::Trio},
}};
constexpr GumColor OTHER_GUM{"", rgb(0xafe8bf)};

// The rainbow's six rings, outermost first.
struct Ring {
  // Radius of a filled disc, not of a stroke: each smaller disc covers the middle of the one
  // before.
  float radius;
  Color color;
};
// The order matters. Painted from large to small, every disc leaves 0.9 units of the previous one
// visible (5.5 - 4.6); in reverse order the red disc would hide the rest.
constexpr std::array<Ring, 6> RAINBOW{{
    {5.5f, rgb(0xff6b6b)},
    {4.6f, rgb(0xffb84a)},
    {3.7f, rgb(0xffe66b)},
    {2.8f, rgb(0x7ee08a)},
    {1.9f, rgb(0x62b8ff)},
    {1.0f, rgb(0xb873f2)},
}};

// The trio's three balloons.
struct Balloon {
  // Measured from the chip icon's centre. With radius 3.2 the neighbours overlap, and the later
  // row lies on top.
  Vec2 offset;
  Color color;
};
constexpr std::array<Balloon, 3> TRIO{{
    {{-4.5f, 0.5f}, rgb(0x62b8ff)},
    {{0.0f, -1.0f}, rgb(0xffd84a)},
    {{4.5f, 0.5f}, rgb(0x6fd97f)},
}};

constexpr Color INK = HudBar::INK;
constexpr Color CREAM = rgb(0xfff2dc);
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color GUM_BOX_OFF = rgb(0xd9c8d6);
constexpr Color GUM_ICON_OFF{0.55f, 0.45f, 0.55f, 0.6f};
constexpr Color GUM_DISC{1.0f, 0.5f, 0.8f, 1.0f};
constexpr Color ACTION_RING = rgb(0xff71b6);
constexpr Color LETTER_DISC = rgb(0xbfe3ff);

// World 2 jars and wings, in HUD strip units.
constexpr int JAR_SLOTS = 2;
// Jar width 23 plus a gap of 5: the second jar spans x 35 to 58 and ends before WINGS at 65.
constexpr float JAR_STEP = 28;
constexpr Rect2 JAR{7, 37, 23, 31};
// Sits inside JAR with 2 units to spare on the left and right; both move by the same step, so they
// must be changed together.
constexpr Rect2 INGREDIENT{9, 45, 19, 19};
constexpr Rect2 WINGS{65, 41, 33, 19};
// The stage 4-1 gum box.
constexpr Rect2 GUM_BOX{6, 33, 30, 28};
constexpr Rect2 GUM_ICON{9, 35, 24, 24};
// The middle of GUM_BOX (6 + 30 / 2, 33 + 28 / 2) and of GUM_ICON, which keeps icon, disc and ring
// concentric.
constexpr Vec2 GUM_CENTER{21, 47};
constexpr float GUM_DISC_RADIUS = 8, ACTION_RING_RADIUS = 15, ACTION_RING_WIDTH = 3;
constexpr int ACTION_RING_SEGMENTS = 24;
// The power-up tray.
constexpr float TRAY_X = 6, TRAY_GAP = 3, CHIP_Y = 33, CHIP_HEIGHT = 18;
// The x values are offsets from the chip's left edge, the y values are absolute: 42 is CHIP_Y plus
// half of CHIP_HEIGHT.
constexpr float CHIP_ICON_X = 10, CHIP_ICON_Y = 42, CHIP_LABEL_X = 19, CHIP_LABEL_Y = 46;
// Toast label inset inside its box.
constexpr Vec2 TOAST_INSET{7, 2};

constexpr float TAU = 6.2831853f;
constexpr float PI = TAU / 2;

// Linear search, first match wins. The reference points into constant tables, so it stays valid.
const GumColor& gum_color(std::string_view key) {
  for (const GumColor& g : GUM_COLORS) {
    if (g.key == key) return g;
  }
  return OTHER_GUM;
}

// Draws nothing while there is no Prefs, since the font comes from there.
void text(eng::Canvas& canvas, Vec2 baseline, std::string_view s, float size) {
  Prefs* prefs = Prefs::instance();
  if (!prefs) return;
  eng::TextStyle style;
  style.size = size;
  style.color = INK;
  canvas.draw_text(prefs->font, baseline, s, style);
}

// Rounding up keeps a countdown from showing 0 while time remains: 0.2 gives 1, 3.0 gives 3.
int rounded_up(double seconds) { return static_cast<int>(std::ceil(seconds)); }

}  // namespace

Hud::Hud() : eng::Control("Hud") {
  mouse_filter = eng::MouseFilter::Ignore;
  set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
}

// Without a game the defaults of HudBarState are shown; without a heroine just the breath fields
// keep theirs.
HudBarState Hud::bar_state() const {
  HudBarState s;
  if (!game) return s;
  s.health = game->health;
  s.candies = game->economy ? game->economy->wallet() : 0;
  if (const Player* p = game->player.get()) {
    s.breath = p->breath;
    s.breath_alert = p->bubble_warning();
    s.breath_pulse = p->bubble_warning_pulse();
  }
  s.time_left = game->time_left;
  // The floor of elapsed * 3 changes parity every third of a second: at 10.0 s it is 30 and the
  // box is lit, at 10.4 s it is 31 and the box is plain.
  s.blink = game->time_left <= Game::TIMER_ALARM && static_cast<int64_t>(std::floor(game->elapsed * 3.0)) % 2 == 0;
  // Chapter and stage count from 0, so chapter 3, stage 0 reads "4-1".
  s.label = std::to_string(game->chapter + 1) + "-" + std::to_string(game->stage + 1);
  return s;
}

// Chooses between two fixed boxes so that the toast keeps clear of the heroine. Without an economy
// or a living heroine it answers TOAST_HIGH and leaves toast_low as it was.
Rect2 Hud::toast_rect() {
  if (!game || !game->economy_enabled() || !StageHost::alive(game->player)) return TOAST_HIGH;
  const Player& heroine = *game->player.get();
  const Rect2 strip = ScreenLayout::hud_rect(view_of(*this));
  const float scale = strip.size.x / HudBar::STRIP_WIDTH;
  eng::SceneTree* tree = get_tree();
  const eng::Renderer* renderer = tree ? tree->find_service<eng::Renderer>() : nullptr;
  // The renderer gives the place where she appears in the view; without one her world position
  // stands in.
  const Vec2 feet = renderer ? renderer->item_to_view_transform(heroine).xform({}) : heroine.global_position();
  // The reverse of the transform in HudBar::paint, because the thresholds are in strip units.
  const float y = (feet.y - strip.position.y) / scale;
  const Vec2 n = heroine.up_dir();
  // Lowest point of her body, with y growing downwards. Upright (up is 0, -1) the feet are lowest
  // and nothing is added; upside down the body hangs 48 units below them, sideways it reaches 16.
  // Feet at y 100 give 100, 148 and 116.
  const float bottom = y + std::max(0.0f, n.y) * 48.0f + std::abs(n.x) * 16.0f;
  // Two thresholds stop the box from flickering. Between 164 and 172 the current position is kept:
  // a low box stays at 170, goes high at 173, and comes back down once the value is under 164.
  if (toast_low && bottom > TOAST_RAISE_BELOW) {
    toast_low = false;
  } else if (!toast_low && bottom < TOAST_LOWER_BELOW) {
    toast_low = true;
  }
  return toast_low ? TOAST_LOW : TOAST_HIGH;
}

eng::StyleBoxFlat Hud::panel(Color fill) { return HudBar::panel(fill); }

void Hud::draw(eng::Canvas& canvas) {
  if (!game || !StageHost::alive(game->player)) return;
  const Player& heroine = *game->player.get();
  // Has to come before the other drawing, which relies on the transform it leaves behind.
  HudBar::paint(canvas, *this, bar_state());
  eng::SceneTree* tree = get_tree();

  // World 2: the ingredient jars and the wings.
  if (Levels::oven_world(game->chapter) && tree) {
    Art& art = tree->service<Art>();
    const auto jar = art.texture("jar");
    // Both jars are drawn even when empty; ingredients past JAR_SLOTS are not shown.
    for (int i = 0; i < JAR_SLOTS; ++i) {
      const Vec2 step{JAR_STEP * static_cast<float>(i), 0};
      canvas.draw_texture_rect(jar, {JAR.position + step, JAR.size});
      if (static_cast<int>(game->jars.size()) > i) {
        const TextureRegion f = art.frame(game->jars[static_cast<size_t>(i)], 0);
        canvas.draw_texture_region(f.texture, {INGREDIENT.position + step, INGREDIENT.size}, f.region);
      }
    }
    if (heroine.wings) canvas.draw_texture_rect(art.texture("wings"), WINGS);
  }

  // Stage 4-1: the gum box.
  if (Levels::city_world(game->chapter)) {
    // Owning gum is not enough: at a breath of 1.0 or less the box is greyed out.
    const bool on = heroine.gum && heroine.breath > 1.0;
    canvas.draw_style_box(panel(on ? CREAM : GUM_BOX_OFF), GUM_BOX);
    // Swings between 0.6 and 1.0, about once a second (2 pi / 6); the grey state stays at a steady
    // 0.6.
    const float opacity = on ? 0.8f + 0.2f * static_cast<float>(std::sin(6.0 * game->elapsed)) : GUM_ICON_OFF.a;
    const Color tint = on ? WHITE.with_alpha(opacity) : GUM_ICON_OFF;
    const auto icon = tree ? tree->service<CityArt>().tex("gum_icon") : nullptr;
    if (icon) {
      canvas.draw_texture_rect(icon, GUM_ICON, tint);
    } else {
      // Stands in for the icon when there is no tree or no texture, with the same opacity.
      canvas.draw_circle(GUM_CENTER, GUM_DISC_RADIUS, GUM_DISC.with_alpha(opacity));
    }
    if (heroine.action_flash > 0.0) {
      canvas.draw_arc(GUM_CENTER, ACTION_RING_RADIUS, 0.0f, TAU, ACTION_RING_SEGMENTS, ACTION_RING, ACTION_RING_WIDTH);
    }
  }

  if (game->economy_enabled()) draw_tray(canvas);

  // Just the box; its text is the toast_label child.
  if (game->toast_time > 0.0) canvas.draw_style_box(panel(CREAM), toast_rect());
}

void Hud::enter_tree() {
  // Entering the tree again must not add a second label.
  if (toast_label) return;
  auto label = std::make_unique<eng::Label>("ToastLabel");
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->font) label->add_theme_font_override("font", prefs->font);
  label->add_theme_font_size_override("font_size", 10);
  label->add_theme_color_override("font_color", INK);
  label->set_autowrap(true);
  label->horizontal_alignment = eng::HAlign::Center;
  label->vertical_alignment = eng::VAlign::Center;
  label->mouse_filter = eng::MouseFilter::Ignore;
  label->visible = false;
  // The tree of nodes takes ownership; toast_label is a plain pointer to the child.
  toast_label = add_child(std::move(label));
}

void Hud::process(double /*dt*/) {
  if (!game) return;
  if (toast_label) {
    const Rect2 strip = ScreenLayout::hud_rect(view_of(*this));
    const float scale = strip.size.x / HudBar::STRIP_WIDTH;
    const Rect2 box = toast_rect();
    // The label does not go through the strip transform, so the scale is applied here. At scale 2
    // with the strip at the origin, TOAST_HIGH puts it at (186, 136); its size stays 294x42 in
    // strip units and the label's own scale doubles it.
    toast_label->set_position(strip.position + (box.position + TOAST_INSET) * scale);
    toast_label->set_size(box.size - TOAST_INSET * 2.0f);
    toast_label->scale = {scale, scale};
    // Setting the text just on a change spares the label needless work in each frame.
    if (toast_label->text() != game->toast_text) toast_label->set_text(game->toast_text);
    toast_label->visible = game->toast_time > 0.0;
  }
  queue_redraw();
}

void Hud::draw_tray(eng::Canvas& canvas) const {
  const CityEconomy* economy = game->economy.get();
  if (!economy) return;
  const Player* heroine = game->player.get();
  float x = TRAY_X;
  // Shared by all chips: format() returns a view into it, so a chip must be drawn before the next
  // format() call. An int with its "x" needs at most 13 bytes with the terminator.
  char label[24];

  // One chip at x, moving x past it.
  auto chip = [&](std::string_view key, std::string_view text_label) {
    const std::string_view letter = key == "balloons" ? "Y" : key == "bridge" ? "X" : "";
    // Base of 24, 6 for each character and 11 for a letter disc. Balloons with "x2" take 24 + 12 +
    // 11 = 47, so a chip after one at x 6 would start at 56.
    const float width = 24.0f + 6.0f * static_cast<float>(text_label.size()) + (letter.empty() ? 0.0f : 11.0f);
    canvas.draw_style_box(panel(CREAM), {x, CHIP_Y, width, CHIP_HEIGHT});
    draw_chip_icon(canvas, {x + CHIP_ICON_X, CHIP_ICON_Y}, key);
    text(canvas, {x + CHIP_LABEL_X, CHIP_LABEL_Y}, text_label, 9);
    if (!letter.empty()) {
      const Vec2 c{x + width - 8.0f, CHIP_ICON_Y};
      canvas.draw_circle(c, 5.5f, INK);
      canvas.draw_circle(c, 4.5f, LETTER_DISC);
      text(canvas, c + Vec2{-2.5f, 3.0f}, letter, 7);
    }
    x += width + TRAY_GAP;
  };
  auto format = [&](const char* pattern, int value) {
    const int n = std::snprintf(label, sizeof label, pattern, value);
    return std::string_view(label, static_cast<size_t>(n));
  };

  for (const CityProduct& p : CityProducts::PRODUCTS) {
    if (!economy->has(p.key)) continue;
    // A product that is owned but has no running effect shows 0.
    auto it = economy->effects.find(p.key);
    chip(p.key, format("%d", rounded_up(it == economy->effects.end() ? 0.0 : it->second)));
  }
  if (economy->shield > 0) chip("shield", "");
  // A running balloon ride shows its seconds and hides the stock; the "x" count appears when none
  // is running.
  if (heroine && heroine->balloon_time > 0.0) {
    chip("balloons", format("%d", rounded_up(heroine->balloon_time)));
  } else if (economy->balloons > 0) {
    chip("balloons", format("x%d", economy->balloons));
  }
}

// Layers from back to front: ink disc, colour, highlight, then a mark for four of the keys. The
// trio returns early and gets neither the ink disc nor the highlight.
void Hud::draw_chip_icon(eng::Canvas& canvas, Vec2 center, std::string_view key) const {
  const GumColor& look = gum_color(key);
  if (look.look == ChipLook::Trio) {
    for (const Balloon& b : TRIO) canvas.draw_circle(center + b.offset, 3.2f, b.color);
    canvas.draw_line(center + Vec2{0, 2}, center + Vec2{0, 6}, INK, 1);
    return;
  }
  // One unit larger than the colour on top, which leaves an ink rim.
  canvas.draw_circle(center, 6.5f, INK);
  if (look.look == ChipLook::Rainbow) {
    for (const Ring& r : RAINBOW) canvas.draw_circle(center, r.radius, r.color);
  } else {
    canvas.draw_circle(center, 5.5f, look.color);
  }
  canvas.draw_circle(center + Vec2{-2, -2}, 1.5f, WHITE.with_alpha(0.8f));
  if (key == "shield") {
    canvas.draw_arc(center, 3, 0.0f, TAU, 12, WHITE, 1);
  } else if (key == "magnet") {
    canvas.draw_arc(center + Vec2{0, 1}, 2.5f, PI, TAU, 8, INK, 1.2f);
  } else if (key == "bridge") {
    canvas.draw_line(center + Vec2{-3, 1.5f}, center + Vec2{3, 1.5f}, INK, 1.5f);
  } else if (key == "double_jump") {
    // The middle point is higher than the ends, so the chevron points up.
    const std::array<Vec2, 3> chevron{center + Vec2{-2, 1}, center + Vec2{0, -1}, center + Vec2{2, 1}};
    canvas.draw_polyline(chevron, INK, 1);
  }
}

}  // namespace noralune
