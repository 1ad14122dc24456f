/*
 * Collects frame times and costs until a period is full, then reduces them to averages and a
 * percentile.
 */
#include "src/xr/live_perf_log.hpp"

#include <algorithm>

namespace noralune {

std::optional<LivePerfLog::Period> LivePerfLog::add_frame(double frame_ms, double host_ms) {
  samples_.push_back(frame_ms);
  frame_sum_ += frame_ms;
  host_sum_ += host_ms;
  if (frame_sum_ < PERIOD_MS) return std::nullopt;
  Period p;
  p.frames = samples_.size();
  p.fps = frame_sum_ > 0.0 ? static_cast<double>(p.frames) * 1000.0 / frame_sum_ : 0.0;
  sorted_.assign(samples_.begin(), samples_.end());
  std::sort(sorted_.begin(), sorted_.end());
  // With 350 samples, 332.5 is cut to index 332; the min keeps the index inside the list.
  const size_t at = std::min(sorted_.size() - 1, static_cast<size_t>(static_cast<double>(sorted_.size()) * 0.95));
  p.p95_ms = sorted_[at];
  const double frames = static_cast<double>(std::max<size_t>(1, p.frames));
  p.mirror_ms = host_sum_ / frames;
  p.sync_ms = sync_sum_ / frames;
  samples_.clear();
  // Sync costs belong to the period whose closing frame follows them, so they restart here too.
  frame_sum_ = host_sum_ = sync_sum_ = 0.0;
  return p;
}

}  // namespace noralune
