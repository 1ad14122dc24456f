/*
 * Sends the board's transform to the 3D shaders as global parameters and remembers it, so that an
 * unchanged board costs one comparison and no parameter writes.
 */
#include "src/xr/board_shader_params.hpp"

#include "engine/render3d/renderer_3d.hpp"

namespace noralune {

bool BoardShaderParams::update(const eng::Transform3D& board, eng::Renderer3D& world) {
  if (sent_ && *sent_ == board) return false;
  sent_ = board;
  const eng::Vec3 p = board.origin;
  world.set_global_param("v2_board_origin_scale", eng::Color(p.x, p.y, p.z, board.basis.x.length()));
  world.set_global_param("v2_board_right", board.basis.x.normalized());
  world.set_global_param("v2_board_up", board.basis.y.normalized());
  return true;
}

}  // namespace noralune
