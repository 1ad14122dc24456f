#pragma once
// One FreeType face read from a TTF, OTF, TTC (first face) or WOFF2 file (when FreeType was
// built to read it). Renders glyph coverage bitmaps at a pixel size, optionally as an outline.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.hpp"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace eng {

class Files;

struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  // from the pen to the bitmap's left edge
  int top = 0;   // from the baseline up to the bitmap's top edge
  float advance = 0.0f;
  std::vector<uint8_t> coverage;  // width * height, 0-255
};

struct FaceMetrics {
  float ascent = 0.0f;   // above the baseline, positive
  float descent = 0.0f;  // below the baseline, positive
  float line_height = 0.0f;
};

class FontFace {
 public:
  static Result<std::shared_ptr<FontFace>> load(const Files& files, std::string_view path);
  static Result<std::shared_ptr<FontFace>> from_memory(std::string bytes, std::string name);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& name() const { return name_; }
  bool has_glyph(char32_t codepoint) const;
  FaceMetrics metrics(int pixel_size);
  // The glyph's coverage at pixel_size (the face's missing-glyph box when it has none). With
  // outline > 0 the bitmap is the glyph's border stroked that many pixels outward. Without
  // `smooth` every pixel is fully in or out (coverage 0 or 255), as a pixel font wants.
  bool render(char32_t codepoint, int pixel_size, int outline, GlyphBitmap& out, bool smooth = true);

 private:
  FontFace() = default;
  void use_size(int pixel_size);

  std::string bytes_;  // FreeType reads the face from here
  std::string name_;
  FT_LibraryRec_* library_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  int size_ = 0;
};

}  // namespace eng
