#pragma once
// The generic grips, while no stage presentation is bound: the right grip alone carries the
// board in the hand (it stays level: only the hand's heading turns it), both grips turn it about
// the vertical with the hands and scale it by how far apart they move (0.4 to 2.5 times the
// start), without moving it. The left grip alone does nothing. Nothing is saved.
#include <optional>

#include "engine/math/transform3d.hpp"

namespace noralune {

class BoardGrips {
 public:
  static constexpr float HELD = 0.6f;       // a grip's analogue value above this holds
  static constexpr float MIN_SPAN = 0.08f;  // metres between the hands, at least
  static constexpr float MIN_RATIO = 0.4f, MAX_RATIO = 2.5f;

  struct Hand {
    float grip = 0.0f;
    eng::Transform3D pose;  // global
  };
  struct Outcome {
    std::optional<eng::Transform3D> board;  // the board's new global transform
    bool grabbed = false;                   // the right grip became held: the user decides the place
  };

  bool previous_grip = false;
  eng::Transform3D grab_offset;  // the board relative to the right hand
  bool dual_grip = false;
  float dual_start_distance = 0.0f;
  float dual_start_angle = 0.0f;
  eng::Transform3D dual_start_transform;

  Outcome update(const Hand& left, const Hand& right, const eng::Transform3D& board);
  // A placement request ends any grip in progress.
  void reset();
};

}  // namespace noralune
