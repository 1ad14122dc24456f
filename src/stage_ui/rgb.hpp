#pragma once
// A colour written as six hexadecimal digits (0xRRGGBB), for the constexpr colour tables of the
// HUD and the touch controls.
#include <cstdint>

#include "engine/math/color.hpp"

namespace noralune {

constexpr eng::Color rgb(uint32_t hex, float alpha = 1.0f) {
  return eng::Color::rgba8(static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8), static_cast<uint8_t>(hex))
      .with_alpha(alpha);
}

}  // namespace noralune
