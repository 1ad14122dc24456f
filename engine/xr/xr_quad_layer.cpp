/*
 * Registers the quad with the XrServer while it is in the tree, for the server to pass on each
 * frame.
 */
#include "engine/xr/xr_quad_layer.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"
#include "engine/xr/xr_server.hpp"

namespace eng {

void XrQuadLayer::set_viewport(Viewport* viewport) { viewport_ = viewport; }

std::shared_ptr<Texture> XrQuadLayer::picture() const {
  // A set view wins even when its own texture is null; `texture` serves only without a view.
  if (Viewport* vp = viewport_.get()) return vp->texture();
  return texture;
}

void XrQuadLayer::enter_tree_internal() { get_tree()->service<XrServer>().add_quad_layer(this); }

void XrQuadLayer::exit_tree_internal() {
  if (XrServer* s = get_tree()->find_service<XrServer>()) s->remove_quad_layer(this);
}

}  // namespace eng
