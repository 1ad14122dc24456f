/*
 * Breaks a text into lines and draws them aligned in a box. The setters that affect line breaking
 * just mark the layout dirty; relayout() does the work when lines, size or drawing are next asked
 * for, which is why it is const and writes mutable fields. Lines are byte ranges into text_, so
 * they hold no text of their own and are rebuilt whenever the text changes. Alignment and line
 * spacing are applied afterwards and need no new layout.
 */
#include "engine/text/text_layout.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/text/font.hpp"
#include "engine/text/utf8.hpp"

namespace eng {

namespace {

// Never at the start of a line: closing marks and small kana punctuation.
constexpr std::u32string_view NO_BREAK_BEFORE = U"、。，．！？：；）」』】〉》〕…ー々ゝゞ,.!?:;)]}";

bool is_space(char32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

}  // namespace

bool TextLayout::is_cjk(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// The test on b comes first, so closing punctuation stays on the line even after a space. In a run
// of spaces the break falls after the last one.
bool TextLayout::can_break_between(char32_t a, char32_t b) {
  if (NO_BREAK_BEFORE.find(b) != std::u32string_view::npos) return false;
  if (is_space(a)) return !is_space(b);
  return is_cjk(a) || is_cjk(b);
}

void TextLayout::set_font(std::shared_ptr<Font> font) {
  font_ = std::move(font);
  dirty_ = true;
}

void TextLayout::set_text(std::string text) {
  text_ = std::move(text);
  dirty_ = true;
}

void TextLayout::set_font_size(float size) {
  size_ = size;
  dirty_ = true;
}

void TextLayout::set_width(float width) {
  width_ = width;
  dirty_ = true;
}

void TextLayout::relayout() const {
  if (!dirty_) return;
  // Cleared before the font check, so without a font the layout stays empty until a setter marks
  // it dirty again.
  dirty_ = false;
  lines_.clear();
  if (!font_) return;
  const std::string_view s = text_;
  const bool wrap = width_ > 0.0f;
  size_t start = 0;        // line start
  float width = 0.0f;      // of the line so far
  size_t brk = std::string::npos;  // last place the line may break (byte offset of the next char)
  float brk_width = 0.0f;  // the line's width up to that place, without trailing spaces
  size_t brk_end = 0;      // the end of the line's last non-space character before that place
  float content_width = 0.0f;  // width without trailing spaces
  size_t content_end = 0;
  char32_t prev = 0;

  auto finish = [&](size_t end, float w) {
    Line l;
    l.first = start;
    l.length = end - start;
    l.width = w;
    lines_.push_back(l);
  };
  // A new line begins at byte `at`: nothing measured on it yet, no place to break.
  auto begin_line = [&](size_t at) {
    start = at;
    width = content_width = 0.0f;
    content_end = start;
    brk = std::string::npos;
    prev = 0;
  };
  auto skip_spaces = [&](size_t i) {
    while (i < s.size()) {
      size_t j = i;
      if (!is_space(next_codepoint(s, j))) break;
      i = j;
    }
    return i;
  };

  size_t i = 0;
  while (i < s.size()) {
    const size_t at = i;
    const char32_t cp = next_codepoint(s, i);
    if (cp == '\n') {
      // A line of nothing but spaces ends at its start, with length and width 0.
      finish(content_end > start ? content_end : start, content_width);
      begin_line(i);
      continue;
    }
    // prev is 0 at the start of a line, which keeps a break from being recorded before its first
    // character.
    if (prev != 0 && can_break_between(prev, cp)) {
      brk = at;
      brk_width = content_width;
      brk_end = content_end;
    }
    const float adv = font_->string_width(s.substr(at, i - at), size_);
    // Spaces may hang over the edge without causing a wrap. Requiring at > start leaves at least
    // one character on each line, so one wider than the whole width cannot loop forever.
    if (wrap && !is_space(cp) && width + adv > width_ && at > start) {
      const bool at_break = brk != std::string::npos && brk > start;
      // With 10 units per character and a width of 50, "hello world" overflows at 'w': the break
      // is at byte 6, but the line ends at byte 5 with width 50.
      const size_t cut = at_break ? brk : at;
      // The line ends before the spaces at the break.
      finish(std::max(start, at_break ? brk_end : content_end), at_break ? brk_width : content_width);
      begin_line(skip_spaces(cut));
      // Goes back to the new line's start, so characters already read after the break are measured
      // again there.
      i = start;
      continue;
    }
    width += adv;
    if (!is_space(cp)) {
      content_width = width;
      content_end = i;
    }
    prev = cp;
  }
  // Text ending in a newline gets an empty last line, so "a\n" has two lines, while an empty text
  // has none.
  if (!s.empty() && (start < s.size() || s.back() == '\n')) finish(std::max(start, content_end), content_width);
}

int TextLayout::line_count() const {
  relayout();
  return static_cast<int>(lines_.size());
}

const std::vector<TextLayout::Line>& TextLayout::lines() const {
  relayout();
  return lines_;
}

std::string_view TextLayout::line_text(int index) const {
  relayout();
  if (index < 0 || index >= static_cast<int>(lines_.size())) return {};
  // The view points into text_, so it must not be kept across set_text().
  return std::string_view(text_).substr(lines_[index].first, lines_[index].length);
}

float TextLayout::line_height() const { return font_ ? font_->line_height(size_) : 0.0f; }

Vec2 TextLayout::size() const {
  relayout();
  float w = 0.0f;
  for (const Line& l : lines_) w = std::max(w, l.width);
  float n = static_cast<float>(lines_.size());
  // Spacing counts between lines and not after the last: three lines of height 20 with spacing 4
  // make 68.
  return {w, n > 0 ? line_height() * n + spacing_ * (n - 1) : 0.0f};
}

void TextLayout::draw(Canvas& canvas, const Rect2& box, const TextStyle& style) const {
  relayout();
  if (!font_) return;
  TextStyle st = style;
  st.size = size_;
  const float lh = line_step();
  const float total = size().y;
  float y = box.position.y;
  if (v_align_ == VAlign::Center) y += (box.size.y - total) * 0.5f;
  if (v_align_ == VAlign::Bottom) y += box.size.y - total;
  const float ascent = font_->ascent(size_);
  // draw_text is given a baseline, hence the ascent added to the top of the block. Empty lines
  // draw nothing but still take up a step.
  for (size_t n = 0; n < lines_.size(); ++n) {
    const Line& l = lines_[n];
    float x = box.position.x;
    if (h_align_ == HAlign::Center) x += (box.size.x - l.width) * 0.5f;
    if (h_align_ == HAlign::Right) x += box.size.x - l.width;
    if (l.length > 0) canvas.draw_text(font_, {x, y + ascent + lh * static_cast<float>(n)}, std::string_view(text_).substr(l.first, l.length), st);
  }
}

}  // namespace eng
