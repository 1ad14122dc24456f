#pragma once
// The mixed-reality host's performance log: each display frame adds its time step and the
// cost of the host's own work; once PERIOD_MS of frame time have been collected, the period
// ends with its numbers ("[V2_PERF]" and "[V4_CPU]" lines) and the sums start again.
//
// The 95th percentile is the sorted sample at index min(count - 1, floor(count x 0.95)); the
// averages divide the summed costs by the frames of the period (at least 1).
#include <cstddef>
#include <optional>
#include <vector>

namespace noralune {

class LivePerfLog {
 public:
  static constexpr double PERIOD_MS = 5000.0;

  struct Period {
    double fps = 0.0;
    double p95_ms = 0.0;
    double mirror_ms = 0.0;  // average of the host's frame work
    double sync_ms = 0.0;    // average of the syncs
    size_t frames = 0;
  };

  // Adds a sync's cost to the current frame.
  void add_sync(double ms) { sync_sum_ += ms; }
  // Ends a frame: its time step and the host's work; returns the period when one ended.
  std::optional<Period> add_frame(double frame_ms, double host_ms);

 private:
  std::vector<double> samples_;  // reused: cleared, never shrunk
  std::vector<double> sorted_;
  double frame_sum_ = 0.0;
  double host_sum_ = 0.0;
  double sync_sum_ = 0.0;
};

}  // namespace noralune
