/*
 * Draws small scenes through the whole renderer into an off-screen GL context and checks mostly
 * single pixels of the result. A test adds nodes whose lambdas record canvas calls, steps a frame,
 * captures the image and compares colours within a tolerance. The lambdas run during step_frame,
 * so what they capture by reference has to live until then. With a 480x270 window a design unit is
 * one pixel; tests with 960x540 read window pixels at twice the design coordinates.
 */
#include "engine/render/gl_painter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/node2d.hpp"
#include "engine/canvas/point_light_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/render/viewport.hpp"
#include "engine/text/font.hpp"
#include "support/gl_test_context.hpp"
#include "support/drawing_node.hpp"

namespace eng {
namespace {

using testing::GlTestContext;

using testing::Drawing;

struct Rgb {
  int r, g, b;
};

// The packed value has red in its highest byte and alpha in its lowest; alpha is dropped here, so
// checks that care about it read the packed value themselves.
Rgb rgb_at(const Image& img, int x, int y) {
  uint32_t p = img.get_pixel_rgba32(x, y);
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

::testing::AssertionResult near(Rgb a, Rgb b, int tolerance = 3) {
  if (std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << a.r << "," << a.g << "," << a.b << " wanted " << b.r << "," << b.g
                                       << "," << b.b;
}

// Pixels in the box (window pixels) brighter than grey: how much ink text left there.
int bright_pixels(const Image& img, const Rect2& box) {
  int n = 0;
  // The far edges are left out, so a box 260 wide and 50 high reads 13000 pixels. Only green is
  // tested, which is enough for white text on black.
  for (int y = int(box.position.y); y < int(box.end().y); ++y) {
    for (int x = int(box.position.x); x < int(box.end().x); ++x) n += rgb_at(img, x, y).g > 128;
  }
  return n;
}

// A macro and not a function, because GTEST_FAIL returns from the function it is written in: this
// way the test itself ends before it touches a context that is not there. A machine without GL
// fails the test, it does not skip it.
#define REQUIRE_GL(ctx) \
  if (!(ctx).ok()) GTEST_FAIL() << "no off-screen GL context: " << (ctx).error

TEST(GlPainter, CapturedKnownSceneHasItsColoursWhereTheyWereDrawn) {
  GlTestContext ctx(960, 540);  // the design stage at scale 2
  REQUIRE_GL(ctx);
  Files& files = ctx.tree->os().files();
  auto quadrants = TextureCache(files).load(testing::fixture("images/quadrants.png"));
  ASSERT_TRUE(quadrants) << quadrants.error();
  const std::string faces[] = {testing::LATIN_FONT, testing::CJK_FONT};
  auto font = Font::load(files, faces);
  ASSERT_TRUE(font) << font.error();
  // Index 1 is the second entry of faces. Without this check the CJK text below could leave ink as
  // placeholder boxes and still pass.
  ASSERT_EQ((*font)->face_for(U'你'), 1u);  // the CJK face fills in

  auto tint = Shader::load(files, "res://shaders/tint.glsl");
  ASSERT_TRUE(tint) << tint.error();
  auto material = std::make_shared<ShaderMaterial>(*tint);
  material->set_param("tint", Color(0, 0, 1, 1));

  Node* root = ctx.tree->root();
  // One item issues several kinds of draw; the tinted rectangle gets an item of its own because a
  // material belongs to the whole item.
  root->create_child<Drawing>([&](Canvas& c) {
    c.draw_rect({10, 10, 60, 40}, Color(1, 0, 0, 1));
    c.draw_rect({10, 60, 60, 40}, Color(1, 0, 0, 0.5f));
    c.draw_circle({120, 40}, 25, Color(0, 1, 0, 1));
    c.draw_texture_rect(*quadrants, {200, 10, 64, 64});
    TextStyle latin{.size = 24};
    c.draw_text(*font, {10, 150}, "Noralune", latin);
    TextStyle cjk{.size = 32};
    c.draw_text(*font, {200, 150}, "你好世界", cjk);
  });
  auto* tinted = root->create_child<Drawing>([](Canvas& c) { c.draw_rect({300, 10, 60, 40}, Color(1, 1, 1, 1)); });
  tinted->material = material;

  ctx.tree->step_frame();
  // Saved and loaded again rather than captured, so the probes cover the PNG path too.
  ASSERT_TRUE(ctx.renderer().save_png("user://captures/known_scene.png"));
  auto img = Image::load(files, "user://captures/known_scene.png");
  ASSERT_TRUE(img) << img.error();
  ASSERT_EQ(img->width(), 960);

  struct Probe {
    const char* what;
    int x, y;  // window pixels: design-stage points times 2
    Rgb expected;
  };
  // The filled rectangle has its centre at (40, 30) in the design stage, so (80, 60) in the
  // window. The point outside the circle is 30 and 20 units from its centre, about 36 away against
  // a radius of 25. Half red over black is 0.5 * 255, or 128.
  const Probe probes[] = {
      {"filled rect", 80, 60, {255, 0, 0}},
      {"half-transparent rect over black", 80, 160, {128, 0, 0}},
      {"circle centre", 240, 80, {0, 255, 0}},
      {"outside the circle", 240 + 60, 80 + 40, {0, 0, 0}},
      {"texture top left, nearest filtered", 410, 30, {255, 0, 0}},
      {"texture top right", 510, 30, {0, 255, 0}},
      {"texture bottom left", 410, 130, {0, 0, 255}},
      {"texture bottom right", 510, 130, {255, 255, 0}},
      {"shader tint", 660, 60, {0, 0, 255}},
      {"background", 900, 500, {0, 0, 0}},
  };
  for (const Probe& p : probes) {
    Rgb got = rgb_at(*img, p.x, p.y);
    EXPECT_TRUE(near(got, p.expected)) << p.what << ": got " << got.r << "," << got.g << "," << got.b;
  }
  // Text: ink above the baseline where each string was drawn, and none below the descenders.
  EXPECT_GT(bright_pixels(*img, {20, 250, 260, 50}), 300) << "Latin text";
  EXPECT_GT(bright_pixels(*img, {400, 230, 260, 70}), 800) << "CJK text from the fallback face";
  EXPECT_EQ(bright_pixels(*img, {20, 320, 600, 40}), 0);
}

TEST(GlPainter, ABrokenShaderIsLoggedAndItsItemDrawsWithoutIt) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  auto broken = Shader::load(ctx.tree->os().files(), testing::fixture("shaders/broken.glsl"));
  // A broken shader still loads; its error turns up in the log during the frames that follow.
  ASSERT_TRUE(broken);
  auto* item = ctx.tree->root()->create_child<Drawing>([](Canvas& c) { c.draw_rect({0, 0, 20, 20}, Color(1, 1, 0, 1)); });
  item->material = std::make_shared<ShaderMaterial>(*broken);
  ::testing::internal::CaptureStderr();
  ctx.tree->step_frame();
  // A second frame uses the shader again, which would log it again if the failure were not
  // remembered.
  ctx.tree->step_frame();
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("broken.glsl"), std::string::npos) << log;
  // First and last match are the same position only when there is one match, or none, which the
  // line above rules out.
  EXPECT_EQ(log.find("broken.glsl"), log.rfind("broken.glsl")) << "logged once";
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img) << img.error();
  EXPECT_TRUE(near(rgb_at(*img, 10, 10), {255, 255, 0}));
}

TEST(GlPainter, ViewportTextureIsDrawnByAnotherItemAndCanBeSaved) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  auto* vp = ctx.tree->root()->create_child<Viewport>("minimap", 32, 16);
  vp->clear_color = Color(0, 0, 1, 1);
  vp->create_child<Drawing>([](Canvas& c) { c.draw_rect({0, 0, 16, 8}, Color(1, 0, 0, 1)); });
  auto* shown = ctx.tree->root()->create_child<Sprite2D>();
  shown->set_texture(vp->texture());
  // With centring off the position is the top left corner, so at scale 2 the picture covers (100,
  // 100) to (164, 132) and pixel (160, 125) shows viewport point (30, 12).
  shown->set_centered(false);
  shown->position = {100, 100};
  shown->scale = {2, 2};
  ctx.tree->step_frame();

