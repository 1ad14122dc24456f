#pragma once
// The forest foreground: a garden strip along the bottom edge of the screen, in front of the
// heroine and the enemies, one per entry of the level's `foreground` (one per 480-unit screen).
// The strip always follows the bottom of the view, whatever its height; an entry's own y is not
// used.
//
// The classic stage host makes it right after the forest world controller in every Candy
// Forest stage and sets `game` first.
//
// Hooks:
//   enter_tree()    drawing layer 7.
//   process(dt)     a redraw every frame.
//   draw(canvas)    the strips near the view; nothing while the heroine does not exist.
#include "engine/canvas/node2d.hpp"
#include "src/classic/stage_layers.hpp"

namespace noralune {

class Game;

class ForestForeground : public eng::Node2D {
 public:
  static constexpr int LAYER = StageLayers::FOREGROUND_LAYER;
  static constexpr float REACH = 260.0f;       // entries beyond half a view + this are skipped
  static constexpr float LOW_FROM = 11520.0f;  // entries from here to LOW_TO sit lower
  static constexpr float LOW_TO = 15360.0f;
  static constexpr float LOW_DROP = 18.0f;

  ForestForeground();

  Game* game = nullptr;

  // How far below the view's bottom the strips' pivots stand: 20 on a 270-high view, 12 from a
  // 278-high view on.
  static float bottom_offset(float view_height);

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void process(double dt) override;
};

}  // namespace noralune
