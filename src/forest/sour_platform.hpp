#pragma once
// A window-only platform: one rectangle of the level's `sour` list, a step of the hidden sour
// forest. It is solid only along the chord that the bubble window cuts at its top edge (clipped
// to the platform, over its full height), re-decided every physics tick, and drawn only inside
// the window; outside it a faint silhouette shows where it is. Some kinds move: a "cam" circles,
// a "flow" rises while ridden, a "pendulum" sways, a "spring" bounces the heroine; a platform
// that stands still in the forest data may still move by its `motion`. It carries its rider and
// lets her jump from it. A platform whose spec `requires` a solve key is never solid before that
// key is solved.
//
// The classic stage host makes one per `sour` rectangle right after the forest controller and
// the foreground, sets `game`, `rect`, `spec` and `motion`, and lists it in `sour_bodies`.
//
// Hooks:
//   enter_tree()         z index 2, `origin_rect` from `rect`, the silhouette child (z 1, 18%
//                        opacity, unclipped), the disabled collider and the circle clip.
//   physics_process(dt)  the move of its kind, the rider carried, then the chord and the collider
//                        (after the forest controller, before the enemies and the heroine).
//   draw(canvas)         its sour picture over `rect`, clipped to the window.
#include <memory>
#include <optional>

#include "engine/canvas/node2d.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/stage_layers.hpp"

namespace eng {
class Canvas;
class ShaderMaterial;
class StaticBody2D;
}  // namespace eng

namespace noralune {

class Game;
class SourSilhouette;

class SourPlatform : public eng::Node2D {
 public:
  static constexpr int LAYER = StageLayers::SOUR_PLATFORM_LAYER;
  static constexpr float RIDE_FEET = 3.0f;      // her feet this near the top: she rides it
  static constexpr float RIDE_SIDE = 5.0f;      // and her x this far beyond either end
  static constexpr double RIDE_SUPPORT = 0.05;  // she may jump as from the floor
  static constexpr float CAM_RADIUS = 16.0f;    // one turn every 10 s of world time
  static constexpr float FLOW_RISE = 48.0f;
  static constexpr float FLOW_SPEED = 24.0f;
  static constexpr float PENDULUM_SWAY = 14.0f; // a 4 s sway that dwells at both ends
  static constexpr float SPRING_BOUNCE = -320.0f;
  static constexpr double SPRING_COOLDOWN = 0.5;
  static constexpr double MOTION_RATE = 1.4;    // of a `sour_motion` entry, per stage second

  SourPlatform();
  ~SourPlatform() override;

  Game* game = nullptr;
  SourSpec spec;
  Rect2 rect;                // now, in world units
  Rect2 origin_rect;         // at creation: the base of every motion
  SourMotion motion;         // zero: it stays at its origin
  float lift_height = 0.0f;  // how far a "flow" platform has risen
  double spring_cooldown = 0.0;
  bool active = false;       // solid this tick
  SourSilhouette* silhouette = nullptr;
  // Its one rectangle shape is the solid chord. The body itself never moves (so it carries no
  // one along by itself); the shape is placed and sized in world units.
  eng::StaticBody2D* collider = nullptr;
  std::shared_ptr<eng::ShaderMaterial> mat;

  // The terrain picture of its kind: "sour_bark" for "bark", else "sour_stone".
  std::string_view material_name() const;
  // The part of the top edge that a window of radius r centred at c cuts, clipped to the
  // rectangle: its left and right x; nothing when the window misses the edge or cuts 1 unit or
  // less of it.
  struct Chord {
    float left;
    float right;
  };
  static std::optional<Chord> chord(const Rect2& rect, Vec2 c, float r);

  void draw(eng::Canvas& canvas) override;
  // The fixed-rate update, run directly (a step of 0 re-decides the chord where it stands).
  void fixed_step(double dt) { physics_process(dt); }

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

  // Steps of the tick.
  bool ridden(const Rect2& old) const;
  void move(double dt, bool rider);
  void carry(const Rect2& old, bool rider);
  void cut_chord();
};

}  // namespace noralune