  auto frame = ctx.renderer().capture();
  ASSERT_TRUE(frame) << frame.error();
  EXPECT_TRUE(near(rgb_at(*frame, 105, 105), {255, 0, 0})) << "the viewport's top left";
  EXPECT_TRUE(near(rgb_at(*frame, 160, 125), {0, 0, 255})) << "the viewport's clear colour";

  vp->transparent_bg = true;
  vp->create_child<Drawing>([](Canvas& c) { c.draw_rect({16, 8, 16, 8}, Color(0, 1, 0, 0.5f)); });
  ctx.tree->step_frame();
  ASSERT_TRUE(vp->save_png("user://captures/minimap.png"));
  auto saved = Image::load(ctx.tree->os().files(), "user://captures/minimap.png");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->width(), 32);
  EXPECT_TRUE(near(rgb_at(*saved, 2, 2), {255, 0, 0}));
  // Red, green, blue, alpha: green stays at FF while alpha is 80. Premultiplied colour would have
  // given green 80 as well.
  EXPECT_EQ(saved->get_pixel_rgba32(30, 14), 0x00FF0080u) << "straight alpha over a transparent start";
  EXPECT_EQ(saved->get_pixel_rgba32(30, 2) & 0xFF, 0u) << "nothing drawn: clear";
  EXPECT_FALSE(vp->save_png("/proc/no/such/place.png"));
}

