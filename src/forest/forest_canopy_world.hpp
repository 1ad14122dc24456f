#pragma once
// The world controller of stage 1-2 (the canopy). It keeps the forest controller's contract and
// its shared members, and none of stage 1-1's rules run here: no snap trap, sprouts, root key,
// circuit lamp, yellow seal or gear. Its own rules: seven mechanisms worked from a standing spot
// (the rain cistern, two rising weights, the drain valve, the resonance bell, the sap prism, the
// graft iris), the rail carts and seed lifts powered by the bubble window, the aqueduct's water
// in which the heroine drowns, enemy shots of which seeds and salt fall, and the exit
// celebration at the gate (`exit_gate`), and the bottle (`bottle`).
//
// It draws on three nodes: its own (z -2) the carts and lifts with their vines, stops and wheels,
// the mechanisms, the heart shops' signs and the shots; `prompts` (z 32 above it) the interaction
// prompts, hold prompts filling with their progress; `water_visual` (z -8, behind the terrain)
// the aqueduct's water with its fish, the pouring stream and the jellyfish. Inside the bubble
// window it shows the mechanisms' sour side, the sour tracks and racks, lamps and candies, and the
// water only while the blue bubble clears it around her in the water.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/forest/forest_world.hpp"

namespace eng {
class StaticBody2D;
}

namespace noralune {

class BottleChallenge;
class CelebrationExit;
class ForestArt;
class StageDrawer;

// A rail cart or seed lift as it runs.
struct VehicleState {
  VehicleSpec spec;
  Vec2 pos;                               // its top centre, where a rider's feet stand
  eng::StaticBody2D* collider = nullptr;  // 72 x 12, centred 6 below `pos`
  bool started = false;                   // mounted since the last reset
  bool mounted = false;                   // ridden now
  bool done = false;                      // at its end
};

class ForestCanopyWorld : public ForestWorld {
 public:
  static constexpr Vec2 BOTTLE_LAMP{7220, 224};     // lights only after the bottle flight
  static constexpr Vec2 FIRST_AIR{6320, 224};
  static constexpr Vec2 DRY_RETURN{6210, 224};      // after drowning without the blue bubble
  static constexpr float VALVE_SIDE = 6900.0f;      // the basin left of it fills as the bottle drains
  static constexpr float BLUE_SHOPS_BEFORE = 7680.0f;
  static constexpr Rect2 IRIS_BRIDGE{12112, 224, 216, 12};
  static constexpr double DROWN_AFTER = 0.45;

  ForestCanopyWorld();
  ~ForestCanopyWorld() override;

  // --- Members ------------------------------------------------------------------------------
  std::vector<VehicleState> vehicles;
  std::map<std::string, bool, std::less<>> released;        // weights let go by a press
  std::map<std::string, float, std::less<>> cube_height;    // each weight cube's rise
  int prism_turn = 0;        // quarter turns, 0..3
  double iris_age = -1.0;    // -1 before it turns, then 0 up to 2
  int bell_hits = 0;
  double resonance = 0.0;    // seconds of bell ring left
  bool valve_open = false;
  double valve_transfer = 0.0;  // 0..1
  double fish_startle = 0.0;
  Vec2 air_home = FIRST_AIR;
  double wet_age = 0.0;
  bool continuous_interaction = false;  // the last handled press is a held one
  eng::StaticBody2D* rain_bridge = nullptr;
  eng::StaticBody2D* iris_bridge = nullptr;
  StageDrawer* prompts = nullptr;        // the interaction prompts, above the world
  StageDrawer* water_visual = nullptr;   // the water and its creatures, behind the terrain
  CelebrationExit* exit_gate = nullptr;  // the gate's celebration, a child
  BottleChallenge* bottle = nullptr;     // the aqueduct's bottle, a child

