/*
 * Checks how frame intervals in microseconds become frame rates and over-limit counts, and whether
 * recorded rows survive the trip into text lines and back. The statistics tests compare
 * FrameStats::of with worked figures and with intervals that are all zero. The round trip runs
 * pack and data_lines, then undoes them in reverse: join the chunks, decode the base64, inflate,
 * rebuild each 32-bit value.
 */
#include "src/xr/frame_stats.hpp"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "engine/io/base64.hpp"
#include "engine/io/deflate.hpp"

namespace noralune {
namespace {

// The tail adds to n, so repeated(98, 10000, {40000}) holds 99 intervals.
std::vector<int32_t> repeated(int n, int32_t us, std::vector<int32_t> tail = {}) {
  std::vector<int32_t> v(static_cast<size_t>(n), us);
  v.insert(v.end(), tail.begin(), tail.end());
  return v;
}

TEST(FrameStats, IntervalsGiveTheStatistics) {
  const struct {
    const char* name;
    std::vector<int32_t> intervals;
    double one_percent_low, median, min;
    int over_13_89, over_20, over_50;
  } cases[] = {
      // Fewer than 100 frames: the 1 % low is the single largest interval; exactly 13889 us and
      // exactly 20000 us do not count as over.
      {"five frames", {20000, 13889, 10000, 50001, 13890}, 1e6 / 50001, 1e6 / 13890, 1e6 / 50001, 3, 1, 1},
      {"ninety-nine", repeated(98, 10000, {40000}), 1e6 / 40000, 1e6 / 10000, 1e6 / 40000, 1, 1, 0},
      // 101 frames: the two largest.
      {"a hundred and one", repeated(99, 10000, {30000, 50000}), 2e6 / 80000, 1e6 / 10000, 1e6 / 50000, 2, 2, 0},
      {"two hundred", repeated(198, 16000, {25000, 60000}), 2e6 / 85000, 1e6 / 16000, 1e6 / 60000, 200, 2, 1},
  };
  for (const auto& c : cases) {
    const FrameStats s = FrameStats::of(c.intervals, 2);
    // The 0.0 start makes accumulate add in double; an int start would truncate the type of the
    // whole sum.
    const double sum = std::accumulate(c.intervals.begin(), c.intervals.end(), 0.0);
    EXPECT_EQ(s.stage, 2) << c.name;
    EXPECT_EQ(s.frames, static_cast<int>(c.intervals.size())) << c.name;
    EXPECT_DOUBLE_EQ(s.mean_fps, c.intervals.size() * 1e6 / sum) << c.name;
    EXPECT_DOUBLE_EQ(s.one_percent_low_fps, c.one_percent_low) << c.name;
    EXPECT_DOUBLE_EQ(s.median_fps, c.median) << c.name;
    EXPECT_DOUBLE_EQ(s.min_fps, c.min) << c.name;
    EXPECT_EQ(s.frames_over_13_89_ms, c.over_13_89) << c.name;
    EXPECT_EQ(s.frames_over_20_ms, c.over_20) << c.name;
    EXPECT_EQ(s.frames_over_50_ms, c.over_50) << c.name;
  }
}

TEST(FrameStats, ZeroIntervalsGiveZeroRatesNotADivisionByZero) {
  const FrameStats s = FrameStats::of({0, 0, 0}, 1);
  EXPECT_EQ(s.frames, 3);
  EXPECT_EQ(s.mean_fps, 0.0);
  EXPECT_EQ(s.median_fps, 0.0);
  EXPECT_EQ(s.min_fps, 0.0);
  EXPECT_EQ(s.one_percent_low_fps, 0.0);
  EXPECT_NE(s.to_json().find("\"warmup_seconds\":10"), std::string::npos) << s.to_json();
}

TEST(FrameStats, DataLinesDecodeToTheExactRows) {
  std::vector<int32_t> rows;
  // Every seventh row is zero or negative, so sign bytes are tested too: row 1 is 7919, row 7 is
  // -7.
  for (int i = 0; i < 5000; ++i) rows.push_back(i % 7 == 0 ? -i : i * 7919 % 100003);
  const std::string packed = FrameStats::pack(rows.data(), rows.size());
  const std::vector<std::string> lines = FrameStats::data_lines("[V4_FRAME_DATA]", 2, packed);
  ASSERT_GT(lines.size(), 1u);
  // "[V4_FRAME_DATA] 2:offset:chunk": the offsets follow each other, 720 characters a line.
  std::string joined;
  for (const std::string& line : lines) {
    ASSERT_EQ(line.rfind("[V4_FRAME_DATA] 2:", 0), 0u) << line;
    // The prefix "[V4_FRAME_DATA] 2:" is 18 characters long, so the offset starts at index 18 and
    // runs to the next colon.
    const size_t colon = line.find(':', 18);
    // Offsets count base64 characters, not bytes or rows, so this check must come before the chunk
    // is appended.
    EXPECT_EQ(line.substr(18, colon - 18), std::to_string(joined.size()));
    const std::string chunk = line.substr(colon + 1);
    EXPECT_LE(chunk.size(), FrameStats::CHUNK);
    // Only the last line may be short. The address comparison finds it, which works because the
    // loop takes lines by reference.
    if (&line != &lines.back()) {
      EXPECT_EQ(chunk.size(), FrameStats::CHUNK);
    }
    joined += chunk;
  }
  const auto compressed = eng::base64_decode(joined);
  ASSERT_TRUE(compressed);
  const auto bytes = eng::inflate_zlib(*compressed);
  ASSERT_TRUE(bytes) << bytes.error();
  ASSERT_EQ(bytes->size(), rows.size() * 4);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + i * 4);
    // Bytes are little-endian. The top one is widened to unsigned before the shift, so a set high
    // bit does not land in a signed int; F9 FF FF FF gives -7.
    const auto v = static_cast<int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
    ASSERT_EQ(v, rows[i]) << "row " << i;
  }
}

}  // namespace
}  // namespace noralune
