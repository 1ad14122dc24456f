/*
 * Checks that hex text becomes the right packed colour, or no value when malformed.
 */
#include "engine/math/color.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Color, ParsesHexForms) {
  struct Case {
    const char* text;
    std::optional<uint32_t> rgba;
  };
  // Short forms double each digit, so #0008 becomes 00000088. Five digits fit no form.
  const Case cases[] = {
      {"#ffe9ee", 0xffe9eeffu}, {"ffe9ee", 0xffe9eeffu}, {"#ffe9ee80", 0xffe9ee80u},
      {"#fff", 0xffffffffu},    {"#0008", 0x00000088u},  {"#ggg", std::nullopt},
      {"#12345", std::nullopt}, {"", std::nullopt},
  };
  for (const Case& c : cases) {
    auto parsed = Color::parse_hex(c.text);
    ASSERT_EQ(parsed.has_value(), c.rgba.has_value()) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->to_rgba32(), *c.rgba) << c.text;
    }
  }
  // Unlike parse_hex, this call has no failure result: bad text gives opaque magenta.
  EXPECT_EQ(Color::hex("nonsense"), (Color{1, 0, 1, 1}));
  EXPECT_EQ(Color::hex("#ffe9ee").to_html(false), "ffe9ee");
}

}  // namespace
}  // namespace eng
