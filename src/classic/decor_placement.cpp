/*
 * Stands a decoration on top of a solid, as near as possible to a wanted point and clear of other
 * solids and earlier decorations. The visible box of the node is measured first, then each scale
 * and floor is tried and the cheapest fit is applied to the node. The caller's occupied list grows
 * with each success, so the order of calls decides who gets the space.
 */
#include "src/classic/decor_placement.hpp"

#include <algorithm>
#include <limits>

#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/image.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;

Rect2 DecorPlacement::texture_bounds(const eng::Texture& texture) {
  auto it = cache_.find(&texture);
  if (it != cache_.end()) return it->second;
  // The visible part of the picture, down to its lowest row that is more than a faint shadow.
  const eng::AlphaBounds& bounds = texture.alpha_bounds();
  Rect2 used;
  if (bounds.visible.has_area()) {
    const float top = bounds.visible.position.y;
    // A picture with nothing solid gets height zero, and ground() then declines to place it.
    const float end = bounds.solid.has_area() ? bounds.solid.end().y : top;
    used = {bounds.visible.position.x, top, bounds.visible.size.x, end - top};
  }
  cache_.emplace(&texture, used);
  return used;
}

Rect2 DecorPlacement::bounds(const eng::Node& node) {
  if (const auto* sprite = dynamic_cast<const eng::Sprite2D*>(&node)) {
    if (!sprite->texture()) return {};
    // Moves the box from picture coordinates to the sprite's own, where its rectangle may not
    // begin at zero.
    Rect2 used = texture_bounds(*sprite->texture());
    return {used.position + sprite->get_rect().position, used.size};
  }
  if (const auto* polygon = dynamic_cast<const eng::Polygon2D*>(&node)) {
    const auto& points = polygon->polygon();
    if (points.empty()) return {};
    Rect2 box{points.front(), {}};
    for (Vec2 p : points) box = box.expand(p);
    return box;
  }
  return {};
}

std::optional<DecorPlacement::Placement> DecorPlacement::ground(eng::Node2D& node, Vec2 desired, std::span<const Rect2> solids,
                                                                std::vector<Rect2>& occupied) {
  Rect2 b = bounds(node);
  if (!b.has_area()) return std::nullopt;
  const Vec2 base_scale = node.scale;
  struct Candidate {
    float cost;
    float factor;
    Vec2 base;
    Vec2 size;
  };
  std::optional<Candidate> best;
  std::vector<std::pair<float, float>> spans;
  for (float factor : SCALES) {
    Vec2 size = b.size * base_scale * factor;
    for (const Rect2& floor : solids) {
      float top = floor.position.y;
      float visible_top = top + SINK - size.y;
      spans.assign(1, {floor.position.x + EDGE, floor.end().x - EDGE});
      auto cut = [&](const Rect2& blocker) {
        // The comparison is strict, so the floor itself, whose top equals this top, does not block
        // its own surface.
        if (!(blocker.position.y < top && blocker.end().y > visible_top)) return;
        std::vector<std::pair<float, float>> next;
        for (auto [from, to] : spans) {
          if (blocker.end().x + EDGE <= from || blocker.position.x - EDGE >= to) {
            next.emplace_back(from, to);
            continue;
          }
          // A blocker in the middle splits a span: 0 to 100 with 40 to 60 taken, margins included,
          // leaves 0 to 40 and 60 to 100.
          if (blocker.position.x - EDGE > from) next.emplace_back(from, blocker.position.x - EDGE);
          if (blocker.end().x + EDGE < to) next.emplace_back(blocker.end().x + EDGE, to);
        }
        spans.swap(next);
      };
      for (const Rect2& s : solids) cut(s);
      for (const Rect2& o : occupied) cut(o);
      for (auto [from, to] : spans) {
        // Has to precede std::clamp, which needs a lower limit no greater than the upper.
        if (to - from < size.x) continue;
        float cx = std::clamp(desired.x, from + size.x / 2, to - size.x / 2);
        Vec2 base{cx, top};
        // Shrinking has a price: a factor of 0.75 adds 40, so a full-size place up to 40 units
        // farther away still wins.
        float cost = base.distance_to(desired) + (1.0f - factor) * 160.0f;
        if (!best || cost < best->cost) best = Candidate{cost, factor, base, size};
      }
    }
  }
  if (!best) return std::nullopt;
  Vec2 scale = base_scale * best->factor;
  Rect2 visible{{best->base.x - best->size.x / 2, best->base.y + SINK - best->size.y}, best->size};
  // Solves for the node's origin: with the box at (-20, -50), scale 0.5 and a target corner of
  // (100, 200), the position is (110, 225).
  Vec2 position = visible.position - b.position * scale;
  node.scale = scale;
  node.position = position;
  occupied.push_back(visible);
  return Placement{best->base, visible, scale, position};
}

}  // namespace noralune
