#pragma once
// Pages of glyph bitmaps packed in rows (shelves). Each page is a texture holding white pixels
// whose alpha is the glyph's coverage, so text batches with sprites. A full page starts a new
// one. A page is held twice (its pixels here, for the glyphs still to come, and the driver's
// copy), so pages are small: a 512-pixel page holds the game's text at 1080p in one or two.
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {

class Texture;
struct GlyphBitmap;

struct AtlasSlot {
  const Texture* page = nullptr;
  Rect2 rect;  // texels
};

class GlyphAtlas {
 public:
  // Pages are sampled smoothly unless `smooth` is off (a pixel font's glyphs keep hard edges
  // when a page is drawn larger or smaller than its texels).
  explicit GlyphAtlas(int page_size = 512, bool smooth = true) : page_size_(page_size), smooth_(smooth) {}

  // Copies the bitmap into a page; nullopt for a bitmap larger than a page.
  std::optional<AtlasSlot> add(const GlyphBitmap& bitmap);
  const std::vector<std::shared_ptr<Texture>>& pages() const { return pages_; }
  int page_size() const { return page_size_; }

 private:
  struct Shelf {
    int y;
    int height;
    int x;
  };
  void add_page();

  int page_size_;
  bool smooth_;
  std::vector<std::shared_ptr<Texture>> pages_;
  std::vector<Shelf> shelves_;  // of the last page
  int next_y_ = 0;
};

}  // namespace eng
