/*
 * Checks how text is broken into lines and where those lines are placed in a box. The breaking
 * test sets font, size, width and text on a fresh layout and compares the resulting lines. The
 * alignment test draws into a command list, so it reads positions from recorded commands and needs
 * no GL context.
 */
#include "engine/text/text_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/io/files.hpp"
#include "engine/text/font.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

// The Latin face is monospaced, so a wrap width taken from a sample text stands for a number of
// Latin characters.
std::shared_ptr<Font> test_font() {
  const std::string paths[] = {testing::LATIN_MONO_FONT, testing::CJK_FONT};
  return Font::load_or_empty(Files(), paths);
}

std::vector<std::string> lines_of(const TextLayout& layout) {
  std::vector<std::string> out;
  for (int i = 0; i < layout.line_count(); ++i) out.emplace_back(layout.line_text(i));
  return out;
}

TEST(TextLayout, BreaksLines) {
  auto font = test_font();
  struct Case {
    const char* what;
    std::string text;
    const char* fits;  // the wrap width is this text's width; nullptr: no wrap
    std::vector<std::string> expected;
  };
  // With room for "one tw", six characters, "one two" is one too long and breaks at the space.
  // With room for two CJK characters, the full stop would start the second line, so the character
  // before it moves down too and the first line keeps only one.
  const Case cases[] = {
      {"no wrap keeps one line", "one two three", nullptr, {"one two three"}},
      {"newlines always break", "one\ntwo\n\nthree", nullptr, {"one", "two", "", "three"}},
      {"wraps at spaces and drops them", "one two  three", "one tw", {"one", "two", "three"}},
      {"words that fit share a line", "a b c d", "a b", {"a b", "c d"}},
      {"a word too long is cut", "abcdefghijkl", "abcd", {"abcd", "efgh", "ijkl"}},
      {"CJK breaks between any characters", "你好世界你好", "你好", {"你好", "世界", "你好"}},
      {"no break before closing marks", "你好。世界", "你好", {"你", "好。", "世界"}},
      {"CJK may break right after a Latin word", "go 世界", "go 世", {"go 世", "界"}},
      {"empty text has no lines", "", "abc", {}},
  };
  for (const Case& c : cases) {
    TextLayout layout;
    layout.set_font(font);
    layout.set_font_size(16);
    // The small extra keeps a line exactly as wide as the sample from being wrapped by float
    // rounding. A width of 0 turns wrapping off.
    layout.set_width(c.fits ? font->string_width(c.fits, 16) + 0.01f : 0.0f);
    layout.set_text(c.text);
    EXPECT_EQ(lines_of(layout), c.expected) << c.what;
    EXPECT_EQ(layout.line_count(), static_cast<int>(c.expected.size())) << c.what;
  }
}

TEST(TextLayout, AlignsLinesInTheBox) {
  auto font = test_font();
  struct Case {
    HAlign h;
    VAlign v;
    float expect_x;  // of the short line's start, in the 200x100 box at (10, 20)
    float expect_top;
  };
  TextLayout probe;
  probe.set_font(font);
  probe.set_font_size(16);
  probe.set_text("ab\nabcd");
  const float w_ab = probe.lines()[0].width;
  const float h = probe.size().y;
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, 10, 20},
      {HAlign::Center, VAlign::Center, 10 + (200 - w_ab) / 2, 20 + (100 - h) / 2},
      {HAlign::Right, VAlign::Bottom, 10 + 200 - w_ab, 20 + 100 - h},
  };
  for (const Case& c : cases) {
    probe.set_horizontal_alignment(c.h);
    probe.set_vertical_alignment(c.v);
    CommandList list;
    Canvas canvas(list);
    probe.draw(canvas, {10, 20, 200, 100}, TextStyle{});
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_NEAR(list.commands[0].a.x, c.expect_x, 0.01f);
    // The recorded y is the baseline, which lies one ascent below the top of the line.
    EXPECT_NEAR(list.commands[0].a.y, c.expect_top + font->ascent(16), 0.01f);
    EXPECT_NEAR(list.commands[1].a.y - list.commands[0].a.y, probe.line_height(), 0.01f);
    EXPECT_EQ(list.text_of(list.commands[1]), "abcd");
  }
}

}  // namespace
}  // namespace eng
