#pragma once
// Float samples (-1..1) to 16-bit ones, clipping.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

inline int16_t to_s16(float v) { return static_cast<int16_t>(std::lrint(std::clamp(v, -1.0f, 32767.0f / 32768.0f) * 32768.0f)); }

}  // namespace eng
