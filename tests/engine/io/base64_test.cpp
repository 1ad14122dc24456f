/*
 * Checks base64 against known pairs of bytes and text and zlib packing by a round trip, with
 * malformed or cut-off input expected to give an error instead of partial data.
 */
#include "engine/io/base64.hpp"

#include <gtest/gtest.h>

#include "engine/io/deflate.hpp"

namespace eng {
namespace {

TEST(Base64, EncodesAndDecodesTheStandardAlphabetWithPadding) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"\xff\xfe?", "//4/"}};
  for (const auto& c : cases) {
    EXPECT_EQ(base64_encode(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(base64_decode(c.text).value_or("<none>"), c.bytes) << c.text;
  }
  // In turn: too little padding, a lone character that cannot fill a byte, a character outside the
  // alphabet, and text going on after the padding.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg=="}) EXPECT_FALSE(base64_decode(bad)) << bad;
}

TEST(Deflate, ZlibDataComesBackWholeAndTornDataIsAnError) {
  std::string bytes;
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(i * 31 % 251);
  const std::string packed = deflate_zlib(bytes);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x78) << "a zlib header";
  EXPECT_EQ(inflate_zlib(packed).value_or(""), bytes);
  EXPECT_FALSE(inflate_zlib(packed.substr(0, packed.size() / 2)));
  EXPECT_FALSE(inflate_zlib("not zlib"));
}

}  // namespace
}  // namespace eng
