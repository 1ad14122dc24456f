/*
 * Answers containment and overlap questions and builds new rectangles, leaving the original
 * unchanged. The combining methods turn position and size into two corners, take the minimum or
 * maximum of each, and subtract to get a size back. They take position as the smaller corner, so a
 * rectangle with a negative size should go through abs() first.
 */
#pragma once
// An axis-aligned rectangle: position (top-left) and size, y growing downward.
#include <algorithm>

#include "engine/math/vec2.hpp"

namespace eng {

struct Rect2 {
  Vec2 position;
  Vec2 size;

  constexpr Rect2() = default;
  constexpr Rect2(Vec2 pos, Vec2 sz) : position(pos), size(sz) {}
  constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

  constexpr bool operator==(const Rect2&) const = default;

  constexpr Vec2 end() const { return position + size; }
  constexpr Vec2 center() const { return position + size * 0.5f; }
  constexpr float area() const { return size.x * size.y; }
  constexpr bool has_area() const { return size.x > 0.0f && size.y > 0.0f; }

  // Points on the right and bottom edges are outside, as with pixel rectangles.
  constexpr bool has_point(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
           p.y < position.y + size.y;
  }
  // Strict overlap: rectangles that only touch do not intersect.
  constexpr bool intersects(const Rect2& o) const {
    return position.x < o.position.x + o.size.x && o.position.x < position.x + size.x &&
           position.y < o.position.y + o.size.y && o.position.y < position.y + size.y;
  }
  // Shared edges count as enclosed, so a rectangle encloses itself.
  constexpr bool encloses(const Rect2& o) const {
    return o.position.x >= position.x && o.position.y >= position.y &&
           o.position.x + o.size.x <= position.x + size.x &&
           o.position.y + o.size.y <= position.y + size.y;
  }
  Rect2 intersection(const Rect2& o) const {
    Vec2 a{std::max(position.x, o.position.x), std::max(position.y, o.position.y)};
    Vec2 b{std::min(end().x, o.end().x), std::min(end().y, o.end().y)};
    // Without overlap, or when only edges touch, the result is the default rectangle at the
    // origin, so its position says nothing about where the two lie.
    if (b.x <= a.x || b.y <= a.y) return {};
    return {a, b - a};
  }
  // A rectangle without area still counts through its position: merging with a default Rect2
  // stretches the result to the origin.
  Rect2 merge(const Rect2& o) const {
    Vec2 a{std::min(position.x, o.position.x), std::min(position.y, o.position.y)};
    Vec2 b{std::max(end().x, o.end().x), std::max(end().y, o.end().y)};
    return {a, b - a};
  }
  // A point beyond the right or bottom ends up exactly on that edge, where has_point still reports
  // false.
  Rect2 expand(Vec2 p) const {
    Vec2 a{std::min(position.x, p.x), std::min(position.y, p.y)};
    Vec2 b{std::max(end().x, p.x), std::max(end().y, p.y)};
    return {a, b - a};
  }
  // A negative value shrinks, and past half the width or height it makes that size negative.
  constexpr Rect2 grow(float by) const {
    return {position.x - by, position.y - by, size.x + by * 2.0f, size.y + by * 2.0f};
  }
  // The same rectangle with a non-negative size.
  Rect2 abs() const {
    // Position 10 with width -4 becomes position 6 with width 4.
    return {std::min(position.x, position.x + size.x), std::min(position.y, position.y + size.y),
            size.x < 0 ? -size.x : size.x, size.y < 0 ? -size.y : size.y};
  }
};

}  // namespace eng
