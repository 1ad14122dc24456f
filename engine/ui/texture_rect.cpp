/*
 * Maps a source part of the texture to a destination in the box according to the stretch mode,
 * then draws it. Most modes change only the destination; the covering mode keeps the full box and
 * trims the source.
 */
#include "engine/ui/texture_rect.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

TextureRect::TextureRect(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::Pass; }

void TextureRect::draw_rects(Rect2& src, Rect2& dst) const {
  src = region && region->has_area() ? *region : Rect2({}, texture ? texture->size() : Vec2{});
  Vec2 box = size();
  Vec2 tex = src.size;
  dst = {{}, box};
  switch (stretch_mode) {
    case Stretch::Scale: break;
    case Stretch::Keep: dst = {{}, tex}; break;
    case Stretch::KeepCentered: dst = {(box - tex) / 2, tex}; break;
    case Stretch::KeepAspect:
    case Stretch::KeepAspectCentered: {
      // The smaller ratio fits the whole picture: 100x50 in a 200x200 box gives k = 2 and 200x100,
      // centred at y = 50.
      float k = std::min(box.x / tex.x, box.y / tex.y);
      Vec2 fitted = tex * k;
      dst = {stretch_mode == Stretch::KeepAspect ? Vec2{} : (box - fitted) / 2, fitted};
      break;
    }
    case Stretch::KeepAspectCovered: {
      // Cut the texture to the box's aspect, keeping its centre.
      float k = std::max(box.x / tex.x, box.y / tex.y);
      // With the same sizes k = 4, so a 50x50 part starting at x = 25 is seen.
      Vec2 seen = box / k;
      src = {src.position + (tex - seen) / 2, seen};
      break;
    }
  }
}

void TextureRect::draw(Canvas& canvas) {
  // An empty texture would give the aspect modes a zero divisor.
  if (!texture || texture->width() == 0 || texture->height() == 0) return;
  Rect2 src, dst;
  draw_rects(src, dst);
  canvas.draw_texture_region(texture, dst, src, Color(1, 1, 1, 1), flip_h, flip_v);
}

}  // namespace eng
