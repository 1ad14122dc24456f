/*
 * Opens a font held in memory with FreeType and turns its fixed-point metrics and glyph bitmaps
 * into plain pixel values. metrics() and render() share the face's current size and its single
 * glyph slot, so each sets the size first and copies its results out before another call can
 * overwrite them.
 */
#include "engine/text/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cstring>

#include "engine/io/files.hpp"

namespace eng {

namespace {

constexpr size_t MAX_FONT_BYTES = 64u << 20;

// Copies row by row because FreeType's pitch may be wider than the bitmap, while coverage is
// packed tightly. One-bit rows store the leftmost pixel in the highest bit: x = 10 tests row[1]
// against 0x20.
void copy_bitmap(const FT_Bitmap& bm, int left, int top, GlyphBitmap& out) {
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = left;
  out.top = top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  const bool one_bit = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
    uint8_t* to = out.coverage.data() + static_cast<size_t>(y) * out.width;
    if (!one_bit) {
      std::memcpy(to, row, static_cast<size_t>(out.width));
      continue;
    }
    for (int x = 0; x < out.width; ++x) to[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
  }
}

}  // namespace

Result<std::shared_ptr<FontFace>> FontFace::load(const Files& files, std::string_view path) {
  Result<std::string> bytes = files.read_file(path, MAX_FONT_BYTES);
  if (!bytes) return make_error("font " + std::string(path) + ": " + bytes.error());
  return from_memory(std::move(bytes).value(), std::string(path));
}

Result<std::shared_ptr<FontFace>> FontFace::from_memory(std::string bytes, std::string name) {
  std::shared_ptr<FontFace> f(new FontFace());
  // FreeType does not copy the data, so the bytes must be in their final place before the face
  // opens and stay unchanged while it lives.
  f->bytes_ = std::move(bytes);
  f->name_ = std::move(name);
  if (FT_Init_FreeType(&f->library_) != 0) return make_error("font " + f->name_ + ": FreeType did not start");
  if (FT_New_Memory_Face(f->library_, reinterpret_cast<const FT_Byte*>(f->bytes_.data()),
                         static_cast<FT_Long>(f->bytes_.size()), 0, &f->face_) != 0) {
    // Dropping f here runs the destructor, which releases the library already started.
    return make_error("font " + f->name_ + ": not a font FreeType can read");
  }
  if (!FT_IS_SCALABLE(f->face_)) return make_error("font " + f->name_ + ": only scalable fonts are supported");
  return f;
}

// The face goes before the library, which would otherwise free it first and leave face_ dangling.
// bytes_ is destroyed after this body, so it outlives the face.
FontFace::~FontFace() {
  if (face_) FT_Done_Face(face_);
  if (library_) FT_Done_FreeType(library_);
}

bool FontFace::has_glyph(char32_t codepoint) const { return FT_Get_Char_Index(face_, codepoint) != 0; }

// size_ starts at 0, so the first positive size is always applied. The width of 0 means the same
// as the height.
void FontFace::use_size(int pixel_size) {
  if (pixel_size == size_) return;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixel_size));
  size_ = pixel_size;
}

FaceMetrics FontFace::metrics(int pixel_size) {
  use_size(pixel_size);
  const FT_Size_Metrics& m = face_->size->metrics;
  FaceMetrics out;
  // These values are in 1/64 pixel: 832 is 13 pixels. FreeType's descender is negative below the
  // baseline, so its sign is flipped.
  out.ascent = static_cast<float>(m.ascender) / 64.0f;
  out.descent = static_cast<float>(-m.descender) / 64.0f;
  out.line_height = static_cast<float>(m.height) / 64.0f;
  return out;
}

bool FontFace::render(char32_t codepoint, int pixel_size, int outline, GlyphBitmap& out, bool smooth) {
  use_size(pixel_size);
  FT_UInt index = FT_Get_Char_Index(face_, codepoint);
  // Light hinting keeps glyphs crisp vertically; the unhinted advance keeps a line's width the
  // same fraction of its size at every pixel size, so layout measured at the design size fits
  // when drawn magnified.
  const FT_Int32 target = smooth ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO;
  const FT_Render_Mode mode = smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO;
  // Embedded bitmaps are skipped because the stroker needs an outline. Index 0, a missing
  // character, still loads and gives the face's box.
  if (FT_Load_Glyph(face_, index, target | FT_LOAD_NO_BITMAP) != 0) return false;
  // A 16.16 value: 655360 is 10 pixels. It is read before stroking, so an outline advances exactly
  // like its plain glyph.
  out.advance = static_cast<float>(face_->glyph->linearHoriAdvance) / 65536.0f;
  if (outline <= 0) {
    if (FT_Render_Glyph(face_->glyph, mode) != 0) return false;
    copy_bitmap(face_->glyph->bitmap, face_->glyph->bitmap_left, face_->glyph->bitmap_top, out);
    return true;
  }
  // This copy is owned here and must reach FT_Done_Glyph on every path below.
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face_->glyph, &glyph) != 0) return false;
  FT_Stroker stroker = nullptr;
  bool ok = FT_Stroker_New(library_, &stroker) == 0;
  if (ok) {
    // The radius is in 1/64 pixel, so an outline of 2 passes 128.
    FT_Stroker_Set(stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // The 0 picks the outer border, and each final 1 frees the glyph being replaced. A failed step
    // leaves the previous glyph in place, so one release at the end is enough.
    ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 && FT_Glyph_To_Bitmap(&glyph, mode, nullptr, 1) == 0;
    FT_Stroker_Done(stroker);
  }
  if (ok) {
    // The cast holds only because the conversion to a bitmap succeeded.
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    copy_bitmap(bg->bitmap, bg->left, bg->top, out);
  }
  FT_Done_Glyph(glyph);
  return ok;
}

}  // namespace eng