  // --- The contract -------------------------------------------------------------------------
  bool lamp_enabled(Vec2 lamp) const override;
  bool consumes_bubble_on_interact() const override;
  // Also while she is in the bottle or it moves her.
  bool safe() const override;
  void reset_transient() override;
  bool interact() override;
  const std::vector<Vec2>& interaction_points() const override;
  // Hold prompts fill with their progress: a vehicle's with her bubble, the rain's with both
  // leaves' charge, a weight's with its cube's rise, the valve's with its charge.
  void draw_point_icon(eng::Canvas& canvas, Vec2 point) const override;
  void draw_revealed(eng::Canvas& canvas) const override;
  void draw(eng::Canvas& canvas) override;

  // --- Its own operations -------------------------------------------------------------------
  // The vehicle she stands on or rides (within 40 in x; mounted, or within 5 in y), or nullptr.
  const VehicleState* vehicle_under() const;
  // The first mechanism record of the kind, or nullptr.
  const ForestMechanism* mechanism(std::string_view kind) const;
  Rect2 rain_bridge_rect() const;
  Vec2 cube_point(const ForestMechanism& m) const;
  bool vehicle_reachable(const VehicleState& v) const;
  bool bell_gate_open() const;
  Vec2 mechanism_stand(const ForestMechanism& m) const;
  Vec2 mechanism_prompt(const ForestMechanism& m) const;
  bool mechanism_reachable(const ForestMechanism& m) const;
  float water_surface_at(float x) const;
  // The level's water cut into the bodies that show between the tall solids standing in it.
  const std::vector<Rect2>& water_rectangles() const;
  // A hold prompt's progress at a point, 0..1; nullopt when the point is not a hold prompt.
  std::optional<float> hold_progress(Vec2 point) const;
  // A vehicle's prompt point: 26 right of and 76 above its top centre.
  static Vec2 vehicle_prompt(const VehicleState& v);
  // The vehicle whose prompt point is `point` (within 1), or nullptr.
  const VehicleState* vehicle_at_prompt(Vec2 point) const;
  // The rain, weight or valve mechanism whose hold prompt (88 above its stand) is `point` (within
  // 1), or nullptr.
  const ForestMechanism* hold_mechanism_at(Vec2 point) const;

  // --- Drawing -------------------------------------------------------------------------------
  void draw_prompts(eng::Canvas& canvas) const;
  static constexpr float WATER_OPACITY = 0.7f;
  // The water node's picture: every water rectangle whole, then the aqueduct's creatures.
  void draw_water(eng::Canvas& canvas) const;
  // Near the aqueduct, when the view reaches them: the fish and the bottle's pouring stream, and
  // the jellyfish.
  void draw_aqueduct_creatures(eng::Canvas& canvas) const;
  // A weight's cage of posts, rungs and bars, sour-coloured with a rising arrow when revealed.
  void draw_weight_cage(eng::Canvas& canvas, const ForestMechanism& m, bool revealed) const;
  // A picture turned by angle about its pivot at `at`.
  static void rotated(eng::Canvas& canvas, ForestArt& art, std::string_view kind, Vec2 at, float angle, float scale);
  // Her body point is under the water now.
  bool wet() const;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;
  float shot_gravity(std::string_view kind) const override;

 private:
  eng::StaticBody2D* bridge_body(const Rect2& r);
  void set_solid(eng::StaticBody2D* body, bool solid);
  bool press_mechanism(const ForestMechanism& m);
  void step_mechanism(const ForestMechanism& m, double dt);
  void step_vehicles(double dt);
  void step_water(double dt);
  bool standing() const;
  void draw_vehicle(eng::Canvas& canvas, ForestArt& art, const VehicleState& v) const;
  void draw_revealed_mechanism(eng::Canvas& canvas, ForestArt& art, const ForestMechanism& m) const;

  mutable std::vector<float> cuts_;          // scratch for water_rectangles
  mutable std::vector<Rect2> water_bodies_;  // what water_rectangles last cut
};

}  // namespace noralune
