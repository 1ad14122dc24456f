#pragma once
// The look of stage 1-2's seventeenth screen panel, the garden between x 11520 and 13440: its
// ground drawn as layered cream cake and its thorn strips as pink candy thorns, in place of the
// forest terrain and thorn pictures. The forest art's world layer hands it every solid and every
// thorn strip that lies wholly inside the garden. Stateless; plain canvas drawing, no pictures.
#include "engine/math/rect2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class C17Art {
 public:
  C17Art() = delete;

  static constexpr float START = 11520.0f;
  static constexpr float END = 13440.0f;

  // The rectangle lies wholly between START and END.
  static bool holds(const eng::Rect2& r);
  // Layered cream cake over the rectangle: caramel bands, a cream top with drips and sprinkles.
  static void cake(eng::Canvas& canvas, const eng::Rect2& r);
  // A row of candy thorns along the top of the hazard rectangle, one every 15 units.
  static void thorns(eng::Canvas& canvas, const eng::Rect2& h);
};

}  // namespace noralune
