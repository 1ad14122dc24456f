/*
 * Checks two questions asked of a draw command: how far a picture can be narrowed to its visible
 * pixels, and whether a command hides what lies under it. margined() and picture() build textures
 * and commands; trim_to_visible() then edits a command in place and returns false when nothing
 * would show, while covers_opaquely() judges a command together with its PaintItem.
 */
#include "engine/render/visible_part.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/texture.hpp"
#include "engine/render/paint_item.hpp"
#include "engine/render/shader_material.hpp"

namespace eng {
namespace {

// 16x8 picture, drawn only, visible in texels x 4..11, y 2..5.
Texture margined(TextureOptions o = {.keep_pixels = false}) {
  Image img(16, 8, Color(1, 1, 1, 0));
  for (int y = 2; y < 6; ++y) {
    for (int x = 4; x < 12; ++x) img.set_pixel(x, y, Color(1, 0, 0, 1));
  }
  return Texture(std::move(img), o);
}

// Stores the texture's address, so the texture must outlive the command.
DrawCommand picture(const Texture& t, Rect2 src, Rect2 rect, uint8_t flags = 0) {
  DrawCommand c;
  c.kind = DrawKind::TextureRect;
  c.texture = &t;
  c.src = src;
  c.rect = rect;
  c.flags = flags;
  return c;
}

TEST(VisiblePart, APictureIsNarrowedToItsVisiblePixels) {
  const Texture t = margined();
  const Texture linear = margined({.filter = TextureFilter::Linear, .keep_pixels = false});
  struct Case {
    const char* what;
    DrawCommand c;
    Rect2 src, rect;
  };
  // Source and target shrink together. At 2x, texel (4, 2) lands at (100 + 4 * 2, 50 + 2 * 2) =
  // (108, 54). In the upside-down case each texel is 10 units, and the two empty rows below the
  // visible part become the 20 units on top.
  const Case cases[] = {
      {"whole picture at 2x", picture(t, {0, 0, 16, 8}, {100, 50, 32, 16}), {4, 2, 8, 4}, {108, 54, 16, 8}},
      {"mirrored sideways", picture(t, {0, 0, 16, 8}, {0, 0, 16, 8}, DRAW_FLIP_H), {4, 2, 8, 4}, {4, 2, 8, 4}},
      {"part of the picture, mirrored upside down", picture(t, {8, 0, 8, 8}, {0, 0, 80, 80}, DRAW_FLIP_V), {8, 2, 4, 4},
       {0, 20, 40, 40}},
      {"linear filtering keeps a texel around", picture(linear, {0, 0, 16, 8}, {0, 0, 16, 8}), {3, 1, 10, 6}, {3, 1, 10, 6}},
  };
  for (const Case& k : cases) {
    // A copy, since trimming rewrites src and rect.
    DrawCommand c = k.c;
    ASSERT_TRUE(trim_to_visible(c)) << k.what;
    EXPECT_EQ(c.src, k.src) << k.what;
    EXPECT_EQ(c.rect, k.rect) << k.what;
  }
}

TEST(VisiblePart, NothingShowsOrNothingIsKnownOrEverythingRepeats) {
  const Texture t = margined();
  DrawCommand hidden = picture(t, {0, 0, 4, 8}, {0, 0, 4, 8});  // only the transparent margin
  EXPECT_FALSE(trim_to_visible(hidden));

  const Texture kept = margined({});  // pixels kept: it may change, so it is not looked into
  const Texture tiled = margined({.repeat = true, .keep_pixels = false});
  for (const Texture* left_alone : {&kept, &tiled}) {
    DrawCommand c = picture(*left_alone, {0, 0, 16, 8}, {0, 0, 16, 8});
    // True with src unchanged means the command is still to be drawn, whole.
    EXPECT_TRUE(trim_to_visible(c));
    EXPECT_EQ(c.src, Rect2(0, 0, 16, 8));
  }
}

TEST(VisiblePart, OnlyLargeOpaqueColoursAndPicturesMixedPlainlyCoverWhatIsUnder) {
  const Texture solid(Image(16, 16, Color(0, 0, 1, 1)), {.keep_pixels = false});
  const Texture see_through = margined();
  DrawCommand fill;
  fill.kind = DrawKind::Rect;
  fill.rect = {0, 0, 100, 100};
  DrawCommand faint = fill;
  faint.color.a = 0.5f;
  DrawCommand tiny = fill;
  tiny.rect = {0, 0, 10, 10};
  const DrawCommand backdrop = picture(solid, {0, 0, 16, 16}, {0, 0, 320, 180});
  const DrawCommand sprite = picture(see_through, {0, 0, 16, 8}, {0, 0, 320, 160});
  PaintItem plain;
  PaintItem faded;
  faded.modulate.a = 0.9f;
  PaintItem light;
  // Added light lets what is under it show through, so it cannot cover.
  light.blend = BlendMode::Add;
  const ShaderMaterial material;
  PaintItem shaded;
  shaded.material = &material;
  PaintItem scaled;
  // Size is judged after the transform: the 10x10 fill is too small by itself but counts at 80x80.
  scaled.transform = Transform2D::from_parts({}, 0.0f, {8, 8});

  struct Case {
    const char* what;
    // References, so the commands and items above must outlive the table.
    const DrawCommand& c;
    const PaintItem& item;
    bool covers;
  };
  const Case cases[] = {
      {"opaque fill", fill, plain, true},          {"half-transparent fill", faint, plain, false},
      {"small fill", tiny, plain, false},          {"small fill drawn 8x", tiny, scaled, true},
      {"opaque picture", backdrop, plain, true},   {"picture with transparency", sprite, plain, false},
      {"faded item", backdrop, faded, false},      {"light", backdrop, light, false},
      {"shader", backdrop, shaded, false},
  };
  for (const Case& k : cases) EXPECT_EQ(covers_opaquely(k.c, k.item), k.covers) << k.what;
}

}  // namespace
}  // namespace eng
