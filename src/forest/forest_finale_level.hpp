#pragma once
// The level builder of stage 1-3 ("Moonless Reeds to Dawn"): nine bridged sections of 1920 units
// with two thorned gaps each, the drowning pool with its air nodes, the fold, the ribbon anchors,
// the thorn looms, the cotton crown, the heart seed, the Heartwood's arena with its pit and steps
// and the healing root, and a tenth section of plain ground up to the gate. It lays its ground with
// the forest level operations (`bridge`, `terrace`, `floor_piece`, `surface`, `prop`).
// Stateless: one static operation working in place on the dictionary.
//
// The pool, air nodes, lamps, mechanisms, arena, core and channel are also fixed in the stage's
// controller and its boss: they must stay where they are.
#include "src/classic/level_data.hpp"

namespace noralune {

class ForestFinaleLevel {
 public:
  ForestFinaleLevel() = delete;

  static constexpr float WIDTH = 18720.0f;
  static constexpr Vec2 SPAWN{170, 224};
  static constexpr Vec2 GATE{18640, 224};
  static constexpr Rect2 WATER{2420, 166, 1150, 134};
  static constexpr float ARENA_LEFT = 16840.0f, ARENA_RIGHT = 17170.0f;

  // Fills the catalogue's base dictionary of stage 1-3, in order: the frame, the bridged sections,
  // the last ground, terraces, platform kinds, the crown steps, the boss roots, the arena's cut,
  // pit and healing root, the stepped pits, lamps, the pool, mechanisms, shops, sections with
  // their candies and shelves, the last hidden candies, enemies and dressing.
  static void build(LevelData& d);
};

}  // namespace noralune
