#pragma once
// The pilot with fixed routines for stages 1-1 and 1-2 on top of the route pilot: the snap trap's
// repeated presses, shops left closed once visited, the second weight, the bottle (valve, hop,
// chest, outlet), the prism; a bubble let go as soon as its press is used up; a step-up; and a
// jump never held for more than two updates. The mixed-reality edition's auto-play runs use it,
// and so do the desktop runs of the Candy Forest stages.
#include "src/qa/route_driver.hpp"

namespace noralune {

class ForestCanopyWorld;

class DemoPilot : public RouteDriver {
 public:
  static constexpr int JUMP_CAP = 3;  // on this update in a row, a held jump is let go

  PilotCommand step(Game& g) override;

  int jump_duration = 0;  // updates in a row with `jump` held

 private:
  // Each routine answers whether it took the command over.
  bool snap_trap(Game& g, PilotCommand& command) const;
  void leave_visited_shops(Game& g, PilotCommand& command) const;
  bool second_weight(Game& g, PilotCommand& command) const;
  bool bottle(Game& g, PilotCommand& command) const;
  bool prism(Game& g, PilotCommand& command) const;
  void step_up(const Game& g, PilotCommand& command) const;
  // She walks to `goal` without jumping; true within `within` of it, on the floor.
  bool walk_to(const Game& g, PilotCommand& command, float goal, float within) const;
};

}  // namespace noralune
