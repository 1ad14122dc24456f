// The mixed-reality host's board placement with a headset: the room's tables, the stick click,
// the saved pose and the grips, on a fake headset standing 1.6 m up and looking along -z.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/render3d/node_3d.hpp"
#include "src/xr/live_main.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

// Radians in one degree, for the axis-angle call in table().
constexpr float DEG = 3.14159265f / 180.0f;

bool has(const std::string& log, const std::string& text) { return log.find(text) != std::string::npos; }

// The quarter turn about the vertical lays the 1.2 m side along the room's z axis and the 0.7 m
// side along x. The box is centred on its pose, so a centre at 0.72 m with a thickness of 0.04 m
// has its top at 0.74 m.
eng::XrRoomEntity table(eng::Vec3 centre, const char* label = "TABLE") {
  eng::XrRoomEntity e;
  e.labels = {label};
  e.pose = {eng::Basis::from_axis_angle({0, 1, 0}, 90 * DEG), centre};
  e.box_size = eng::Vec3{1.2f, 0.04f, 0.7f};
  return e;
}

// Returns what the host printed during these frames only. GoogleTest allows one stdout capture at
// a time, so this must not be called while another capture is open.
std::string run_frames(LiveBench& bench, int n) {
  ::testing::internal::CaptureStdout();
  bench.frames(n);
  return ::testing::internal::GetCapturedStdout();
}

TEST(LivePlacement, TheBoardGoesOntoATableOfTheRoomAfterItIsPlacedInFront) {
  LiveBench bench({}, /*xr=*/true, /*tracked=*/true, /*room=*/true);
  // The room is filled before the host starts, so the startup query already finds both entities.
  // The couch is there to show that it is logged but not chosen.
  bench.headset->room = {table({0, 0.72f, -0.9f}), table({1.5f, 0.5f, 0}, "COUCH")};
  ::testing::internal::CaptureStdout();
  bench.start();
  bench.frames(6);
  const std::string log = ::testing::internal::GetCapturedStdout();
  LiveMain& host = *bench.host;
  EXPECT_TRUE(has(log, "[V2] SCENE_API_READY")) << log;
  EXPECT_TRUE(has(log, "[V2_PLACE] reason=startup camera=(0.000, 1.600, 0.000) board=(0.000, 1.200, -0.700)")) << log;
  EXPECT_TRUE(has(log, "[V2_PLACE] ROOM_REQUERY reason=startup result=ok")) << log;
  EXPECT_TRUE(has(log, "[V2] ROOM_ENTITY TABLE")) << log;
  EXPECT_TRUE(has(log, "[V2] ROOM_ENTITY COUCH")) << log;
  EXPECT_TRUE(has(log, "[V2_PLACE] TABLE_PLACED (0.000, 0.740, -0.900) below_eye=0.848 board_in_view=true")) << log;
  EXPECT_TRUE(host.board->visible);
  // The board's origin ends 0.012 m above the logged table top: 0.740 + 0.012 = 0.752. The log's
  // below_eye agrees with it, as 1.600 - 0.752 = 0.848.
  EXPECT_NEAR(host.board->global_position().y, 0.752f, 1e-4);
  EXPECT_NEAR(host.board->global_position().z, -0.9f, 1e-4);
  EXPECT_EQ(bench.headset->queries, 1);

  // A stick click puts it in front and keeps it there: the table's next report is ignored.
  bench.headset->hands[0].primary_click = true;
  // The click is held for a single frame and then released, so it makes one request. The board is
  // hidden at once and is placed again during the frames that follow.
  const std::string click = run_frames(bench, 1);
  bench.headset->hands[0].primary_click = false;
  EXPECT_TRUE(has(click, "[V2_PLACE] REQUEST left_stick_click")) << click;
  EXPECT_FALSE(host.board->visible);
  const std::string after = run_frames(bench, 8);
  EXPECT_TRUE(has(after, "[V2_PLACE] reason=left_stick_click")) << after;
  EXPECT_TRUE(host.placement.manually_placed);
  EXPECT_EQ(bench.headset->queries, 2) << "the room is asked again";
  EXPECT_FALSE(has(after, "TABLE_PLACED")) << after;
  // The board stands at the in-front distance of 0.7 m, not at the table's 0.9 m, although the
  // second query reported the same table.
  EXPECT_NEAR(host.board->global_position().z, -0.7f, 1e-4);

  // A recentre lets the table take it again.
  bench.headset->send(eng::XrEvent::Recentered);
  const std::string recentred = run_frames(bench, 8);
  EXPECT_TRUE(has(recentred, "[V2_PLACE] REQUEST recenter")) << recentred;
  EXPECT_TRUE(has(recentred, "[V2_PLACE] TABLE_PLACED")) << recentred;
  EXPECT_NEAR(host.board->global_position().z, -0.9f, 1e-4);

  // A QA level run only logs its tables and asks for no room capture when the room has no data.
  for (bool qa : {true, false}) {
    // Both passes use the same room and differ only in the argument, so every difference below
    // comes from the QA level. A new bench for each pass keeps the query and capture counts
    // separate.
    LiveBench run(qa ? std::vector<std::string>{"--qa-level=1"} : std::vector<std::string>{}, /*xr=*/true, /*tracked=*/true, /*room=*/true);
    run.headset->room = {table({0, 0.72f, -0.9f})};
    ::testing::internal::CaptureStdout();
    run.start();
    run.frames(6);
    // The event is sent after the table has been handled, so the capture request is checked apart
    // from the placement.
    run.headset->send(eng::XrEvent::RoomNoData);
    run.frames(2);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(has(log, "[V2_PLACE] QA_TABLE_VALID (0.000, 0.740, -0.900)"), qa) << log;
    EXPECT_EQ(has(log, "[V2_PLACE] TABLE_PLACED"), !qa) << log;
    EXPECT_EQ(has(log, "[V4_QA] scene_capture_prompt_suppressed; placement fallback remains active"), qa) << log;
    EXPECT_EQ(run.headset->captures, qa ? 0 : 1);
    EXPECT_NEAR(run.host->board->global_position().z, qa ? -0.7f : -0.9f, 1e-4);
  }
}

