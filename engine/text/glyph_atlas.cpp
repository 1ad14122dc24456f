/*
 * Packs glyph bitmaps into textures by filling horizontal shelves from left to right and stacking
 * new shelves downwards. add() takes a fitting shelf on the last page or opens one, writes the
 * coverage into the alpha bytes and marks that rectangle changed. Earlier pages get no more
 * glyphs, because add_page() forgets their shelves.
 */
#include "engine/text/glyph_atlas.hpp"

#include "engine/canvas/texture.hpp"
#include "engine/text/font_face.hpp"

namespace eng {

namespace {
constexpr int PADDING = 1;
}

void GlyphAtlas::add_page() {
  pages_.push_back(std::make_shared<Texture>(Image(page_size_, page_size_, Color(1, 1, 1, 0)),
                                             TextureOptions{.filter = smooth_ ? TextureFilter::Linear : TextureFilter::Nearest}));
  shelves_.clear();
  next_y_ = 0;
}

std::optional<AtlasSlot> GlyphAtlas::add(const GlyphBitmap& bm) {
  const int w = bm.width + PADDING, h = bm.height + PADDING;
  if (w > page_size_ || h > page_size_) return std::nullopt;
  if (pages_.empty()) add_page();
  Shelf* shelf = nullptr;
  for (Shelf& s : shelves_) {
    // A shelf may be somewhat taller than the glyph but not wastefully so: for h = 10 it accepts
    // heights from 10 to 17.
    if (h <= s.height && s.height <= h + h / 2 + 2 && s.x + w <= page_size_) {
      shelf = &s;
      break;
    }
  }
  if (!shelf) {
    if (next_y_ + h > page_size_) add_page();
    shelves_.push_back({next_y_, h, 0});
    next_y_ += h;
    shelf = &shelves_.back();
  }
  const int x = shelf->x, y = shelf->y;
  shelf->x += w;
  Texture& page = *pages_.back();
  Image& img = page.mutable_image();
  for (int row = 0; row < bm.height; ++row) {
    uint8_t* dst = img.data().data() + (static_cast<size_t>(y + row) * img.width() + x) * 4;
    const uint8_t* src = bm.coverage.data() + static_cast<size_t>(row) * bm.width;
    for (int col = 0; col < bm.width; ++col) dst[col * 4 + 3] = src[col];
  }
  page.mark_changed(Rect2(float(x), float(y), float(bm.width), float(bm.height)));
  return AtlasSlot{&page, Rect2(float(x), float(y), float(bm.width), float(bm.height))};
}

}  // namespace eng
