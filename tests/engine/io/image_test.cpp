/*
 * Checks decoding, pixel access, copying, PNG encoding, texture caching and the detection of
 * enlarged pixel art. Expected colours are mostly packed numbers in the order red, green, blue,
 * alpha, so 0xFF0000FF is opaque red. Loads return either a value or an error text, which is why
 * tests assert success before they look at pixels. The cases feed on small fixture files, inline
 * text or images built in memory.
 */
#include "engine/io/image.hpp"

#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "engine/render/texture_cache.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

TEST(Image, DecodesPngAndRefusesBadFilesWithAReason) {
  Files files;
  auto good = Image::load(files, testing::fixture("images/quadrants.png"));
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(good->width(), 4);
  EXPECT_EQ(good->get_pixel_rgba32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(good->get_pixel_rgba32(3, 3), 0xFFFF00FFu);

  struct Case {
    const char* what;
    std::string path;
  };
  const Case bad[] = {
      {"truncated PNG", testing::fixture("images/truncated.png")},
      {"missing file", testing::fixture("images/none.png")},
      {"not an image", testing::fixture("shaders/broken.glsl")},
  };
  for (const Case& c : bad) {
    auto img = Image::load(files, c.path);
    EXPECT_FALSE(img) << c.what;
    if (!img) {
      // The message has to name the path, otherwise a log line would not tell which file was bad.
      EXPECT_NE(img.error().find(c.path), std::string::npos) << img.error();
    }
  }
}

TEST(Image, DecodesIndexedAndColourKeyedPngsWithTheirTransparency) {
  Files files;
  struct Case {
    const char* file;
    uint32_t top_left, top_right, bottom_right;
  };
  const Case cases[] = {
      {"images/indexed.png", 0xFF0000FFu, 0x0000FF00u, 0xFF0000FFu},    // palette entry 1 is transparent
      {"images/rgb_keyed.png", 0xFF0000FFu, 0x00FF0000u, 0x0000FFFFu},  // green is the colour key
  };
  for (const Case& c : cases) {
    auto img = Image::load(files, testing::fixture(c.file));
    ASSERT_TRUE(img) << img.error();
    EXPECT_EQ(img->get_pixel_rgba32(0, 0), c.top_left) << c.file;
    // Under zero alpha the stored colour has no visible meaning, so just the lowest byte is
    // compared: 0x0000FF00 & 0xFF is 0.
    EXPECT_EQ(img->get_pixel_rgba32(1, 0) & 0xFFu, c.top_right & 0xFFu) << c.file;  // alpha
    EXPECT_EQ(img->get_pixel_rgba32(1, 1), c.bottom_right) << c.file;
  }
}

TEST(Image, DecodesSvgAndJpg) {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#00ff00"/></svg>)";
  auto img = Image::decode(svg, "inline.svg");
  ASSERT_TRUE(img) << img.error();
  EXPECT_EQ(img->width(), 8);
  EXPECT_EQ(img->get_pixel_rgba32(4, 2), 0x00FF00FFu);

  // A 16x8 photo: green on the left half, red on the right (lossy, so colours are near).
  auto jpg = Image::load(Files(), testing::fixture("images/green_red.jpg"));
  ASSERT_TRUE(jpg) << jpg.error();
  EXPECT_EQ(jpg->width(), 16);
  // Columns 2 and 13 lie well away from the edge at column 8, where JPEG compression blends the
  // two colours.
  const Color left = jpg->get_pixel(2, 4), right = jpg->get_pixel(13, 4);
  // A tolerance of 0.05 is about 13 steps out of 255.
  EXPECT_NEAR(left.g, 200 / 255.0f, 0.05f);
  EXPECT_NEAR(left.r, 0.0f, 0.05f);
  EXPECT_NEAR(right.r, 200 / 255.0f, 0.05f);
  // JPEG carries no alpha, so this value is exact where the colours are not.
  EXPECT_EQ(right.a, 1.0f);
}

TEST(Image, CropCopyAndPngRoundTrip) {
  Image a(6, 6, Color(0, 0, 1, 1));
  a.set_pixel(4, 1, Color(1, 0, 0, 1));
  // Columns 3 to 12 are asked for and 3 to 5 exist, hence width 3. The red pixel moves from (4, 1)
  // to (1, 1).
  Image part = a.cropped({3, 0, 10, 2});  // clipped to the image
  EXPECT_EQ(part.width(), 3);
  EXPECT_EQ(part.height(), 2);
  EXPECT_EQ(part.get_pixel_rgba32(1, 1), 0xFF0000FFu);

  Image b(4, 4);
  // The red pixel sits at (1, 1) within the source rectangle and lands at (-1 + 1, 2 + 1) = (0,
  // 3). Column 0 of the rectangle would fall on x -1 and row 2 on y 4, so both are dropped.
  b.copy_from(a, {3, 0, 3, 3}, -1, 2);  // hangs off the left and bottom edges
  EXPECT_EQ(b.get_pixel_rgba32(0, 3), 0xFF0000FFu);
  // Pixels outside the copied area keep the transparent black of a new image.
  EXPECT_EQ(b.get_pixel_rgba32(0, 0), 0u);

  auto png = b.encode_png();
  ASSERT_TRUE(png);
  auto back = Image::decode(*png, "round trip");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->data(), b.data());
  // An image without pixels cannot be saved, and the call reports that.
  EXPECT_FALSE(Image().save_png(Files(), "/tmp/never.png"));
}

