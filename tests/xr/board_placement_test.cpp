/*
 * Checks where BoardPlacement puts the board: in front of the user, on a reported table, or at a
 * pose saved earlier. A request opens a placement; update() closes it after enough tracked frames
 * in a row, while place_in_front() does so at once. Tables are refused as long as a request is
 * open. The object remembers the nearest table, whether the user placed the board and whether a
 * first placement was made, so the cases build their own instance.
 */
#include "src/xr/board_placement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/io/config_file.hpp"

namespace noralune {
namespace {

constexpr float DEG = 3.14159265f / 180.0f;

// A head at p turned left by yaw; it sees what lies within 55 degrees of its view direction.
BoardPlacement::Head head_at(eng::Vec3 p, float yaw_degrees = 0.0f) {
  // Only the camera flag is set here; focused and tracked keep their defaults, with which the head
  // counts as tracked.
  BoardPlacement::Head h;
  h.camera = true;
  h.pose.basis = eng::Basis::from_axis_angle({0, 1, 0}, yaw_degrees * DEG);
  h.pose.origin = p;
  // The view test captures its own copy of the pose, so it still works after the head is returned
  // or copied. Changing h.pose later does not turn what the head sees.
  const eng::Transform3D pose = h.pose;
  h.in_view = [pose](eng::Vec3 q) { return (q - pose.origin).normalized().dot(-pose.basis.z) > std::cos(55 * DEG); };
  return h;
}

// A placement already made in front of a head at (0, 1.6, 0) looking along -z.
BoardPlacement placed_in_front() {
  // The request has to come first, since it gives the reason for the placement. Calling
  // place_in_front() directly skips the wait for tracked frames and leaves no request open.
  BoardPlacement p;
  p.request("startup");
  p.place_in_front(head_at({0, 1.6f, 0}), {});
  return p;
}

// The size is the same for every table, so the verdicts below depend on the centre alone.
TableReport table_at(eng::Vec3 c) { return {c, {0.6f, 0.35f}}; }

TEST(BoardPlacement, TrackingIsValidForAFocusedTrackedHeadAtAPersonsHeight) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows pin the height range from both sides: 0.45 m passes and 0.4 m does not, 1.6 m passes
  // and 2.7 m does not. The not-a-number sits in x, where a check of the height alone would miss
  // it. The last three rows each drop one flag of a good head.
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
  // Twice the size and somewhere else: the placement must keep the size and replace the position.
  const eng::Transform3D board{eng::Basis{}.scaled(2.0f), {0, 0.8f, -0.85f}};
  BoardPlacement::Head h = head_at({1, 1.5f, 0}, 90.0f);  // turned left: looking along -x
  EXPECT_FALSE(p.update(h, board, 0.0));
  EXPECT_FALSE(p.update(h, board, 0.1));
  // The third good frame in a row returns the board; the two before it return nothing.
  auto placed = p.update(h, board, 0.2);
  ASSERT_TRUE(placed);
  EXPECT_FALSE(p.placement_pending);
  EXPECT_EQ(p.placement_count, 1);
  // From (1, 1.5, 0) looking along -x, the board lands 0.7 m ahead and 0.4 m below the eyes, at
  // (0.3, 1.1, 0).
  EXPECT_NEAR(placed->origin.x, 1 - 0.7f, 1e-4);
  EXPECT_NEAR(placed->origin.y, 1.5f - 0.4f, 1e-4);
  EXPECT_NEAR(placed->origin.z, 0, 1e-4);
  EXPECT_NEAR(placed->basis.x.length(), 2.0f, 1e-4) << "the board keeps its size";
  // The board's front is its +z axis. It points back along +x, against the view direction.
  const eng::Vec3 towards_user = placed->basis.z.normalized();
  EXPECT_NEAR(towards_user.x, 1, 1e-4);
  EXPECT_FALSE(p.update(h, board, 0.3)) << "nothing more until the next request";
}

// The count runs 1, 2, 0, 1, 2, 3, so only the last update places the board. The time stays at 0
// throughout, which shows that frames are counted and not seconds.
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

TEST(BoardPlacement, TablesAreTakenOnlyInReachBelowTheEyesAndAhead) {
  const eng::Transform3D board{eng::Basis{}.scaled(1.5f), {0, 1.2f, -0.7f}};
  const float off50 = 50 * DEG, off40 = 40 * DEG;
  using V = BoardPlacement::TableVerdict;
  // With the eyes at 1.6 m, a table top at 0.74 m is 0.86 m lower, so the second row solves for
  // the z that makes the straight distance 2.6 m. The row at 40 degrees has its centre about 54.8
  // degrees off the view axis, just inside the 55 the head sees, so a small change to its numbers
  // can tip it out. The last row is straight ahead but about 70 degrees down, which is out of view
  // and not a rejection.
  const struct {
    const char* what;
    TableReport table;
    bool qa, pending;
    V verdict;
  } cases[] = {
      {"a table ahead", table_at({0, 0.74f, -0.9f}), false, false, V::Placed},
      {"2.6 m away", table_at({0, 0.74f, -std::sqrt(2.6f * 2.6f - 0.86f * 0.86f)}), false, false, V::Rejected},
      {"0.2 m below the eyes", table_at({0, 1.4f, -0.9f}), false, false, V::Rejected},
      {"50 degrees off the view", table_at({std::sin(off50), 0.9f, -std::cos(off50)}), false, false, V::Rejected},
      {"40 degrees off the view", table_at({std::sin(off40) * 0.8f, 0.9f, -std::cos(off40) * 0.8f}), false, false, V::Placed},
      {"straight below", table_at({0.05f, 0.74f, 0}), false, false, V::Rejected},
      {"while a request is open", table_at({0, 0.74f, -0.9f}), false, true, V::Rejected},
      {"in a QA level run", table_at({0, 0.74f, -0.9f}), true, false, V::QaValid},
      {"its top out of view", table_at({0, 0.2f, -0.5f}), false, false, V::OutOfView},
  };
  for (const auto& c : cases) {
    // A fresh placement for each row, as a table accepted in one row would otherwise compete with
    // that of the next.
    BoardPlacement p = placed_in_front();
    if (c.pending) p.request("recenter");
    ::testing::internal::CaptureStdout();
    // Standard output is captured around this one call, so the log holds only the line for this
    // table.
    const auto out = p.on_table(head_at({0, 1.6f, 0}), c.table, board, c.qa);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.verdict, c.verdict) << c.what;
    // The final branch stands for Placed; the verdicts Farther and Ignored do not occur in these
    // rows.
    const char* line = c.verdict == V::Rejected    ? "[V2_PLACE] TABLE_REJECTED center=("
                       : c.verdict == V::QaValid   ? "[V2_PLACE] QA_TABLE_VALID ("
                       : c.verdict == V::OutOfView ? "[V2_PLACE] TABLE_OUT_OF_VIEW ("
                                                   : "[V2_PLACE] TABLE_PLACED (";
    EXPECT_NE(log.find(line), std::string::npos) << c.what << ": " << log;
    // The actual verdict is looked at too, so that a row which already failed above does not go on
    // to check a board that was never placed.
    if (c.verdict != V::Placed || out.verdict != V::Placed) continue;
    // The board rests 12 mm above the table's centre: a top at 0.74 m gives 0.752 m.
    EXPECT_NEAR(out.board.origin.y, c.table.center.y + 0.012f, 1e-5) << c.what;
    EXPECT_NEAR(out.board.basis.x.length(), 1.5f, 1e-4) << c.what << ": the table does not change the board's size";
    EXPECT_NEAR(out.board.basis.y.normalized().y, 1.0f, 1e-5) << c.what << ": the board stands upright";
    // The height is dropped because an upright board can face the user only in the horizontal
    // plane. The bound 0.9999 allows less than one degree of error.
    eng::Vec3 to_user = eng::Vec3{0, 1.6f, 0} - c.table.center;
    to_user.y = 0;
    EXPECT_GT(out.board.basis.z.normalized().dot(to_user.normalized()), 0.9999f) << c.what << ": its front faces the user";
  }
}

