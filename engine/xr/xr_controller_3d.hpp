#pragma once
// One hand's controller: placed at its aim pose every frame (its -Z is the pointing ray), with
// its actions readable by name (see XrControllerState). `tracker` is "left_hand" or
// "right_hand".
#include <string>

#include "engine/render3d/node_3d.hpp"
#include "engine/xr/xr_types.hpp"

namespace eng {

class XrController3D : public Node3D {
 public:
  explicit XrController3D(std::string name = "XrController3D", std::string tracker = "left_hand")
      : Node3D(std::move(name)), tracker(std::move(tracker)) {}

  std::string tracker;

  XrHand hand() const { return tracker == "right_hand" ? XrHand::Right : XrHand::Left; }
  const XrControllerState& state() const { return state_; }
  bool get_has_tracking_data() const { return state_.active && state_.aim.tracked; }
  bool is_button_pressed(std::string_view action) const { return state_.is_button_pressed(action); }
  float get_float(std::string_view action) const { return state_.get_float(action); }
  Vec2 get_vector2(std::string_view action) const { return state_.get_vector2(action); }

  // The server's, each frame.
  void set_state(const XrControllerState& s);

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;

 private:
  XrControllerState state_;
};

}  // namespace eng
