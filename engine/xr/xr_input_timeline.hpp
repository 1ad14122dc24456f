#pragma once
// A recorded input timeline for the simulated XR session: a JSON-lines file, one object per
// line, each applied at the start of its frame (frames count from 0, lines in frame order):
//
//   {"frame": 0, "keys": {"W": true}}                    key presses (true) and releases
//   {"frame": 20, "buttons": {"right": true}, "mouse": [240, 135]}
//   {"frame": 21, "mouse": [300, 135]}                   the pointer, in view units
//   {"frame": 25, "stick": [0.53, 0]}                    the left thumbstick held at (x, y), each
//                                                        -1 to 1, until the next "stick"; [0, 0]
//                                                        lets go (the arrow keys then serve again)
//   {"frame": 30, "capture": "turned"}                   PNGs of this frame, named by the text
//   {"frame": 40, "toggle": ["focus"]}                   "tracking", "focus" or "recenter"
//   {"frame": 90, "quit": true}
//   {"frame": 50, "game_keys": {"Enter": true}}         keys that reach the game itself, as a
//                                                        window's keyboard does in a windowed session
//
// Blank lines and lines starting with "#" (a file's notes) are passed over.
// Keys are named as the simulated session's keys are: W A S D Q E, Up Down Left Right, C,
// Space, B, X, Y, Tab, G, H; buttons "left", "middle", "right"; game keys by their key names
// ("Enter", "Escape", "Up", "J" ...). The file is a developer's, but
// it is read as untrusted: a bad line is logged with its number and skipped.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

class Files;

struct XrTimelineStep {
  int frame = 0;
  std::vector<std::pair<int, bool>> keys;     // physical key code, pressed
  std::vector<std::pair<int, bool>> buttons;  // mouse button, pressed
  std::vector<std::pair<int, bool>> game_keys;  // physical key code, pressed: to the game's input
  std::optional<Vec2> mouse;
  std::optional<Vec2> stick;                  // the left thumbstick, or nothing
  std::vector<std::string> toggles;
  std::optional<std::string> capture;
  bool quit = false;
};

class XrInputTimeline {
 public:
  static Result<XrInputTimeline> load(const Files& files, const std::string& path);
  static XrInputTimeline parse(std::string_view text, std::vector<std::string>* problems);

  const std::vector<XrTimelineStep>& steps() const { return steps_; }
  int last_frame() const { return steps_.empty() ? 0 : steps_.back().frame; }

 private:
  std::vector<XrTimelineStep> steps_;
};

// The physical key code of a simulated-session key name ("Space", "W", "F1" ...), or 0.
int xr_sim_key_code(std::string_view name);

}  // namespace eng
