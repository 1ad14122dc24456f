#include "src/xr/prompt_art13.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/math/rect2.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr Color INK{0.19f, 0.09f, 0.16f};
constexpr Color FACE{0.55f, 0.8f, 1};
constexpr Color HOLD_FILL{1, 0.95f, 0.7f};
constexpr Color HOLD_BAR{1, 0.86f, 0.35f};
constexpr Color SHOP_FILL{1, 0.75f, 0.86f};
constexpr Color SHOP_STRIP{1, 0.92f, 0.96f};
constexpr float TEXT_SIZE = 10.0f;
constexpr Vec2 HOLD_BOX{52, 17}, VEHICLE_BOX{76, 17}, SHOP_BOX{44, 17};
constexpr float SHOP_STRIP_HEIGHT = 3.0f;

// A box of `size` whose point stands 9 below its top and half its width in.
Rect2 box_at(Vec2 at, Vec2 size) { return {at - Vec2{size.x / 2, 9}, size}; }

void words(eng::Canvas& canvas, const Rect2& box, float inset, std::string_view text, float alpha) {
  const Prefs* prefs = Prefs::instance();
  if (!prefs || !prefs->font) return;
  eng::TextStyle style;
  style.size = TEXT_SIZE;
  style.color = INK.with_alpha(alpha);
  canvas.draw_text(prefs->font, {box.position.x + inset, box.end().y - 4}, text, style);
}

// An ink frame one pixel wider than the box, filled.
void framed(eng::Canvas& canvas, const Rect2& box, Color fill, float alpha) {
  canvas.draw_rect(box.grow(1), INK.with_alpha(alpha));
  canvas.draw_rect(box, fill.with_alpha(alpha));
}

void progress_bar(eng::Canvas& canvas, const Rect2& box, float progress) {
  canvas.draw_rect({box.position, {box.size.x * std::clamp(progress, 0.0f, 1.0f), box.size.y}}, HOLD_BAR);
}

// A button circle with no letter: the glyph stands in front of it.
void button(eng::Canvas& canvas, Vec2 centre, float alpha) {
  canvas.draw_circle(centre, 6, INK.with_alpha(alpha));
  canvas.draw_circle(centre, 5, FACE.with_alpha(alpha));
}

// The ink triangle under a box.
void pointer(eng::Canvas& canvas, const Rect2& box, float alpha) {
  const Vec2 c = box.center();
  const Vec2 points[] = {c + Vec2{-4, 9}, c + Vec2{4, 9}, c + Vec2{0, 13}};
  canvas.draw_colored_polygon(points, INK.with_alpha(alpha));
}

}  // namespace

Vec2 PromptArt13::bob(Vec2 point, double clock) { return point + Vec2{0, static_cast<float>(-2 * std::sin(4 * clock))}; }

void PromptArt13::draw_hold_icon(eng::Canvas& canvas, Vec2 point, float progress, double clock) {
  const Vec2 at = bob(point, clock);
  const Rect2 box = box_at(at, HOLD_BOX);
  framed(canvas, box, HOLD_FILL, 1);
  progress_bar(canvas, box, progress);
  words(canvas, box, 3, "HOLD", 1);
  button(canvas, at + HOLD_BUTTON, 1);
  pointer(canvas, box, 1);
}

void PromptArt13::draw_vehicle_icon(eng::Canvas& canvas, Vec2 point, float progress, double clock) {
  const Vec2 at = bob(point, clock);
  const Rect2 box = box_at(at, VEHICLE_BOX);
  framed(canvas, box, HOLD_FILL, 1);
  progress_bar(canvas, box, progress);
  button(canvas, at + VEHICLE_LEFT_BUTTON, 1);
  button(canvas, at + VEHICLE_RIGHT_BUTTON, 1);
  words(canvas, box, 17, "+ HOLD", 1);
  pointer(canvas, box, 1);
}

void PromptArt13::draw_interaction_icon(eng::Canvas& canvas, Vec2 point, std::string_view kind, float proximity,
                                        double clock) {
  if (proximity <= 0) return;
  const float a = std::min(proximity, 1.0f);
  const Vec2 at = bob(point, clock);
  if (kind == "shop") {
    const Rect2 box = box_at(at, SHOP_BOX);
    framed(canvas, box, SHOP_FILL, a);
    canvas.draw_rect({box.position, {box.size.x, SHOP_STRIP_HEIGHT}}, SHOP_STRIP.with_alpha(a));
    words(canvas, box, 3, "SHOP", a);
    button(canvas, at + SHOP_BUTTON, a);
    pointer(canvas, box, a);
    return;
  }
  // "press" (the only other kind the stages ask for): a bigger button of its own.
  canvas.draw_circle(at, 7, INK.with_alpha(a));
  canvas.draw_circle(at, 6, FACE.with_alpha(a));
}

}  // namespace noralune
