/*
 * Passes size, filter and picture requests on to the viewport's texture or the renderer service,
 * and keeps the flag that asks for one more drawing.
 */
#include "engine/render/viewport.hpp"

#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"

namespace eng {

Viewport::Viewport(std::string name, int width, int height)
    : Node(std::move(name)), texture_(Texture::make_render_target(width, height)) {}

Viewport::~Viewport() = default;

void Viewport::set_size(int width, int height) {
  texture_->resize_target(width, height);
  // Asks for a redraw in each mode, so even a Never view is drawn once at its new size.
  update_pending_ = true;
}

void Viewport::set_texture_filter(TextureFilter filter) { texture_->set_filter(filter); }

Vec2 Viewport::size() const { return texture_->size(); }

void Viewport::set_update_mode(UpdateMode mode) {
  update_mode_ = mode;
  // Changing to Never leaves an earlier request pending.
  if (mode == UpdateMode::Once) update_pending_ = true;
}

Result<Image> Viewport::get_image() const {
  if (!get_tree()) return make_error("viewport " + name() + " is not in a tree");
  return get_tree()->service<Renderer>().read_viewport(*this);
}

Status Viewport::save_png(std::string_view path) const {
  Result<Image> image = get_image();
  if (!image) return make_error(image.error());
  // get_image() has succeeded, so the tree exists.
  return image->save_png(get_tree()->os().files(), path);
}

}  // namespace eng
