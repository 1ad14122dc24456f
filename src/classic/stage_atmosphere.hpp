#pragma once
// The atmosphere of worlds 2 and 3: honey drops (world 2) and clouds with, in stage 3-3, wind
// streaks (world 3) above the placed decor items. The classic stage host adds it at drawing
// order -15 in front of the backdrops; it paints once and the renderer keeps what it drew.
//
//   draw(canvas)  the first drawing pass after it enters the tree; nothing on other worlds.
#include "engine/canvas/node2d.hpp"

namespace noralune {

class Game;

class StageAtmosphere : public eng::Node2D {
 public:
  StageAtmosphere();

  Game* game = nullptr;  // set by the host before the node enters the tree

  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
