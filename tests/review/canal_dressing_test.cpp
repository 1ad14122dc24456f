// The canal water of region K5: tiles only where the view meets the canal, never outside
// x 15360..19200, drifting right, and showing the picture's part that matches each piece.
#include "src/review/canal_dressing.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace noralune {
namespace {

using Canal = CanalDressing;

TEST(CanalDressing, NoWaterLeftOfTheCanal) {
  // Starts with one leftover tile, so an empty result proves that the call clears the list it is
  // given.
  std::vector<CanalTile> tiles{{}};
  Canal::water_tiles({{14000, 0}, {480, 270}}, 3.0, tiles);
  EXPECT_TRUE(tiles.empty());
  // 14879 + 480 = 15359, one short of the canal's left edge at 15360.
  Canal::water_tiles({{14879, 0}, {480, 270}}, 3.0, tiles);  // right edge at 15359
  EXPECT_TRUE(tiles.empty());
}

TEST(CanalDressing, WaterStaysInsideTheCanalAndCoversTheView) {
  std::vector<CanalTile> tiles;
  // Slides the view across both ends of the canal. Steps of 37 against tiles 192 wide (768 / 4)
  // meet the seams at many different offsets.
  for (float left = 14800; left <= 19300; left += 37) {
    for (double motion : {0.0, 1.7, 44.0, 87.27, 1000.5}) {
      const eng::Rect2 view{{left, 0}, {480, 270}};
      Canal::water_tiles(view, motion, tiles);
      // The visible stretch of canal: a view at 15170 ends at 15650, so water is due from 15360 to
      // 15650.
      const float from = std::max(Canal::LEFT, left), to = std::min(Canal::RIGHT, left + 480);
      if (to <= from) continue;
      ASSERT_FALSE(tiles.empty()) << left;
      float reach = tiles.front().dst.position.x;
      EXPECT_LE(reach, from) << left << " " << motion;
      for (const CanalTile& t : tiles) {
        EXPECT_GE(t.dst.position.x, Canal::LEFT);
        EXPECT_LE(t.dst.end().x, Canal::RIGHT);
        EXPECT_EQ(t.dst.position.y, 180.0f);
        EXPECT_EQ(t.dst.end().y, 260.0f);
        EXPECT_NEAR(t.dst.position.x, reach, 0.01f) << "pieces follow each other without a gap";
        EXPECT_NEAR(t.src.size.x, 4 * t.dst.size.x, 0.01f);
        EXPECT_GE(t.src.position.x, -0.01f);
        EXPECT_LE(t.src.end().x, 768.01f);
        EXPECT_EQ(t.src.size.y, 320.0f);
        reach = t.dst.end().x;
      }
      EXPECT_GE(reach, to) << left << " " << motion;
      // The whole canal would take 3840 / 192 = 20 tiles.
      EXPECT_LE(tiles.size(), 7u) << "only the tiles near the view";
    }
  }
}

TEST(CanalDressing, TheWaterDriftsRight) {
  std::vector<CanalTile> a, b;
  const eng::Rect2 view{{16000, 0}, {480, 270}};
  Canal::water_tiles(view, 0.0, a);
  Canal::water_tiles(view, 10.0, b);  // 22 px further on
  // Finds the first tile beyond 16000 that starts at the picture's left edge.
  auto seam = [](const std::vector<CanalTile>& tiles) {
    for (const CanalTile& t : tiles) {
      if (t.src.position.x < 0.01f && t.dst.position.x > 16000) return t.dst.position.x;
    }
    return 0.0f;
  };
  // The seam found may belong to a neighbouring tile, giving 22 - 192 = -170. Adding 192 keeps the
  // remainder positive, so both cases come to 22.
  EXPECT_NEAR(std::fmod(seam(b) - seam(a) + 192, 192), 22.0f, 0.01f);
}

}  // namespace
}  // namespace noralune