TEST(TextureCache, GivesOneTexturePerPathAndAPlaceholderForBadFiles) {
  Files files;
  TextureCache cache(files);
  auto first = cache.load(testing::fixture("images/quadrants.png"));
  auto again = cache.load(testing::fixture("images/quadrants.png"));
  ASSERT_TRUE(first && again);
  // Comparing the pointers shows that the second load shares the first texture and does not merely
  // equal it.
  EXPECT_EQ(first->get(), again->get());
  auto linear = cache.load(testing::fixture("images/quadrants.png"), {.filter = TextureFilter::Linear});
  // The filter is part of what identifies a cached texture, so the same path with another filter
  // gives a separate one.
  EXPECT_NE(linear->get(), first->get());

  ::testing::internal::CaptureStderr();
  // The caller gets a usable texture even though decoding fails, so the captured stderr is where
  // the failure must show.
  auto stand_in = cache.load_or_placeholder(testing::fixture("images/truncated.png"));
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(stand_in);
  EXPECT_EQ(stand_in->width(), 8);
  EXPECT_NE(log.find("truncated.png"), std::string::npos);
}

// A 2x2 grid of art pixels drawn at `k` screen pixels each, optionally with one pixel off.
Image blocks(int k, bool one_off = false) {
  // Indexed as [y][x]: red and green on top, half-transparent blue and a clear pixel below.
  const Color art[2][2] = {{Color(1, 0, 0, 1), Color(0, 1, 0, 1)}, {Color(0, 0, 1, 0.5f), Color(0, 0, 0, 0)}};
  Image img(2 * k, 2 * k, Color(0, 0, 0, 0));
  for (int y = 0; y < 2 * k; ++y) {
    // Integer division maps k screen pixels to one art pixel: with k = 4, x 0 to 3 give 0 and x 4
    // to 7 give 1.
    for (int x = 0; x < 2 * k; ++x) img.set_pixel(x, y, art[y / k][x / k]);
  }
  // A white pixel in the top right corner, inside the green block, so that block is no longer
  // uniform.
  if (one_off) img.set_pixel(2 * k - 1, 0, Color(1, 1, 1, 1));
  return img;
}

TEST(Image, FindsTheGridOfPixelArtDrawnLarger) {
  const struct {
    int k;
    bool one_off;
    // The expected factors are powers of two: blocks of 6 report 2 and blocks of 3 report 1. A
    // single stray pixel brings blocks of 4 down to 1.
    int factor;
  } cases[] = {{1, false, 1}, {2, false, 2}, {4, false, 4}, {8, false, 8}, {4, true, 1}, {3, false, 1}, {6, false, 2}};
  for (const auto& c : cases) EXPECT_EQ(blocks(c.k, c.one_off).block_factor(), c.factor) << c.k << " " << c.one_off;

  // The 8x8 image shrinks to 2x2 and must match the art drawn at k = 1 byte for byte, so no colour
  // or alpha may be blended.
  const Image small = blocks(4).downscaled(4);
  ASSERT_EQ(small.width(), 2);
  ASSERT_EQ(small.height(), 2);
  EXPECT_EQ(small.data(), blocks(1).data());
}

}  // namespace
}  // namespace eng
