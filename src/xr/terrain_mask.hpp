#pragma once
// The terrain mask of a bound stage: a one-channel 8-bit picture of where its solid rectangles
// are, 4096 pixels wide. The world is cut into sections of 4096 world pixels (as many as the
// world width needs, rounded up); section s covers world x from s x 4096 to (s + 1) x 4096 and
// holds the image rows s x rows to (s + 1) x rows - 1. Every section spans world y from
// `depth_origin` (y0 = min(0, floor of the highest solid top)) to y1 = max(340, ceiling of the
// lowest solid bottom); rows = y1 - y0. A pixel is 255 when a solid covers its centre, else 0.
//
// The world width and the solids come from the level dictionary, which override files can set,
// so both are held to what a GL texture can take: a width that is not a positive number is
// refused (the mask would have no section), a width over MAX_WORLD_WIDTH is cut to it, y0 and y1
// are held to MIN_Y..MAX_Y and the whole mask to MAX_HEIGHT rows; each is a "[CONTENT]" line in
// `problems`. Solids with a coordinate that is not a number are left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/rect2.hpp"

namespace eng {
class Texture;
}

namespace noralune {

struct TerrainMask {
  static constexpr int SECTION_WIDTH = 4096;
  static constexpr int BASE_ROWS = 340;
  static constexpr float MAX_WORLD_WIDTH = 16.0f * SECTION_WIDTH;
  static constexpr int MIN_Y = -340, MAX_Y = 680;
  static constexpr int MAX_HEIGHT = 16384;

  int sections = 1;
  int rows = BASE_ROWS;
  int depth_origin = 0;       // y0
  float world_width = 0.0f;   // the world width taken up to the next whole number
  std::vector<uint8_t> pixels;  // SECTION_WIDTH x height, row after row
  std::vector<std::string> problems;

  int width() const { return SECTION_WIDTH; }
  int height() const { return sections * rows; }
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * SECTION_WIDTH + static_cast<size_t>(x)]; }

  // The mask of a stage; an error (with the "[CONTENT]" reason) for a width that is not positive.
  static eng::Result<TerrainMask> bake(const std::vector<eng::Rect2>& solids, float world_width);
  // The all-black mask the live grid starts with: one section, 340 rows.
  static TerrainMask empty();
  // The mask as the GPU reads it: four mask bytes to an RGBA texel (a 4096-pixel row is 1024
  // texels, byte for byte), filtered nearest, its CPU copy let go once uploaded.
  std::shared_ptr<eng::Texture> texture() const;
};

}  // namespace noralune
