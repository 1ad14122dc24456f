#pragma once
// The canal of region K5 in the stage 4-2 prototype: a drawing node of the gameplay world at
// z -2 (behind the dressing pieces at z -1, the terrain at 0 and the props at 2) that hands its
// canvas to its host's canal drawing whenever it is redrawn (the host redraws it every frame).
//
// The water is an 80-px band from y 180 to 260 across K5, laid as 192-px tiles of the canal water
// picture (authored at four times that, 768 x 320) that drift right at 2.2 px per second and are
// cut at x 15360 and 19200, so no water ever lies outside the canal. Only the tiles that meet the
// view are laid, with one tile of margin on each side.
#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/node2d.hpp"
#include "engine/math/rect2.hpp"

namespace noralune {

// One laid piece of water: where it is drawn, and the part of the canal water picture it shows
// (in the picture's authored px).
struct CanalTile {
  eng::Rect2 dst;
  eng::Rect2 src;
};

class CanalDressing : public eng::Node2D {
 public:
  using Paint = std::function<void(eng::Canvas&)>;

  static constexpr int Z = -2;
  static constexpr float LEFT = 15360.0f;   // the canal's ends
  static constexpr float RIGHT = 19200.0f;
  static constexpr float TILE = 192.0f;
  static constexpr float TOP = 180.0f;
  static constexpr float BOTTOM = 260.0f;
  static constexpr double DRIFT = 2.2;      // px per second
  static constexpr eng::Vec2 PICTURE{768, 320};  // the water picture's authored size

  explicit CanalDressing(Paint paint);

  void draw(eng::Canvas& canvas) override;

  // The water over a view after that many seconds, in drawing order (left to right); `out` is
  // cleared and filled, so a caller can keep one buffer.
  static void water_tiles(const eng::Rect2& view, double water_motion, std::vector<CanalTile>& out);

 private:
  Paint paint_;
};

}  // namespace noralune
