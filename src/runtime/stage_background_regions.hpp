#pragma once
// The regional background of a layout stage: a screen-space layer between the base background
// and the world (canvas layer 2) that follows the scroll region by region. Its spec is the whole
// layout document; the runtime hands it the scroll every frame.
#include "engine/core/variant.hpp"
#include "engine/render/canvas_layer.hpp"

namespace noralune {

class StageBackgroundRegions : public eng::CanvasLayer {
 public:
  static constexpr int LAYER = 2;

  StageBackgroundRegions() : eng::CanvasLayer("StageBackgroundRegions", LAYER) {}

  eng::Dictionary spec;       // the layout document, set before it enters the tree
  float camera_scroll = 0.0f; // the last scroll handed over

  void update_scroll(float scroll) { camera_scroll = scroll; }
};

}  // namespace noralune
