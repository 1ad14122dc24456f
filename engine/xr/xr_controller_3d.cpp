/*
 * Registers with the XrServer while in the tree and takes its hand's state from there each frame.
 */
#include "engine/xr/xr_controller_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/xr/xr_server.hpp"

namespace eng {

void XrController3D::set_state(const XrControllerState& s) {
  state_ = s;
  // An invalid aim leaves the node where it last stood, while the buttons and axes in state_ still
  // update.
  if (s.aim.valid) transform = s.aim.transform;
}

void XrController3D::enter_tree_internal() { get_tree()->service<XrServer>().add_controller(this); }

void XrController3D::exit_tree_internal() {
  if (XrServer* s = get_tree()->find_service<XrServer>()) s->remove_controller(this);
}

}  // namespace eng
