/*
 * Holds pictures as one tightly packed byte vector, four bytes per pixel, and converts them from
 * and to encoded files through SDL. load reads bytes through Files and hands them to decode;
 * save_png takes the bytes from encode_png and writes them through Files. The pixel methods index
 * the vector directly, so its size must stay width * height * 4, also when a caller changes it
 * through data(). Cropping is built on copy_from, which does the clipping for both images.
 */
#include "engine/io/image.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/io/files.hpp"

namespace eng {

namespace {

// Decoded images larger than this on a side are refused (a damaged header can claim anything).
constexpr int MAX_SIDE = 16384;

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128, and 1.5 gives 255.
uint8_t to_byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Lets unique_ptr free surfaces on each return path, including the early error returns.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// These three callbacks form a write-only SDL stream over a std::string, whose address travels in
// hidden.unknown.data1.
Sint64 SDLCALL buffer_size(SDL_RWops* ctx) { return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size()); }
size_t SDLCALL buffer_write(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* out = static_cast<std::string*>(ctx->hidden.unknown.data1);
  out->append(static_cast<const char*>(ptr), size * num);
  // SDL counts objects here, not bytes, so a full write returns num.
  return num;
}
int SDLCALL buffer_close(SDL_RWops* ctx) {
  // Frees only the stream object; the string belongs to encode_png.
  SDL_FreeRW(ctx);
  return 0;
}

}  // namespace

// Negative sides become 0. The pixel count uses the clamped members, which works because width_
// and height_ are declared before pixels_.
Image::Image(int width, int height, Color fill_color)
    : width_(std::max(0, width)), height_(std::max(0, height)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
  fill(fill_color);
}

Result<Image> Image::load(const Files& files, std::string_view path) {
  Result<std::string> bytes = files.read_file(path, 64u << 20);
  if (!bytes) return make_error("image " + std::string(path) + ": " + bytes.error());
  return decode(*bytes, path);
}

Result<Image> Image::decode(std::string_view bytes, std::string_view name) {
  const std::string label = "image " + std::string(name);
  if (bytes.empty()) return make_error(label + ": the file is empty");
  // The stream reads the caller's bytes in place, so they must stay alive until decoding ends,
  // which happens within this function.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return make_error(label + ": " + SDL_GetError());
  // The 1 hands rw over: IMG_Load_RW closes it whether or not decoding succeeds.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return make_error(label + " could not be decoded: " + IMG_GetError());
  if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
    return make_error(label + ": unsupported size");
  }
  // Plain pictures convert straight into our pixels; indexed or colour-keyed ones through one RGBA
  // copy, with the decoded surface let go first. A big picture is never held three times over.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> source = std::move(loaded);
  // SDL_ConvertPixels is given only a format and raw pixels, so a palette or colour key held by
  // the surface would be lost without this step.
  if (SDL_ISPIXELFORMAT_INDEXED(source->format->format) || SDL_HasColorKey(source.get())) {
    // The argument is evaluated before reset frees the old surface, so the conversion still reads
    // live pixels.
    source.reset(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!source) return make_error(label + " could not be converted: " + SDL_GetError());
  }
  Image img;
  img.width_ = source->w;
  img.height_ = source->h;
  img.pixels_.resize(static_cast<size_t>(img.width_) * img.height_ * 4);
  SDL_LockSurface(source.get());
  // The source pitch may include padding at the end of a row; the target pitch of width * 4 has
  // none, as row() expects.
  const int converted = SDL_ConvertPixels(img.width_, img.height_, source->format->format, source->pixels, source->pitch,
                                          SDL_PIXELFORMAT_RGBA32, img.pixels_.data(), img.width_ * 4);
  SDL_UnlockSurface(source.get());
  if (converted != 0) return make_error(label + " could not be converted: " + SDL_GetError());
  return img;
}

// Tries the sizes from large to small, so the first that fits is the answer. Each pixel is
// compared with the top-left pixel of its block: for k = 4, pixel (6, 5) is checked against (4,
// 4). A plain 16 x 16 picture gives 8, a plain 12 x 12 one gives 4 because 12 is not divisible by
// 8.
int Image::block_factor() const {
  for (int k : {8, 4, 2}) {
    if (empty() || width_ % k != 0 || height_ % k != 0) continue;
    bool uniform = true;
    for (int y = 0; y < height_ && uniform; ++y) {
      // Reading a pixel as one 32-bit value compares all four channels at once, alpha included.
      const uint32_t* line = reinterpret_cast<const uint32_t*>(row(y));
      const uint32_t* top = reinterpret_cast<const uint32_t*>(row(y - y % k));
      for (int x = 0; x < width_; ++x) {
        if (line[x] != top[x - x % k]) {
          uniform = false;
          break;
        }
      }
    }
    if (uniform) return k;
  }
  return 1;
}

