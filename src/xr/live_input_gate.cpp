/*
 * Marks key and gamepad events as handled while a booted host's presentation has its tutorial
 * open, and lets other event types, such as touches, pass untouched.
 */
#include "src/xr/live_input_gate.hpp"

#include "engine/core/input_event.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/stage_presentation.hpp"

namespace noralune {

void LiveInputGate::input(eng::InputEvent& ev) {
  const bool key_or_pad = ev.type == eng::InputEventType::Key || ev.type == eng::InputEventType::JoypadButton ||
                          ev.type == eng::InputEventType::JoypadMotion;
  if (key_or_pad && host_.booted && host_.level11_presentation && host_.level11_presentation->tutorial_open()) ev.handled = true;
}

}  // namespace noralune
