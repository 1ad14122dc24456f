/*
 * Keeps the camera in the XrServer's list while it is in the tree, so a valid head pose reaches
 * its transform.
 */
#include "engine/xr/xr_camera_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/xr/xr_server.hpp"

namespace eng {

void XrCamera3D::enter_tree_internal() {
  Camera3D::enter_tree_internal();
  get_tree()->service<XrServer>().add_camera(this);
}

void XrCamera3D::exit_tree_internal() {
  if (XrServer* s = get_tree()->find_service<XrServer>()) s->remove_camera(this);
  Camera3D::exit_tree_internal();
}

}  // namespace eng
