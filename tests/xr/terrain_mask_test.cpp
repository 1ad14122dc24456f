#include "src/xr/terrain_mask.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace noralune {
namespace {

using eng::Rect2;

TEST(TerrainMask, SectionsFollowTheWorldWidthAndRowsTheSolids) {
  const struct {
    float width;
    std::vector<Rect2> solids;
    int sections, rows, origin;
  } cases[] = {
      {17280, {{0, 224, 17280, 90}}, 5, 340, 0},
      {2400, {{0, 224, 2400, 90}}, 1, 340, 0},
      {4096, {}, 1, 340, 0},
      {4096.5f, {}, 2, 340, 0},
      {2400, {{10, -20.5f, 40, 30}}, 1, 361, -21},         // a solid above y 0
      {2400, {{10, 300, 40, 60.2f}}, 1, 361, 0},           // and one below y 340
      {2400, {{10, -8, 40, 10}, {0, 330, 5, 30}}, 1, 368, -8},
  };
  for (const auto& c : cases) {
    auto m = TerrainMask::bake(c.solids, c.width);
    ASSERT_TRUE(m) << m.error();
    EXPECT_EQ(m->sections, c.sections) << c.width;
    EXPECT_EQ(m->rows, c.rows) << c.width;
    EXPECT_EQ(m->depth_origin, c.origin) << c.width;
    EXPECT_EQ(m->height(), c.sections * c.rows);
    EXPECT_EQ(m->pixels.size(), size_t(4096) * m->height());
    EXPECT_TRUE(m->problems.empty());
  }
}

TEST(TerrainMask, APixelIsLitWhenASolidCoversItsCentre) {
  auto m = TerrainMask::bake({{0.4f, 10.4f, 1.2f, 1.2f}}, 2400);
  ASSERT_TRUE(m);
  // x 0.4 to 1.6 covers the centres 0.5 and 1.5; y 10.4 to 11.6 the centres 10.5 and 11.5.
  for (int x = 0; x < 4; ++x) {
    for (int y = 9; y < 13; ++y) EXPECT_EQ(m->at(x, y), (x <= 1 && (y == 10 || y == 11)) ? 255 : 0) << x << "," << y;
  }
  // A centre on a solid's left or top edge is inside it; on its right or bottom edge, outside.
  auto edge = TerrainMask::bake({{2.5f, 1.5f, 1.0f, 1.0f}}, 2400);
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->at(1, 1), 0);
  EXPECT_EQ(edge->at(2, 1), 255);
  EXPECT_EQ(edge->at(3, 1), 0);
  EXPECT_EQ(edge->at(2, 2), 0);
}

TEST(TerrainMask, ASolidAcrossASectionEdgeLightsBothSectionsInTheirOwnRows) {
  // World x 4090 to 4100, y 224 to 226, in a world of two sections.
  auto m = TerrainMask::bake({{4090, 224, 10, 2}}, 8000);
  ASSERT_TRUE(m);
  ASSERT_EQ(m->sections, 2);
  ASSERT_EQ(m->rows, 340);
  // Section 0: columns 4090..4095 of rows 224 and 225.
  EXPECT_EQ(m->at(4089, 224), 0);
  EXPECT_EQ(m->at(4090, 224), 255);
  EXPECT_EQ(m->at(4095, 225), 255);
  EXPECT_EQ(m->at(4095, 226), 0);
  // Section 1: columns 0..3 (world 4096..4099), rows moved down by one section's rows.
  EXPECT_EQ(m->at(0, 340 + 224), 255);
  EXPECT_EQ(m->at(3, 340 + 225), 255);
  EXPECT_EQ(m->at(4, 340 + 224), 0);
  EXPECT_EQ(m->at(0, 224), 0) << "section 0's start is untouched";
}

// The world width and the solids come from override files: the mask stays a size a GPU takes.
TEST(TerrainMask, AWidthThatIsNoPositiveNumberIsRefusedAndAbsurdSizesAreHeld) {
  for (float w : {0.0f, -50.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    auto m = TerrainMask::bake({{0, 224, 100, 90}}, w);
    ASSERT_FALSE(m) << w;
    EXPECT_EQ(m.error().rfind("[CONTENT] terrain mask:", 0), 0u) << m.error();
  }
  auto wide = TerrainMask::bake({{0, 224, 100, 90}}, 1e9f);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->sections, 16);
  EXPECT_FLOAT_EQ(wide->world_width, TerrainMask::MAX_WORLD_WIDTH);
  ASSERT_EQ(wide->problems.size(), 1u);
  EXPECT_EQ(wide->problems[0].rfind("[CONTENT] terrain mask: the world width", 0), 0u) << wide->problems[0];

  auto tall = TerrainMask::bake({{0, -1e8f, 100, 2e8f}, {0, 224, std::numeric_limits<float>::quiet_NaN(), 3}}, 2400);
  ASSERT_TRUE(tall);
  EXPECT_EQ(tall->depth_origin, TerrainMask::MIN_Y);
  EXPECT_EQ(tall->rows, TerrainMask::MAX_Y - TerrainMask::MIN_Y);
  EXPECT_EQ(tall->problems.size(), 2u) << "the held rows and the solid that is no number";
  EXPECT_EQ(tall->at(50, 0), 255) << "the tall solid still fills what the mask holds";

  auto both = TerrainMask::bake({{0, -1e8f, 100, 2e8f}}, 1e9f);
  ASSERT_TRUE(both);
  EXPECT_LE(both->height(), TerrainMask::MAX_HEIGHT);
  EXPECT_EQ(both->sections, TerrainMask::MAX_HEIGHT / both->rows);
  EXPECT_EQ(both->pixels.size(), size_t(4096) * both->height());
}

}  // namespace
}  // namespace noralune
