/*
 * Paints each shape straight onto the caller's canvas, back to front, and keeps nothing between
 * calls, so the caller's order decides how boxes, bars and words stack.
 */
#include "src/classic/prompt_shapes.hpp"

#include <algorithm>
#include <memory>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "src/app/prefs.hpp"

namespace noralune {

using eng::Vec2;

void PromptShapes::framed_box(eng::Canvas& canvas, const eng::Rect2& box, eng::Color fill, float alpha) {
  // The ink must go first: the fill then covers all but a one-pixel rim.
  canvas.draw_rect(box.grow(1), INK.with_alpha(alpha));
  canvas.draw_rect(box, fill.with_alpha(alpha));
}

void PromptShapes::progress_bar(eng::Canvas& canvas, const eng::Rect2& box, float progress) {
  // Clamping keeps the bar inside the box: at width 40, progress 0.25 fills 10 and 1.5 fills 40.
  // It takes no alpha, so it does not fade with the box.
  canvas.draw_rect({box.position, {std::clamp(progress, 0.0f, 1.0f) * box.size.x, box.size.y}}, HOLD_BAR);
}

void PromptShapes::shop_strip(eng::Canvas& canvas, const eng::Rect2& box, float alpha) {
  canvas.draw_rect({box.position, {box.size.x, 3}}, SHOP_STRIP.with_alpha(alpha));
}

void PromptShapes::button(eng::Canvas& canvas, Vec2 centre, float radius, float alpha) {
  canvas.draw_circle(centre, radius + 1, INK.with_alpha(alpha));
  canvas.draw_circle(centre, radius, FACE.with_alpha(alpha));
}

void PromptShapes::pointer(eng::Canvas& canvas, Vec2 centre, float alpha) {
  const Vec2 points[] = {centre + Vec2{-4, 9}, centre + Vec2{4, 9}, centre + Vec2{0, 13}};
  canvas.draw_colored_polygon(points, INK.with_alpha(alpha));
}

void PromptShapes::words(eng::Canvas& canvas, Vec2 baseline, std::string_view text, float size, float alpha) {
  const Prefs* prefs = Prefs::instance();
  // Without preferences or a font the text is skipped, while the shapes still draw.
  if (!prefs || !prefs->font) return;
  eng::TextStyle style;
  style.size = size;
  style.color = INK.with_alpha(alpha);
  canvas.draw_text(prefs->font, baseline, text, style);
}

void PromptShapes::box_words(eng::Canvas& canvas, const eng::Rect2& box, std::string_view text, float alpha, float inset) {
  // Text width is not measured, so a long word runs past the box's right edge.
  words(canvas, {box.position.x + inset, box.end().y - 4}, text, WORD_SIZE, alpha);
}

}  // namespace noralune
