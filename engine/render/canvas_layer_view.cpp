// The layer's other view is defined here, beside the views it names, so that canvas/ does not
// include render/ back.
#include "engine/canvas/canvas_layer.hpp"

#include "engine/render/viewport.hpp"

namespace eng {

void CanvasLayer::set_custom_viewport(Viewport* viewport) {
  custom_viewport_ = viewport;
  if (viewport) {
    if (!is_in_group(REDIRECTED_GROUP)) add_to_group(REDIRECTED_GROUP);
  } else if (is_in_group(REDIRECTED_GROUP)) {
    remove_from_group(REDIRECTED_GROUP);
  }
}

Viewport* CanvasLayer::custom_viewport() const { return custom_viewport_.get(); }

}  // namespace eng
