/*
 * Drives an off-screen window through a resize and checks how the new size travels: SDL's event
 * queue, the platform's poll, Display as its listener, then the size signal and the renderer's
 * scale. The other tests run without a window.
 */
#include "engine/platform/display.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/renderer.hpp"
#include "support/gl_test_context.hpp"

namespace eng {
namespace {

TEST(Display, ResizingTheWindowRescalesTheStageAndSignals) {
  auto platform = Platform::start({.headless = true, .offscreen_video = true});
  ASSERT_TRUE(platform) << platform.error();
  auto window = DisplayWindow::open({.width = 480, .height = 270, .offscreen = true});
  ASSERT_TRUE(window) << window.error();
  {
    SceneTree tree;
    Display& display = tree.service<Display>();
    display.attach_window(window->get());
    (*platform)->add_listener(&display);
    Vec2 signalled;
    display.size_changed.connect([&](Vec2 size) { signalled = size; });

    (*window)->set_size(1280, 720);
    // The event is written and queued by hand, so the test does not depend on a video driver
    // reporting the resize.
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.windowID = (*window)->id();
    ev.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    SDL_PushEvent(&ev);
    (*platform)->poll_events();

    EXPECT_EQ(signalled, (Vec2{1280, 720}));
    // 1280 / 480 is about 2.67, cut to the whole step 2; the stage then takes 960x540 and leaves
    // bars of 160 and 90, so window x 640 maps to (640 - 160) / 2 = 240.
    EXPECT_EQ(display.content_scale().scale, 2.0f);
    EXPECT_EQ(tree.service<Renderer>().content_scale().offset, (Vec2{160, 90}));
    EXPECT_EQ(display.window_to_view({640, 360}), (Vec2{240, 135}));
    display.set_content_scale_mode(ContentScaleMode::Expand);
    EXPECT_FLOAT_EQ(tree.service<Renderer>().content_scale().scale, 1280.0f / 480.0f);
    EXPECT_TRUE(display.set_window_mode(WindowMode::ExclusiveFullscreen));
    EXPECT_EQ(display.window_mode(), WindowMode::ExclusiveFullscreen);
    (*platform)->remove_listener(&display);
  }
}

TEST(Display, WithoutAWindowTheViewIsTheDesignStage) {
  SceneTree tree;
  Display& display = tree.service<Display>();
  EXPECT_FALSE(display.has_window());
  EXPECT_EQ(display.window_size(), DESIGN_STAGE_SIZE);
  EXPECT_EQ(display.content_scale().scale, 1.0f);
  EXPECT_FALSE(display.set_window_mode(WindowMode::ExclusiveFullscreen));
}

TEST(Display, HeadlessWhenNoDisplayIsNamed) {
  EXPECT_TRUE(Display::detect_headless("", ""));
  EXPECT_FALSE(Display::detect_headless(":0", ""));
  EXPECT_FALSE(Display::detect_headless("", "wayland-0"));
}

}  // namespace
}  // namespace eng
