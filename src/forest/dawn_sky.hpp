#pragma once
// The dawn over the Heartwood's arena: once the tree is healed, the arena's dawn backdrop is laid
// over the host's sky cross-fade (absolute layer -19, drawn after it) across the visible world,
// growing opaque with the boss's dawn. Nothing shows west of the arena's stretch. A child of the
// stage 1-3 controller, in the group "dawn_sky"; the controller asks it to redraw every tick.
#include "engine/canvas/node2d.hpp"
#include "src/classic/stage_layers.hpp"

namespace noralune {

class ForestFinaleWorld;

class DawnSky : public eng::Node2D {
 public:
  static constexpr int LAYER = StageLayers::BACKDROP_OVERLAY_LAYER;
  static constexpr const char* GROUP = "dawn_sky";

  explicit DawnSky(const ForestFinaleWorld& world);
  void draw(eng::Canvas& canvas) override;

 private:
  const ForestFinaleWorld& world_;
};

}  // namespace noralune
