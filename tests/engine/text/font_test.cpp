/*
 * Loads real font files and checks face fallback, metrics, the glyph cache with its atlas pages,
 * and the handling of files that cannot be used. A font asks its faces in the order of the paths
 * given, and glyphs are made on request for a character, size and outline. Tests that read glyph
 * pixels go through the page image and the glyph's source rectangle in it.
 */
#include "engine/text/font.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/texture.hpp"
#include "engine/io/files.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

TEST(Font, FallsBackFaceByFaceForMissingGlyphs) {
  const std::string paths[] = {testing::LATIN_FONT, testing::CJK_FONT};
  auto font = Font::load(Files(), paths);
  ASSERT_TRUE(font) << font.error();
  EXPECT_EQ((*font)->face_for(U'A'), 0u);
  EXPECT_EQ((*font)->face_for(U'界'), 1u);
  EXPECT_EQ((*font)->face_for(U'\U0010FFFD'), 0u);  // nobody has it: the first face's box
  EXPECT_TRUE((*font)->has_glyph(U'A'));
  EXPECT_TRUE((*font)->has_glyph(U'界'));
  // Needed besides face_for, which answers 0 both for a glyph in the first face and for one that
  // no face has.
  EXPECT_FALSE((*font)->has_glyph(U'\U0010FFFD'));
  EXPECT_FALSE(Font().has_glyph(U'A'));
}

TEST(Font, MetricsScaleWithSizeAndWidthsAdd) {
  const std::string paths[] = {testing::LATIN_FONT};
  auto font = Font::load(Files(), paths);
  ASSERT_TRUE(font);
  const Font& f = **font;
  EXPECT_GT(f.ascent(16), 10.0f);
  EXPECT_GT(f.descent(16), 2.0f);
  EXPECT_GE(f.line_height(16), f.ascent(16) + f.descent(16) - 0.5f);
  EXPECT_NEAR(f.line_height(32), f.line_height(16) * 2, 1.5f);
  // Holds only if nothing is added or taken away where the two halves join.
  EXPECT_NEAR(f.string_width("abab", 16), 2 * f.string_width("ab", 16), 0.01f);
  EXPECT_GT(f.string_width("W", 16), f.string_width("i", 16));
}

TEST(Font, GlyphsAreCachedPerSizeAndOutlineInTheAtlas) {
  const std::string paths[] = {testing::LATIN_FONT};
  auto font = Font::load(Files(), paths);
  ASSERT_TRUE(font);
  // The references are kept while further glyphs are requested and are read afterwards, so adding
  // to the cache must not move earlier entries.
  const Glyph& a16 = (*font)->glyph(U'a', 16);
  const Glyph& again = (*font)->glyph(U'a', 16);
  const Glyph& a32 = (*font)->glyph(U'a', 32);
  const Glyph& outlined = (*font)->glyph(U'a', 16, 2);
  EXPECT_EQ(&a16, &again);
  ASSERT_TRUE(a16.page);
  EXPECT_NEAR(a32.src.size.y, a16.src.size.y * 2, 2.0f);
  // An outline of 2 widens the glyph on both sides, which makes 4 pixels in all.
  EXPECT_NEAR(outlined.src.size.x, a16.src.size.x + 4, 1.5f);
  EXPECT_FALSE((*font)->glyph(U' ', 16).page);  // nothing to draw, but it advances
  EXPECT_GT((*font)->glyph(U' ', 16).advance, 0.0f);
}

TEST(Font, WithoutAntialiasingEveryGlyphPixelIsFullyInOrOut) {
  const std::string paths[] = {testing::LATIN_FONT};
  auto font = Font::load(Files(), paths);
  ASSERT_TRUE(font);
  Font& f = **font;
  // Smooth: the edges of an "a" at 13 px are partly covered.
  auto coverages = [&f] {
    // Looked up again on each call, so the second count sees the glyph as it is after the switch.
    const Glyph& g = f.glyph(U'a', 13);
    int partial = 0, full = 0;
    const Image& page = g.page->image();
    for (int y = 0; y < static_cast<int>(g.src.size.y); ++y) {
      for (int x = 0; x < static_cast<int>(g.src.size.x); ++x) {
        const float a = page.get_pixel(static_cast<int>(g.src.position.x) + x, static_cast<int>(g.src.position.y) + y).a;
        partial += a > 0.01f && a < 0.99f;
        full += a >= 0.99f;
      }
    }
    return std::pair{partial, full};
  };
  EXPECT_GT(coverages().first, 0);
  // The smooth glyph of this size is already cached, so the switch must also stop that copy from
  // being returned.
  f.set_antialiased(false);
  const auto [partial, full] = coverages();
  EXPECT_EQ(partial, 0);
  // Guards against a blank glyph, which would pass the check for partial pixels too.
  EXPECT_GT(full, 10);
  EXPECT_EQ(f.glyph(U'a', 13).page->options().filter, TextureFilter::Nearest) << "and no smoothing when drawn scaled";
}

TEST(Font, MissingFilesAreLoggedAndSkipped) {
  const std::string some_missing[] = {"/no/such/font.ttf", testing::LATIN_FONT};
  ::testing::internal::CaptureStderr();
  auto font = Font::load(Files(), some_missing);
  std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(font);
  EXPECT_EQ((*font)->face_count(), 1u);
  EXPECT_NE(log.find("/no/such/font.ttf"), std::string::npos);

  // Neither path gives a face: one does not exist and the other is a picture.
  const std::string none[] = {"/no/such/font.ttf", testing::fixture("images/quadrants.png")};
  ::testing::internal::CaptureStderr();
  auto empty = Font::load_or_empty(Files(), none);
  log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("quadrants.png"), std::string::npos);
  ASSERT_TRUE(empty);
  // A font with no faces is still an object that can be used: text has no width, but lines keep a
  // height.
  EXPECT_EQ(empty->string_width("still measurable", 16), 0.0f);
  EXPECT_GT(empty->line_height(16), 0.0f);
}

}  // namespace
}  // namespace eng