TEST(GlPainter, TextInAnOversampledViewIsRasterisedLarger) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  const std::string faces[] = {testing::LATIN_FONT};
  // In these cases the size is the style's 10 times the larger of the two factors, not their
  // product: 4 and 4 give 40, not 160, and 2 and 4 give 40.
  const struct {
    float oversampling;
    float layer_scale;
    int raster_px;  // the glyph size the text is rasterised at
  } cases[] = {{1.0f, 1.0f, 10}, {4.0f, 1.0f, 40}, {4.0f, 4.0f, 40}, {2.0f, 4.0f, 40}};
  for (const auto& c : cases) {
    // A new font for each case, so that its glyph count starts from nothing.
    auto font = Font::load(ctx.tree->os().files(), faces);
    ASSERT_TRUE(font) << font.error();
    std::shared_ptr<Font> f = *font;
    auto* vp = ctx.tree->root()->create_child<Viewport>("ui", 128, 64);
    vp->text_oversampling = c.oversampling;
    auto* layer = vp->create_child<CanvasLayer>();
    layer->scale = {c.layer_scale, c.layer_scale};
    layer->create_child<Drawing>([f](Canvas& canvas) { canvas.draw_text(f, {2, 10}, "N", TextStyle{.size = 10}); });
    ctx.tree->step_frame();
    ASSERT_EQ(f->glyph_count(), 1u);
    // Asks for the glyph at the expected size. If the frame rasterised it at that size it is
    // already there and the count stays 1; a different size would add a second.
    f->glyph(U'N', c.raster_px);
    EXPECT_EQ(f->glyph_count(), 1u) << "oversampling " << c.oversampling << " layer scale " << c.layer_scale;
    ctx.tree->root()->remove_child(vp);
  }
}

TEST(GlPainter, ClippedChildrenStayInsideTheClipRect) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  // The panel draws nothing itself; its clip rectangle spans 10 to 60 both ways. The child covers
  // 0 to 100, so the pixels at x 5 and x 70 would be green without the clip.
  auto* panel = ctx.tree->root()->create_child<Drawing>([](Canvas&) {});
  panel->clip_children = true;
  panel->clip_rect = {10, 10, 50, 50};
  panel->create_child<Drawing>([](Canvas& c) { c.draw_rect({0, 0, 100, 100}, Color(0, 1, 0, 1)); });
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(rgb_at(*img, 30, 30), {0, 255, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 5, 5), {0, 0, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 70, 30), {0, 0, 0}));
}

