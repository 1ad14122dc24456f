#pragma once
// How the design stage (480x270) fills a window.
//   Integer: magnified by the largest whole factor that fits (at least 1) and centred; the bars
//            around it stay clear. Pixel art stays crisp.
//   Expand:  magnified by the fractional factor that fits the stage's shorter way; the view
//            grows along the other axis, so a wider window shows more of the world.
//   WholeFactorExpand: magnified by the largest whole factor that fits, and the view grows to fill
//            the window at that factor: crisp pixels and no bars (2560x1440 shows 512x288 units).
// Window and view coordinates map both ways with window_to_view / view_to_window (mouse and
// touch positions go through window_to_view).
#include <cstdint>

#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

inline constexpr Vec2 DESIGN_STAGE_SIZE{480.0f, 270.0f};

enum class ContentScaleMode : uint8_t { Integer, Expand, WholeFactorExpand };

struct ContentScale {
  float scale = 1.0f;       // window pixels per view unit
  Vec2 offset;              // window pixels left of and above the view
  Vec2 view_size = DESIGN_STAGE_SIZE;  // view units shown
  Vec2 window_size = DESIGN_STAGE_SIZE;

  static ContentScale compute(Vec2 window_size, ContentScaleMode mode, Vec2 design = DESIGN_STAGE_SIZE);

  Vec2 window_to_view(Vec2 p) const { return (p - offset) / scale; }
  Vec2 view_to_window(Vec2 p) const { return p * scale + offset; }
  // View units to window pixels, as a transform.
  Transform2D transform() const { return {{scale, 0}, {0, scale}, offset}; }
  // The window pixels the view covers.
  Rect2 window_rect() const { return {offset, view_size * scale}; }
};

}  // namespace eng
