#pragma once
// A GL context with an off-screen view that draws the 3D world, for the 3D pixel tests.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/image.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/camera_3d.hpp"
#include "engine/render3d/renderer_3d.hpp"
#include "support/gl_test_context.hpp"

namespace eng::testing {

struct Rgba {
  int r, g, b, a;
};

inline Rgba rgba_at(const Image& img, int x, int y) {
  const uint32_t p = img.get_pixel_rgba32(x, y);
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline ::testing::AssertionResult rgb_near(Rgba got, Rgba want, int tolerance = 6) {
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << got.r << "," << got.g << "," << got.b << " wanted " << want.r << "," << want.g << ","
                                       << want.b;
}

// An opaque off-screen 3D view of `width` x `height` with an orthographic camera at z 5 looking
// down -Z, showing `size` metres from bottom to top.
class Scene3D {
 public:
  Scene3D(int width, int height, float size = 1.0f) : ctx(64, 64) {
    if (!ctx.ok()) return;
    view = ctx.tree->root()->create_child<Viewport>("View3D", width, height);
    view->use_3d = true;
    camera = view->create_child<Camera3D>();
    camera->projection = Camera3D::ProjectionType::Orthographic;
    camera->size = size;
    camera->near = 0.1f;
    camera->far = 20.0f;
    camera->transform.origin = {0, 0, 5};
    camera->make_current();
    world().environment.background = Color(0, 0, 0, 1);
  }
  bool ok() const { return ctx.ok(); }
  Renderer3D& world() { return ctx.tree->service<Renderer3D>(); }
  Node* root() { return ctx.tree->root(); }
  // Draws a frame and returns the view's picture (saved under user://captures/ as `png`).
  Image draw(const std::string& png) {
    view->request_update();
    ctx.tree->step_frame();
    EXPECT_TRUE(view->save_png("user://captures/" + png));
    auto img = view->get_image();
    EXPECT_TRUE(img) << img.error();
    return img ? std::move(img).value() : Image();
  }

  GlTestContext ctx;
  Viewport* view = nullptr;
  Camera3D* camera = nullptr;
};

}  // namespace eng::testing