TEST(GlPainter, ShaderInputsAndExplicitMipmapLevelsReachTheFragment) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  Files& files = ctx.tree->os().files();
  auto inputs = Shader::load(files, testing::fixture("shaders/inputs.glsl"));
  auto lod = Shader::load(files, testing::fixture("shaders/lod.glsl"));
  ASSERT_TRUE(inputs && lod);
  ctx.renderer().set_time_override(0.5);

  // A full-height quad: UV.x runs 0-1 across it, SCREEN_UV.y 0-1 down the view.
  auto* probe = ctx.tree->root()->create_child<Drawing>([](Canvas& c) {
    c.draw_texture_rect(std::make_shared<Texture>(Image(2, 2, Color(1, 1, 1, 1))), {0, 0, 100, 270});
  });
  probe->material = std::make_shared<ShaderMaterial>(*inputs);

  // Stripes of red and blue: level 0 is stripes, the last level their average.
  Image stripes(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) stripes.set_pixel(x, y, x % 2 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1));
  }
  auto mip = std::make_shared<Texture>(std::move(stripes), TextureOptions{.filter = TextureFilter::Linear, .mipmaps = true});
  auto* averaged = ctx.tree->root()->create_child<Drawing>([mip](Canvas& c) { c.draw_texture_rect(mip, {200, 0, 64, 64}); });
  auto material = std::make_shared<ShaderMaterial>(*lod);
  // An 8x8 texture halves to 4, 2 and 1, so level 3 is a single texel: equal parts of red and
  // blue, about (128, 0, 128).
  material->set_param("level", 3.0f);
  averaged->material = material;

  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img) << img.error();
  // Colours are read at pixel centres: 75.5 of 100 across is 0.755, or 193, and 27.5 of 270 down
  // is 0.10, or 26. The 128 between them matches the time of 0.5.
  EXPECT_TRUE(near(rgb_at(*img, 75, 27), {193, 128, 26}, 3));
  EXPECT_TRUE(near(rgb_at(*img, 25, 243), {65, 128, 230}, 3));
  EXPECT_TRUE(near(rgb_at(*img, 232, 32), {128, 0, 128}, 4));
}

TEST(GlPainter, WorldPositionIsTheItemsWorldNotItsOwnSpaceNorTheScreen) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  auto circle = Shader::load(ctx.tree->os().files(), testing::fixture("shaders/world_circle.glsl"));
  ASSERT_TRUE(circle);
  // The camera looks 100 to the right: world x 100 is at the view's left edge.
  auto* cam = ctx.tree->root()->create_child<Camera2D>();
  cam->position = {340, 135};
  // A square of 100 drawn in a frame moved by (50, 0) and scaled 2: it covers the world from
  // (50, 0) to (250, 200). Only what lies within 30 of the world point (150, 100) is kept, which
  // the view shows around its pixel (50, 100).
  auto* frame = ctx.tree->root()->create_child<Node2D>();
  frame->position = {50, 0};
  frame->scale = {2, 2};
  auto* square = frame->create_child<Drawing>([](Canvas& c) { c.draw_rect({0, 0, 100, 100}, Color(0, 1, 0, 1)); });
  auto material = std::make_shared<ShaderMaterial>(*circle);
  material->set_param("center", Vec2{150, 100});
  material->set_param("radius", 30.0f);
  square->material = material;
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img) << img.error();
  EXPECT_TRUE(near(rgb_at(*img, 50, 100), {0, 255, 0}));
  // 25 below the centre is inside the radius and 40 is not. If the frame's scale of 2 also
  // stretched the radius, it would be 60 and both would be green.
  EXPECT_TRUE(near(rgb_at(*img, 50, 125), {0, 255, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 50, 140), {0, 0, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 130, 100), {0, 0, 0}));  // near the world point's own numbers on the screen
  EXPECT_TRUE(near(rgb_at(*img, 10, 10), {0, 0, 0}));
}

