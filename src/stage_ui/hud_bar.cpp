/*
 * Paints the strip from a HudBarState and keeps nothing between calls. HudBar::paint is static so
 * that other HUDs can use it with a state of their own; draw() feeds it the node's fields through
 * state(). It sets the strip transform, then goes from left to right, laying down each panel
 * before its contents. Without a scene tree the pictures are left out, and without Prefs the
 * breath word. pause_rect() repeats the same mapping for hosts that need the pause box in view
 * units.
 */
#include "src/stage_ui/hud_bar.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/text/font.hpp"
#include "src/stage_ui/rgb.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/art.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

// At 116x102 it is about four times PORTRAIT_RECT in both directions, which keeps the picture's
// proportions; change the two together.
constexpr Rect2 PORTRAIT_REGION{40, 17, 116, 102};  // of the picture, in its pixels

constexpr Color PANEL_SHADOW = rgb(0x9d6081);
constexpr Color CREAM = rgb(0xfff2dc);
constexpr Color BADGE = rgb(0xff7fb4);
constexpr Color CANDY_BOX = rgb(0xffc0da);
constexpr Color BREATH_BOX = rgb(0xafe8bf);
constexpr Color BREATH_BOX_ALERT = rgb(0xffd4e5);
constexpr Color TROUGH = rgb(0x6b4a79);
constexpr Color BREATH_FILL = rgb(0xf89ec9);
constexpr Color BREATH_ALERT_FROM = rgb(0xff667e);
constexpr Color BREATH_ALERT_TO = rgb(0xfff3f8);
constexpr Color BREATH_HIGHLIGHT = rgb(0xffd4e5);
constexpr Color TIMER_BLINK = rgb(0xff9baf);
constexpr Color PAUSE_BOX_FILL = rgb(0xf69bc8);
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color HEART_SPENT{0.5f, 0.4f, 0.5f, 0.4f};

// Geometry of the strip, in HUD strip units.
constexpr Rect2 PORTRAIT_BOX{6, 4, 99, 25};
constexpr Rect2 PORTRAIT_RECT{10, 4, 29, 25};
constexpr int HEART_SLOTS = 3;
// Puts the hearts at x 47, 66 and 85. The last one ends at 102, still inside PORTRAIT_BOX, which
// ends at 105; a fourth would not fit, hence the badge.
constexpr float HEART_X = 47, HEART_STEP = 19;
constexpr Vec2 HEART_SIZE{17, 17};
constexpr float HEART_Y = 8;
constexpr float BADGE_RIGHT = 104, BADGE_Y = 18, BADGE_HEIGHT = 12, BADGE_BASELINE = 27;
constexpr Rect2 CANDY_PANEL{109, 4, 65, 25};
constexpr Rect2 CANDY_ICON{115, 8, 25, 17};
constexpr Vec2 CANDY_COUNT{141, 23};
constexpr Rect2 BREATH_PANEL{180, 4, 128, 23};
// The word's field ends at x 223, just before BAR_FRAME; a longer translation would spill out on
// both sides, as the word is centred.
constexpr float BREATH_TEXT_X = 185, BREATH_TEXT_WIDTH = 38, BREATH_TEXT_Y = 19;
constexpr Rect2 BAR_FRAME{224, 10, 77, 11};
// BAR_FRAME inset by 2 units on each side, so the frame's ink remains visible as a border.
constexpr Rect2 BAR_TROUGH{226, 12, 73, 7};
constexpr float BAR_HIGHLIGHT_HEIGHT = 2;
constexpr Rect2 TIMER_PANEL{317, 4, 120, 25};
constexpr Vec2 CLOCK{329, 16};
constexpr Vec2 CLOCK_HAND_A{329, 11};
constexpr Vec2 CLOCK_HAND_B{333, 18};
constexpr float CLOCK_RADIUS = 7, CLOCK_WIDTH = 1.5f;
constexpr int CLOCK_SEGMENTS = 16;
constexpr Vec2 TIMER_TEXT{341, 23};
constexpr Vec2 LABEL_TEXT{401, 21};
constexpr Rect2 PAUSE_BAR_LEFT{454, 10, 4, 16};
constexpr Rect2 PAUSE_BAR_RIGHT{462, 10, 4, 16};

