#pragma once
// Runs frames until the tree asks to quit, the user closes the game, or --frames is reached.
namespace eng {

class SceneTree;
class Platform;
class DisplayWindow;
struct LaunchOptions;

// What a frame's slot must last when the loop paces frames itself, in seconds; zero when it does
// not. A window whose swaps wait for vsync needs no pacing; one without vsync is paced to the
// display's refresh rate (`refresh_hz`, 60 when unknown). A run without a window keeps 60 frames
// a second unless it is a fixed-step one, which goes as fast as it can.
double paced_frame_seconds(bool has_window, bool vsync, int refresh_hz, bool fixed_step);

// Returns the process exit code. `window` is the game's window (nullptr without one).
int run_main_loop(SceneTree& tree, Platform& platform, const LaunchOptions& options, const DisplayWindow* window);

}  // namespace eng
