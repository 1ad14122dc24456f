#pragma once
// The mixed-reality host's launch user arguments, read once at start-up. Every argument is
// compared with every option, so the order does not matter and a later copy wins.
//
//   --qa-level=N        qa_stage = N - 1 (0 when N is unreadable); N >= 1 is a QA level run
//   --shot=PATH, --shot-at=S   screenshot run (default 5 s)
//   --walk, --bot, --replay, --marketing, --exit-on-complete, --qa-fast, --qa-frame-trace
//   --qa-window=S       profile window in seconds
//   --record-replay     a pilot run writes the frames it played as a replay file at its stage end
//   --low-cost          low_cost on (default: on Android only)
//   --qa-perf-mode=N    perf_mode = N clamped to 0..3 (default 2)
//   --qa-msaa=2         2x multisampling instead of 4x
//   --qa-voxel-unmerged merge_voxel_rows off
//   --qa-physics72      72 physics updates per second instead of 60
//   --qa-maxsteps1      at most 1 physics step per frame instead of 8
//   --qa-tight          tight visual budget
//   --qa-tick-redraw    tight budget driven by physics ticks (implies --qa-tight)
#include <optional>
#include <string>
#include <vector>

namespace noralune {

struct LiveOptions {
  int qa_stage = -1;
  std::string shot;
  double shot_at = 5.0;
  bool walk = false;
  bool bot = false;
  bool replay = false;
  bool marketing = false;
  bool exit_on_complete = false;
  bool qa_fast = false;
  bool frame_trace = false;
  bool record_replay = false;
  std::optional<double> qa_window;
  bool low_cost = false;
  int perf_mode = 2;
  int quality_msaa = 4;
  bool merge_voxel_rows = true;
  bool tight_budget = false;
  bool tick_redraw = false;
  int requested_hz = 60;
  int requested_max_steps = 8;

  bool qa_level_run() const { return qa_stage >= 0; }

  // `android` gives low_cost's default.
  static LiveOptions from_args(const std::vector<std::string>& args, bool android = false);
};

}  // namespace noralune
