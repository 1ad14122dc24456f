#include "engine/platform/main_loop.hpp"

#include <chrono>
#include <thread>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/frame_pacer.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform.hpp"

namespace eng {

namespace {
// A frame longer than this (a stall, a debugger) counts as this long.
constexpr double MAX_FRAME_SECONDS = 0.25;
}  // namespace

double paced_frame_seconds(bool has_window, bool vsync, int refresh_hz, bool fixed_step) {
  if (has_window) return vsync ? 0.0 : FramePacer::for_refresh_rate(refresh_hz).period();
  return fixed_step ? 0.0 : FramePacer::for_refresh_rate(FramePacer::FALLBACK_HZ).period();
}

int run_main_loop(SceneTree& tree, Platform& platform, const LaunchOptions& options, const DisplayWindow* window) {
  using Clock = std::chrono::steady_clock;
  const double fixed_dt = options.fixed_fps ? 1.0 / *options.fixed_fps : 0.0;
  // An off-screen window (a headless capture) counts as none: nothing shows it.
  const DisplayWindow* shown = window && !window->offscreen() ? window : nullptr;
  const int refresh_hz = shown ? shown->refresh_rate() : 0;
  FramePacer pacer;
  const auto start = Clock::now();
  auto last = start;
  long frames = 0;
  while (!tree.quit_requested()) {
    if (platform.poll_events()) {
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
    // The window's vsync can be switched at run time: follow it.
    const double period = paced_frame_seconds(shown != nullptr, shown && shown->vsync(), refresh_hz, fixed_dt > 0.0);
    if (period != pacer.period()) pacer = FramePacer(period);
    const double wait = pacer.wait_seconds(std::chrono::duration<double>(Clock::now() - start).count());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  return tree.exit_code();
}

}  // namespace eng
