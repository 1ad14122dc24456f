#pragma once
// An RGBA colour with 0-1 channels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color lerp(const Color& to, float w) const {
    return {r + (to.r - r) * w, g + (to.g - g) * w, b + (to.b - b) * w, a + (to.a - a) * w};
  }
  Color lightened(float amount) const;
  Color darkened(float amount) const;

  // "#rrggbb", "#rrggbbaa", with or without "#"; 3- and 4-digit short forms too.
  static std::optional<Color> parse_hex(std::string_view text);
  // Like parse_hex, but an unreadable text gives opaque magenta so mistakes show on screen.
  static Color hex(std::string_view text);
  static constexpr Color rgba8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Packed 0xRRGGBBAA.
  uint32_t to_rgba32() const;
  std::string to_html(bool with_alpha = true) const;
};

}  // namespace eng
