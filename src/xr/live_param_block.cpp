/*
 * Fills the compaction pass's parameters, derives the reset variant from them and serialises
 * either one byte by byte.
 */
#include "src/xr/live_param_block.hpp"

#include <cstring>

namespace noralune {

LiveParamBlock LiveParamBlock::make(eng::Vec2 canvas_offset, float rows_per_section, float origin_y, float world_width, bool merge_rows) {
  LiveParamBlock b;
  b.items = {canvas_offset.x, canvas_offset.y, rows_per_section, origin_y, world_width, 0.0f, merge_rows ? 1.0f : 0.0f, 0.0f};
  return b;
}

LiveParamBlock LiveParamBlock::reset_copy() const {
  // Works on a copy, so the block for the normal dispatch keeps its 0 in item 5.
  LiveParamBlock b = *this;
  b.items[RESET_ITEM] = RESET;
  return b;
}

std::array<uint8_t, LiveParamBlock::BYTES> LiveParamBlock::bytes() const {
  std::array<uint8_t, BYTES> out{};
  for (int i = 0; i < ITEMS; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &items[static_cast<size_t>(i)], 4);
    // Shifting the bits out lowest byte first gives little-endian on every host: -1.0 (0xBF800000)
    // becomes 00 00 80 BF.
    for (int k = 0; k < 4; ++k) out[static_cast<size_t>(i * 4 + k)] = static_cast<uint8_t>(bits >> (8 * k));
  }
  return out;
}

}  // namespace noralune
