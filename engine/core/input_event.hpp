#pragma once
// One input event as it flows through the scene tree: to `input` hooks, then the GUI, then
// `unhandled_input`. Plain data so tests, touch controls and QA tools can build and inject them.
#include <cstdint>

#include "engine/math/vec2.hpp"

namespace eng {

enum class InputEventType : uint8_t {
  Key,
  JoypadButton,
  JoypadMotion,
  ScreenTouch,
  ScreenDrag,
  MouseButton,
  MouseMotion,
};

// Mouse events emulated from touch carry this device id.
inline constexpr int DEVICE_ID_EMULATION = -1;

struct InputEvent {
  InputEventType type = InputEventType::Key;
  int device = 0;
  bool handled = false;

  bool pressed = false;
  bool echo = false;  // keys: an auto-repeat of a key held down

  // Key: the position on the keyboard (a scancode, as on a US layout) and the key it produced.
  int physical_key = 0;
  int key = 0;
  uint32_t unicode = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  // Joypad: a button index or an axis index with its value in -1..1.
  int button = 0;
  int axis = 0;
  float axis_value = 0.0f;

  // Touch, drag and mouse: the finger or mouse button, position in view pixels, motion.
  int index = 0;
  Vec2 position;
  Vec2 relative;
  bool canceled = false;
  // A pointer event meant for one off-screen view (the view's object id), in that view's pixels:
  // only the controls inside it take it. 0: the window's pointer, which every control may take.
  uint64_t view = 0;

  bool is_pressed() const { return pressed; }
  bool is_echo() const { return echo; }
  bool is_touch() const { return type == InputEventType::ScreenTouch || type == InputEventType::ScreenDrag; }
};

}  // namespace eng
