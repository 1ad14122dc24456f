#pragma once
// A block of text laid out in a box: lines broken at newlines and, when a wrap width is set, at
// word boundaries (between any two CJK characters too, but not before closing punctuation);
// a word longer than the whole width is cut where it overflows. Aligned left, centre or right
// and top, centre or bottom inside the box given to draw().
//
// Changing the text, font, size or width lays it out again on the next question.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/rect2.hpp"

namespace eng {

class Canvas;
class Font;
struct TextStyle;

enum class HAlign : unsigned char { Left, Center, Right };
enum class VAlign : unsigned char { Top, Center, Bottom };

class TextLayout {
 public:
  struct Line {
    size_t first = 0;   // byte offset in the text
    size_t length = 0;  // bytes, without the break and the spaces around it
    float width = 0.0f;
  };

  void set_font(std::shared_ptr<Font> font);
  void set_text(std::string text);
  void set_font_size(float size);
  // <= 0: no wrapping.
  void set_width(float width);
  void set_horizontal_alignment(HAlign align) { h_align_ = align; }
  void set_vertical_alignment(VAlign align) { v_align_ = align; }
  // Extra space between lines (negative draws them closer).
  void set_line_spacing(float spacing) { spacing_ = spacing; }

  const std::string& text() const { return text_; }
  float font_size() const { return size_; }
  int line_count() const;
  const std::vector<Line>& lines() const;
  std::string_view line_text(int index) const;
  float line_height() const;
  // From one baseline to the next: the font's line height plus the line spacing.
  float line_step() const { return line_height() + spacing_; }
  // The widest line by the lines' total height.
  Vec2 size() const;

  // Draws the lines inside `box` (style.size is replaced by the layout's size).
  void draw(Canvas& canvas, const Rect2& box, const TextStyle& style) const;

  // Whether a line may break between a and b (b follows a).
  static bool can_break_between(char32_t a, char32_t b);
  static bool is_cjk(char32_t cp);

 private:
  void relayout() const;

  std::shared_ptr<Font> font_;
  std::string text_;
  float size_ = 16.0f;
  float width_ = 0.0f;
  float spacing_ = 0.0f;
  HAlign h_align_ = HAlign::Left;
  VAlign v_align_ = VAlign::Top;
  mutable std::vector<Line> lines_;
  mutable bool dirty_ = true;
};

}  // namespace eng
