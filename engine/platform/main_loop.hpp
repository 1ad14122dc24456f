#pragma once
// Runs frames until the tree asks to quit, the user closes the game, or --frames is reached.
namespace eng {

class SceneTree;
class Platform;
struct LaunchOptions;

// Returns the process exit code.
int run_main_loop(SceneTree& tree, Platform& platform, const LaunchOptions& options);

}  // namespace eng
