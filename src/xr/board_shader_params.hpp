#pragma once
// The diorama board's place as the 3D shaders read it, sent as global shader parameters
// whenever the board's global transform differs from the one last sent (always the first
// time), so that every voxel and sprite shader stands its geometry on the board:
//
//   v2_board_origin_scale  vec4: the board's position (x, y, z) and its uniform scale (the
//                          length of its x axis)
//   v2_board_right         vec3: the board's x axis, normalised
//   v2_board_up            vec3: the board's y axis, normalised
#include <optional>

#include "engine/math/transform3d.hpp"

namespace eng {
class Renderer3D;
}

namespace noralune {

class BoardShaderParams {
 public:
  // Returns whether the parameters were sent.
  bool update(const eng::Transform3D& board, eng::Renderer3D& world);

 private:
  std::optional<eng::Transform3D> sent_;
};

}  // namespace noralune
