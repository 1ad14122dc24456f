#include "engine/platform/main_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/stop_signals.hpp"

namespace eng {

namespace {
// A frame longer than this (a stall, a debugger) counts as this long.
constexpr double MAX_FRAME_SECONDS = 0.25;
constexpr double PACED_FRAME_SECONDS = 1.0 / 60.0;
}  // namespace

int run_main_loop(SceneTree& tree, Platform& platform, const LaunchOptions& options) {
  using Clock = std::chrono::steady_clock;
  const double fixed_dt = options.fixed_fps ? 1.0 / *options.fixed_fps : 0.0;
  auto last = Clock::now();
  long frames = 0;
  StopSignals::enter_frames();
  while (!tree.quit_requested()) {
    if (platform.poll_events() || StopSignals::requested()) {
      tree.quit(0);
      break;
    }
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    if (dt > MAX_FRAME_SECONDS) dt = MAX_FRAME_SECONDS;
    tree.iterate(fixed_dt > 0.0 ? fixed_dt : dt);
    ++frames;
    if (options.frames && frames >= *options.frames) break;
    // Without a window nothing waits for the display: keep a steady pace unless the run is a
    // fixed-step one, which goes as fast as it can.
    if (platform.headless() && fixed_dt == 0.0) {
      auto spent = std::chrono::duration<double>(Clock::now() - now).count();
      if (spent < PACED_FRAME_SECONDS) std::this_thread::sleep_for(std::chrono::duration<double>(PACED_FRAME_SECONDS - spent));
    }
  }
  StopSignals::leave_frames();
  return tree.exit_code();
}

}  // namespace eng
