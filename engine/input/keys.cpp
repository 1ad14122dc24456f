/*
 * Turns a physical key code into a label, computing letters, digits and F keys from their
 * consecutive codes and looking up the rest; left and right modifiers share one label.
 */
#include "engine/input/keys.hpp"

#include <string>

namespace eng {

std::string physical_key_name(int key) {
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (key - Key::A)));
  if (key >= Key::NUM_1 && key <= Key::NUM_9) return std::string(1, static_cast<char>('1' + (key - Key::NUM_1)));
  // The code of 0 follows that of 9, so it cannot use the arithmetic above, where '1' + 9 would
  // give ':'.
  if (key == Key::NUM_0) return "0";
  if (key >= Key::F1 && key <= Key::F12) return "F" + std::to_string(key - Key::F1 + 1);
  switch (key) {
    case Key::ENTER: return "Enter";
    case Key::ESCAPE: return "Escape";
    case Key::BACKSPACE: return "Backspace";
    case Key::TAB: return "Tab";
    case Key::SPACE: return "Space";
    case Key::MINUS: return "-";
    case Key::EQUALS: return "=";
    case Key::PAGE_UP: return "Page Up";
    case Key::PAGE_DOWN: return "Page Down";
    case Key::RIGHT: return "Right";
    case Key::LEFT: return "Left";
    case Key::DOWN: return "Down";
    case Key::UP: return "Up";
    case Key::KP_ENTER: return "Keypad Enter";
    case Key::LEFT_CTRL: case Key::RIGHT_CTRL: return "Ctrl";
    case Key::LEFT_SHIFT: case Key::RIGHT_SHIFT: return "Shift";
    case Key::LEFT_ALT: case Key::RIGHT_ALT: return "Alt";
    // Any other code still gets a label, so 100 gives "Key 100".
    default: return "Key " + std::to_string(key);
  }
}

}  // namespace eng
