/*
 * Fills the control's whole area, from its local origin, with one colour.
 */
#include "engine/ui/color_rect.hpp"

#include "engine/canvas/canvas.hpp"

namespace eng {

ColorRect::ColorRect(std::string name, Color c) : Control(std::move(name)), color(c) {}

void ColorRect::draw(Canvas& canvas) { canvas.draw_rect({{}, size()}, color); }

}  // namespace eng
