#pragma once
// An image for drawing. A texture keeps its CPU pixels (Image), so pixels can be read back and
// the painter can upload them whenever it needs to (first use, after set_image, after a new
// context), unless its options let them go after the first upload. Painters upload lazily;
// making a texture needs no graphics context.
//
// A picture loaded only to be drawn (load_decoded_on_upload) keeps its file's bytes instead of its
// pixels: it is decoded when the painter uploads it, and again whenever its pixels are read.
//
// Filtering is per texture: nearest (pixel art, the default) or linear; mipmaps on request.
// A render target (a Viewport's texture) has no CPU pixels; the painter draws into it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/gpu_resource.hpp"
#include "engine/core/result.hpp"
#include "engine/io/image.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

class Files;

enum class TextureFilter : uint8_t { Nearest, Linear };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Nearest;
  bool mipmaps = false;
  bool repeat = false;
  // False for pictures nobody reads back: the CPU pixels are let go once a painter has uploaded
  // them, so a picture is not held twice (here and in the graphics driver).
  bool keep_pixels = true;
  // The bytes are data that shaders read (texelFetch), not colour: uploaded exactly as they are,
  // neither premultiplied nor stored smaller.
  bool raw_data = false;
};

// Where a picture's pixels are not fully transparent, in pixels: `visible` holds every pixel
// with any alpha, `solid` those of alpha 26 (0.1) or more. Empty rects for a blank picture.
// `opaque`: every pixel has full alpha (nothing drawn under the picture shows through it).
struct AlphaBounds {
  Rect2 visible;
  Rect2 solid;
  bool opaque = false;
};

class Texture {
 public:
  Texture(Image image, TextureOptions options = {});
  // The picture at `path`, decoded once here to check it and take its measures, then held as the
  // file's bytes (a small fraction of its pixels for pixel art) until a painter uploads it: loading
  // a stage's pictures never holds all their pixels at once. A missing or bad file is an error.
  static Result<std::shared_ptr<Texture>> load_decoded_on_upload(const Files& files, std::string_view path,
                                                                 TextureOptions options = {});
  // A render target of the given size (no CPU pixels).
  static std::shared_ptr<Texture> make_render_target(int width, int height, TextureOptions options = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {float(width_), float(height_)}; }
  // Empty once the pixels were let go (see TextureOptions::keep_pixels) unless the file's bytes
  // are kept to decode them again; the size stays.
  const Image& image() const;
  bool has_pixels() const { return !image_.empty() || !encoded_.empty(); }
  // Measured from the pixels at the first request (or before they are let go) and kept.
  const AlphaBounds& alpha_bounds() const;
  // Painters only: lets the CPU pixels go after an upload, when the options allow it.
  void release_pixels_after_upload() const;
  const TextureOptions& options() const { return options_; }
  bool is_render_target() const { return render_target_; }

  // Replaces the pixels; the painter uploads them again before the next use.
  void set_image(Image image);
  // For changes made through mutable_image() (the glyph atlas grows this way). Naming the
  // changed region lets the painter upload only that part.
  Image& mutable_image();
  void mark_changed() { mark_changed(Rect2({}, size())); }
  void mark_changed(const Rect2& region);
  // The region changed since the painter last took it (empty when nothing changed); painters
  // only.
  Rect2 take_changed_region() const;
  void set_filter(TextureFilter filter) { options_.filter = filter; ++revision_; }
  // Render targets only: a new size (the contents are lost).
  void resize_target(int width, int height);

  // Bumped by every change the painter must pick up.
  uint64_t revision() const { return revision_; }
  // The path it was loaded from, when it came from a file (for messages).
  const std::string& source_path() const { return source_path_; }
  void set_source_path(std::string path) { source_path_ = std::move(path); }

  // The painter's upload of this texture; painters only.
  GpuResource* gpu() const { return gpu_.get(); }
  void set_gpu(std::unique_ptr<GpuResource> resource) const { gpu_ = std::move(resource); }

 private:
  Texture() = default;

  mutable Image image_;
  mutable std::string encoded_;  // the file's bytes, for pictures decoded on upload
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  bool render_target_ = false;
  uint64_t revision_ = 1;
  mutable Rect2 changed_;
  mutable std::optional<AlphaBounds> bounds_;
  std::string source_path_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace eng
