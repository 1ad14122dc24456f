#pragma once
// What the terrain view of the 1-1 and 1-2 presentations draws: only the stage's solids, in their
// forest materials, at the screen positions of the game's own image (the presentation gives it
// the stage host's transform into the source view before each render). The terrain voxels read
// this view instead of the whole source view, so nothing but ground stands as terrain prisms.
// In 1-2 it also draws the solved bridges (the rain lid, the iris arm), which the revealed-bridge
// boxes stand up in depth.
#include "engine/canvas/node2d.hpp"
#include "engine/core/weak.hpp"

namespace noralune {

class ForestArt;
class Game;

class TerrainCanvas : public eng::Node2D {
 public:
  static constexpr float MARGIN = 2.0f;  // the visible world grown by this

  explicit TerrainCanvas(Game* game);

  eng::Weak<Game> game;
  bool bridges = false;  // 1-2: the solved rain lid and iris arm after the solids
  int drawn_solids = 0;  // solids the last draw painted

 protected:
  void draw(eng::Canvas& canvas) override;

 private:
  void draw_bridges(eng::Canvas& canvas, ForestArt& art, const Game& g);
};

}  // namespace noralune
