/*
 * Rasterises a stage's solid rectangles into one byte per world pixel, with the sections stacked
 * downwards. Baking first settles the size from the world width and the solids' vertical extent,
 * then allocates, then fills, since row offsets depend on the final row count. Limits that had to
 * be applied are reported as text in the result, and an unusable width alone makes it an error.
 */
#include "src/xr/terrain_mask.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/canvas/texture.hpp"

namespace noralune {

namespace {

bool finite(const eng::Rect2& r) {
  return std::isfinite(r.position.x) && std::isfinite(r.position.y) && std::isfinite(r.size.x) && std::isfinite(r.size.y);
}

std::string number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The first pixel whose centre lies at or after `edge`.
int first_centre(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

}  // namespace

TerrainMask TerrainMask::empty() {
  TerrainMask m;
  m.pixels.assign(static_cast<size_t>(SECTION_WIDTH) * BASE_ROWS, 0);
  return m;
}

std::shared_ptr<eng::Texture> TerrainMask::texture() const {
  // A quarter of the width at four bytes per texel gives the same 4096 bytes a row, so the bytes
  // copy straight across.
  eng::Image image(SECTION_WIDTH / 4, height());
  std::copy(pixels.begin(), pixels.end(), image.data().begin());
  return std::make_shared<eng::Texture>(std::move(image), eng::TextureOptions{.keep_pixels = false, .raw_data = true});
}

eng::Result<TerrainMask> TerrainMask::bake(const std::vector<eng::Rect2>& solids, float world_width) {
  // The finiteness test is needed besides the sign test, because NaN compares false with
  // everything.
  if (!std::isfinite(world_width) || world_width <= 0.0f) {
    return eng::make_error("[CONTENT] terrain mask: the world width " + number(world_width) + " is not a positive number; no terrain mask");
  }
  TerrainMask m;
  if (world_width > MAX_WORLD_WIDTH) {
    m.problems.push_back("[CONTENT] terrain mask: the world width " + number(world_width) + " is cut to " + number(MAX_WORLD_WIDTH));
    world_width = MAX_WORLD_WIDTH;
  }
  m.world_width = std::ceil(world_width);
  // A width of 4096 needs one section, 4097 needs two.
  m.sections = std::max(1, static_cast<int>(std::ceil(m.world_width / SECTION_WIDTH)));
  // The rows every section spans.
  double top = 0.0, bottom = BASE_ROWS;
  bool skipped = false;
  for (const eng::Rect2& r : solids) {
    if (!finite(r)) {
      skipped = true;
      continue;
    }
    // A rectangle may have a negative height, so both of its ends are compared.
    top = std::min<double>(top, std::floor(std::min(r.position.y, r.position.y + r.size.y)));
    bottom = std::max<double>(bottom, std::ceil(std::max(r.position.y, r.position.y + r.size.y)));
  }
  if (skipped) m.problems.push_back("[CONTENT] terrain mask: solids with a coordinate that is not a number are left out");
  if (top < MIN_Y || bottom > MAX_Y) {
    // Built before the clamp, so the message shows the extent that was asked for.
    m.problems.push_back("[CONTENT] terrain mask: solids from y " + number(top) + " to " + number(bottom) + " are held to " +
                         number(MIN_Y) + ".." + number(MAX_Y));
    top = std::max<double>(top, MIN_Y);
    bottom = std::min<double>(bottom, MAX_Y);
  }
  m.depth_origin = static_cast<int>(top);
  // After the clamp top is in -340..0 and bottom in 340..680, so rows is 340 to 1020 and never
  // zero, which the division below relies on.
  m.rows = static_cast<int>(bottom) - m.depth_origin;
  if (m.height() > MAX_HEIGHT) {
    const int sections = std::max(1, MAX_HEIGHT / m.rows);
    m.problems.push_back("[CONTENT] terrain mask: " + std::to_string(m.sections) + " sections of " + std::to_string(m.rows) +
                         " rows are cut to " + std::to_string(sections));
    m.sections = sections;
    m.world_width = std::min(m.world_width, static_cast<float>(sections * SECTION_WIDTH));
  }
  m.pixels.assign(static_cast<size_t>(SECTION_WIDTH) * static_cast<size_t>(m.height()), 0);
  // Each solid, clipped to every section's stripe it meets: the pixels whose centres it covers.
  for (const eng::Rect2& solid : solids) {
    if (!finite(solid)) continue;
    // Makes negative sizes positive, so left and top are really the smaller ends.
    const eng::Rect2 r = solid.abs();
    for (int s = 0; s < m.sections; ++s) {
      const float sx = static_cast<float>(s * SECTION_WIDTH);
      // A solid from x 4000 to 4200 fills columns 4000 to 4095 of section 0 and 0 to 103 of
      // section 1. Clipping before the conversion to int also keeps far-off coordinates within int
      // range.
      const float left = std::max(r.position.x, sx), right = std::min(r.position.x + r.size.x, sx + SECTION_WIDTH);
      const float top_y = std::max(r.position.y, static_cast<float>(m.depth_origin));
      const float bottom_y = std::min(r.position.y + r.size.y, static_cast<float>(m.depth_origin + m.rows));
      if (left >= right || top_y >= bottom_y) continue;
      // Pixel n has its centre at n + 0.5 and the end column is exclusive: 10.2 to 12.6 gives 10
      // and 13, filling 10, 11 and 12. Solids that share an edge therefore neither overlap nor
      // leave a gap.
      const int c0 = std::clamp(first_centre(left) - s * SECTION_WIDTH, 0, SECTION_WIDTH);
      const int c1 = std::clamp(first_centre(right) - s * SECTION_WIDTH, 0, SECTION_WIDTH);
      // World row to image row: with depth_origin -20 and 360 rows, y 300 in section 1 becomes 300
      // + 20 + 360 = 680.
      const int r0 = std::clamp(first_centre(top_y) - m.depth_origin, 0, m.rows) + s * m.rows;
      const int r1 = std::clamp(first_centre(bottom_y) - m.depth_origin, 0, m.rows) + s * m.rows;
      for (int y = r0; y < r1; ++y) {
        // A sliver that covers no centre, such as 10.6 to 11.4, has equal ends and fills nothing.
        std::fill_n(m.pixels.begin() + static_cast<std::ptrdiff_t>(y) * SECTION_WIDTH + c0, std::max(0, c1 - c0), uint8_t{255});
      }
    }
  }
  return m;
}

}  // namespace noralune
