#pragma once
// An image for drawing. A texture keeps its CPU pixels (Image), so pixels can be read back and
// the painter can upload them whenever it needs to (first use, after set_image, after a new
// context). Painters upload lazily; making a texture needs no graphics context.
//
// Filtering is per texture: nearest (pixel art, the default) or linear; mipmaps on request.
// A render target (a Viewport's texture) has no CPU pixels; the painter draws into it.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/canvas/gpu_resource.hpp"
#include "engine/io/image.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

enum class TextureFilter : uint8_t { Nearest, Linear };

struct TextureOptions {
  TextureFilter filter = TextureFilter::Nearest;
  bool mipmaps = false;
  bool repeat = false;
};

class Texture {
 public:
  Texture(Image image, TextureOptions options = {});
  // A render target of the given size (no CPU pixels).
  static std::shared_ptr<Texture> make_render_target(int width, int height, TextureOptions options = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Vec2 size() const { return {float(width_), float(height_)}; }
  const Image& image() const { return image_; }
  const TextureOptions& options() const { return options_; }
  bool is_render_target() const { return render_target_; }

  // Replaces the pixels; the painter uploads them again before the next use.
  void set_image(Image image);
  // For changes made through mutable_image() (the glyph atlas grows this way). Naming the
  // changed region lets the painter upload only that part.
  Image& mutable_image() { return image_; }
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

  Image image_;
  int width_ = 0;
  int height_ = 0;
  TextureOptions options_;
  bool render_target_ = false;
  uint64_t revision_ = 1;
  mutable Rect2 changed_;
  std::string source_path_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace eng
