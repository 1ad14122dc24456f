#pragma once
// The auto-play pilot of stage 1-3: the way to the arena with its fold, lamps, looms, crown and
// heart seed, the Heartwood fight (stay back while the core is shut or was just hit, then climb
// the two steps and jump onto the core), the healing sprout after the third hit, and the dawn.
// It has its own platform walker, which aims at a target x in either direction, and its own shop
// choice. The route pilot owns one and asks it on stage 1-3.
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"
#include "src/qa/pilot_command.hpp"

namespace noralune {

class ForestFinaleWorld;
class Game;

class FinaleDriver {
 public:
  static constexpr eng::Vec2 FOLD_LAMP{5530, 202};   // once lit, she goes back for the fold
  static constexpr eng::Vec2 ARENA_LAMP{16760, 224};
  static constexpr float RETREAT_NEAR = 16760.0f;
  static constexpr float RETREAT_FAR = 16828.0f;
  static constexpr float DAWN_WAIT = 17300.0f;

  // A neutral command.
  static PilotCommand command() { return {}; }
  PilotCommand step(Game& g);
  PilotCommand fight(Game& g, PilotCommand c);
  PilotCommand move(Game& g, PilotCommand c, float target);
  // The product to buy in the open shop, or empty.
  std::string menu_key(Game& g) const;

  bool tap = false;
  std::set<std::pair<float, float>> visited;  // shop points already tapped (pilot::VisitedShops)
  eng::Vec2 landing;
  bool airborne = false;
  bool returning = false;
  int boss_leg = 0;
  int last_hits = 0;

 private:
  struct Floor {
    eng::Rect2 rect;
    bool window_only = false;
  };
  bool window_check(const Game& g, float radius, double hold) const;
  void press(PilotCommand& c);
  void jump_to(PilotCommand& c, eng::Vec2 aim);
  bool healing(Game& g, ForestFinaleWorld& f, PilotCommand& c);
  bool fold(Game& g, ForestFinaleWorld& f, PilotCommand& c);
  bool shops(Game& g, PilotCommand& c);
  bool lamps(Game& g, ForestFinaleWorld& f, PilotCommand& c);
  bool mechanisms(Game& g, ForestFinaleWorld& f, PilotCommand& c);
  // Walks to a shop and taps it within 7, on the floor.
  PilotCommand shop_at(Game& g, PilotCommand c, eng::Vec2 shop);
  void gather_floors(const Game& g, const ForestFinaleWorld& f);
  bool follow_landing(Game& g, PilotCommand& c);
  bool dodge(Game& g, PilotCommand& c, float direction) const;

  std::vector<Floor> floors_;  // refilled by each walk
};

}  // namespace noralune
