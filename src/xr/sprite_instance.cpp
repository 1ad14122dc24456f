/*
 * Turns a sprite's 2D placement into a pose on the upright board, with layering expressed as
 * depth, and works out its tint.
 */
#include "src/xr/sprite_instance.hpp"

#include <algorithm>

#include "engine/canvas/sprite_2d.hpp"

namespace noralune {

eng::Transform3D SpriteInstance::transform(const Placement& p) {
  const eng::Transform2D& t = p.canvas;
  // 1.
  eng::Vec2 pos = t.xform(p.rect.position);
  // A flipped sprite starts at its opposite edge and runs backwards along the negated axis set
  // below, so it covers the same rectangle.
  if (p.flip_h) pos += t.x * p.rect.size.x;
  if (p.flip_v) pos += t.y * p.rect.size.y;
  // 2.
  const float f = p.sample != 0.0f ? 1.0f / p.sample : 1.0f;
  // y changes sign between canvas and board. A sample of 2 halves both axes; 0 counts as 1, which
  // avoids the division.
  eng::Basis b{{t.x.x * f, -t.x.y * f, 0.0f}, {-t.y.x * f, t.y.y * f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  if (p.flip_h) b.x = b.x * -1.0f;
  if (p.flip_v) b.y = b.y * -1.0f;
  // 3.
  const float depth = (p.actor ? ACTOR_DEPTH : PROP_DEPTH) + SIBLING_STEP * static_cast<float>(p.sibling_index) +
                      Z_STEP * static_cast<float>(std::clamp(p.z_index, -10, 10));
  // Canvas point (240, 270) lands on the board's origin.
  return {b, {(pos.x - 240.0f) * P, (270.0f - pos.y) * P, depth}};
}

eng::Color SpriteInstance::color(const eng::Sprite2D& sprite) {
  eng::Color c(1, 1, 1, 1);
  // Multiplies the tints up the parent chain, so a faded parent fades the sprite too.
  for (const eng::CanvasItem* item = &sprite; item; item = item->parent_item()) c = c * item->modulate;
  return c;
}

}  // namespace noralune
