#include "src/xr/board_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace noralune {
namespace {

BoardPlacement::Head head_at(eng::Vec3 p, float yaw_degrees = 0.0f) {
  BoardPlacement::Head h;
  h.camera = true;
  h.pose.basis = eng::Basis::from_axis_angle({0, 1, 0}, yaw_degrees * 3.14159265f / 180.0f);
  h.pose.origin = p;
  return h;
}

TEST(BoardPlacement, TrackingIsValidForAFocusedTrackedHeadAtAPersonsHeight) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    eng::Vec3 at;
    bool camera, focused, tracked, valid;
  } cases[] = {
      {{0, 1.6f, 0}, true, true, true, true},   {{0, 0.45f, 0}, true, true, true, true}, {{0, 0.4f, 0}, true, true, true, false},
      {{0, 2.7f, 0}, true, true, true, false},  {{nan, 1.6f, 0}, true, true, true, false}, {{0, 1.6f, 0}, false, true, true, false},
      {{0, 1.6f, 0}, true, false, true, false}, {{0, 1.6f, 0}, true, true, false, false},
  };
  for (const auto& c : cases) {
    BoardPlacement::Head h = head_at(c.at);
    h.camera = c.camera;
    h.focused = c.focused;
    h.tracked = c.tracked;
    EXPECT_EQ(BoardPlacement::tracking_valid(h), c.valid) << c.at.x << " " << c.at.y;
  }
}

TEST(BoardPlacement, ThreeTrackedFramesPlaceTheBoardInFrontFacingTheUser) {
  BoardPlacement p;
  p.request("startup");
  const eng::Transform3D board{eng::Basis{}.scaled(2.0f), {0, 0.8f, -0.85f}};
  BoardPlacement::Head h = head_at({1, 1.5f, 0}, 90.0f);  // turned left: looking along -x
  EXPECT_FALSE(p.update(h, board, 0.0));
  EXPECT_FALSE(p.update(h, board, 0.1));
  auto placed = p.update(h, board, 0.2);
  ASSERT_TRUE(placed);
  EXPECT_FALSE(p.pending);
  EXPECT_EQ(p.count, 1);
  EXPECT_NEAR(placed->origin.x, 1 - 0.7f, 1e-4);
  EXPECT_NEAR(placed->origin.y, 1.5f - 0.4f, 1e-4);
  EXPECT_NEAR(placed->origin.z, 0, 1e-4);
  EXPECT_NEAR(placed->basis.x.length(), 2.0f, 1e-4) << "the board keeps its size";
  const eng::Vec3 towards_user = placed->basis.z.normalized();
  EXPECT_NEAR(towards_user.x, 1, 1e-4);
  EXPECT_FALSE(p.update(h, board, 0.3)) << "nothing more until the next request";
}

TEST(BoardPlacement, AnUntrackedFrameStartsTheCountAgain) {
  BoardPlacement p;
  p.request("recenter");
  const eng::Transform3D board;
  BoardPlacement::Head good = head_at({0, 1.6f, 0}), bad = good;
  bad.tracked = false;
  p.update(good, board, 0);
  p.update(good, board, 0);
  p.update(bad, board, 0);
  EXPECT_FALSE(p.update(good, board, 0));
  EXPECT_FALSE(p.update(good, board, 0));
  EXPECT_TRUE(p.update(good, board, 0));
}

}  // namespace
}  // namespace noralune
