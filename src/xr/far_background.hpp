#pragma once
// The far background layer (performance mode 3, with XR): the board's far sky drawn into its
// own 960x540 view and shown on an opaque native quad layer behind the board and the scene, so
// that it costs the eye buffers nothing beyond the board. The board then keeps only the two
// near parallax planes (the mirror's near contours mesh).
//
//   setup (host, XR origin, atlas)  once at start-up: the view (opaque, rendered every frame,
//                                   the host's child) with one 960x540 rectangle drawn by the
//                                   packaged shader v2/shaders/far_background; the quad layer
//                                   "FarBackgroundQuad" (0.7 x 0.39375 m, sort order -1, no alpha
//                                   blending, nearest filtering, hidden) under the origin;
//                                   `supported` = the runtime composes quads natively; logs
//                                   "[V4_FAR] native=... buffer=960x540 opaque=true"
//   sync (from, to, blend, shift)   from the mirror's backdrop sync: the sky mix's frames and
//                                   weight; phase = the first two plane shifts / 0.7
//   place (board, visible)          every frame: shown exactly while visible and supported, at
//                                   the board's scale and orthonormal orientation, 100 source
//                                   pixels behind the board's plane at the height of its centre
// A layer that the runtime cannot compose natively is never shown.
#include <memory>

#include "engine/math/vec2.hpp"

namespace eng {
class Node;
class Node3D;
class ShaderMaterial;
class Texture;
class Viewport;
class XrQuadLayer;
}  // namespace eng

namespace noralune {

class LiveMain;

class FarBackground {
 public:
  static constexpr int VIEW_WIDTH = 960, VIEW_HEIGHT = 540;
  static constexpr const char* SHADER = "res://v2/shaders/far_background.glsl";
  static constexpr float BEHIND_BOARD = 100.0f;  // source pixels behind the board's plane

  eng::Viewport* view = nullptr;
  eng::XrQuadLayer* quad = nullptr;
  std::shared_ptr<eng::ShaderMaterial> material;
  bool supported = false;

  void setup(LiveMain& host, eng::Node3D& origin, std::shared_ptr<eng::Texture> atlas, int frame_count);
  void sync(int from, int to, float blend, const float shift[3]);
  void place(const eng::Node3D& board, bool visible);
};

}  // namespace noralune
