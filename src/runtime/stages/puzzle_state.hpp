#pragma once
// The state of one puzzle of a puzzle-table stage, made fresh when the module sets up. The world 5
// fields come first; the lagoon's mechanisms (world 7) use the ones below them.
#include <array>
#include <vector>

#include "engine/core/weak.hpp"

namespace noralune {

class Enemy;

struct PuzzleState {
  bool active = false;     // started: item delivered, bucket started, three rings filled
  double elapsed = 0.0;    // seconds since set-up; 0 again when a bucket starts or a stack resets
  int count = 0;           // rings filled (boss cycle)
  double velocity = 0.0;   // sled speed, units per second
  bool moving = false;     // the shield follows the heroine
  bool fuel = false;       // the boiler burns
  int angle = 0;           // heater orientation 0 to 3 (irrigation valve 0 or 1)
  double heat = 0.0;       // melt progress 0 to 1
  int progress = 0;        // sails (or shutters) used in the right order
  std::vector<eng::Weak<Enemy>> members;  // enemies put into the boss stack

  // The lagoon's mechanisms.
  int level = 0;           // sluice level or diving pump level, 0 to 2
  int left = 0;            // the two pump settings, 0 to 3
  int right = 1;
  double amplitude = 10.0; // wobble of a jelly platform, units
  double phase = 0.0;      // wobble phase, radians
  double balanced = 0.0;   // seconds the pumps have matched
  double charge = 0.0;     // watering progress 0 to 1
  std::array<bool, 2> clamps{false, false};  // which socket holds a clamp

  // Kept by the module itself, so a puzzle whose rule group is not enabled (and so never enters
  // the runtime's solved set) still solves once: its gate and sound do not repeat every update.
  bool solved = false;
  // A puzzle whose table entry does not hold together is switched off for the run.
  bool disabled = false;
};

}  // namespace noralune
