#pragma once
// The user's head: a camera whose transform the XrServer sets to the head pose every frame
// (before the nodes run). With the desktop preview that is the preview's fixed eye.
#include "engine/render3d/camera_3d.hpp"

namespace eng {

class XrCamera3D : public Camera3D {
 public:
  explicit XrCamera3D(std::string name = "XrCamera3D") : Camera3D(std::move(name)) {}

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;
};

}  // namespace eng
