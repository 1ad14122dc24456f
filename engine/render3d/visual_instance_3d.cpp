/*
 * Keeps the renderer's list of raw pointers in step with the tree: nodes register on entering and
 * unregister on leaving.
 */
#include "engine/render3d/visual_instance_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace eng {

void VisualInstance3D::enter_tree_internal() { get_tree()->service<Renderer3D>().add_visual(this); }

void VisualInstance3D::exit_tree_internal() {
  if (Renderer3D* r = get_tree()->find_service<Renderer3D>()) r->remove_visual(this);
}

}  // namespace eng
