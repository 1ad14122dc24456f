#pragma once
// The compaction pass's parameter block: eight 32-bit floats, 32 bytes, little-endian:
//
//   item  offset  value
//   0     0       canvas offset x (the stage's world-to-screen translation, pixels)
//   1     4       canvas offset y
//   2     8       mask rows per section (mask height / section count)
//   3     12      mask origin y (y0)
//   4     16      world width (the level dictionary's `width`, unchanged)
//   5     20      0; -1.0 in the reset dispatch
//   6     24      1 when rows are merged (`merge_voxel_rows`), else 0
//   7     28      0
#include <array>
#include <cstdint>

#include "engine/math/vec2.hpp"

namespace noralune {

struct LiveParamBlock {
  static constexpr int ITEMS = 8;
  static constexpr int BYTES = 32;
  static constexpr int RESET_ITEM = 5;
  static constexpr float RESET = -1.0f;

  std::array<float, ITEMS> items{};

  static LiveParamBlock make(eng::Vec2 canvas_offset, float rows_per_section, float origin_y, float world_width, bool merge_rows);
  // The same block for the reset dispatch: item 5 is -1.
  LiveParamBlock reset_copy() const;
  // The 32 bytes as the GPU reads them.
  std::array<uint8_t, BYTES> bytes() const;
};

}  // namespace noralune
