/*
 * A canvas layer is drawn into a viewport of its own and then, once that viewport is freed, into
 * the window again. Both pictures are read back as pixels after a frame step, so the test needs a
 * working GL context.
 */
#include "engine/canvas/canvas_layer.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/node2d.hpp"
#include "engine/render/viewport.hpp"
#include "support/gl_test_context.hpp"
#include "support/drawing_node.hpp"

namespace eng {
namespace {

using testing::Drawing;

// Drops the alpha byte: 0xRRGGBBAA becomes 0xRRGGBB.
uint32_t rgb(const Image& img, int x, int y) { return img.get_pixel_rgba32(x, y) >> 8; }

TEST(CanvasLayer, DrawsInItsCustomViewAtTheLayersScaleAndNotWhereItStands) {
  testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_FAIL() << ctx.error;
  auto* buffer = ctx.tree->root()->create_child<Viewport>("Buffer", 64, 64);
  auto* owner = ctx.tree->root()->create_child<Node>("Owner");
  auto* hud = owner->create_child<CanvasLayer>("Hud", 5);
  hud->create_child<Drawing>([](Canvas& c) { c.draw_rect({2, 2, 8, 8}, Color(0, 1, 0, 1)); });
  hud->scale = {4, 4};
  hud->set_custom_viewport(buffer);

  ctx.tree->step_frame();
  auto in_buffer = buffer->get_image();
  ASSERT_TRUE(in_buffer) << in_buffer.error();
  // The rectangle from 2 to 10 covers 8 to 40 at scale 4.
  EXPECT_EQ(rgb(*in_buffer, 20, 20), 0x00FF00u) << "inside the scaled rectangle";
  EXPECT_EQ(rgb(*in_buffer, 4, 4), 0x000000u) << "outside it: (2, 2) scaled by 4 starts at 8";
  auto window = ctx.renderer().capture();
  ASSERT_TRUE(window);
  EXPECT_EQ(rgb(*window, 12, 12), 0x000000u) << "the window no longer draws the layer";

  // Back where it stands once the view is gone.
  buffer->queue_free();
  // A single step must both free the viewport and bring the layer back to the window.
  ctx.tree->step_frame();
  window = ctx.renderer().capture();
  ASSERT_TRUE(window);
  EXPECT_EQ(rgb(*window, 12, 12), 0x00FF00u);
}

}  // namespace
}  // namespace eng
