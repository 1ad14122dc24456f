#include "engine/ui/panel.hpp"

#include "engine/render/canvas.hpp"
#include "engine/render/style_box_flat.hpp"

namespace eng {

void Panel::draw(Canvas& canvas) {
  if (const StyleBoxFlat* box = get_theme_stylebox("panel")) canvas.draw_style_box(*box, {{}, size()});
}

}  // namespace eng
