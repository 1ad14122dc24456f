#pragma once
// The place in the world that the XR runtime's tracking space maps to: the XR camera and the
// controllers stand under it, at the poses the backend reports. Moving the origin moves the
// user through the world.
#include "engine/render3d/node_3d.hpp"

namespace eng {

class XrOrigin3D : public Node3D {
 public:
  explicit XrOrigin3D(std::string name = "XrOrigin3D") : Node3D(std::move(name)) {}
};

}  // namespace eng