constexpr float TAU = 6.2831853f;

void text(eng::Canvas& canvas, const std::shared_ptr<eng::Font>& font, Vec2 baseline, std::string_view s, float size,
          Color color) {
  eng::TextStyle style;
  style.size = size;
  style.color = color;
  canvas.draw_text(font, baseline, s, style);
}

// Gives 0 without a font, which makes centred text start at the middle of its field.
float width_of(const std::shared_ptr<eng::Font>& font, std::string_view s, float size) {
  return font ? font->string_width(s, size) : 0.0f;
}

}  // namespace

HudBar::HudBar() : eng::Control("HudBar") { mouse_filter = eng::MouseFilter::Ignore; }

HudBarState HudBar::state() const {
  // Filled by position: the order must follow the fields of HudBarState, and a new field there
  // needs its place here.
  return {health, candies, breath, breath_alert, breath_pulse, time_left, blink, stage_label};
}

// Reads the state and changes nothing in it, so values out of range are handled here: breath is
// clamped, negative time shows as 0, and hearts above three move to the badge.
void HudBar::paint(eng::Canvas& canvas, const eng::CanvasItem& item, const HudBarState& state) {
  const Rect2 strip = ScreenLayout::hud_rect(view_of(item));
  const float scale = strip.size.x / STRIP_WIDTH;
  // Left pushed on purpose when the function ends: Hud::draw goes on drawing in strip units.
  canvas.push_transform({{scale, 0}, {0, scale}, strip.position});

  eng::SceneTree* tree = item.get_tree();
  Prefs* prefs = Prefs::instance();
  // `font` is a reference and may refer to this empty pointer, so it has to live as long.
  const std::shared_ptr<eng::Font> none;
  const std::shared_ptr<eng::Font>& font = prefs ? prefs->font : none;
  Art* art = tree ? &tree->service<Art>() : nullptr;
  // Used in turn by badge, candies and timer; each text is drawn before the next one overwrites
  // it.
  char digits[32];

  // Portrait and hearts.
  canvas.draw_style_box(panel(CREAM), PORTRAIT_BOX);
  if (tree) {
    // Built on the first call and kept, as the path does not change.
    static const std::string path = std::string("res://") + PORTRAIT;
    // A picture that cannot be loaded just leaves the panel empty.
    if (auto portrait = tree->service<eng::TextureCache>().load(path)) {
      canvas.draw_texture_region(*portrait, PORTRAIT_RECT, PORTRAIT_REGION);
    }
  }
  if (art) {
    const auto heart = art->texture("heart");
    for (int i = 0; i < HEART_SLOTS; ++i) {
      const Rect2 at{{HEART_X + HEART_STEP * static_cast<float>(i), HEART_Y}, HEART_SIZE};
      // Health 2 tints two hearts white and the third with HEART_SPENT; health 0 dims all three.
      canvas.draw_texture_rect(heart, at, i < state.health ? WHITE : HEART_SPENT);
    }
  }
  if (state.health > HEART_SLOTS) {
    const int n = std::snprintf(digits, sizeof digits, "+%d", state.health - HEART_SLOTS);
    const std::string_view t(digits, static_cast<size_t>(n));
    // The badge keeps its right edge and grows to the left: health 5 gives "+2", a width of 20 and
    // a box from x 84 to 104.
    const float w = 8.0f + 6.0f * static_cast<float>(t.size());
    canvas.draw_style_box(panel(BADGE), {BADGE_RIGHT - w, BADGE_Y, w, BADGE_HEIGHT});
    const float tw = width_of(font, t, 9);
    text(canvas, font, {BADGE_RIGHT - w + (w - tw) / 2, BADGE_BASELINE}, t, 9, WHITE);
  }

  // Candies.
  canvas.draw_style_box(panel(CANDY_BOX), CANDY_PANEL);
  if (art) canvas.draw_texture_rect(art->texture("candy"), CANDY_ICON);
  {
    // Pads to three digits, so 7 shows as 007, while 1234 is printed in full. PRId64 fits the
    // int64_t on every platform.
    const int n = std::snprintf(digits, sizeof digits, "%03" PRId64, state.candies);
    text(canvas, font, CANDY_COUNT, {digits, static_cast<size_t>(n)}, 14, INK);
  }

  // Breath.
  const bool pulse_on = state.breath_alert && state.breath_pulse > 0.5;
  // The box switches between two colours at half the pulse, whereas the bar below blends smoothly
  // with it.
  canvas.draw_style_box(panel(pulse_on ? BREATH_BOX_ALERT : BREATH_BOX), BREATH_PANEL);
  if (prefs) {
    const std::string word = prefs->text("breath");
    const float tw = width_of(font, word, 9);
    text(canvas, font, {BREATH_TEXT_X + (BREATH_TEXT_WIDTH - tw) / 2, BREATH_TEXT_Y}, word, 9, INK);
  }
  canvas.draw_rect(BAR_FRAME, INK);
  canvas.draw_rect(BAR_TROUGH, TROUGH);
  // Share of the trough to fill: breath 40 gives 0.4 and a bar 29.2 units wide out of 73, anything
  // above 100 a full one.
  const float f = static_cast<float>(std::clamp(state.breath / 100.0, 0.0, 1.0));
  // At zero neither fill nor highlight is drawn.
  if (f > 0.0f) {
    const Color fill = state.breath_alert
                           ? BREATH_ALERT_FROM.lerp(BREATH_ALERT_TO, static_cast<float>(state.breath_pulse))
                           : BREATH_FILL;
    canvas.draw_rect({BAR_TROUGH.position, {BAR_TROUGH.size.x * f, BAR_TROUGH.size.y}}, fill);
    canvas.draw_rect({BAR_TROUGH.position, {BAR_TROUGH.size.x * f, BAR_HIGHLIGHT_HEIGHT}}, BREATH_HIGHLIGHT);
  }

  // Timer.
  canvas.draw_style_box(panel(state.blink ? TIMER_BLINK : CREAM), TIMER_PANEL);
  canvas.draw_arc(CLOCK, CLOCK_RADIUS, 0.0f, TAU, CLOCK_SEGMENTS, INK, CLOCK_WIDTH);
  canvas.draw_line(CLOCK, CLOCK_HAND_A, INK, CLOCK_WIDTH);
  canvas.draw_line(CLOCK, CLOCK_HAND_B, INK, CLOCK_WIDTH);
  {
    // Rounded up, so 0.3 s left still reads 1 and 0 appears when the time is really over.
    const auto seconds = static_cast<long long>(std::ceil(std::max(0.0, state.time_left)));
    const int n = std::snprintf(digits, sizeof digits, "%lld", seconds);
    text(canvas, font, TIMER_TEXT, {digits, static_cast<size_t>(n)}, 16, INK);
  }

  // Stage label and pause box.
  text(canvas, font, LABEL_TEXT, state.label, 10, INK);
  canvas.draw_style_box(panel(PAUSE_BOX_FILL), PAUSE_BOX);
  canvas.draw_rect(PAUSE_BAR_LEFT, INK);
  canvas.draw_rect(PAUSE_BAR_RIGHT, INK);
}

// Must use the same strip and scale as paint(), or the button would drift off the drawn box. At
// scale 2 with the strip at the origin it is 62x56 at (888, 8).
Rect2 HudBar::pause_rect(const eng::Node& view) {
  const Rect2 strip = ScreenLayout::hud_rect(view);
  const float scale = strip.size.x / STRIP_WIDTH;
  return {strip.position + PAUSE_BOX.position * scale, PAUSE_BOX.size * scale};
}

// Returns a fresh box by value, so a caller can alter its copy without touching other panels.
eng::StyleBoxFlat HudBar::panel(Color fill) {
  eng::StyleBoxFlat box;
  box.bg_color = fill;
  box.set_border_width_all(2);
  box.border_color = INK;
  box.set_corner_radius_all(4);
  box.corner_detail = 1;
  box.shadow_color = PANEL_SHADOW;
  box.shadow_size = 0;
  box.shadow_offset = {0, 2};
  return box;
}

void HudBar::draw(eng::Canvas& canvas) { paint(canvas, *this, state()); }

}  // namespace noralune
