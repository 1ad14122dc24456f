/*
 * Textures are made from images in memory or from files, and the tests check the measures taken
 * from their alpha and how long their pixels stay. The release that follows an upload is called by
 * hand, so no GL upload takes place here.
 */
#include "engine/canvas/texture.hpp"

#include <gtest/gtest.h>

#include "engine/io/files.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

TEST(Texture, AlphaBoundsHoldTheVisibleAndTheSolidPixels) {
  Image img(8, 6, Color(0, 0, 0, 0));
  img.set_pixel(2, 1, Color(1, 1, 1, 0.05f));  // a faint shadow: visible, not solid
  img.set_pixel(3, 2, Color(1, 1, 1, 1));
  img.set_pixel(5, 3, Color(1, 1, 1, 0.5f));
  Texture t(std::move(img));
  // Columns 2 to 5 and rows 1 to 3 hold some alpha, a 4x3 area. The faint pixel drops out of the
  // solid bounds but the one at alpha 0.5 counts, which leaves columns 3 to 5 and rows 2 to 3.
  EXPECT_EQ(t.alpha_bounds().visible, Rect2(2, 1, 4, 3));
  EXPECT_EQ(t.alpha_bounds().solid, Rect2(3, 2, 3, 2));

  Texture blank(Image(4, 4, Color(1, 1, 1, 0)));
  EXPECT_FALSE(blank.alpha_bounds().visible.has_area());
  EXPECT_FALSE(blank.alpha_bounds().solid.has_area());
}

TEST(Texture, AlphaBoundsTellAFullyOpaquePicture) {
  Image img(4, 3, Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_TRUE(Texture(img).alpha_bounds().opaque);
  img.set_pixel(3, 2, Color(1, 1, 1, 0.99f));  // one pixel lets what is under it through
  EXPECT_FALSE(Texture(img).alpha_bounds().opaque);
  // An empty image has no pixel that lets anything through, yet it must not count as opaque.
  EXPECT_FALSE(Texture(Image()).alpha_bounds().opaque);
}

TEST(Texture, LetsItsPixelsGoAfterAnUploadOnlyWhenAllowed) {
  Image img(4, 2, Color(0, 0, 0, 0));
  img.set_pixel(1, 1, Color(1, 0, 0, 1));
  Texture kept(img);
  kept.release_pixels_after_upload();
  EXPECT_TRUE(kept.has_pixels());

  // This image came from memory, so once released its pixels are gone.
  Texture drawn_only(img, TextureOptions{.keep_pixels = false});
  drawn_only.release_pixels_after_upload();
  EXPECT_FALSE(drawn_only.has_pixels());
  EXPECT_EQ(drawn_only.size(), Vec2(4, 2));                    // the size stays
  EXPECT_EQ(drawn_only.alpha_bounds().visible, Rect2(1, 1, 1, 1));  // and so do its measures
}

TEST(Texture, APictureDecodedOnUploadKeepsItsMeasuresAndGivesItsPixelsAgain) {
  Files files;
  const std::string path = testing::fixture("images/quadrants.png");
  auto texture = Texture::load_decoded_on_upload(files, path, {.keep_pixels = false});
  ASSERT_TRUE(texture) << texture.error();
  const Texture& t = **texture;
  EXPECT_EQ(t.size(), Vec2(4, 4));
  EXPECT_EQ(t.source_path(), path);
  EXPECT_TRUE(t.alpha_bounds().opaque);
  EXPECT_TRUE(t.has_pixels());
  // The second pass reads the pixels after a release, so image() has to bring them back. That is
  // why has_pixels() stays true, even with keep_pixels off.
  for (int pass = 0; pass < 2; ++pass) {  // before the upload, and after the pixels were let go
    EXPECT_EQ(t.image().get_pixel_rgba32(0, 0), 0xFF0000FFu) << pass;
    EXPECT_EQ(t.image().get_pixel_rgba32(3, 3), 0xFFFF00FFu) << pass;
    t.release_pixels_after_upload();
    EXPECT_TRUE(t.has_pixels()) << pass;
  }

  // Putting off the decoding does not put off the errors: a damaged or absent file fails on
  // loading.
  EXPECT_FALSE(Texture::load_decoded_on_upload(files, testing::fixture("images/truncated.png")));
  EXPECT_FALSE(Texture::load_decoded_on_upload(files, testing::fixture("images/none.png")));
}

}  // namespace
}  // namespace eng
