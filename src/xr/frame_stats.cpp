/*
 * Turns a run's frame intervals into summary rates and over-limit counts, and rows of 32-bit
 * numbers into printable log lines. The statistics rest on one ascending sort, whose middle and
 * tail give the median, the slowest frames and the counts. Packing and cutting are separate steps:
 * data_lines takes the text that pack returns.
 */
#include "src/xr/frame_stats.hpp"

#include <algorithm>
#include <numeric>

#include "engine/io/base64.hpp"
#include "engine/io/deflate.hpp"
#include "engine/io/json.hpp"

namespace noralune {

namespace {

// Frames per second of `frames` frames over `sum_us` microseconds; 0 over no time.
double per_second(int64_t frames, int64_t sum_us) { return sum_us > 0 ? static_cast<double>(frames) * 1000000.0 / static_cast<double>(sum_us) : 0.0; }

// Needs ascending input. An interval equal to the limit is not counted: 20000 us is not over the
// 20 ms limit, 20001 us is.
int count_over(const std::vector<int32_t>& sorted, int32_t limit) {
  return static_cast<int>(sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), limit));
}

}  // namespace

FrameStats FrameStats::of(std::vector<int32_t> intervals, int stage) {
  FrameStats s;
  s.stage = stage;
  s.frames = static_cast<int>(intervals.size());
  if (intervals.empty()) return s;
  std::sort(intervals.begin(), intervals.end());
  const int64_t n = s.frames;
  const int64_t sum = std::accumulate(intervals.begin(), intervals.end(), int64_t{0});
  const int32_t largest = intervals.back();
  s.mean_fps = per_second(n, sum);
  // With an even count this is the upper of the two middle intervals: n = 4 reads index 2.
  s.median_fps = per_second(1, intervals[static_cast<size_t>(n / 2)]);
  s.min_fps = per_second(1, largest);
  // One percent of the frames rounded up, at least one: 250 frames give (250 + 99) / 100 = 3, and
  // the rate covers the three longest intervals together.
  const int64_t c = std::max<int64_t>(1, (n + 99) / 100);
  s.one_percent_low_fps = per_second(c, std::accumulate(intervals.end() - c, intervals.end(), int64_t{0}));
  s.max_frame_ms = largest / 1000.0;
  s.frames_over_13_89_ms = count_over(intervals, OVER_13_89_US);
  s.frames_over_20_ms = count_over(intervals, OVER_20_US);
  s.frames_over_50_ms = count_over(intervals, OVER_50_US);
  return s;
}

std::string FrameStats::to_json() const {
  eng::Dictionary d;
  d.set("stage", int64_t{stage});
  d.set("frames", int64_t{frames});
  d.set("mean_fps", mean_fps);
  d.set("median_fps", median_fps);
  d.set("min_fps", min_fps);
  d.set("one_percent_low_fps", one_percent_low_fps);
  d.set("max_frame_ms", max_frame_ms);
  d.set("frames_over_13_89_ms", int64_t{frames_over_13_89_ms});
  d.set("frames_over_20_ms", int64_t{frames_over_20_ms});
  d.set("frames_over_50_ms", int64_t{frames_over_50_ms});
  d.set("warmup_seconds", int64_t{WARMUP_SECONDS});
  return eng::to_json(d);
}

std::string FrameStats::pack(const int32_t* values, size_t count) {
  std::string bytes(count * 4, '\0');
  for (size_t i = 0; i < count; ++i) {
    // Unsigned, so that the shifts bring in zeros for negative values too: -2 is written as FE FF
    // FF FF, whatever the machine's own byte order.
    const auto v = static_cast<uint32_t>(values[i]);
    for (size_t b = 0; b < 4; ++b) bytes[i * 4 + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  return eng::base64_encode(eng::deflate_zlib(bytes));
}

std::vector<std::string> FrameStats::data_lines(std::string_view marker, int stage, std::string_view packed) {
  std::vector<std::string> lines;
  const std::string head = std::string(marker) + " " + std::to_string(stage) + ":";
  // 1500 characters give offsets 0, 720 and 1440, the last piece holding 60; an empty text gives
  // no line.
  for (size_t at = 0; at < packed.size(); at += CHUNK) lines.push_back(head + std::to_string(at) + ":" + std::string(packed.substr(at, CHUNK)));
  return lines;
}

}  // namespace noralune
