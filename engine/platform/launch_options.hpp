#pragma once
// The engine's own launch flags, read from the arguments before "--":
//   --headless       no window: null painter, dummy audio
//   --frames=N       quit after N frames
//   --fixed-fps=N    every frame steps exactly 1/N s of game time, for repeatable runs
//   --scene=PATH     open the registered scene PATH instead of the main scene
//   --screenshot=PATH  save the last frame drawn as a PNG when the run ends (headless too)
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct LaunchOptions {
  bool headless = false;
  std::optional<long> frames;
  std::optional<int> fixed_fps;
  std::string scene;
  std::string screenshot;
  std::vector<std::string> problems;  // flags with unreadable values

  static LaunchOptions parse(const std::vector<std::string>& args);
};

}  // namespace eng
