/*
 * Takes the route driver's command for each tick and corrects it at places in forest stages 0 and
 * 1 that need special handling. Each rule checks stage, progress and an x range, then overwrites
 * fields of the shared command, so a later rule wins over an earlier one. The jump limit comes
 * last and counts what the rules finally decided.
 */
#include "src/qa/demo_pilot.hpp"

#include <algorithm>
#include <cmath>

#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_world.hpp"
#include "src/qa/pilot_rules.hpp"

namespace noralune {

namespace {

bool on_stage(const Game& g, int stage) { return g.is_forest() && g.stage == stage; }
bool between(float x, float from, float to) { return x > from && x < to; }

}  // namespace

PilotCommand DemoPilot::step(Game& g) {
  PilotCommand command = RouteDriver::step(g);
  const Player* heroine = g.player.get();
  if (!heroine) return command;
  snap_trap(g, command);
  leave_visited_shops(g, command);
  // Short-circuit order: the first rule that returns true keeps the later ones from touching the
  // command.
  if (!second_weight(g, command) && !bottle(g, command)) prism(g, command);
  if (on_stage(g, 0) && between(heroine->position.x, 5500, 6050)) command.bubble = true;
  if (heroine->forest_consumed) command.bubble = false;  // the press is used up
  step_up(g, command);
  // Counted after step_up() so that its jumps are included. The tick that reaches the cap sends no
  // jump, and the next one counts from 1 again.
  jump_duration = command.jump ? jump_duration + 1 : 0;
  if (jump_duration >= JUMP_CAP) {
    command.jump = false;
    jump_duration = 0;
  }
  return command;
}

// Steers on every call and cancels jumping, but returns true only when she is on the floor within
// reach. Callers use the result as the bubble press, so the button stays released on the way.
bool DemoPilot::walk_to(const Game& g, PilotCommand& command, float goal, float within) const {
  const Player& p = *g.player.get();
  command.axis = pilot::toward(goal, p.position.x, 14);
  command.jump = false;
  if (std::abs(goal - p.position.x) > within || !p.is_on_floor()) return false;
  command.axis = 0;
  return true;
}

bool DemoPilot::snap_trap(Game& g, PilotCommand& command) const {
  if (!on_stage(g, 0) || !g.forest || g.forest->snap_gone) return false;
  if (!between(g.player->position.x, 16610, 16840)) return false;
  // Repeated presses at the trap.
  command.bubble = walk_to(g, command, 16692, 6) && tick % 10 < 4;
  return true;
}

void DemoPilot::leave_visited_shops(Game& g, PilotCommand& command) const {
  if (!on_stage(g, 1) || !command.bubble || std::abs(command.axis) >= 0.1f) return;
  if (pilot::beside_visited_shop(g, visited_shops)) {
    command.axis = 1;
    command.bubble = false;  // she does not reopen a shop
  }
}

bool DemoPilot::second_weight(Game& g, PilotCommand& command) const {
  if (!on_stage(g, 1) || !g.forest || g.forest->is_solved("weight_b")) return false;
  if (!between(g.player->position.x, 5100, 5260)) return false;
  command.bubble = walk_to(g, command, 5190, 6);
  return true;
}

bool DemoPilot::bottle(Game& g, PilotCommand& command) const {
  auto* f = dynamic_cast<ForestCanopyWorld*>(g.forest);
  if (!on_stage(g, 1) || !f || !f->bottle) return false;
  const float x = g.player->position.x;
  const BottleChallenge& b = *f->bottle;
  // Tested before the bottle's own range, 6500 to 7255, which contains this one.
  if (!f->is_solved("valve") && between(x, 6850, 7010) && !f->valve_open) {
    command.bubble = walk_to(g, command, 6920, 6);  // held until the valve is open
    return true;
  }
  if (b.flight_complete || !b.empty() || !between(x, 6500, 7255)) return false;
  command.jump = false;
  command.bubble = false;
  if (b.scripted()) {
    command.axis = 0;
    return true;
  }
  float goal = 6950;
  if (!b.inside_bottle) {
    goal = 6630;
  } else if (!b.chest_open || b.rewards < 3) {
    goal = 6740;
  }
  command.bubble = walk_to(g, command, goal, 7) && tick % 10 < 3;
  return true;
}

bool DemoPilot::prism(Game& g, PilotCommand& command) const {
  auto* f = dynamic_cast<ForestCanopyWorld*>(g.forest);
  if (!on_stage(g, 1) || !f || f->is_solved("prism") || !between(g.player->position.x, 10085, 10200)) return false;
  // At prism_turn 2 she stands at the spot without pressing; before that, 3 ticks in 12 press.
  command.bubble = walk_to(g, command, 10160, 6) && f->prism_turn != 2 && tick % 12 < 3;
  return true;
}

void DemoPilot::step_up(const Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  if (!p.is_on_floor() || command.axis < 0) return;
  for (const Rect2& r : g.data.solids) {
    const float ahead = r.position.x - p.position.x;
    const float rise = p.position.y - r.position.y;
    // With her at (100, 200), a solid whose top left is (130, 150) has ahead 30 and rise 50, so
    // she jumps. Lower edges and walls of 85 or more are ignored.
    if (ahead >= 0 && ahead < 44 && rise > 8 && rise < 85) {
      command.axis = 1;
      command.jump = true;
      return;
    }
  }
}

}  // namespace noralune
