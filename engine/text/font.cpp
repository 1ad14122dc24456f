/*
 * Turns code points into glyphs and text measures through a chain of faces, filling its caches on
 * demand, even from const methods. glyph() tries the ASCII rows, then lookup() tries the glyph
 * map, and a miss there is rendered by the chosen face and packed into the atlas. The rows point
 * into the map, so the two must be cleared together whenever the faces or the smoothing change.
 */
#include "engine/text/font.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/text/font_face.hpp"
#include "engine/text/utf8.hpp"

namespace eng {

namespace {

constexpr int MAX_PIXEL_SIZE = 512;

// Halves round away from zero, so 15.5 gives 16. The lower bound of 1 also keeps the divisions by
// this value from dividing by zero.
int pixel_size_of(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, MAX_PIXEL_SIZE); }

// The code point takes the high 32 bits, the size the next 16 and the outline the low 16: 'A' at
// 16 pixels with outline 2 is 0x0000004100100002.
uint64_t glyph_key(char32_t cp, int pixel_size, int outline) {
  return (uint64_t(cp) << 32) | (uint64_t(pixel_size & 0xFFFF) << 16) | uint64_t(outline & 0xFFFF);
}

}  // namespace

Font::Font(std::vector<std::shared_ptr<FontFace>> faces) : faces_(std::move(faces)) {}

Font::~Font() = default;

Result<std::shared_ptr<Font>> Font::load(const Files& files, std::span<const std::string> paths) {
  std::vector<std::shared_ptr<FontFace>> faces;
  std::string problems;
  for (const std::string& path : paths) {
    auto face = FontFace::load(files, path);
    if (face) {
      faces.push_back(*face);
    } else {
      log_error(face.error());
      problems += (problems.empty() ? "" : "; ") + face.error();
    }
  }
  // One readable face is enough; the joined messages are returned only when there is none.
  if (faces.empty()) return make_error(problems.empty() ? "no font files given" : problems);
  return std::make_shared<Font>(std::move(faces));
}

std::shared_ptr<Font> Font::load_or_empty(const Files& files, std::span<const std::string> paths) {
  auto font = load(files, paths);
  if (font) return *font;
  log_warning("no face of the font could be read; text stays blank");
  return std::make_shared<Font>();
}

// Ends every Glyph reference handed out by glyph(), so callers must not keep one across a change
// of faces or smoothing.
void Font::forget_glyphs() {
  face_of_.clear();
  glyphs_.clear();
  for (AsciiRow& r : ascii_) r = AsciiRow{};
}

void Font::set_antialiased(bool on) {
  if (on == antialiased_) return;
  antialiased_ = on;
  // The old glyphs hold page pointers from the atlas that is replaced next.
  forget_glyphs();
  atlas_ = GlyphAtlas(atlas_.page_size(), on);
}

void Font::add_fallback(std::shared_ptr<FontFace> face) {
  if (!face) return;
  faces_.push_back(std::move(face));
  forget_glyphs();
}

void Font::set_fallbacks(std::vector<std::shared_ptr<FontFace>> fallbacks) {
  // On an empty chain the first non-null fallback becomes the first face.
  if (faces_.size() > 1) faces_.resize(1);
  for (auto& face : fallbacks) {
    if (face) faces_.push_back(std::move(face));
  }
  forget_glyphs();
}

size_t Font::face_for(char32_t cp) const {
  if (auto it = face_of_.find(cp); it != face_of_.end()) return it->second;
  // Stays 0 when no face has the character, and that answer is cached too. An empty chain also
  // gives 0, so callers must check faces_ before indexing.
  size_t found = 0;
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (faces_[i]->has_glyph(cp)) {
      found = i;
      break;
    }
  }
  face_of_.emplace(cp, found);
  return found;
}

bool Font::has_glyph(char32_t cp) const { return !faces_.empty() && faces_[face_for(cp)]->has_glyph(cp); }

const Font::Metrics& Font::metrics(float size) const {
  const int px = pixel_size_of(size);
  auto it = metrics_.find(px);
  if (it != metrics_.end()) return it->second;
  Metrics m{px * 0.8f, px * 0.2f, px * 1.2f};
  if (!faces_.empty()) {
    FaceMetrics fm = faces_[0]->metrics(px);
    m = {fm.ascent, fm.descent, fm.line_height};
  }
  return metrics_.emplace(px, m).first->second;
}

// Measured at the whole pixel size, then scaled back: 15.4 uses the metrics of 15 times 15.4 / 15.
float Font::ascent(float size) const { return metrics(size).ascent * size / pixel_size_of(size); }
float Font::descent(float size) const { return metrics(size).descent * size / pixel_size_of(size); }
float Font::line_height(float size) const { return metrics(size).line_height * size / pixel_size_of(size); }

float Font::string_width(std::string_view text, float size) const {
  const int px = pixel_size_of(size);
  float w = 0.0f;
  // next_codepoint moves i forward, so the loop has no step of its own.
  for (size_t i = 0; i < text.size();) w += glyph(next_codepoint(text, i), px).advance;
  return w * size / px;
}

const Glyph& Font::glyph(char32_t cp, int pixel_size, int outline) const {
  pixel_size = std::clamp(pixel_size, 1, MAX_PIXEL_SIZE);
  AsciiRow* row = nullptr;
  if (cp < 128) {
    for (AsciiRow& r : ascii_) {
      if (r.pixel_size == pixel_size && r.outline == outline) row = &r;
    }
    if (!row) {
      // Rows are reused in turn, so a fifth size and outline pair overwrites the row filled
      // longest ago. Only pointers are lost; the glyphs stay in glyphs_.
      row = &ascii_[ascii_next_];
      ascii_next_ = (ascii_next_ + 1) % ASCII_ROWS;
      *row = AsciiRow{pixel_size, outline, {}};
    }
    if (row->glyphs[cp]) return *row->glyphs[cp];
  }
  const Glyph& g = lookup(cp, pixel_size, outline);
  // The pointer stays valid as the map grows, because unordered_map does not move its elements on
  // a rehash.
  if (row) row->glyphs[cp] = &g;
  return g;
}

const Glyph& Font::lookup(char32_t cp, int pixel_size, int outline) const {
  const uint64_t key = glyph_key(cp, pixel_size, outline);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  if (!faces_.empty()) {
    GlyphBitmap bm;
    if (faces_[face_for(cp)]->render(cp, pixel_size, outline, bm, antialiased_)) {
      g.advance = bm.advance;
      if (bm.width > 0 && bm.height > 0) {
        if (auto slot = atlas_.add(bm)) {
          g.page = slot->page;
          g.src = slot->rect;
          // top counts upwards from the baseline while the offset counts downwards: a top of 12
          // becomes -12.
          g.offset = {float(bm.left), float(-bm.top)};
        }
      }
    }
  }
  // Failures are stored as well, so a glyph that could not be rendered is not tried again. One
  // that found no atlas slot keeps its advance but draws nothing.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
