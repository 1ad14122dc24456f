#include "engine/canvas/texture.hpp"

#include <algorithm>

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

void Texture::release_pixels_after_upload() const {
  if (options_.keep_pixels || render_target_) return;
  alpha_bounds();
  image_ = Image();
}

const AlphaBounds& Texture::alpha_bounds() const {
  if (bounds_) return *bounds_;
  constexpr uint8_t SOLID_ALPHA = 26;
  int left[2] = {width_, width_}, top[2] = {height_, height_}, right[2] = {-1, -1}, bottom[2] = {-1, -1};
  for (int y = 0; y < image_.height(); ++y) {
    const uint8_t* row = image_.row(y);
    for (int x = 0; x < image_.width(); ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a == 0) continue;
      for (int k = 0; k < (a >= SOLID_ALPHA ? 2 : 1); ++k) {
        left[k] = std::min(left[k], x);
        right[k] = std::max(right[k], x);
        top[k] = std::min(top[k], y);
        bottom[k] = std::max(bottom[k], y);
      }
    }
  }
  auto rect = [&](int k) {
    return right[k] < 0 ? Rect2{} : Rect2(float(left[k]), float(top[k]), float(right[k] - left[k] + 1), float(bottom[k] - top[k] + 1));
  };
  bounds_ = AlphaBounds{rect(0), rect(1)};
  return *bounds_;
}

void Texture::set_image(Image image) {
  image_ = std::move(image);
  bounds_.reset();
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
