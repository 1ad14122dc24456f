#pragma once
// Where a mirrored sprite's frame mesh stands on the board: its instance transform and colour.
// With t the sprite's transform to the canvas (world-to-screen included), r its local rectangle
// and f = 1 / sample:
//   1. corner: pos = t applied to r's top-left; flipped horizontally it moves by t's x axis
//      times r's width, flipped vertically by t's y axis times r's height;
//   2. orientation columns x = (t.x.x, -t.x.y, 0) f, y = (-t.y.x, t.y.y, 0) f, z = (0, 0, 1); x
//      negated when flipped horizontally, y when flipped vertically;
//   3. origin ((pos.x - 240) P, (270 - pos.y) P, depth), depth = 20 P for actors and -24 P for
//      props, plus 0.00001 x the sprite's index among its siblings, plus 0.0002 x its z index
//      clamped to -10..10;
//   4. colour: white times the modulate of the sprite and of every canvas item above it.
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/transform3d.hpp"

namespace eng {
class Sprite2D;
}

namespace noralune {

struct SpriteInstance {
  static constexpr float P = 0.7f / 480.0f;
  static constexpr float ACTOR_DEPTH = 20.0f * P, PROP_DEPTH = -24.0f * P;
  static constexpr float SIBLING_STEP = 0.00001f, Z_STEP = 0.0002f;

  struct Placement {
    eng::Transform2D canvas;  // t
    eng::Rect2 rect;          // r
    bool flip_h = false, flip_v = false;
    float sample = 1.0f;
    bool actor = false;
    int sibling_index = 0;
    int z_index = 0;
  };

  static eng::Transform3D transform(const Placement& p);
  // The sprite's colour on the board (step 4).
  static eng::Color color(const eng::Sprite2D& sprite);
};

}  // namespace noralune
