#pragma once
// Where the diorama board goes with a headset: a placement request hides the board until head
// tracking has been valid for three frames in a row, then the board is placed in front of the
// user (0.7 m ahead along the horizontal view direction and 0.4 m down, facing the user, at
// its current size clamped to 0.3..6). At the first placement of the process a pose saved by
// the last grip gesture takes its place when it stands within 5 m and in view. Afterwards a
// table that the headset's scene understanding reports in front of the user takes the board,
// unless the user or a restored pose decided its place (`manually_placed`). Without XR none of
// this runs: the board stays where it stands.
//
// Tracking is valid when the camera exists, its position is finite and its height lies
// between 0.45 m and 2.6 m; with XR the headset must also report the focus and a tracked head.
// Tracking that never becomes valid keeps the board hidden (and with it the opening): the rule
// stands, and the wait is logged once after WAIT_LOG_SECONDS.
//
// Plain state and rules: the host feeds it the head, the board's transform and the table
// reports, and applies what it answers.
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/math/transform3d.hpp"
#include "engine/math/vec2.hpp"

namespace eng {
class ConfigFile;
}

namespace noralune {

// A table found in the room: the middle of its top and the top's half extents.
struct TableReport {
  eng::Vec3 center;
  eng::Vec2 ext;
};

class BoardPlacement {
 public:
  static constexpr int VALID_FRAMES = 3;
  static constexpr float AHEAD = 0.7f;
  static constexpr float BELOW = 0.4f;
  static constexpr float MIN_SCALE = 0.3f, MAX_SCALE = 6.0f;
  static constexpr double WAIT_LOG_SECONDS = 3.0;
  static constexpr float SAVED_POSE_REACH = 5.0f;  // metres from the camera
  static constexpr float TABLE_REACH = 2.50001f;
  static constexpr float TABLE_BELOW_EYE = 0.24999f;
  static constexpr float TABLE_MIN_OFFSET = 0.1f;   // horizontal metres from the camera
  static constexpr float TABLE_COS_SPREAD = 0.70710678f - 0.00001f;  // within 45 degrees of the view
  static constexpr float TABLE_LIFT = 0.012f;       // the board stands this far above the top
  // Board points: the middle of its face, and the centre a saved pose is judged by.
  static constexpr eng::Vec3 BOARD_CENTRE{0, 0.196875f, 0};
  static constexpr eng::Vec3 SAVED_POSE_CENTRE{0, 0.246875f, 0};
  static constexpr const char* FILE_SECTION = "board";
  static constexpr const char* FILE_KEY = "transform";

  struct Head {
    bool camera = false;     // a camera exists
    bool focused = true;     // with XR: the headset reports the focus
    bool tracked = true;     // with XR: the head pose is tracked
    eng::Transform3D pose;   // the camera's global transform
    // Whether a world point lies in the camera's view (nothing is in view without one).
    std::function<bool(eng::Vec3)> in_view;
    bool sees(eng::Vec3 p) const { return in_view && in_view(p); }
  };

  enum class TableVerdict { Ignored, Rejected, QaValid, Farther, OutOfView, Placed };
  struct TableOutcome {
    TableVerdict verdict = TableVerdict::Ignored;
    eng::Transform3D board;  // the board's new global transform when Placed
  };

  bool placement_pending = false;
  std::string placement_reason;
  int valid_pose_frames = 0;
  int placement_count = 0;
  bool manually_placed = false;
  eng::Vec3 last_forward{0, 0, -1};
  bool have_valid_yaw = false;
  float table_distance = std::numeric_limits<float>::infinity();
  bool room_refresh_pending = true;
  // The pose read from the placement file, usable once (at the first placement).
  std::optional<eng::Transform3D> saved_board_pose;
  bool have_saved_board_pose() const { return saved_board_pose.has_value(); }

  static bool tracking_valid(const Head& head);
  // The horizontal view direction, remembered while the view points straight up or down.
  eng::Vec3 horizontal_forward(const eng::Transform3D& camera);

  // Opens a request (the caller hides the board and ends any grip).
  void request(const std::string& why);
  // One frame with XR. Returns the board's new global transform when it is placed this frame;
  // `board` is its current one. `clock` is host seconds.
  std::optional<eng::Transform3D> update(const Head& head, const eng::Transform3D& board, double clock);
  // The board in front of the user (or at the saved pose, the first time); nothing without valid
  // tracking. Closes the request.
  std::optional<eng::Transform3D> place_in_front(const Head& head, const eng::Transform3D& board);

  // A table report, with XR: whether the board goes onto that table, with the log line of the
  // verdict. `qa` is a QA level run (allowed tables only log).
  TableOutcome on_table(const Head& head, const TableReport& table, const eng::Transform3D& board, bool qa);

  // The saved pose the placement file holds: a finite 3D transform with a usable basis under
  // "board"/"transform"; nothing (with the reason) otherwise.
  static std::optional<eng::Transform3D> saved_pose_from(const eng::ConfigFile& file, std::string* why = nullptr);
  // `board` at the size of `pose` (its x scale clamped), keeping its place and turn.
  static eng::Transform3D sized_like(const eng::Transform3D& board, const eng::Transform3D& pose);

  static std::string vec_text(eng::Vec3 v);

 private:
  double pending_since_ = 0.0;
  bool wait_logged_ = false;
};

}  // namespace noralune
