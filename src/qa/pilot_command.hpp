#pragma once
// One update's worth of what the auto-play pilot asks of the heroine's controls: the horizontal
// stick and the two buttons. A button held on one update and not on the next is a tap.
namespace noralune {

struct PilotCommand {
  float axis = 1.0f;  // -1 full left to 1 full right; the neutral command walks right
  bool jump = false;
  bool bubble = false;
};

}  // namespace noralune
