#pragma once
// Where the diorama board goes with a headset: a placement request hides the board until head
// tracking has been valid for three frames in a row, then the board is placed in front of the
// user (0.7 m ahead along the horizontal view direction and 0.4 m down, facing the user, at
// its current size). Without XR none of this runs: the board stays where it stands.
//
// Tracking is valid when the camera exists, its position is finite and its height lies
// between 0.45 m and 2.6 m; with XR the headset must also report the focus and a tracked head.
// Tracking that never becomes valid keeps the board hidden (and with it the opening): the rule
// stands, and the wait is logged once after WAIT_LOG_SECONDS.
#include <optional>
#include <string>

#include "engine/math/transform3d.hpp"

namespace noralune {

class BoardPlacement {
 public:
  static constexpr int VALID_FRAMES = 3;
  static constexpr float AHEAD = 0.7f;
  static constexpr float BELOW = 0.4f;
  static constexpr float MIN_SCALE = 0.3f, MAX_SCALE = 6.0f;
  static constexpr double WAIT_LOG_SECONDS = 3.0;

  struct Head {
    bool camera = false;     // a camera exists
    bool focused = true;     // with XR: the headset reports the focus
    bool tracked = true;     // with XR: the head pose is tracked
    eng::Transform3D pose;   // the camera's global transform
  };

  bool pending = false;
  std::string reason;
  int valid_pose_frames = 0;
  int count = 0;

  static bool tracking_valid(const Head& head);
  // The horizontal view direction, remembered while the view points straight up or down.
  eng::Vec3 horizontal_forward(const eng::Transform3D& camera);

  // Opens a request (the caller hides the board).
  void request(const std::string& why);
  // One frame with XR. Returns the board's new global transform when it is placed this frame;
  // `board` is its current one (its size is kept). `clock` is host seconds.
  std::optional<eng::Transform3D> update(const Head& head, const eng::Transform3D& board, double clock);

 private:
  eng::Vec3 last_forward_{0, 0, -1};
  bool have_valid_yaw_ = false;
  double pending_since_ = 0.0;
  bool wait_logged_ = false;
};

}  // namespace noralune
