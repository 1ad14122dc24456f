#include "src/xr/board_placement.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/log.hpp"

namespace noralune {

namespace {

bool finite(eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

bool BoardPlacement::tracking_valid(const Head& head) {
  const eng::Vec3 p = head.pose.origin;
  return head.camera && finite(p) && p.y >= 0.45f && p.y <= 2.6f && head.focused && head.tracked;
}

eng::Vec3 BoardPlacement::horizontal_forward(const eng::Transform3D& camera) {
  eng::Vec3 f = -camera.basis.z;
  f.y = 0;
  if (f.dot(f) > 0.01f) {
    last_forward_ = f.normalized();
    have_valid_yaw_ = true;
    return last_forward_;
  }
  if (!have_valid_yaw_) {
    eng::Vec3 right = camera.basis.x;
    right.y = 0;
    if (right.dot(right) > 0.01f) {
      last_forward_ = eng::Vec3{0, 1, 0}.cross(right).normalized();
      have_valid_yaw_ = true;
    }
  }
  return last_forward_;
}

void BoardPlacement::request(const std::string& why) {
  if (!pending) pending_since_ = -1.0;
  pending = true;
  reason = why;
  valid_pose_frames = 0;
  have_valid_yaw_ = false;
}

std::optional<eng::Transform3D> BoardPlacement::update(const Head& head, const eng::Transform3D& board, double clock) {
  if (pending && pending_since_ < 0.0) pending_since_ = clock;
  if (!tracking_valid(head)) {
    valid_pose_frames = 0;
    if (pending && !wait_logged_ && clock - pending_since_ >= WAIT_LOG_SECONDS) {
      wait_logged_ = true;
      eng::print_line("[V2_PLACE] WAITING_FOR_TRACKING reason=" + reason + " seconds=" + std::to_string(static_cast<int>(clock - pending_since_)) +
                      " board=hidden opening=waiting");
    }
    return std::nullopt;
  }
  const eng::Vec3 forward = horizontal_forward(head.pose);
  if (!pending) return std::nullopt;
  if (++valid_pose_frames < VALID_FRAMES) return std::nullopt;
  const float size = std::clamp(board.basis.x.length(), MIN_SCALE, MAX_SCALE);
  eng::Transform3D placed;
  // Facing the user: the board's -z looks along the view direction, so its +z points back at her.
  placed.basis = eng::Basis::looking_at(forward).scaled(size);
  placed.origin = head.pose.origin + forward * AHEAD - eng::Vec3{0, BELOW, 0};
  pending = false;
  ++count;
  return placed;
}

}  // namespace noralune
