/*
 * Draws the texture over the control's whole box as a nine patch, using the region only if it has
 * area, else the full texture.
 */
#include "engine/ui/nine_patch_rect.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

NinePatchRect::NinePatchRect(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::Ignore; }

void NinePatchRect::draw(Canvas& canvas) {
  if (!texture) return;
  Rect2 src = region && region->has_area() ? *region : Rect2({}, texture->size());
  canvas.draw_nine_patch(texture, {{}, size()}, src, patch_margin, draw_center);
}

}  // namespace eng
