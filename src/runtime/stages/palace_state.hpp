#pragma once
// The state of one puzzle of the sky palace (world 9), made fresh at set-up and put back by
// clear_puzzle (its reset target or a death).
#include <array>
#include <string>

#include "engine/math/vec2.hpp"

namespace noralune {

struct PalaceState {
  bool active = false;      // started: item set, comet in flight
  double elapsed = 0.0;     // seconds, advanced every update; the cups' swing runs on it
  int progress = 0;         // correct choices in a row
  int angle = 0;            // the setting of a valve, switch, float, filter or telescope
  std::array<int, 2> angles{0, 0};  // the two mirror settings, each 0 to 2
  double heat = 0.0;        // watering progress, 0 to 1
  std::array<std::string, 3> slots{};  // the book in each atlas slot, empty for none
  double flight = 0.0;      // seconds of comet flight
  int route = 0;            // the switch setting at release
  eng::Vec2 velocity;       // the comet's velocity
  bool released = false;    // the comet has been released (again only after a clear)
};

}  // namespace noralune