// Loses nothing when factor comes from block_factor. Otherwise leftover columns and rows are
// dropped: a width of 10 with factor 4 gives 2, and columns 8 and 9 are not looked at.
Image Image::downscaled(int factor) const {
  if (factor <= 1) return *this;
  Image out;
  out.width_ = width_ / factor;
  out.height_ = height_ / factor;
  out.pixels_.resize(static_cast<size_t>(out.width_) * out.height_ * 4);
  for (int y = 0; y < out.height_; ++y) {
    const uint8_t* in = row(y * factor);
    uint8_t* o = out.pixels_.data() + static_cast<size_t>(y) * out.width_ * 4;
    for (int x = 0; x < out.width_; ++x) std::memcpy(o + x * 4, in + static_cast<size_t>(x) * factor * 4, 4);
  }
  return out;
}

Color Image::get_pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0, 0, 0, 0);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::rgba8(p[0], p[1], p[2], p[3]);
}

uint32_t Image::get_pixel_rgba32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Red lands in the top byte whatever the machine's byte order: (255, 0, 0, 128) gives
  // 0xFF000080.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = to_byte(c.r);
  p[1] = to_byte(c.g);
  p[2] = to_byte(c.b);
  p[3] = to_byte(c.a);
}

void Image::fill(Color c) {
  const uint8_t px[4] = {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)};
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], px, 4);
}

// Both edges are floored, not the size: x 1.5 with width 2 spans 1.5 to 3.5 and yields columns 1
// and 2. Clamping the far edge to at least the near one makes a region outside the image give an
// empty result instead of a negative size.
Image Image::cropped(const Rect2& region) const {
  int x0 = std::clamp(static_cast<int>(std::floor(region.position.x)), 0, width_);
  int y0 = std::clamp(static_cast<int>(std::floor(region.position.y)), 0, height_);
  int x1 = std::clamp(static_cast<int>(std::floor(region.end().x)), x0, width_);
  int y1 = std::clamp(static_cast<int>(std::floor(region.end().y)), y0, height_);
  Image out(x1 - x0, y1 - y0);
  out.copy_from(*this, Rect2(float(x0), float(y0), float(x1 - x0), float(y1 - y0)), 0, 0);
  return out;
}

void Image::copy_from(const Image& src, const Rect2& src_region, int dst_x, int dst_y) {
  int sx = static_cast<int>(src_region.position.x), sy = static_cast<int>(src_region.position.y);
  int w = static_cast<int>(src_region.size.x), h = static_cast<int>(src_region.size.y);
  // Cutting off the part left of the source moves the target by the same amount: sx -2, w 10,
  // dst_x 5 become sx 0, w 8, dst_x 7. The target's own left and top edges are handled the same
  // way below.
  if (sx < 0) { dst_x -= sx; w += sx; sx = 0; }
  if (sy < 0) { dst_y -= sy; h += sy; sy = 0; }
  if (dst_x < 0) { sx -= dst_x; w += dst_x; dst_x = 0; }
  if (dst_y < 0) { sy -= dst_y; h += dst_y; dst_y = 0; }
  w = std::min({w, src.width_ - sx, width_ - dst_x});
  h = std::min({h, src.height_ - sy, height_ - dst_y});
  // w or h can be negative when a start lies past an edge, so this must come before the casts to
  // size_t.
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) {
    // memcpy needs source and target rows that do not overlap, which matters if src is this same
    // image.
    std::memcpy(&pixels_[(static_cast<size_t>(dst_y + y) * width_ + dst_x) * 4],
                &src.pixels_[(static_cast<size_t>(sy + y) * src.width_ + sx) * 4], static_cast<size_t>(w) * 4);
  }
}

void Image::flip_vertically() {
  const size_t stride = static_cast<size_t>(width_) * 4;
  // Stopping at half the height keeps rows from being swapped back. With 5 rows, 0 swaps with 4, 1
  // with 3, and row 2 stays.
  for (int y = 0; y < height_ / 2; ++y) {
    std::swap_ranges(pixels_.begin() + y * stride, pixels_.begin() + (y + 1) * stride,
                     pixels_.begin() + (height_ - 1 - y) * stride);
  }
}

Result<std::string> Image::encode_png() const {
  if (empty()) return make_error("an empty image has no PNG form");
  // The surface borrows pixels_ without copying, and freeing it leaves them alone. The const_cast
  // is there only because SDL takes a non-const pointer; saving just reads.
  std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(pixels_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return make_error(std::string("PNG encoding failed: ") + SDL_GetError());
  std::string out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return make_error(std::string("PNG encoding failed: ") + SDL_GetError());
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = buffer_size;
  // The stream can only be appended to: seeking reports failure and reading returns nothing.
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = buffer_write;
  rw->close = buffer_close;
  rw->hidden.unknown.data1 = &out;
  // The 1 makes the call close rw, which runs buffer_close.
  if (IMG_SavePNG_RW(surface.get(), rw, 1) != 0) return make_error(std::string("PNG encoding failed: ") + IMG_GetError());
  return out;
}

Status Image::save_png(const Files& files, std::string_view path) const {
  Result<std::string> png = encode_png();
  // Encoding finishes before the file is touched, so a failure here leaves an existing file as it
  // was.
  if (!png) return make_error(png.error());
  Status written = files.write_file_atomic(path, *png);
  if (!written) return make_error("could not save " + std::string(path) + ": " + written.error());
  return {};
}

}  // namespace eng
