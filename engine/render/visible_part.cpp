#include "engine/render/visible_part.hpp"

#include <cmath>

#include "engine/canvas/texture.hpp"
#include "engine/render/paint_item.hpp"

namespace eng {

namespace {

// Target pixels a command must cover before it is drawn in an unblended batch of its own: below
// this the batch break costs more than the blending it saves.
constexpr float MIN_OPAQUE_AREA = 64.0f * 64.0f;

bool measured_once(const Texture& t) { return !t.options().keep_pixels && !t.options().repeat && !t.options().mipmaps && !t.is_render_target(); }

// The part [from, from + size) of the source span [src, src + src_size) keeps this part of the
// destination span, with the source mirrored when `flip`.
void narrow(float& dst, float& dst_size, float src, float src_size, float from, float size, bool flip) {
  const float k = dst_size / src_size;
  const float lead = flip ? (src + src_size) - (from + size) : from - src;
  dst += lead * k;
  dst_size = size * k;
}

}  // namespace

bool trim_to_visible(DrawCommand& c) {
  if (c.kind != DrawKind::TextureRect || !c.texture || !measured_once(*c.texture)) return true;
  if (c.src.size.x <= 0 || c.src.size.y <= 0) return true;
  Rect2 visible = c.texture->alpha_bounds().visible;
  if (!visible.has_area()) return false;
  if (c.texture->options().filter == TextureFilter::Linear) visible = visible.grow(1.0f);
  const Rect2 part = c.src.intersection(visible);
  if (!part.has_area()) return false;
  if (part == c.src) return true;
  narrow(c.rect.position.x, c.rect.size.x, c.src.position.x, c.src.size.x, part.position.x, part.size.x, c.has(DRAW_FLIP_H));
  narrow(c.rect.position.y, c.rect.size.y, c.src.position.y, c.src.size.y, part.position.y, part.size.y, c.has(DRAW_FLIP_V));
  c.src = part;
  return true;
}

bool covers_opaquely(const DrawCommand& c, const PaintItem& item) {
  if (item.material || item.blend != BlendMode::Mix || c.color.a * item.modulate.a < 1.0f) return false;
  if (c.kind == DrawKind::TextureRect) {
    if (!c.texture || !measured_once(*c.texture) || !c.texture->alpha_bounds().opaque) return false;
  } else if (c.kind != DrawKind::Rect || c.texture) {
    return false;
  }
  const float area = std::fabs((item.transform * c.transform).determinant()) * std::fabs(c.rect.size.x * c.rect.size.y);
  return area >= MIN_OPAQUE_AREA;
}

}  // namespace eng