TEST(BoardPlacement, TheNearerTableWinsInEitherOrder) {
  // From the eyes the near table is about 1.18 m away and the far one about 1.84 m.
  const TableReport near = table_at({0, 0.74f, -0.8f}), far = table_at({0.1f, 0.7f, -1.6f});
  for (bool near_first : {true, false}) {
    BoardPlacement p = placed_in_front();
    const BoardPlacement::Head h = head_at({0, 1.6f, 0});
    const auto first = p.on_table(h, near_first ? near : far, {}, false);
    const auto second = p.on_table(h, near_first ? far : near, {}, false);
    EXPECT_EQ(first.verdict, BoardPlacement::TableVerdict::Placed);
    EXPECT_EQ(second.verdict, near_first ? BoardPlacement::TableVerdict::Farther : BoardPlacement::TableVerdict::Placed);
    // Whichever call handled the near table holds the board's final place: the first when the far
    // one was turned down after it, otherwise the second.
    const auto& last = near_first ? first : second;
    EXPECT_NEAR(last.board.origin.z, -0.8f, 1e-5);
  }
}

TEST(BoardPlacement, AStickClickPlacementIgnoresTablesUntilARequestForAnotherReason) {
  BoardPlacement p = placed_in_front();
  const BoardPlacement::Head h = head_at({0, 1.6f, 0});
  // The reason given here is what makes the next placement count as made by the user. The same
  // table is offered before and after the recenter, so the changed verdict comes from that flag
  // alone.
  p.request("left_stick_click");
  ASSERT_TRUE(p.place_in_front(h, {}));
  EXPECT_TRUE(p.manually_placed);
  EXPECT_EQ(p.on_table(h, table_at({0, 0.74f, -0.9f}), {}, false).verdict, BoardPlacement::TableVerdict::Ignored);
  p.request("recenter");
  ASSERT_TRUE(p.place_in_front(h, {}));
  EXPECT_FALSE(p.manually_placed);
  EXPECT_EQ(p.on_table(h, table_at({0, 0.74f, -0.9f}), {}, false).verdict, BoardPlacement::TableVerdict::Placed);
}

