#pragma once
// The enemy actor: the node of one enemy in a classic stage (and, unchanged, under the layout
// stage runtime). The host makes one per enemy record of the level (`spawn_enemy`) and lists it
// in `enemies`.
// Each physics step it picks one behaviour, the first that applies: carried by the heroine,
// flying as a thrown shot, a jelly hop, an authored patrol, its AI, or the plain bobbing patrol
// of worlds 2 and 3; then it animates its art and redraws. It hurts the heroine on contact.
//
// It reaches the stage only through `game`: the common contract, and the host's `stage` or
// `forest` only after `is_forest()`, `economy_enabled()` or `chapter` said the host is the
// classic one. Hosts, bubbles, hazards, lifts and the hint cards read and set its plain members
// (`caught`, `thrown`, `rewarded`, `restocked`, `shot_velocity`, `ai` ...). A removed enemy stays
// in the host's list: it is freed at the end of the frame and readers test it first.
//
// Written to be extended: a specialised enemy may replace `step_behaviour` and keep the caught
// and thrown handling.
//
// Hooks:
//   enter_tree()         makes the `sprite` holder, the AI (forest behaviour in Candy Forest, the
//                        telegraphing AI in stage 4-1, none elsewhere) and the art, and takes the
//                        layout record's drawing order and scale.
//   physics_process(dt)  the step above; dt is scaled by the host's world_rate() while the candy
//                        economy is live. Nothing happens once the host has `ended`.
//   draw(canvas)         the AI's marks, or the capture bubble while caught or thrown.
#include <memory>
#include <optional>
#include <string>

#include "engine/canvas/node2d.hpp"
#include "engine/core/variant.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/stage_layers.hpp"

namespace eng {
class Canvas;
class ShaderMaterial;
class Sprite2D;
}  // namespace eng

namespace noralune {

class CityAi;
class EnemyAi;
class StageHost;
struct EnemyKind;

// Keeps a window-only enemy's art to the pixels inside the heroine's bubble window.
struct WindowMask {
  Vec2 center;                // the window's centre (the heroine's feet - (0, 42))
  float radius = 100000.0f;   // the window's radius; everything shows while caught or thrown
  std::shared_ptr<eng::ShaderMaterial> material;
};

class Enemy : public eng::Node2D {
 public:
  // Its drawing order, and a layout record's default `z`: the actor layer.
  static constexpr int LAYER = StageLayers::ACTOR_LAYER;
  static constexpr float CONTACT_REACH = 23.0f;  // from the heroine's body_point(12)
  static constexpr float SHOT_RADIUS = 20.0f;
  static constexpr float SHOT_HIT_REACH = 26.0f;
  static constexpr float SHOT_RANGE = 550.0f;     // a shot farther from the heroine vanishes
  static constexpr int SHOT_SCORE = 120;

  static constexpr float VECTOR_SCALE = 0.82f;   // the packaged vector art of worlds 2 and 3
  static constexpr float VECTOR_RAISE = 14.0f;
  static constexpr float LAYOUT_SCALE = 0.25f;   // a layout record's scale that draws at 1:1

  // Candy Forest's own pieces: the forest library installs them when it is part of the game.
  // make_forest_ai gives a forest enemy its behaviour object and make_forest_sheet its frame
  // sheet (nullptr when it has none); when it runs, a window-only leaper already has its
  // `window_mask`, to which the maker gives the material that cuts the sheet to the window.
  // While unset, a Candy Forest enemy has no AI and takes its art by the rules of the other
  // stages.
  using ForestAiMaker = std::unique_ptr<EnemyAi> (*)(Enemy&);
  using ForestSheetMaker = std::unique_ptr<eng::Sprite2D> (*)(Enemy&);
  static inline ForestAiMaker make_forest_ai = nullptr;
  static inline ForestSheetMaker make_forest_sheet = nullptr;

  Enemy();
  ~Enemy() override;

  StageHost* game = nullptr;  // set by the host before the node enters the tree

  // --- From its enemy record --------------------------------------------------------------------
  std::string kind = "gumdrop";
  Vec2 home;                        // the record's `pos`: patrol centre and start
  float patrol = 24.0f;             // the record's `range`: patrol half-width
  int lift = -1;                    // stage 4-1: the bubble lift it feeds, -1 for none
  int direction = 1;                // heading of an authored patrol
  eng::Dictionary spec;             // its authored layout record (z, scale, flip); empty when none
  eng::Dictionary& layout_record = spec;  // the same record, by the classic host's older name
  eng::Dictionary editor_behavior;  // the authored patrol (mode, left, right, speed); empty when none
  std::string visibility_rule = "species";  // "always" shows a window-only enemy everywhere

  // --- State -----------------------------------------------------------------------------------
  double clock = 0.0;        // its own clock, world seconds
  bool caught = false;       // carried by the heroine (set by the host's capture)
  bool thrown = false;       // flying as a shot (set by the host's throw)
  Vec2 shot_velocity;
  bool restocked = false;    // respawned by a restock: gives no points
  bool rewarded = false;     // its capture has already been scored
  std::unique_ptr<EnemyAi> ai;
  eng::Dictionary motion;    // the jelly hop's record (Candy Forest)

  // --- Art ---------------------------------------------------------------------------------------
  eng::Node2D* sprite = nullptr;    // holder of the art: scaled, shaken and tinted as a whole
  eng::Sprite2D* raster = nullptr;  // the art when it is a frame sheet or an image
  std::optional<WindowMask> window_mask;

  // The row of `kind` in the enemy kinds table (EnemyKinds), looked up again when `kind` changes.
  const EnemyKind& kind_info() const;
  // The AI's catchable() when it has one, else true.
  bool city_catchable() const;
  bool embedded() const;
  // The 22x28 box around p overlaps a solid of the level dictionary.
  bool embedded_at(Vec2 p) const;
  void tick_editor_behavior(double dt);
  // The AI as the telegraphing AI of stage 4-1, or nullptr.
  CityAi* city_ai() const;
  // An AI that is noticing, telling or telegraphing while the enemy is free: the art shakes.
  bool preparing() const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

  // The free behaviour (jelly hop, authored patrol, AI or plain patrol) of one step.
  virtual void step_behaviour(double dt);
  // Parts of the step.
  void follow_heroine();
  void step_shot(double dt);
  void plain_patrol(double dt);
  void animate_art();
  void build_art();
  // The host's damage() when the heroine's body_point(12) is within CONTACT_REACH.
  void touch_heroine();

 private:
  mutable const EnemyKind* kind_info_ = nullptr;
  mutable std::string kind_info_for_;  // the kind kind_info_ is the row of
};

}  // namespace noralune
