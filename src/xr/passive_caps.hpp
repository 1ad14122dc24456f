#pragma once
// The sweet jelly caps of stage 1-1's spring platforms, drawn into the game's own 2D image (a
// child of the stage host, behind its actors), so that the board's live voxels show them also
// outside the bubble window, where the platforms themselves are hidden. Only the springs near
// the view are drawn: the platform grown by 100 must meet the visible world grown by 180.
#include "engine/canvas/node2d.hpp"
#include "engine/core/weak.hpp"

namespace noralune {

class Game;

class PassiveCaps : public eng::Node2D {
 public:
  static constexpr float PLATFORM_MARGIN = 100.0f, VIEW_MARGIN = 180.0f;
  static constexpr float SCALE = 1.6f, DROP = 28.0f;

  explicit PassiveCaps(Game* game);

  eng::Weak<Game> game;
  int drawn_caps = 0;  // caps the last draw painted

  // Whether a spring platform's cap is drawn for this visible world.
  static bool near_view(const eng::Rect2& platform, const eng::Rect2& visible);

 protected:
  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