TEST(BoardPlacement, LookingStraightDownKeepsAForwardFromTheRightAxis) {
  BoardPlacement p;
  p.request("recenter");
  eng::Transform3D down;
  // The pitch by -90 degrees points the view straight down, leaving it no horizontal part to take
  // a heading from. After the turn to the left the right axis is -z, and the horizontal direction
  // a quarter to the left of that is -x.
  down.basis = eng::Basis::from_axis_angle({0, 1, 0}, 90 * DEG) * eng::Basis::from_axis_angle({1, 0, 0}, -90 * DEG);
  const eng::Vec3 f = p.horizontal_forward(down);
  EXPECT_NEAR(f.x, -1.0f, 1e-4) << "turned left and looking down: the forward is still to the left";
  EXPECT_NEAR(f.y, 0.0f, 1e-6);
}

TEST(BoardPlacement, ASavedPoseIsTakenAtTheFirstPlacementOnlyWithinReachAndInView) {
  const eng::Basis turned = eng::Basis::from_axis_angle({0, 1, 0}, 20 * DEG).scaled(2.0f);
  const struct {
    const char* what;
    eng::Vec3 at;
    bool taken;
  } cases[] = {{"1 m ahead", {0.1f, 1.0f, -1.0f}, true}, {"6 m ahead", {0, 1.0f, -6.0f}, false}, {"behind", {0, 1.0f, 1.5f}, false}};
  for (const auto& c : cases) {
    BoardPlacement p;
    p.request("startup");
    // Set after the request and before the placement, which uses it up whether or not it is taken.
    p.saved_board_pose = eng::Transform3D{turned, c.at};
    const auto placed = p.place_in_front(head_at({0, 1.6f, 0}), {});
    ASSERT_TRUE(placed) << c.what;
    EXPECT_FALSE(p.have_saved_board_pose()) << c.what << ": used up either way";
    // Taking the saved pose sets the same flag as a stick click. When the pose is refused the flag
    // stays clear and the board goes in front of the head as usual.
    EXPECT_EQ(p.manually_placed, c.taken) << c.what;
    EXPECT_EQ((placed->origin - c.at).length() < 1e-5f, c.taken) << c.what;
  }
  // The helper has already made the first placement, so the pose offered now comes too late even
  // though it is within reach and in view. The board goes to (0, 1.2, -0.7), about 0.37 m from it.
  BoardPlacement later = placed_in_front();
  later.request("recenter");
  later.saved_board_pose = eng::Transform3D{turned, {0.1f, 1.0f, -1.0f}};
  EXPECT_GT((later.place_in_front(head_at({0, 1.6f, 0}), {})->origin - eng::Vec3{0.1f, 1.0f, -1.0f}).length(), 0.1f)
      << "only the first placement of the process restores it";
}