TEST(GlPainter, MipmappedTexturesAverageWhenDrawnSmall) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  Image stripes(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) stripes.set_pixel(x, y, x % 2 ? Color(0, 0, 1, 1) : Color(1, 0, 0, 1));
  }
  auto plain = std::make_shared<Texture>(stripes);
  auto mipmapped = std::make_shared<Texture>(stripes, TextureOptions{.filter = TextureFilter::Linear, .mipmaps = true});
  // Other slots in the same batch, so the slot branches really differ across the frame.
  auto red = std::make_shared<Texture>(Image(1, 1, Color(1, 0, 0, 1)));
  ctx.tree->root()->create_child<Drawing>([&](Canvas& c) {
    c.draw_texture_rect(red, {0, 0, 8, 8});
    // 64 texels go into 8 pixels, 8 to a pixel, so a mip level mixes four red and four blue
    // stripes into (128, 0, 128).
    c.draw_texture_rect(mipmapped, {8, 0, 8, 8});
    c.draw_texture_rect(plain, {16, 0, 8, 8});
  });
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(rgb_at(*img, 12, 4), {128, 0, 128}, 6)) << "a mip level";
  const Rgb unfiltered = rgb_at(*img, 20, 4);
  EXPECT_TRUE(unfiltered.r > 200 || unfiltered.b > 200) << "without mipmaps one stripe shows";
}

TEST(GlPainter, NamedUniformsOfEveryKindReachASharedMaterial) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  auto shader = Shader::load(ctx.tree->os().files(), testing::fixture("shaders/uniforms.glsl"));
  ASSERT_TRUE(shader);
  auto shared = std::make_shared<ShaderMaterial>(*shader);
  shared->set_param("amount", 1.0f);
  shared->set_param("offset", Vec2(0, 0.5f));
  shared->set_param("tint", Color(0, 0, 0.25f, 1));
  shared->set_param("mask", std::make_shared<Texture>(Image(1, 1, Color(1, 1, 1, 1))));
  auto white = std::make_shared<Texture>(Image(1, 1, Color(1, 1, 1, 1)));
  for (float x : {0.0f, 100.0f}) {
    // Captures by value, since x changes on each turn and is gone when the lambda runs in
    // step_frame.
    auto* item = ctx.tree->root()->create_child<Drawing>([=](Canvas& c) { c.draw_texture_rect(white, {x, 0, 50, 50}); });
    item->material = shared;
  }
  // The first frame draws with amount at 1, so the second has to replace a value already in use.
  ctx.tree->step_frame();
  shared->set_param("amount", 0.5f);  // one change reaches every item using it
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(rgb_at(*img, 25, 25), {128, 128, 64}));
  EXPECT_TRUE(near(rgb_at(*img, 125, 25), {128, 128, 64}));
}

TEST(GlPainter, FilteringBlendingAndLightsFollowEachItem) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  // Two texels stretched over 100 pixels meet at x 50. Nearest is still fully red at 49; linear is
  // halfway between the texel centres at 50, about (128, 0, 128).
  Image two(2, 1);
  two.set_pixel(0, 0, Color(1, 0, 0, 1));
  two.set_pixel(1, 0, Color(0, 0, 1, 1));
  auto nearest = std::make_shared<Texture>(two);
  auto linear = std::make_shared<Texture>(two, TextureOptions{.filter = TextureFilter::Linear});
  ctx.tree->root()->create_child<Drawing>([&](Canvas& c) {
    c.draw_texture_rect(nearest, {0, 0, 100, 10});
    c.draw_texture_rect(linear, {0, 20, 100, 10});
    c.draw_rect({180, 0, 100, 60}, Color(0.2f, 0.2f, 0.2f, 1));
  });
  auto* light = ctx.tree->root()->create_child<PointLight2D>();
  light->position = {220, 20};
  light->set_color(Color(1, 0.5f, 0, 1));
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(rgb_at(*img, 49, 5), {255, 0, 0})) << "nearest keeps texels whole";
  EXPECT_TRUE(near(rgb_at(*img, 50, 25), {128, 0, 128}, 8)) << "linear blends between them";
  // The light's colour is added to the grey of 0.2 and clamped: red 1.2 gives 255, green 0.7 gives
  // 179, blue stays 0.2, or 51.
  EXPECT_TRUE(near(rgb_at(*img, 220, 20), {255, 179, 51}, 6)) << "the light adds at its centre";
  EXPECT_TRUE(near(rgb_at(*img, 275, 55), {51, 51, 51}, 1)) << "and nothing past its radius";
}

