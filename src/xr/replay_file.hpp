#pragma once
// The replay file of a classic stage for the mixed-reality host's "--replay" runs: the packaged
// "v2/replays/W-S.json" (world and stage numbers from 1), a JSON array of frames, one used per
// physics update. A frame is a pilot command {"axis": -1..1, "jump": bool, "bubble": bool} or
// {"menu": NAME}, the node name of a candy shop screen button to press on that update. A run
// with "--record-replay" writes the frames its pilot gave in the same form.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "src/qa/pilot_command.hpp"

namespace noralune {

struct ReplayFrame {
  PilotCommand command;
  std::string menu;  // a button's node name; empty for a command
};

class ReplayFile {
 public:
  static constexpr size_t MAX_BYTES = 16u << 20;
  static constexpr size_t MAX_MENU_NAME = 64;

  ReplayFile() = delete;

  // "W-S", both numbers from 1, as every file of an auto-play run names its stage.
  static std::string stage_name(int chapter, int stage);
  // "res://v2/replays/W-S.json".
  static std::string path(int chapter, int stage);
  // The frames of a replay file's text; an error naming the first bad frame.
  static eng::Result<std::vector<ReplayFrame>> parse(std::string_view text);
  // The text of a replay file, one frame a line.
  static std::string to_text(const std::vector<ReplayFrame>& frames);
};

}  // namespace noralune
