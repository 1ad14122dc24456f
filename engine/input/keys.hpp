#pragma once
// Codes of physical keys (their position on a US keyboard, the USB usage numbers that SDL's
// scancodes use), gamepad buttons and axes (the standard controller layout: A is the bottom face
// button, B the right, X the left, Y the top) and mouse buttons.
#include <string>

namespace eng {

namespace Key {
enum : int {
  A = 4, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  NUM_1 = 30, NUM_2, NUM_3, NUM_4, NUM_5, NUM_6, NUM_7, NUM_8, NUM_9, NUM_0,
  ENTER = 40,
  ESCAPE = 41,
  BACKSPACE = 42,
  TAB = 43,
  SPACE = 44,
  MINUS = 45,
  EQUALS = 46,
  F1 = 58, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  PAGE_UP = 75,
  PAGE_DOWN = 78,
  RIGHT = 79,
  LEFT = 80,
  DOWN = 81,
  UP = 82,
  KP_ENTER = 88,
  LEFT_CTRL = 224,
  LEFT_SHIFT = 225,
  LEFT_ALT = 226,
  RIGHT_CTRL = 228,
  RIGHT_SHIFT = 229,
  RIGHT_ALT = 230,
};
}  // namespace Key

namespace JoyButton {
enum : int {
  A = 0, B, X, Y, BACK, GUIDE, START, LEFT_STICK, RIGHT_STICK, LEFT_SHOULDER, RIGHT_SHOULDER,
  DPAD_UP, DPAD_DOWN, DPAD_LEFT, DPAD_RIGHT,
  COUNT = 21,
};
}  // namespace JoyButton

namespace JoyAxis {
enum : int { LEFT_X = 0, LEFT_Y, RIGHT_X, RIGHT_Y, TRIGGER_LEFT, TRIGGER_RIGHT, COUNT };
}  // namespace JoyAxis

namespace MouseButton {
enum : int { LEFT = 1, MIDDLE = 2, RIGHT = 3 };
}  // namespace MouseButton

// The key's label on a US keyboard ("A", "Space", "Left"): the fallback when the platform cannot
// name the key of the current layout.
std::string physical_key_name(int key);

}  // namespace eng
