#pragma once
// What the 3D renderer did in the last frame, over every view it drew.
namespace eng {

struct DrawStats3D {
  int views = 0;
  int draw_calls = 0;         // colour draws, composition quads included
  int shadow_draw_calls = 0;  // into the shadow map
  int objects = 0;            // visual instances drawn (after the frustum test)
  int culled_objects = 0;     // visual instances the frustum test left out
  int instances = 0;          // instances drawn, as far as the CPU knows (indirect draws: their CPU count)
  int compute_dispatches = 0;
};

}  // namespace eng
