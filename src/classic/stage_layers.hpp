#pragma once
// The drawing layers of a classic stage, in one place, back to front: the z of what the classic
// stage host builds and of the actors it adds (a node's z adds to its parent's; the host itself
// is layer 0), then the canvas layers of its HUD. The host has them as its own members
// (Game::ACTOR_LAYER); the actors take theirs from here when they are made, so an actor made by
// another host starts on the same layer.
namespace noralune {

struct StageLayers {
  static constexpr int BACKDROP_LAYER = -20;
  static constexpr int BACKDROP_OVERLAY_LAYER = -19;  // Candy Forest's sky cross-fade
  static constexpr int ATMOSPHERE_LAYER = -15;
  static constexpr int DECOR_LAYER = -5;  // default of a decor item's `_editor_z`
  static constexpr int FOREST_LAYER = -2;
  static constexpr int WORLD_LAYER = 0;   // the host's own drawing
  static constexpr int WINDOW_LAYER = 1;  // the bubble window drawing (world 1)
  static constexpr int OVEN_LAYER = 3;
  static constexpr int LIFT_LAYER = 4;
  static constexpr int ACTOR_LAYER = 5;   // the heroine, enemies, enemy hazards
  static constexpr int CANDY_POP_LAYER = 30;  // a collected candy's pop, in front of the actors

  // Canvas layers.
  static constexpr int HUD_CANVAS_LAYER = 1;
  static constexpr int HINTS_LAYER = 2;   // the z of the hint cards above the HUD painter, inside `hud`
};

}  // namespace noralune
