/*
 * Each call reads both hands and answers with the board's new transform, or none when the right
 * grip is not held. What is remembered between calls is the pose at the start of a grip, so moves
 * are measured from that start and errors do not add up frame by frame.
 */
#include "src/xr/board_grips.hpp"

#include <algorithm>
#include <cmath>

namespace noralune {

namespace {

using eng::Transform3D;
using eng::Vec3;

// The heading of a vector in the horizontal plane, as the turn about +y from +z.
float heading(Vec3 v) { return std::atan2(v.x, v.z); }

}  // namespace

BoardGrips::Outcome BoardGrips::update(const Hand& left, const Hand& right, const Transform3D& board) {
  Outcome out;
  const bool left_held = left.grip > HELD, right_held = right.grip > HELD;
  if (right_held && !previous_grip) out.grabbed = true;
  if (left_held && right_held) {
    const Vec3 span = right.pose.origin - left.pose.origin;
    // The floor keeps the later division away from zero. Hands first 0.4 m and then 0.6 m apart
    // give a ratio of 1.5.
    const float distance = std::max(span.length(), MIN_SPAN);
    const float angle = heading(span);
    if (!dual_grip) {
      dual_grip = true;
      dual_start_distance = distance;
      dual_start_angle = angle;
      dual_start_transform = board;
    }
    const float ratio = std::clamp(distance / dual_start_distance, MIN_RATIO, MAX_RATIO);
    const eng::Basis turn = eng::Basis::from_axis_angle({0, 1, 0}, angle - dual_start_angle);
    out.board = Transform3D{(turn * dual_start_transform.basis).scaled(ratio), board.origin};
  } else if (right_held) {
    // The offset is taken again when the left hand lets go, so the board does not jump back to
    // where the one-handed grip had it.
    if (!previous_grip || dual_grip) grab_offset = right.pose.affine_inverse() * board;
    dual_grip = false;
    const Transform3D target = right.pose * grab_offset;
    Vec3 facing{target.basis.z.x, 0, target.basis.z.z};
    // With the board's z axis almost vertical there is no heading to keep, so its present turn
    // stays.
    const eng::Basis level = facing.dot(facing) > 1e-8f ? eng::Basis::looking_at(-facing.normalized()) : board.basis.orthonormalized();
    out.board = Transform3D{level.scaled(board.basis.x.length()), target.origin};
  } else {
    dual_grip = false;
  }
  previous_grip = right_held;
  return out;
}

void BoardGrips::reset() {
  // A grip still held at the next update counts as a new one and reports `grabbed` again.
  previous_grip = false;
  dual_grip = false;
}

}  // namespace noralune
