#pragma once
// One way of triggering an action: a physical key (optionally with modifiers), a gamepad button,
// or a gamepad axis pushed in one direction past the action's dead zone.
#include <cstdint>

namespace eng {

struct InputEvent;

struct InputBinding {
  enum class Kind : uint8_t { Key, JoyButton, JoyAxis };

  Kind kind = Kind::Key;
  int code = 0;        // physical key, button index or axis index
  int direction = 1;   // axes: -1 or +1
  int device = -1;     // -1: any device
  // Keys: with exact_modifiers the event's Shift/Ctrl/Alt must equal these; without, the event must
  // hold at least these and may hold more.
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool exact_modifiers = false;

  static InputBinding key(int physical_key) { return {Kind::Key, physical_key}; }
  static InputBinding key_with(int physical_key, bool shift, bool exact = true) {
    InputBinding b{Kind::Key, physical_key};
    b.shift = shift;
    b.exact_modifiers = exact;
    return b;
  }
  static InputBinding joy_button(int button, int device = -1) {
    InputBinding b{Kind::JoyButton, button};
    b.device = device;
    return b;
  }
  static InputBinding joy_axis(int axis, int direction, int device = -1) {
    InputBinding b{Kind::JoyAxis, axis, direction < 0 ? -1 : 1};
    b.device = device;
    return b;
  }

  bool operator==(const InputBinding&) const = default;
};

}  // namespace eng