TEST(BoardPlacement, TheSavedPoseFileIsCheckedBeforeItIsBelieved) {
  // A pose is usable only with a key of the right type, finite numbers and a basis that spans a
  // volume. The flat basis has entries other than zero but a determinant of zero, so looking for
  // an all-zero basis would not be enough.
  const struct {
    const char* what;
    const char* text;
    bool usable;
  } cases[] = {
      {"a saved pose", "[board]\ntransform=Transform3D(8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 1, -6)\n", true},
      {"no key", "[board]\nother=1\n", false},
      {"an empty file", "", false},
      {"not a transform", "[board]\ntransform=Vector3(1, 2, 3)\n", false},
      {"a zero basis", "[board]\ntransform=Transform3D(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, -1)\n", false},
      {"a flat basis", "[board]\ntransform=Transform3D(1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, -1)\n", false},
      {"an endless origin", "[board]\ntransform=Transform3D(1, 0, 0, 0, 1, 0, 0, 0, 1, inf, 1, -1)\n", false},
      {"no number", "[board]\ntransform=Transform3D(nan, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, -1)\n", false},
  };
  for (const auto& c : cases) {
    eng::ConfigFile file;
    file.parse(c.text);
    std::string why;
    const auto pose = BoardPlacement::saved_pose_from(file, &why);
    EXPECT_EQ(pose.has_value(), c.usable) << c.what << ": " << why;
    if (!pose) continue;
    const eng::Transform3D board{eng::Basis::from_axis_angle({0, 1, 0}, 30 * DEG), {0, 0.8f, -0.85f}};
    // Only the size comes from the saved pose, 8 being cut to 6; the position is that of the board
    // passed in.
    const eng::Transform3D sized = BoardPlacement::sized_like(board, *pose);
    EXPECT_NEAR(sized.basis.x.length(), 6.0f, 1e-4) << "the saved size, clamped";
    EXPECT_EQ(sized.origin, board.origin);
    // At 6 m the saved place is ignored, but the board has the saved size when placed in front.
    BoardPlacement p;
    p.request("startup");
    p.saved_board_pose = pose;
    // The resized board goes in as the current one, and since a placement keeps the current size
    // the 6 survives.
    const auto placed = p.place_in_front(head_at({0, 1.6f, 0}), sized);
    ASSERT_TRUE(placed);
    EXPECT_FALSE(p.manually_placed);
    EXPECT_NEAR(placed->origin.z, -0.7f, 1e-4);
    EXPECT_NEAR(placed->basis.x.length(), 6.0f, 1e-4);
  }
}

}  // namespace
}  // namespace noralune
