#pragma once
// The frame statistics of an auto-play run ("[V4_FRAME_STATS]") over the measured frame
// intervals, and the packing of 32-bit rows for the log: little-endian integers, deflated in the
// zlib format, in base64, cut into lines of at most 720 characters ("[V4_FRAME_DATA]" for the
// intervals, "[V5_TRACE_DATA]" for the frame trace), each "MARKER stage:offset:chunk".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace noralune {

struct FrameStats {
  static constexpr int32_t OVER_13_89_US = 13889;
  static constexpr int32_t OVER_20_US = 20000;
  static constexpr int32_t OVER_50_US = 50000;
  static constexpr int WARMUP_SECONDS = 10;
  static constexpr size_t CHUNK = 720;

  int stage = 0;  // the stage index + 1
  int frames = 0;
  double mean_fps = 0, median_fps = 0, min_fps = 0, one_percent_low_fps = 0, max_frame_ms = 0;
  int frames_over_13_89_ms = 0, frames_over_20_ms = 0, frames_over_50_ms = 0;

  // Over the intervals in microseconds. A rate over a zero time (zero intervals, or a zero sum)
  // is 0 rather than a division by zero.
  static FrameStats of(std::vector<int32_t> intervals, int stage);
  // The one JSON object of "[V4_FRAME_STATS]".
  std::string to_json() const;

  // Rows as little-endian 32-bit integers, deflated (zlib) and in base64.
  static std::string pack(const int32_t* values, size_t count);
  // The log lines of a packed text: "MARKER stage:offset:chunk", CHUNK characters a line.
  static std::vector<std::string> data_lines(std::string_view marker, int stage, std::string_view packed);
};

}  // namespace noralune
