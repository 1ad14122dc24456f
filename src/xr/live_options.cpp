/*
 * Turns the launch arguments into a LiveOptions: each argument runs down one chain of tests and
 * sets the fields of the first option it matches. An argument that matches none is ignored. The
 * local parsers report no error, so an unreadable number ends as a substitute value.
 */
#include "src/xr/live_options.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace noralune {

namespace {

// A whole number at the start of the text ("7", "-1", "3x" reads 3); 0 when there is none.
int whole_number(std::string_view text) {
  // from_chars leaves the value untouched when it fails, also on overflow, so 0 remains.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Seconds as a number; `fallback` when the text is not one.
double seconds(std::string_view text, double fallback) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text: "2.5" reads 2.5, "2.5s" gives the fallback.
  return ec == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// On a match, `value` is a view into the argument's own characters and may be empty; otherwise it
// stays unchanged.
bool value_of(std::string_view arg, std::string_view prefix, std::string_view& value) {
  if (!arg.starts_with(prefix)) return false;
  value = arg.substr(prefix.size());
  return true;
}

}  // namespace

LiveOptions LiveOptions::from_args(const std::vector<std::string>& args, bool android) {
  LiveOptions o;
  o.low_cost = android;
  for (const std::string& a : args) {
    std::string_view arg = a, v;
    if (value_of(arg, "--qa-level=", v)) {
      // "--qa-level=3" gives stage 2; an unreadable N gives -1, which is no level run.
      o.qa_stage = whole_number(v) - 1;
    } else if (value_of(arg, "--shot=", v)) {
      o.shot = std::string(v);
    } else if (value_of(arg, "--shot-at=", v)) {
      o.shot_at = seconds(v, o.shot_at);
    } else if (value_of(arg, "--qa-window=", v)) {
      // Unreadable text still sets the window, to 0.
      o.qa_window = seconds(v, 0.0);
    } else if (value_of(arg, "--qa-perf-mode=", v)) {
      // 7 becomes 3 and -1 becomes 0; unreadable text gives 0, not the default 2.
      o.perf_mode = std::clamp(whole_number(v), 0, 3);
    } else if (arg == "--qa-msaa=2") {
      o.quality_msaa = 2;
    } else if (arg == "--walk") {
      o.walk = true;
    } else if (arg == "--bot") {
      o.bot = true;
    } else if (arg == "--replay") {
      o.replay = true;
    } else if (arg == "--marketing") {
      o.marketing = true;
    } else if (arg == "--exit-on-complete") {
      o.exit_on_complete = true;
    } else if (arg == "--qa-fast") {
      o.qa_fast = true;
    } else if (arg == "--qa-frame-trace") {
      o.frame_trace = true;
    } else if (arg == "--record-replay") {
      o.record_replay = true;
    } else if (arg == "--low-cost") {
      o.low_cost = true;
    } else if (arg == "--qa-voxel-unmerged") {
      o.merge_voxel_rows = false;
    } else if (arg == "--qa-physics72") {
      o.requested_hz = 72;
    } else if (arg == "--qa-maxsteps1") {
      o.requested_max_steps = 1;
    } else if (arg == "--qa-tight") {
      o.tight_budget = true;
    } else if (arg == "--qa-tick-redraw") {
      o.tick_redraw = true;
      o.tight_budget = true;
    }
  }
  return o;
}

}  // namespace noralune
