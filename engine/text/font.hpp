#pragma once
// A font: a chain of faces, where a character missing from the first face is taken from the
// next one that has it (Latin first, then a CJK face, say). Measures and shapes text at any size
// and keeps rendered glyphs in its own atlas, per pixel size and outline width.
//
// Sizes are design-stage pixels. Painters ask for glyphs at the size the text covers on screen
// (size times the view's scale), so magnified text stays sharp. Glyphs always start on whole
// pixels (there is no subpixel positioning), and each character is one glyph (no shaping, so
// no ligatures form). A font drawn without antialiasing (a pixel font) renders every glyph
// pixel fully in or out and keeps hard edges when drawn at another scale.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/result.hpp"
#include "engine/math/rect2.hpp"
#include "engine/text/glyph_atlas.hpp"

namespace eng {

class Files;
class FontFace;
class Texture;

struct Glyph {
  const Texture* page = nullptr;  // nullptr: nothing to draw (a space)
  Rect2 src;                      // texels of the page
  Vec2 offset;                    // from the pen on the baseline to the bitmap's top-left, pixels
  float advance = 0.0f;           // pixels
};

class Font {
 public:
  explicit Font(std::vector<std::shared_ptr<FontFace>> faces = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads each path in order as the chain. A face that cannot be read is logged and skipped; the
  // font is an error only when no face could be read.
  static Result<std::shared_ptr<Font>> load(const Files& files, std::span<const std::string> paths);
  // Like load, but a font with no faces stands in when none could be read: it measures and
  // draws nothing instead of stopping the game.
  static std::shared_ptr<Font> load_or_empty(const Files& files, std::span<const std::string> paths);

  bool antialiased() const { return antialiased_; }
  // Switching drops the glyphs rendered so far.
  void set_antialiased(bool on);

  void add_fallback(std::shared_ptr<FontFace> face);
  // Replaces every face after the first with `fallbacks`, in order.
  void set_fallbacks(std::vector<std::shared_ptr<FontFace>> fallbacks);
  const std::shared_ptr<FontFace>& face(size_t index) const { return faces_[index]; }
  size_t face_count() const { return faces_.size(); }
  // The index in the chain of the face that draws `codepoint` (0 when none has it).
  size_t face_for(char32_t codepoint) const;
  // Whether some face of the chain draws `codepoint` (else it shows as the first face's box).
  bool has_glyph(char32_t codepoint) const;

  // Metrics of the first face, in pixels at `size`.
  float ascent(float size) const;
  float descent(float size) const;
  float line_height(float size) const;
  // The advance width of one line of text (no wrapping; newlines are not special).
  float string_width(std::string_view text, float size) const;

  // The glyph at an integer pixel size; rendered and packed on first use.
  const Glyph& glyph(char32_t codepoint, int pixel_size, int outline = 0) const;
  const GlyphAtlas& atlas() const { return atlas_; }
  // How many glyphs (per size and outline) have been rendered so far.
  size_t glyph_count() const { return glyphs_.size(); }

 private:
  struct Metrics {
    float ascent, descent, line_height;
  };
  const Metrics& metrics(float size) const;
  const Glyph& lookup(char32_t codepoint, int pixel_size, int outline) const;

  void forget_glyphs();

  std::vector<std::shared_ptr<FontFace>> faces_;
  bool antialiased_ = true;
  mutable GlyphAtlas atlas_;
  mutable std::unordered_map<uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<int, Metrics> metrics_;
  mutable std::unordered_map<char32_t, size_t> face_of_;
  // Printable ASCII of the sizes drawn most recently, looked up without hashing.
  struct AsciiRow {
    int pixel_size = -1;
    int outline = -1;
    const Glyph* glyphs[128] = {};
  };
  static constexpr int ASCII_ROWS = 4;
  mutable AsciiRow ascii_[ASCII_ROWS];
  mutable int ascii_next_ = 0;
};

}  // namespace eng
