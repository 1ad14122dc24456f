/*
 * Feeds hand-made SDL events to SdlInput::translate and checks the engine events that come back,
 * with no window or event queue involved. The translator keeps state between calls: the view
 * mapping, the window size and the fingers that are down, so the touch checks depend on their
 * order.
 */
#include "engine/platform/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/keys.hpp"

namespace eng {
namespace {

TEST(SdlInput, KeysCarryPositionModifiersAndEcho) {
  SdlInput sdl(nullptr);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_J;
  e.key.keysym.sym = SDLK_j;
  e.key.keysym.mod = KMOD_LSHIFT;
  e.key.repeat = 1;
  auto ev = sdl.translate(e);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->type, InputEventType::Key);
  EXPECT_EQ(ev->physical_key, Key::J);
  EXPECT_TRUE(ev->pressed);
  EXPECT_TRUE(ev->echo);
  EXPECT_TRUE(ev->shift);
  EXPECT_FALSE(ev->ctrl);
}

TEST(SdlInput, MouseFromTouchCarriesTheEmulationDeviceAndPointsMapIntoTheView) {
  SdlInput sdl(nullptr);
  sdl.set_view_mapping([](Vec2 p) { return p / 4.0f; });  // a window four times the design stage
  sdl.set_window_size({1920, 1080});
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 400;
  e.button.y = 200;
  auto ev = sdl.translate(e);
  ASSERT_TRUE(ev);
  EXPECT_EQ(ev->device, DEVICE_ID_EMULATION);
  EXPECT_EQ(ev->position, (Vec2{100, 50}));
  // The same click from a mouse whose id is not SDL's touch one is reported as device 0.
  e.button.which = 0;
  EXPECT_EQ(sdl.translate(e)->device, 0);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 9001;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  auto touch = sdl.translate(f);
  ASSERT_TRUE(touch);
  EXPECT_EQ(touch->type, InputEventType::ScreenTouch);
  EXPECT_EQ(touch->index, 0);
  // Finger positions are fractions of the window: 0.5 of 1920 is 960, which the mapping divides by
  // 4 to 240, and 0.25 of 1080 gives 67.5.
  EXPECT_EQ(touch->position, (Vec2{240, 67.5f}));
  f.tfinger.fingerId = 77;  // a second finger takes the next index
  EXPECT_EQ(sdl.translate(f)->index, 1);
  f.type = SDL_FINGERUP;
  f.tfinger.fingerId = 9001;
  EXPECT_FALSE(sdl.translate(f)->pressed);
  f.type = SDL_FINGERMOTION;  // a finger that is no longer down gives no drag
  EXPECT_FALSE(sdl.translate(f));
}

}  // namespace
}  // namespace eng
