/*
 * A request opens a wait that `update` ends by calling `place_in_front` once enough valid frames
 * have followed each other. Table reports are weighed separately by `on_table`, which turns them
 * down while a request is pending and ignores them once `manually_placed` is set. Both paths share
 * the remembered view direction, and `table_distance` lets only a nearer table take the board
 * until the next request.
 */
#include "src/xr/board_placement.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/io/config_file.hpp"

namespace noralune {

namespace {

using eng::Transform3D;
using eng::Vec3;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

constexpr float MIN_AXIS = 1e-4f;  // metres: an axis shorter than this makes a basis unusable

std::string truth(bool b) { return b ? "true" : "false"; }

std::string metres(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

std::string BoardPlacement::vec_text(Vec3 v) { return "(" + metres(v.x) + ", " + metres(v.y) + ", " + metres(v.z) + ")"; }

bool BoardPlacement::tracking_valid(const Head& head) {
  const Vec3 p = head.pose.origin;
  return head.camera && finite(p) && p.y >= 0.45f && p.y <= 2.6f && head.focused && head.tracked;
}

Vec3 BoardPlacement::horizontal_forward(const Transform3D& camera) {
  // Within about 6 degrees of straight up or down the flattened view is too short to give a
  // direction (squared length 0.01 or less).
  Vec3 f = flat(-camera.basis.z);
  if (f.dot(f) > 0.01f) {
    last_forward = f.normalized();
    have_valid_yaw = true;
    return last_forward;
  }
  if (!have_valid_yaw) {
    const Vec3 right = flat(camera.basis.x);
    if (right.dot(right) > 0.01f) {
      // Up crossed with the camera's right gives the forward direction: right (1, 0, 0) yields (0,
      // 0, -1). It is used only until a direction is known, after which the remembered one holds.
      last_forward = Vec3{0, 1, 0}.cross(right).normalized();
      have_valid_yaw = true;
    }
  }
  return last_forward;
}

void BoardPlacement::request(const std::string& why) {
  // A repeated request keeps the first one's start, so the logged wait covers the whole time the
  // board was pending. The negative value makes the next `update` fill in its clock.
  if (!placement_pending) pending_since_ = -1.0;
  placement_pending = true;
  placement_reason = why;
  valid_pose_frames = 0;
  have_valid_yaw = false;
  // Infinity lets the first acceptable table win again after a new request, however near the last
  // one was.
  table_distance = std::numeric_limits<float>::infinity();
  room_refresh_pending = true;
  manually_placed = false;
}

std::optional<Transform3D> BoardPlacement::update(const Head& head, const Transform3D& board, double clock) {
  if (placement_pending && pending_since_ < 0.0) pending_since_ = clock;
  // 1.
  if (!tracking_valid(head)) {
    // One bad frame starts the count over; the valid frames must be consecutive.
    valid_pose_frames = 0;
    if (placement_pending && !wait_logged_ && clock - pending_since_ >= WAIT_LOG_SECONDS) {
      wait_logged_ = true;
      eng::print_line("[V2_PLACE] WAITING_FOR_TRACKING reason=" + placement_reason + " seconds=" +
                      std::to_string(static_cast<int>(clock - pending_since_)) + " board=hidden opening=waiting");
    }
    return std::nullopt;
  }
  // 2.
  horizontal_forward(head.pose);
  // 3.
  if (!placement_pending) return std::nullopt;
  if (++valid_pose_frames < VALID_FRAMES) return std::nullopt;
  return place_in_front(head, board);
}

std::optional<Transform3D> BoardPlacement::place_in_front(const Head& head, const Transform3D& board) {
  // 1.
  if (!tracking_valid(head)) return std::nullopt;
  // 2. Facing the user: the board's -z looks along the view direction, so its +z points back at her.
  const Vec3 forward = horizontal_forward(head.pose);
  // The length of the x axis stands for the board's size, which assumes uniform scale.
  const float size = std::clamp(board.basis.x.length(), MIN_SCALE, MAX_SCALE);
  Transform3D placed;
  placed.basis = eng::Basis::looking_at(forward).scaled(size);
  // A head at (0, 1.6, 0) looking along -z puts the board at (0, 1.2, -0.7).
  placed.origin = head.pose.origin + forward * AHEAD - Vec3{0, BELOW, 0};
  // 3. The saved pose, once: only where the user will find it.
  if (placement_count == 0 && saved_board_pose) {
    const Vec3 centre = saved_board_pose->xform(SAVED_POSE_CENTRE);
    if ((centre - head.pose.origin).length() < SAVED_POSE_REACH && head.sees(centre)) {
      placed = *saved_board_pose;
      manually_placed = true;
    }
  }
  // Dropped whether it was used or not, so a later placement cannot bring back an old pose.
  saved_board_pose.reset();
  // 4.
  placement_pending = false;
  ++placement_count;
  // `request` cleared the flag, so it is set here, after the placement succeeded; from then on
  // tables leave the board alone.
  if (placement_reason == "left_stick_click") manually_placed = true;
  return placed;
}

BoardPlacement::TableOutcome BoardPlacement::on_table(const Head& head, const TableReport& table, const Transform3D& board, bool qa) {
  TableOutcome out;
  // 1.
  if (manually_placed) return out;
  // 2. In reach, below the eyes and ahead.
  const Vec3 cam = head.pose.origin;
  const Vec3 offset = flat(table.center - cam);
  const float spread = offset.length();
  // The minimum offset also guards the division by `spread` below: a table right under the head
  // has no direction to compare.
  bool allowed = tracking_valid(head) && !placement_pending && finite(table.center) && (table.center - cam).length() <= TABLE_REACH &&
                 cam.y - table.center.y >= TABLE_BELOW_EYE && spread > TABLE_MIN_OFFSET;
  if (allowed) allowed = (offset / spread).dot(horizontal_forward(head.pose)) >= TABLE_COS_SPREAD;
  if (!allowed) {
    eng::print_line("[V2_PLACE] TABLE_REJECTED center=" + vec_text(table.center));
    out.verdict = TableVerdict::Rejected;
    return out;
  }
  // 3.
  if (qa) {
    eng::print_line("[V2_PLACE] QA_TABLE_VALID " + vec_text(table.center));
    out.verdict = TableVerdict::QaValid;
    return out;
  }
  // 4.
  const float distance = (table.center - cam).length();
  // An equal distance counts as farther, so the same table reported again does not move the board.
  if (!(distance < table_distance)) {
    out.verdict = TableVerdict::Farther;
    return out;
  }
  // 5. The top of the board as it would stand there must be in view.
  const float factor = std::clamp(std::min(table.ext.x, table.ext.y) * 2.0f / 0.75f, 0.6f, 1.12f);
  if (!head.sees(table.center + Vec3{0, TABLE_LIFT + BOARD_CENTRE.y * factor, 0})) {
    eng::print_line("[V2_PLACE] TABLE_OUT_OF_VIEW " + vec_text(table.center));
    out.verdict = TableVerdict::OutOfView;
    return out;
  }
  // 6. On the table, its front turned to the user, at its present size.
  table_distance = distance;
  const Vec3 to_user = (-offset) / spread;
  out.board.basis = eng::Basis::looking_at(-to_user).scaled(board.basis.x.length());
  out.board.origin = table.center + Vec3{0, TABLE_LIFT, 0};
  out.verdict = TableVerdict::Placed;
  eng::print_line("[V2_PLACE] TABLE_PLACED " + vec_text(table.center) + " below_eye=" + metres(cam.y - out.board.origin.y) +
                  " board_in_view=" + truth(head.sees(out.board.xform(BOARD_CENTRE))));
  return out;
}

std::optional<Transform3D> BoardPlacement::saved_pose_from(const eng::ConfigFile& file, std::string* why) {
  auto fail = [why](const char* reason) -> std::optional<Transform3D> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // A file without the key says nothing about the board: no pose, not the identity.
  if (!file.has_section_key(FILE_SECTION, FILE_KEY)) return fail("no board transform in it");
  const eng::Variant value = file.get_value(FILE_SECTION, FILE_KEY);
  const Transform3D* read = value.get_if<Transform3D>();
  if (!read) return fail("the board transform is not a 3D transform");
  const Transform3D t = *read;
  if (!finite(t.origin) || !finite(t.basis.x) || !finite(t.basis.y) || !finite(t.basis.z)) return fail("the board transform is not finite");
  const Vec3 scale = t.basis.get_scale();
  const float smallest = std::min({scale.x, scale.y, scale.z});
  // The determinant is compared with the cube of the shortest axis, so a small board passes while
  // axes lying nearly in one plane fail. At a uniform scale of 0.5 it is 0.125 against a limit of
  // 0.000125.
  if (!(smallest > MIN_AXIS) || !(std::fabs(t.basis.determinant()) > smallest * smallest * smallest * 1e-3f)) {
    return fail("the board transform has a flat or empty basis");
  }
  return t;
}

Transform3D BoardPlacement::sized_like(const Transform3D& board, const Transform3D& pose) {
  const float size = std::clamp(pose.basis.x.length(), MIN_SCALE, MAX_SCALE);
  // Orthonormalizing first removes the board's own scale, so the new size replaces it instead of
  // multiplying it. A pose of size 8 gives 6.
  return {board.basis.orthonormalized().scaled(size), board.origin};
}

}  // namespace noralune
