/*
 * Converts colours between float channels, bytes and hex text. Both output methods go through
 * to_byte, so a channel outside 0 to 1 is clamped when written, while lightened and darkened do
 * not clamp. Reading goes from hex_digit through parse_hex, and hex puts a fixed colour in place
 * of a failed parse.
 */
#include "engine/math/color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
uint8_t to_byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color Color::lightened(float amount) const {
  return {r + (1.0f - r) * amount, g + (1.0f - g) * amount, b + (1.0f - b) * amount, a};
}

Color Color::darkened(float amount) const {
  return {r * (1.0f - amount), g * (1.0f - amount), b * (1.0f - amount), a};
}

std::optional<Color> Color::parse_hex(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  int digits[8];
  // Checking the length first keeps the loop below within the eight slots of digits.
  if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) {
    return std::nullopt;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    digits[i] = hex_digit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  auto channel = [&](size_t index) -> float {
    // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as "88".
    if (text.size() <= 4) return digits[index] * 17 / 255.0f;
    return (digits[index * 2] * 16 + digits[index * 2 + 1]) / 255.0f;
  };
  bool alpha = text.size() == 4 || text.size() == 8;
  return Color{channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f};
}

Color Color::hex(std::string_view text) { return parse_hex(text).value_or(Color{1, 0, 1, 1}); }

uint32_t Color::to_rgba32() const {
  // Each byte is widened before its shift, since a uint8_t would become a signed int and red could
  // overflow it at << 24.
  return (uint32_t{to_byte(r)} << 24) | (uint32_t{to_byte(g)} << 16) | (uint32_t{to_byte(b)} << 8) |
         uint32_t{to_byte(a)};
}

std::string Color::to_html(bool with_alpha) const {
  // Eight digits and the terminating zero take nine bytes; no '#' is written.
  char buf[10];
  if (with_alpha) {
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b), to_byte(a));
  } else {
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", to_byte(r), to_byte(g), to_byte(b));
  }
  return buf;
}

}  // namespace eng
