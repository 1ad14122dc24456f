/*
 * Feeds left and right hand poses to BoardGrips and checks the board it returns. The object
 * remembers the grab between calls: the update that starts it sets the reference, and later ones
 * are measured from there. Each scenario therefore begins with a fresh object, and the board is
 * empty when no grab is going on.
 */
#include "src/xr/board_grips.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

constexpr float DEG = 3.14159265f / 180.0f;

// The pitch is applied first and the yaw after it, so tilting the hand leaves its heading equal to
// the yaw.
BoardGrips::Hand hand(eng::Vec3 at, float grip = 1.0f, float yaw = 0.0f, float pitch = 0.0f) {
  return {grip, {eng::Basis::from_axis_angle({0, 1, 0}, yaw * DEG) * eng::Basis::from_axis_angle({1, 0, 0}, pitch * DEG), at}};
}

TEST(BoardGrips, TheRightHandCarriesTheBoardLevel) {
  BoardGrips g;
  const eng::Transform3D board{eng::Basis{}.scaled(1.5f), {0, 1.2f, -0.7f}};
  const auto start = g.update(hand({}, 0), hand({0.2f, 1.3f, -0.4f}), board);
  EXPECT_TRUE(start.grabbed);
  ASSERT_TRUE(start.board);
  EXPECT_NEAR((start.board->origin - board.origin).length(), 0.0f, 1e-5) << "no jump at the grab";
  // The hand moves 0.3 m right and tilts forward while turning 30 degrees.
  const auto moved = g.update(hand({}, 0), hand({0.5f, 1.3f, -0.4f}, 1, 30, -40), *start.board);
  EXPECT_FALSE(moved.grabbed);
  ASSERT_TRUE(moved.board);
  EXPECT_NEAR(moved.board->basis.y.normalized().y, 1.0f, 1e-5) << "never tilts";
  EXPECT_NEAR(moved.board->basis.x.length(), 1.5f, 1e-4);
  const eng::Vec3 front = moved.board->basis.z.normalized();
  // A board turned left by 30 degrees has its front at (sin 30, 0, cos 30), and atan2 of x and z
  // gives the 30 back.
  EXPECT_NEAR(std::atan2(front.x, front.z), 30 * DEG, 1e-3) << "turned with the hand's heading";
}

TEST(BoardGrips, TwoHandsScaleByTheirSpreadWithinItsLimitsAndTurnWithTheirHeading) {
  const struct {
    float spread;  // times the starting distance
    float scale;
  } cases[] = {{2.0f, 2.0f}, {3.0f, 2.5f}, {0.2f, 0.4f}, {1.0f, 1.0f}};
  for (const auto& c : cases) {
    BoardGrips g;
    const eng::Transform3D board{eng::Basis{}, {0, 1.2f, -0.7f}};
    g.update(hand({-0.1f, 1.3f, -0.4f}), hand({0.1f, 1.3f, -0.4f}), board);
    // Both calls get the same board, so the size follows from the spread alone. The hands move
    // apart evenly about one middle point, hence the unchanged origin.
    const auto out = g.update(hand({-0.1f * c.spread, 1.3f, -0.4f}), hand({0.1f * c.spread, 1.3f, -0.4f}), board);
    ASSERT_TRUE(out.board);
    EXPECT_NEAR(out.board->basis.x.length(), c.scale, 1e-4) << c.spread;
    EXPECT_EQ(out.board->origin, board.origin) << "the board stays where it is";
  }
  BoardGrips g;
  g.update(hand({-0.1f, 1.3f, -0.4f}), hand({0.1f, 1.3f, -0.4f}), {});
  // The right hand swings round to the front: the span's heading turns by 90 degrees.
  const auto out = g.update(hand({0, 1.3f, -0.3f}), hand({0, 1.3f, -0.5f}), {});
  ASSERT_TRUE(out.board);
  // The span turns from +x to -z, a quarter to the left, which carries the board's front from +z
  // to +x.
  EXPECT_NEAR(out.board->basis.z.x, 1.0f, 1e-4) << "turned a quarter with the hands";
}

TEST(BoardGrips, TheLeftGripAloneDoesNothing) {
  BoardGrips g;
  // The right grip is pulled to 0.5, which does not count as holding.
  const auto out = g.update(hand({-0.1f, 1.3f, -0.4f}), hand({}, 0.5f), {});
  EXPECT_FALSE(out.board);
  EXPECT_FALSE(out.grabbed);
}

}  // namespace
}  // namespace noralune
