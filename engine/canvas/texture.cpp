/*
 * Holds a picture as decoded pixels, as its file's bytes, or as neither once the pixels were let
 * go, while width_ and height_ keep the size throughout. image() is the way from bytes to pixels,
 * and release_pixels_after_upload() drops the pixels again. Replacing or marking pixels and
 * resizing a target raise revision_, which tells the painter its upload is out of date.
 */
#include "engine/canvas/texture.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/io/files.hpp"

namespace eng {

namespace {

// Larger files are not pictures this game ships.
constexpr size_t MAX_PICTURE_FILE = size_t{64} << 20;

}  // namespace

// The size is read from the member, since the parameter has been moved from; this relies on image_
// being declared before width_ and height_.
Texture::Texture(Image image, TextureOptions options)
    : image_(std::move(image)), width_(image_.width()), height_(image_.height()), options_(options) {}

std::shared_ptr<Texture> Texture::make_render_target(int width, int height, TextureOptions options) {
  // The default constructor is private, so std::make_shared could not call it.
  std::shared_ptr<Texture> t(new Texture());
  t->width_ = width > 0 ? width : 1;
  t->height_ = height > 0 ? height : 1;
  t->options_ = options;
  t->render_target_ = true;
  return t;
}

Result<std::shared_ptr<Texture>> Texture::load_decoded_on_upload(const Files& files, std::string_view path,
                                                                  TextureOptions options) {
  Result<std::string> bytes = files.read_file(path, MAX_PICTURE_FILE);
  if (!bytes) return make_error("image " + std::string(path) + ": " + bytes.error());
  Result<Image> image = Image::decode(*bytes, path);
  if (!image) return make_error(image.error());
  auto texture = std::make_shared<Texture>(std::move(image).value(), options);
  texture->set_source_path(std::string(path));
  // Measured while the decoded pixels are at hand; asking later would mean decoding the file
  // again.
  texture->alpha_bounds();
  // Moved only now, because decoding above still read these bytes.
  texture->encoded_ = std::move(bytes).value();
  texture->image_ = Image();
  return texture;
}

const Image& Texture::image() const {
  if (image_.empty() && !encoded_.empty()) {
    Result<Image> decoded = Image::decode(encoded_, source_path_);
    // The size must match too, so that the pixels never disagree with width_ and height_.
    if (decoded && decoded->width() == width_ && decoded->height() == height_) {
      image_ = std::move(decoded).value();
    } else {
      log_warning("image " + source_path_ + " no longer decodes as it did when loaded; it shows transparent");
      // Without the bytes the decode is not tried again, so the warning appears once and image_
      // stays empty.
      encoded_.clear();
    }
  }
  return image_;
}

Image& Texture::mutable_image() {
  // Decodes first, then drops the bytes: the caller's edits make them outdated, and a later decode
  // would bring the old picture back.
  image();
  encoded_.clear();
  return image_;
}

void Texture::release_pixels_after_upload() const {
  if (options_.keep_pixels || render_target_) return;
  // Must come before the pixels go, since a texture without file bytes could not be measured
  // afterwards.
  alpha_bounds();
  image_ = Image();
}

const AlphaBounds& Texture::alpha_bounds() const {
  if (bounds_) return *bounds_;
  constexpr uint8_t SOLID_ALPHA = 26;
  // Index 0 gathers visible pixels and index 1 solid ones. The edges start inside out so the first
  // pixel sets them all, and a right edge still at -1 means none was found.
  int left[2] = {width_, width_}, top[2] = {height_, height_}, right[2] = {-1, -1}, bottom[2] = {-1, -1};
  const Image& pixels = image();
  bool opaque = pixels.width() > 0 && pixels.height() > 0;
  for (int y = 0; y < pixels.height(); ++y) {
    const uint8_t* row = pixels.row(y);
    for (int x = 0; x < pixels.width(); ++x) {
      const uint8_t a = row[x * 4 + 3];
      if (a != 255) opaque = false;
      if (a == 0) continue;
      // Alpha 10 widens only the visible box, alpha 200 widens both.
      for (int k = 0; k < (a >= SOLID_ALPHA ? 2 : 1); ++k) {
        left[k] = std::min(left[k], x);
        right[k] = std::max(right[k], x);
        top[k] = std::min(top[k], y);
        bottom[k] = std::max(bottom[k], y);
      }
    }
  }
  auto rect = [&](int k) {
    // Edges are inclusive, hence the 1: columns 3 to 5 give a width of 3.
    return right[k] < 0 ? Rect2{} : Rect2(float(left[k]), float(top[k]), float(right[k] - left[k] + 1), float(bottom[k] - top[k] + 1));
  };
  bounds_ = AlphaBounds{rect(0), rect(1), opaque};
  return *bounds_;
}

void Texture::set_image(Image image) {
  image_ = std::move(image);
  // Old bytes must go, or an empty new image would be filled from the previous file.
  encoded_.clear();
  bounds_.reset();
  width_ = image_.width();
  height_ = image_.height();
  ++revision_;
}

void Texture::mark_changed(const Rect2& region) {
  // Changes add up to one enclosing box until the painter takes it, so several edits between
  // uploads are covered together.
  changed_ = changed_.has_area() ? changed_.merge(region) : region;
  ++revision_;
}

Rect2 Texture::take_changed_region() const {
  Rect2 r = changed_;
  changed_ = {};
  return r;
}

void Texture::resize_target(int width, int height) {
  // An unchanged size returns early and leaves the revision alone, so calling this every frame is
  // cheap.
  if (!render_target_ || (width == width_ && height == height_)) return;
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  ++revision_;
}

}  // namespace eng