TEST(LivePlacement, ASavedPoseTooFarAwayIsIgnoredButItsSizeIsKept) {
  LiveBench bench({}, /*xr=*/true);
  // The file has to exist before start(), as the saved pose is used for the startup placement. Its
  // basis has a scale of 8 and its origin lies 6 m ahead of the headset.
  ASSERT_TRUE(bench.tree.os().files().write_file_atomic(
      "user://v2-placement.cfg", "[board]\ntransform=Transform3D(8, 0, 0, 0, 8, 0, 0, 0, 8, 0, 1.2, -6)\n"));
  ::testing::internal::CaptureStdout();
  bench.start();
  bench.frames(5);
  const std::string log = ::testing::internal::GetCapturedStdout();
  LiveMain& host = *bench.host;
  EXPECT_TRUE(has(log, "[V2_PLACE] reason=startup")) << log;
  EXPECT_NEAR(host.board->global_position().z, -0.7f, 1e-4) << "placed in front";
  // Position and size are judged separately: the far origin is dropped, while the scale of 8 is
  // kept and cut to the upper limit of 6.
  EXPECT_NEAR(host.board->get_global_transform().basis.x.length(), 6.0f, 1e-4) << "at the saved size, clamped";
  EXPECT_FALSE(host.placement.manually_placed);
}

TEST(LivePlacement, ASavedPoseInViewIsRestoredAndABrokenOneIsNot) {
  // The first pose is a uniform scale of 1.5 about 1 m ahead. The second has an all-zero basis,
  // which gives no size or direction to restore, and the third has the section but no transform
  // key. Both failures must leave the board at scale 1, 0.7 m in front.
  const struct {
    const char* text;
    bool restored;
  } cases[] = {{"[board]\ntransform=Transform3D(1.5, 0, 0, 0, 1.5, 0, 0, 0, 1.5, 0.1, 1, -1)\n", true},
               {"[board]\ntransform=Transform3D(0, 0, 0, 0, 0, 0, 0, 0, 0, 0.1, 1, -1)\n", false},
               {"[board]\nother=1\n", false}};
  for (const auto& c : cases) {
    LiveBench bench({}, /*xr=*/true);
    ASSERT_TRUE(bench.tree.os().files().write_file_atomic("user://v2-placement.cfg", c.text));
    ::testing::internal::CaptureStdout();
    bench.start();
    bench.frames(5);
    const std::string log = ::testing::internal::GetCapturedStdout();
    LiveMain& host = *bench.host;
    EXPECT_EQ(host.placement.manually_placed, c.restored) << c.text;
    EXPECT_NEAR(host.board->global_position().z, c.restored ? -1.0f : -0.7f, 1e-4) << c.text;
    EXPECT_NEAR(host.board->get_global_transform().basis.x.length(), c.restored ? 1.5f : 1.0f, 1e-4) << c.text;
    if (!c.restored) {
      EXPECT_TRUE(has(log, "[V2_PLACE] SAVED_POSE_IGNORED")) << log;
    }
  }
}

TEST(LivePlacement, TheRightGripCarriesTheBoardAndMarksItPlacedByHand) {
  LiveBench bench({}, /*xr=*/true);
  bench.start();
  bench.frames(5);
  LiveMain& host = *bench.host;
  const eng::Vec3 before = host.board->global_position();
  bench.headset->hands[1].grip_value = 1.0f;
  // This frame begins the grip with the hand where it is. The hand must move only afterwards,
  // because the board follows the movement since the grip began; a shift made before this frame
  // would become part of the starting point.
  bench.frame();
  EXPECT_TRUE(host.placement.manually_placed);
  bench.headset->hands[1].grip.transform.origin.x += 0.25f;
  bench.frame();
  // The board moves by the same 0.25 m as the hand, with its height unchanged.
  EXPECT_NEAR(host.board->global_position().x - before.x, 0.25f, 1e-4);
  EXPECT_NEAR(host.board->global_position().y, before.y, 1e-4);
}

}  // namespace
}  // namespace noralune
