/*
 * Paints the control's box with the "panel" style, or nothing if none is found.
 */
#include "engine/ui/panel.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"

namespace eng {

void Panel::draw(Canvas& canvas) {
  if (const StyleBoxFlat* box = get_theme_stylebox("panel")) canvas.draw_style_box(*box, {{}, size()});
}

}  // namespace eng
