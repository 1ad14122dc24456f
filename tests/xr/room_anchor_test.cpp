/*
 * Checks how a room entity and the pose of its anchor become a table report, which is a centre and
 * two half extents. An entity gives a report only if one of its labels names a table and it has a
 * box or a rectangle.
 */
#include "src/xr/room_anchor.hpp"

#include <gtest/gtest.h>

namespace noralune {
namespace {

constexpr float DEG = 3.14159265f / 180.0f;

TEST(RoomAnchor, ABoxReportsTheMiddleOfItsTopAndItsTwoLargerHalfExtents) {
  eng::XrRoomEntity table;
  table.labels = {"table"};
  table.box_size = eng::Vec3{1.2f, 0.04f, 0.7f};
  // The anchor is the middle of the box, so the top lies half its height above: 0.72 + 0.02 =
  // 0.74. The half extents are 0.35 and 0.6; the thin 0.02 is left out.
  const eng::Transform3D anchor{eng::Basis::from_axis_angle({0, 1, 0}, 90 * DEG), {0.2f, 0.72f, -0.9f}};
  const auto r = RoomAnchor::table_report(table, anchor);
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->center.x, 0.2f, 1e-5);
  EXPECT_NEAR(r->center.y, 0.74f, 1e-5) << "the top of the box";
  EXPECT_NEAR(r->center.z, -0.9f, 1e-5);
  EXPECT_NEAR(r->ext.x, 0.35f, 1e-5);
  EXPECT_NEAR(r->ext.y, 0.6f, 1e-5);
}

TEST(RoomAnchor, OnlyTablesReportAndARectangleReportsTheAnchor) {
  eng::XrRoomEntity couch;
  couch.labels = {"COUCH"};
  couch.box_size = eng::Vec3{1, 1, 1};
  EXPECT_FALSE(RoomAnchor::table_report(couch, {}));
  eng::XrRoomEntity unlabelled;
  unlabelled.box_size = eng::Vec3{1, 1, 1};
  EXPECT_FALSE(RoomAnchor::table_report(unlabelled, {}));
  eng::XrRoomEntity shapeless;
  shapeless.labels = {"TABLE"};
  EXPECT_FALSE(RoomAnchor::table_report(shapeless, {}));

  eng::XrRoomEntity flat;
  // The matching label is second in the list and in mixed case, and it still counts.
  flat.labels = {"DESK", "Table"};
  flat.rect_size = eng::Vec2{0.8f, 0.5f};
  const auto r = RoomAnchor::table_report(flat, eng::Transform3D::translated({1, 0.7f, -1}));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->center, (eng::Vec3{1, 0.7f, -1}));
  EXPECT_EQ(r->ext, (eng::Vec2{0.4f, 0.25f}));
}

}  // namespace
}  // namespace noralune
