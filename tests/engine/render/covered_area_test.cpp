/*
 * Checks the area that a triangle shares with a clip rectangle, for either winding and with a
 * degenerate triangle giving zero.
 */
#include "engine/render/covered_area.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

struct Case {
  const char* what;
  Vec2 a, b, c;
  double area;
};

TEST(CoveredArea, TrianglesInsidePartlyAndOutsideTheClip) {
  const Rect2 clip(0, 0, 100, 50);
  // Cut by the right edge: the triangle has 40 * 40 / 2 = 800, and the corner past x 100 takes
  // away 20 * 20 / 2 = 200.
  const Case cases[] = {
      {"inside", {10, 10}, {30, 10}, {10, 30}, 200},
      {"inside, wound the other way", {10, 10}, {10, 30}, {30, 10}, 200},
      {"over the whole clip", {-10, -10}, {300, -10}, {-10, 200}, 5000},
      {"cut by the right edge", {80, 0}, {120, 0}, {80, 40}, 800 - 200},
      {"cut by the top and the left", {-10, -10}, {30, -10}, {-10, 30}, 200},
      {"outside", {200, 0}, {300, 0}, {200, 40}, 0},
      {"degenerate", {10, 10}, {20, 20}, {30, 30}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(covered_area(c.a, c.b, c.c, clip), c.area, 1e-3) << c.what;
}

}  // namespace
}  // namespace eng
