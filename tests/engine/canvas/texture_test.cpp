#include "engine/canvas/texture.hpp"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Texture, AlphaBoundsHoldTheVisibleAndTheSolidPixels) {
  Image img(8, 6, Color(0, 0, 0, 0));
  img.set_pixel(2, 1, Color(1, 1, 1, 0.05f));  // a faint shadow: visible, not solid
  img.set_pixel(3, 2, Color(1, 1, 1, 1));
  img.set_pixel(5, 3, Color(1, 1, 1, 0.5f));
  Texture t(std::move(img));
  EXPECT_EQ(t.alpha_bounds().visible, Rect2(2, 1, 4, 3));
  EXPECT_EQ(t.alpha_bounds().solid, Rect2(3, 2, 3, 2));

  Texture blank(Image(4, 4, Color(1, 1, 1, 0)));
  EXPECT_FALSE(blank.alpha_bounds().visible.has_area());
  EXPECT_FALSE(blank.alpha_bounds().solid.has_area());
}

TEST(Texture, LetsItsPixelsGoAfterAnUploadOnlyWhenAllowed) {
  Image img(4, 2, Color(0, 0, 0, 0));
  img.set_pixel(1, 1, Color(1, 0, 0, 1));
  Texture kept(img);
  kept.release_pixels_after_upload();
  EXPECT_TRUE(kept.has_pixels());

  Texture drawn_only(img, TextureOptions{.keep_pixels = false});
  drawn_only.release_pixels_after_upload();
  EXPECT_FALSE(drawn_only.has_pixels());
  EXPECT_EQ(drawn_only.size(), Vec2(4, 2));                    // the size stays
  EXPECT_EQ(drawn_only.alpha_bounds().visible, Rect2(1, 1, 1, 1));  // and so do its measures
}

}  // namespace
}  // namespace eng