TEST(GlPainter, OpaquePicturesDrawUnblendedAndBlendingResumesAfterThem) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  ctx.renderer().clear_color = Color(0, 1, 0, 1);
  auto backdrop = std::make_shared<Texture>(Image(8, 8, Color(0, 0, 1, 1)), TextureOptions{.keep_pixels = false});
  // A sprite with wide transparent margins: only its middle is drawn.
  Image marked(16, 16, Color(1, 1, 1, 0));
  for (int y = 6; y < 10; ++y) {
    for (int x = 6; x < 10; ++x) marked.set_pixel(x, y, Color(1, 0, 0, 1));
  }
  auto sprite = std::make_shared<Texture>(std::move(marked), TextureOptions{.keep_pixels = false});
  ctx.tree->root()->create_child<Drawing>([&](Canvas& c) {
    c.draw_texture_rect(backdrop, {0, 0, 200, 200});
    // Comes straight after the opaque picture, so blending has to be on again or the blue under it
    // would be lost.
    c.draw_rect({100, 0, 200, 100}, Color(1, 0, 0, 0.5f));
    c.draw_texture_rect(sprite, {300, 100, 160, 160});
  });
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  const PainterStats stats = ctx.renderer().painter().stats();
  EXPECT_NEAR(stats.pixels_unblended, 200.0 * 200.0, 1.0);
  // 40000 for the backdrop, 20000 for the half red, and 1600 for the sprite: its 16 texels span
  // 160 units, so the 4x4 middle is 40 by 40. With its margins drawn the sprite alone would count
  // 25600.
  EXPECT_NEAR(stats.pixels_drawn, 200.0 * 200 + 200 * 100 + 40 * 40, 1.0);
  EXPECT_TRUE(near(rgb_at(*img, 50, 150), {0, 0, 255})) << "the backdrop";
  EXPECT_TRUE(near(rgb_at(*img, 150, 50), {128, 0, 128}, 2)) << "half red over the backdrop";
  EXPECT_TRUE(near(rgb_at(*img, 250, 50), {128, 128, 0}, 2)) << "half red over the clear colour";
  EXPECT_TRUE(near(rgb_at(*img, 380, 180), {255, 0, 0})) << "the sprite's middle";
  EXPECT_TRUE(near(rgb_at(*img, 310, 110), {0, 255, 0})) << "its margin leaves the clear colour";
}

