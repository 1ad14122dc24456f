#pragma once
// What the 2D renderer asks of a 3D renderer, without knowing one: each view may show a 3D
// world under its 2D items. The renderer calls, each frame: prepare_world() once, after the
// off-screen views without a world were painted (their pictures are then fresh for the 3D
// world's materials and compute work), then for each view in turn draw_world(target) before
// that view's 2D items; when it returns true the items draw over its picture without clearing.
namespace eng {

struct PaintTarget;
class Viewport;

class WorldPass {
 public:
  virtual ~WorldPass() = default;
  // Whether the view (nullptr: the window) has a 3D world to draw.
  virtual bool has_world(const Viewport* viewport) const = 0;
  virtual void prepare_world() = 0;
  virtual bool draw_world(const PaintTarget& target, const Viewport* viewport) = 0;
};

}  // namespace eng
