#pragma once
// The state of one puzzle of the caramel volcano (world 8), made fresh at set-up and again for
// every unsolved puzzle after a death.

namespace noralune {

struct CaramelState {
  bool active = false;     // started or complete: item set, lift running, latch charged, boss sources in
  bool lowering = false;   // the boss platform sinks back
  double elapsed = 0.0;    // seconds, advanced every update; 0 when started
  int count = 0;           // water bubbles or boss sources delivered
  int level = 0;           // sluice level, 0 to 2
  bool inlet = false;      // the two steam valves
  bool outlet = false;
  double pressure = 0.0;   // steam pressure, 0 to 0.7
  double bellows = 0.0;    // bellows fill, 0 to 1
  bool cooling = false;
  bool heating = false;
  double temperature = 1.0;  // casting temperature, 0 to 1
  bool pouring = false;
  double fill = 0.0;       // mould fill, 0 to 1
  bool solid = false;      // the cast has set
  int progress = 0;        // valves done in order
  int open = -1;           // the valve now open, -1 for none
  double open_time = 0.0;  // seconds the valve has been open
};

}  // namespace noralune
