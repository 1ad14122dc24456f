#pragma once
// The auto-play pilot of the classic stages: once per physics update it reads the live stage
// (heroine, enemies, level dictionary, lifts, economy) and answers with a PilotCommand; while the
// candy shop screen is open it names the shop button to press instead. It never writes to the
// stage: everything it does goes through the commands, which its host turns into the inputs a
// player would give.
//
// Routes: world 2 catches the two wing ingredients, cooks them and flies on; world 3 floats over
// its hazard fields on the bubble and jumps the gaps; stage 4-1 rides its gum tracks, stacks its
// bubble lifts and blows at what is in the way. Every route ends by walking onto the gate.
// In Candy Forest a press interacts (a mechanism, a shop, a vehicle, a capture) and a hold blows
// the bubble whose window shows the window-only platforms: the forest routes open the window at
// platform edges and before interactions, tap to interact, and jump into what the window shows.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"
#include "src/qa/finale_driver.hpp"
#include "src/qa/pilot_command.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;

class AppController;
class Enemy;
class Game;

class RouteDriver {
 public:
  static constexpr float FINISH_EXIT = 200.0f;   // finishing ends below gate x - this
  static constexpr float FINISH_ENTRY = 15.0f;   // and begins above gate x - this
  static constexpr float UPPER_POINT = 15.0f;    // her upper point: her position - (0, this)
  static constexpr float REST_BREATH = 92.0f;    // resting ends standing with more breath than this
  static constexpr float REST_PATROL_MARGIN = 55.0f;

  virtual ~RouteDriver() = default;

  // The command for this update (the application's screen is "game").
  virtual PilotCommand step(Game& g);
  // The shop screen's button to press: "Buy_" + a product, or "ShopClose".
  std::string menu_button(AppController& app);
  // The x of a resting place on the solid rectangle, or -1.
  float safe_rest(const Game& g, const Rect2& rect) const;

  // Stage 4-1.
  PilotCommand city(Game& g, PilotCommand command);
  PilotCommand city_move(Game& g, PilotCommand command);
  PilotCommand city_steps(const Game& g, PilotCommand command) const;

  // Candy Forest: stage 1-1, stage 1-2 and their shared platform walker.
  PilotCommand forest(Game& g, PilotCommand command);
  PilotCommand canopy(Game& g, PilotCommand command);
  PilotCommand forest_move(Game& g, PilotCommand command);

  // --- Route memory ------------------------------------------------------------------------------
  int tick = 0;
  bool finishing = false;
  bool resting = false;
  float rest_x = 0.0f;
  Vec2 landing;  // the point a jump in progress aims at; (0, 0) for none
  bool airborne = false;
  int entry_jump = -1;  // the gum track whose entry jump is under way
  std::set<std::pair<float, float>> visited_shops;  // shop points already tapped
  bool forest_tap = false;        // a tap was sent on the last update: release it now
  bool forest_inflating = false;  // opening the window at a platform edge
  FinaleDriver finale_pilot;      // stage 1-3

 protected:
 private:
  Vec2 upper(const Game& g) const;
  // Valid enemies that are neither caught nor thrown.
  static bool free_enemy(const Enemy* e);
  bool world2_before_wings(Game& g, PilotCommand& command) const;
  bool rest(Game& g, PilotCommand& command);
  bool begin_rest(Game& g, PilotCommand& command);
  void world2_flight(const Game& g, PilotCommand& command) const;
  void world3_route(const Game& g, PilotCommand& command) const;
  void enemy_rule(const Game& g, PilotCommand& command) const;
  bool track_entry(Game& g, PilotCommand& command);
  bool ceiling_start(Game& g, PilotCommand& command) const;
  bool bubble_lift(Game& g, PilotCommand& command) const;

  // Candy Forest helpers.
  struct Floor {
    Rect2 rect;
    bool window_only = false;
  };
  // The press of a tap (the next update releases it).
  void tap(PilotCommand& command);
  bool window_check(const Game& g, float radius, double hold) const;
  bool forest_mechanism(Game& g, PilotCommand& command);
  bool forest_threat(Game& g, PilotCommand& command);
  bool canopy_shop(Game& g, PilotCommand& command);
  bool canopy_vehicle(Game& g, PilotCommand& command);
  bool canopy_mechanism(Game& g, PilotCommand& command);
  void gather_floors(const Game& g);
  const Floor* floor_under(const Game& g) const;
  bool follow_landing(Game& g, PilotCommand& command);
  void jump_to(PilotCommand& command, Vec2 aim);
  bool forest_enemies(Game& g, PilotCommand& command);

  std::vector<Floor> floors_;  // kept between updates: the walker refills it each time
};

}  // namespace noralune
