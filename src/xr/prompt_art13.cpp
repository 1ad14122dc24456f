/*
 * Paints the hold, vehicle, shop and press prompts from the shared `PromptShapes` pieces. Each
 * painter first bobs the given point, then places its box, words, buttons and pointer relative to
 * the result, so an icon moves as one piece. Later pieces are painted over earlier ones, which
 * makes the order of calls matter.
 */
#include "src/xr/prompt_art13.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/rect2.hpp"
#include "src/classic/prompt_shapes.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;

namespace {

constexpr Vec2 HOLD_BOX{52, 17}, VEHICLE_BOX{76, 17}, SHOP_BOX{44, 17};
constexpr float BUTTON_RADIUS = 5.0f, PRESS_RADIUS = 6.0f;
constexpr float VEHICLE_WORDS_INSET = 17.0f;

// A box of `size` whose point stands 9 below its top and half its width in.
Rect2 box_at(Vec2 at, Vec2 size) { return {at - Vec2{size.x / 2, 9}, size}; }

// A box with a bar filling with progress.
Rect2 hold_box(eng::Canvas& canvas, Vec2 at, Vec2 size, float progress) {
  // For a point at (100, 100) the 52x17 hold box runs from (74, 91) to (126, 108).
  const Rect2 box = box_at(at, size);
  PromptShapes::framed_box(canvas, box, PromptShapes::HOLD_FILL, 1);
  PromptShapes::progress_bar(canvas, box, progress);
  return box;
}

}  // namespace

// Swings 2 units either way and repeats every pi/2, about 1.57, of `clock`. Anything meant to stay
// on a button must use this same point and clock.
Vec2 PromptArt13::bob(Vec2 point, double clock) { return point + Vec2{0, static_cast<float>(-2 * std::sin(4 * clock))}; }

void PromptArt13::draw_hold_icon(eng::Canvas& canvas, Vec2 point, float progress, double clock) {
  const Vec2 at = bob(point, clock);
  const Rect2 box = hold_box(canvas, at, HOLD_BOX, progress);
  PromptShapes::box_words(canvas, box, "HOLD", 1);
  PromptShapes::button(canvas, at + HOLD_BUTTON, BUTTON_RADIUS, 1);
  PromptShapes::pointer(canvas, box.center(), 1);
}

void PromptArt13::draw_vehicle_icon(eng::Canvas& canvas, Vec2 point, float progress, double clock) {
  const Vec2 at = bob(point, clock);
  const Rect2 box = hold_box(canvas, at, VEHICLE_BOX, progress);
  PromptShapes::button(canvas, at + VEHICLE_LEFT_BUTTON, BUTTON_RADIUS, 1);
  PromptShapes::button(canvas, at + VEHICLE_RIGHT_BUTTON, BUTTON_RADIUS, 1);
  PromptShapes::box_words(canvas, box, "+ HOLD", 1, VEHICLE_WORDS_INSET);
  PromptShapes::pointer(canvas, box.center(), 1);
}

void PromptArt13::draw_interaction_icon(eng::Canvas& canvas, Vec2 point, std::string_view kind, float proximity,
                                        double clock) {
  if (proximity <= 0) return;
  // Proximity serves directly as opacity: 0.4 paints faintly, and 1.5 is held at 1.
  const float a = std::min(proximity, 1.0f);
  const Vec2 at = bob(point, clock);
  if (kind == "shop") {
    const Rect2 box = box_at(at, SHOP_BOX);
    PromptShapes::framed_box(canvas, box, PromptShapes::SHOP_FILL, a);
    PromptShapes::shop_strip(canvas, box, a);
    PromptShapes::box_words(canvas, box, "SHOP", a);
    PromptShapes::button(canvas, at + SHOP_BUTTON, BUTTON_RADIUS, a);
    PromptShapes::pointer(canvas, box.center(), a);
    return;
  }
  // "press" (the only other kind the stages ask for): a bigger button by itself.
  PromptShapes::button(canvas, at + PRESS_BUTTON, PRESS_RADIUS, a);
}

}  // namespace noralune
