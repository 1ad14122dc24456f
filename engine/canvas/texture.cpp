#include "engine/canvas/texture.hpp"

namespace eng {

Texture::Texture(Image image, TextureOptions options)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), options_(options) {}

std::shared_ptr<Texture> Texture::make_render_target(int width, int height, TextureOptions options) {
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 1;
  t->height_ = height > 0 ? height : 1;
  t->options_ = options;
  t->render_target_ = true;
  return t;
}

void Texture::set_image(Image image) {
  image_ = std::move(image);
  width_ = image_.width();
  height_ = image_.height();
  ++revision_;
}

void Texture::mark_changed(const Rect2& region) {
  changed_ = changed_.has_area() ? changed_.merge(region) : region;
  ++revision_;
}

Rect2 Texture::take_changed_region() const {
  Rect2 r = changed_;
  changed_ = {};
  return r;
}

void Texture::resize_target(int width, int height) {
  if (!render_target_ || (width == width_ && height == height_)) return;
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  ++revision_;
}

}  // namespace eng
