#pragma once
// Pixels on the CPU: RGBA8, rows top to bottom, straight (not premultiplied) alpha. Decoding
// goes through SDL2_image (PNG, JPG, SVG); a missing, bad or truncated file is an error value.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"

namespace eng {

class Files;

class Image {
 public:
  Image() = default;
  // A width x height image filled with `fill`.
  Image(int width, int height, Color fill = Color(0, 0, 0, 0));

  // From the packaged tree (res://), the user folder (user://) or an outside path.
  static Result<Image> load(const Files& files, std::string_view path);
  // From encoded bytes (PNG, JPG, SVG); `name` only labels errors.
  static Result<Image> decode(std::string_view bytes, std::string_view name);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  const std::vector<uint8_t>& data() const { return pixels_; }
  std::vector<uint8_t>& data() { return pixels_; }
  const uint8_t* row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_ * 4; }

  // Outside the image reads transparent black and writes nothing.
  Color get_pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  uint32_t get_pixel_rgba32(int x, int y) const;

  // The part of the image inside `region` (clipped to the image).
  Image cropped(const Rect2& region) const;
  // Copies `src_region` of `src` to (dst_x, dst_y), clipped to both images; no blending.
  void copy_from(const Image& src, const Rect2& src_region, int dst_x, int dst_y);
  void fill(Color c);
  // The largest of 8, 4 and 2 for which the image is made of uniform blocks of that many pixels
  // square (pixel art drawn larger than its own grid); 1 when it is not.
  int block_factor() const;
  // One pixel per `factor` x `factor` block (its top-left pixel).
  Image downscaled(int factor) const;
  // Mirrors the rows (readbacks from GL come bottom-up).
  void flip_vertically();

  // Encodes a PNG and writes it atomically. Fails for an empty image or an unwritable path.
  Status save_png(const Files& files, std::string_view path) const;
  Result<std::string> encode_png() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace eng
