/*
 * Turns a frame's controller state into gamepad events by comparing it with what was last sent.
 * read() takes the controls in a fixed order and passes changes on through set_button() and
 * send_axis(), which hand their event to the input at once. The last states live in the object, so
 * one instance has to serve successive frames.
 */
#include "src/xr/xr_input_remap.hpp"

#include <cmath>

#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/xr/xr_types.hpp"

namespace noralune {

namespace JoyAxis = eng::JoyAxis;
namespace JoyButton = eng::JoyButton;

bool XrInputRemap::read(const eng::XrControllerState& left, const eng::XrControllerState& right, bool playing, bool tutorial_open,
                        eng::Input& input) {
  // 1.
  const bool click = left.is_button_pressed("primary_click");
  const bool bring_front = click && !bring_front_held;
  // Stored before the tutorial return, so a click still held when the panel closes does not count
  // as a new press.
  bring_front_held = click;
  // 2.
  if (tutorial_open) return bring_front;
  const eng::Vec2 stick = left.get_vector2("primary");
  // 3.
  if (std::fabs(stick.x - last_axis) > AXIS_STEP) {
    // Moves only when an event goes out, so slow drift adds up: from 0, a stick at 0.015 sends
    // nothing and one at 0.03 sends 0.03.
    last_axis = stick.x;
    send_axis(JoyAxis::LEFT_X, stick.x, input);
  }
  // 4. - 5.
  set_button(JoyButton::A, playing && right.is_button_pressed("ax_button"), input);
  set_button(JoyButton::START, left.is_button_pressed("menu_button"), input);
  // 6. Up on the stick is negative, as on a pad.
  if (std::fabs(stick.y - last_axis_y) > AXIS_STEP) {
    last_axis_y = stick.y;
    send_axis(JoyAxis::LEFT_Y, -stick.y, input);
  }
  // 7. - 9.
  set_button(JoyButton::X, playing && left.is_button_pressed("ax_button"), input);
  set_button(JoyButton::Y, left.is_button_pressed("by_button"), input);
  set_button(JoyButton::B, right.is_button_pressed("by_button"), input);
  return bring_front;
}

void XrInputRemap::set_button(int button, bool pressed, eng::Input& input) {
  auto it = input_held.find(button);
  const bool was = it != input_held.end() && it->second;
  if (was == pressed) return;
  if (pressed) {
    input_held[button] = true;
  } else {
    input_held.erase(button);
  }
  eng::InputEvent ev;
  ev.type = eng::InputEventType::JoypadButton;
  ev.device = 0;
  ev.button = button;
  ev.pressed = pressed;
  input.parse_input_event(ev);
  if (on_button) on_button(button, pressed);
}

void XrInputRemap::send_axis(int axis, float value, eng::Input& input) {
  eng::InputEvent ev;
  ev.type = eng::InputEventType::JoypadMotion;
  ev.device = 0;
  ev.axis = axis;
  ev.axis_value = value;
  input.parse_input_event(ev);
}

}  // namespace noralune
