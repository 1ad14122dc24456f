#pragma once
// The level builder of stage 1-2 ("the canopy"): nine ground sections of 1920 units with two pits
// each, crossed by window-only steps, rail carts, the rain bridge, the bottle flight and the iris
// bridge, and a tenth that climbs in three seedpod lifts to the top floor where the gate stands.
// It lays its ground with the forest level operations (`bridge`, `terrace`, `floor_piece`,
// `surface`, `prop`). Stateless: one static operation working in place on the dictionary.
#include "src/classic/level_data.hpp"

namespace noralune {

class ForestCanopyLevel {
 public:
  ForestCanopyLevel() = delete;

  static constexpr float WIDTH = 19200.0f;
  static constexpr Vec2 SPAWN{170, 224};
  static constexpr Vec2 GATE{19120, 8};
  static constexpr float TOP = -160.0f;  // the heroine and the camera stay below this
  static constexpr Rect2 WATER{6280, 229, 940, 971};

  // Fills the catalogue's base dictionary of stage 1-2, in order: the frame, nine bridged
  // sections and their terraces, the mill's stepped pits, the steps left out where carts,
  // bridges and the bottle cross, the carts, the spine's floors and lifts, step heights and kinds,
  // lamps, mechanisms, water and hazards, air nodes, shops, candies, shelves, enemies, decor.
  static void build(LevelData& d);
};

}  // namespace noralune
