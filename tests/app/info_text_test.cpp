/*
 * Checks how InfoText splits a text into lines, with and without wrapping. Each case sets the
 * font, size, wrap flag and box on a new InfoText, then the text, and compares lines() with the
 * expected list.
 */
#include "src/app/info_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/text/font.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using Lines = std::vector<std::string>;

TEST(InfoText, WrapsWordByWordAndKeepsWhatItCannotSplit) {
  const std::string faces[] = {eng::testing::LATIN_MONO_FONT};
  auto font = eng::Font::load(eng::Files(), faces);
  // The cases below dereference the font, so a failed load has to end the test here.
  ASSERT_TRUE(font) << font.error();
  // A monospaced face: every character has the same width, so a box of ten holds ten.
  const float ten = (*font)->string_width("0123456789", 10);
  struct Case {
    const char* what;
    std::string text;
    bool wrap;
    Lines lines;
  };
  // With ten characters to a line, "one two" takes 7 and adding " three" would make 13, so the
  // line breaks there. In "abcde  fghij" the break uses up one of the two spaces and the other
  // stays at the end of "abcde ".
  const Case cases[] = {
      {"words fill a line greedily", "one two three four", true, {"one two", "three four"}},
      {"an over-long word stays whole on a line of its own", "a extraordinarily b", true, {"a", "extraordinarily", "b"}},
      {"a leading over-long word too", "unbelievably long", true, {"unbelievably", "long"}},
      {"runs of spaces are kept", "a  b   c", true, {"a  b   c"}},
      {"spaces kept at a break as well", "abcde  fghij", true, {"abcde ", "fghij"}},
      {"an empty paragraph is an empty line", "one\n\ntwo", true, {"one", "", "two"}},
      {"a closing line break ends in an empty line", "one\n", true, {"one", ""}},
      {"the empty text is one empty line", "", true, {""}},
      {"without wrap only line breaks split", "one two three four\nfive", false, {"one two three four", "five"}},
  };
  for (const Case& c : cases) {
    InfoText t;
    t.face = *font;
    t.point = 10;
    t.wrap = c.wrap;
    t.set_rect({0, 0, ten, 40});
    t.set_text(c.text);
    EXPECT_EQ(t.lines(), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace noralune
