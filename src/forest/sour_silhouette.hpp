#pragma once
// The faint, unclipped ghost of a window-only platform: its sour terrain at 18% opacity, drawn
// under the window (z 1) so that outside the window a player sees where the step is. A child of
// its platform, redrawn every physics tick so it follows the moving rectangle.
#include "engine/canvas/node2d.hpp"

namespace noralune {

class SourPlatform;

class SourSilhouette : public eng::Node2D {
 public:
  static constexpr float OPACITY = 0.18f;

  explicit SourSilhouette(const SourPlatform& platform);

  void draw(eng::Canvas& canvas) override;

 private:
  const SourPlatform& platform_;
};

}  // namespace noralune
