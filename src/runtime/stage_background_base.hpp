#pragma once
// The base background of a layout stage: it owns the stage camera and the scroll position (the
// world x of the view's left edge) and stands behind everything else. Its spec is the background
// set of the stage's first region. The camera centre is (240 + scroll_x, 135).
//
// Hooks:
//   enter_tree()  makes the camera, current, at the start scroll.
#include "engine/core/variant.hpp"
#include "engine/render/node2d.hpp"

namespace eng {
class Camera2D;
}

namespace noralune {

class StageBackgroundBase : public eng::Node2D {
 public:
  static constexpr eng::Vec2 VIEW_CENTRE{240, 135};

  StageBackgroundBase() : eng::Node2D("StageBackgroundBase") {}

  eng::Dictionary spec;             // set before it enters the tree
  eng::Camera2D* camera = nullptr;
  float scroll_x = 0.0f;

  // Places the camera for the current scroll.
  void apply_scroll();

 protected:
  void enter_tree() override;
};

}  // namespace noralune
