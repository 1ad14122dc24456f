#include "src/runtime/stage_background_base.hpp"

#include "engine/render/camera_2d.hpp"

namespace noralune {

void StageBackgroundBase::enter_tree() {
  if (camera) return;
  camera = create_child<eng::Camera2D>("Camera");
  camera->make_current();
  apply_scroll();
}

void StageBackgroundBase::apply_scroll() {
  if (!camera) return;
  camera->position = {VIEW_CENTRE.x + scroll_x, VIEW_CENTRE.y};
  camera->reset_smoothing();
}

}  // namespace noralune