// Terrain as the stages draw it: 32-unit columns side by side, each cut from a region of an atlas
// whose neighbouring texels are another colour, seen at scale 2 through a camera that comes to
// rest at fractions of a unit. No column edge may show a seam at any of those positions.
TEST(GlPainter, TilesSideBySideMeetWithoutASeamWhereverTheCameraRests) {
  GlTestContext ctx(960, 540);
  REQUIRE_GL(ctx);
  ctx.renderer().clear_color = Color(0, 0, 0, 1);
  // The region sits at an odd place of an atlas of an odd size, as the stages' terrain does.
  const Rect2 region{15, 41, 128, 160};
  Image atlas(301, 263);
  for (int y = 0; y < atlas.height(); ++y) {
    for (int x = 0; x < atlas.width(); ++x) {
      const bool inside = region.has_point({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      // Green marks the region, and both the magenta round it and the black clear colour have
      // none, so a bleed from the atlas and a gap between columns both show as missing green.
      atlas.set_pixel(x, y, inside ? Color(0, 1, 0, 1) : Color(1, 0, 1, 1));
    }
  }
  auto texture = std::make_shared<Texture>(atlas);
  ctx.tree->root()->create_child<Drawing>([&](Canvas& c) {
    for (float x = 0; x < 640; x += 32) c.draw_texture_region(texture, {x, 100, 32, 40}, region);
  });
  auto* camera = ctx.tree->root()->create_child<Camera2D>();
  camera->make_current();
  for (int k = 0; k < 32; ++k) {
    // Steps of 1/32 and 1/7 of a unit give the two axes different fractions. The view then spans
    // at most x 80 to 561, well inside the columns' 0 to 640, so clear colour at the sides is not
    // counted as a seam.
    camera->position = {320.0f + static_cast<float>(k) / 32.0f, 135.0f + static_cast<float>(k) / 7.0f};
    ctx.tree->step_frame();
    auto img = ctx.renderer().capture();
    ASSERT_TRUE(img);
    int seams = 0;
    // Rows 220, 233, 246 and 259. The columns fill window rows 200 to 280 at the first position
    // and about 191 to 271 at the last, so these stay inside.
    for (int y = 220; y < 260; y += 13) {
      for (int x = 0; x < 960; ++x) seams += rgb_at(*img, x, y).g < 200;  // rows through the columns
    }
    EXPECT_EQ(seams, 0) << "camera at " << camera->position.x << "," << camera->position.y;
  }
}

TEST(GlPainter, IntegerScaleCentresTheStageAndKeepsTheBarsClear) {
  GlTestContext ctx(1000, 600);  // scale 2, stage 960x540 at (20, 30)
  REQUIRE_GL(ctx);
  ctx.renderer().clear_color = Color(0, 0, 0, 1);
  // Reaches at least 50 units past the stage on every side, so the bars stay black only if drawing
  // is clipped to the stage.
  ctx.tree->root()->create_child<Drawing>([](Canvas& c) { c.draw_rect({-50, -50, 600, 400}, Color(1, 1, 1, 1)); });
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  EXPECT_TRUE(near(rgb_at(*img, 10, 300), {0, 0, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 500, 15), {0, 0, 0}));
  EXPECT_TRUE(near(rgb_at(*img, 21, 31), {255, 255, 255}));
  EXPECT_TRUE(near(rgb_at(*img, 978, 568), {255, 255, 255}));
}

TEST(GlPainter, OutlinedAndShadowedTextSurroundsItsGlyphs) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  const std::string faces[] = {testing::LATIN_FONT};
  auto font = Font::load_or_empty(ctx.tree->os().files(), faces);
  ctx.tree->root()->create_child<Drawing>([font](Canvas& c) {
    c.draw_rect({0, 0, 480, 270}, Color(0, 0, 1, 1));
    TextStyle style{.size = 40, .color = Color(1, 1, 1, 1), .outline_size = 3, .outline_color = Color(1, 0, 0, 1),
                    .shadow_color = Color(0, 1, 0, 1), .shadow_offset = {6, 6}};
    c.draw_text(font, {20, 60}, "I", style);
  });
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  // Along a row through the stem of the I: outline, white fill, outline, then the shadow.
  int x = 10;
  // Moves x right past pixels close to the given colour. It ends at 100 at the latest, so a colour
  // that never gives way makes the checks fail instead of running off the picture.
  auto next_not = [&](Rgb c) {
    while (x < 100 && near(rgb_at(*img, x, 40), c, 60)) ++x;
  };
  next_not({0, 0, 255});
  EXPECT_TRUE(near(rgb_at(*img, x + 1, 40), {255, 0, 0}, 60)) << "outline left of the stem at " << x;
  next_not({255, 0, 0});
  EXPECT_TRUE(near(rgb_at(*img, x + 1, 40), {255, 255, 255}, 30)) << "fill at " << x;
  next_not({255, 255, 255});
  // Passes the right-hand outline. The shadow is shifted by 6 and the outline is 3 wide, so a
  // strip of the shadow is left uncovered.
  next_not({255, 0, 0});
  EXPECT_TRUE(near(rgb_at(*img, x + 1, 40), {0, 255, 0}, 60)) << "shadow right of the outline at " << x;
}

TEST(GlPainter, GlyphsFirstDrawnInALaterFrameShowToo) {
  GlTestContext ctx(480, 270);
  REQUIRE_GL(ctx);
  const std::string faces[] = {testing::LATIN_FONT};
  auto font = Font::load_or_empty(ctx.tree->os().files(), faces);
  std::string text = "I";
  auto* label = ctx.tree->root()->create_child<Drawing>([&](Canvas& c) { c.draw_text(font, {10, 50}, text, {.size = 32}); });
  ctx.tree->step_frame();
  text = "IWM";  // new glyphs join the atlas page already on the GPU
  label->queue_redraw();
  ctx.tree->step_frame();
  auto img = ctx.renderer().capture();
  ASSERT_TRUE(img);
  // The box starts to the right of the first I, so the ink in it has to come from glyphs added in
  // the second frame.
  EXPECT_GT(bright_pixels(*img, {25, 20, 70, 35}), 150);
}

}  // namespace
}  // namespace eng
