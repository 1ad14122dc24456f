/*
 * Packs placement values and flags into a 32-byte block and reads the bytes back as floats,
 * checking their positions, their byte order and what the reset copy changes.
 */
#include "src/xr/live_param_block.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace noralune {
namespace {

// Builds the number by shifting single bytes, so the result doesn't depend on the byte order of
// the machine running the test. The offset may be at most 28, as four bytes are read.
float at(const std::array<uint8_t, 32>& b, int offset) {
  const uint32_t bits = uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 | uint32_t(b[offset + 3]) << 24;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

TEST(LiveParamBlock, EightLittleEndianFloatsAtTheirOffsets) {
  const LiveParamBlock block = LiveParamBlock::make({-1234.5f, 17.25f}, 340.0f, -21.0f, 17280.0f, true);
  const auto bytes = block.bytes();
  ASSERT_EQ(bytes.size(), 32u);
  const struct {
    int offset;
    float value;
  } items[] = {{0, -1234.5f}, {4, 17.25f}, {8, 340.0f}, {12, -21.0f}, {16, 17280.0f}, {20, 0.0f}, {24, 1.0f}, {28, 0.0f}};
  // Exact comparison is right here, because the values are only stored and read back.
  for (const auto& i : items) EXPECT_EQ(at(bytes, i.offset), i.value) << i.offset;
  // 340.0f is 0x43AA0000: its lowest byte comes first.
  EXPECT_EQ(bytes[8], 0x00);
  EXPECT_EQ(bytes[10], 0xAA);
  EXPECT_EQ(bytes[11], 0x43);
  EXPECT_EQ(at(LiveParamBlock::make({}, 340, 0, 2400, false).bytes(), 24), 0.0f) << "rows not merged";
}

TEST(LiveParamBlock, TheResetCopyDiffersOnlyAtOffsetTwenty) {
  const LiveParamBlock block = LiveParamBlock::make({-600.0f, 3.0f}, 340.0f, 0.0f, 2400.0f, true);
  const auto a = block.bytes(), b = block.reset_copy().bytes();
  // Bytes 20 to 23 are skipped, being the one float that may change.
  for (int i = 0; i < 32; ++i) {
    if (i < 20 || i >= 24) {
      EXPECT_EQ(a[i], b[i]) << i;
    }
  }
  EXPECT_NE(std::memcmp(a.data() + 20, b.data() + 20, 4), 0);
  EXPECT_EQ(at(b, 20), -1.0f);
}

}  // namespace
}  // namespace noralune
