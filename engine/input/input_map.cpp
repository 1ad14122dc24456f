/*
 * Holds named actions, each with a dead zone and its bindings, and decides what one input event
 * means for an action. match runs the event through binding_matches for each binding and keeps the
 * strongest result, which the pressed and released queries then read. No event state is stored, so
 * an answer depends only on the call's arguments and the current actions. An unknown name matches
 * no event, and only add_action creates one.
 */
#include "engine/input/input_map.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/input_event.hpp"
#include "engine/input/keys.hpp"

namespace eng {

namespace {
// Has static lifetime because action_get_bindings returns a reference and needs something to refer
// to for an unknown action.
const std::vector<InputBinding> NO_BINDINGS;
}

InputMap::InputMap() { add_ui_actions(); }

InputMap::Action* InputMap::find(std::string_view name) {
  for (Action& a : actions_) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

const InputMap::Action* InputMap::find(std::string_view name) const { return const_cast<InputMap*>(this)->find(name); }

// Names stay unique: an existing action keeps its bindings and takes the new dead zone, even when
// that is just the default argument.
void InputMap::add_action(std::string_view name, float deadzone) {
  if (Action* a = find(name)) {
    a->deadzone = deadzone;
    return;
  }
  // Growing the list may move the actions, so pointers from find and references from
  // action_get_bindings must not be kept across this call.
  actions_.push_back({std::string(name), deadzone, {}});
}

void InputMap::erase_action(std::string_view name) {
  std::erase_if(actions_, [name](const Action& a) { return a.name == name; });
}

bool InputMap::has_action(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> InputMap::get_actions() const {
  std::vector<std::string> out;
  for (const Action& a : actions_) out.push_back(a.name);
  return out;
}

void InputMap::action_set_deadzone(std::string_view name, float deadzone) {
  if (Action* a = find(name)) a->deadzone = deadzone;
}

float InputMap::action_get_deadzone(std::string_view name) const {
  const Action* a = find(name);
  return a ? a->deadzone : DEFAULT_DEADZONE;
}

void InputMap::action_add_binding(std::string_view name, const InputBinding& binding) {
  Action* a = find(name);
  if (!a) return;
  if (std::find(a->bindings.begin(), a->bindings.end(), binding) == a->bindings.end()) a->bindings.push_back(binding);
}

void InputMap::action_erase_binding(std::string_view name, const InputBinding& binding) {
  if (Action* a = find(name)) std::erase(a->bindings, binding);
}

void InputMap::action_erase_bindings(std::string_view name) {
  if (Action* a = find(name)) a->bindings.clear();
}

const std::vector<InputBinding>& InputMap::action_get_bindings(std::string_view name) const {
  const Action* a = find(name);
  return a ? a->bindings : NO_BINDINGS;
}

bool InputMap::binding_matches(const InputBinding& b, const InputEvent& ev, float deadzone, ActionMatch& out) {
  if (b.device >= 0 && b.device != ev.device) return false;
  switch (b.kind) {
    case InputBinding::Kind::Key: {
      if (ev.type != InputEventType::Key || ev.physical_key != b.code) return false;
      // Exact bindings keep Tab and Shift+Tab apart: with shift false, an event holding Shift is
      // refused here, while a plain key binding accepts it.
      if (b.exact_modifiers) {
        if (ev.shift != b.shift || ev.ctrl != b.ctrl || ev.alt != b.alt) return false;
      } else if ((b.shift && !ev.shift) || (b.ctrl && !ev.ctrl) || (b.alt && !ev.alt)) {
        return false;
      }
      out = {true, ev.pressed, ev.pressed ? 1.0f : 0.0f, ev.pressed ? 1.0f : 0.0f};
      return true;
    }
    case InputBinding::Kind::JoyButton: {
      if (ev.type != InputEventType::JoypadButton || ev.button != b.code) return false;
      out = {true, ev.pressed, ev.pressed ? 1.0f : 0.0f, ev.pressed ? 1.0f : 0.0f};
      return true;
    }
    case InputBinding::Kind::JoyAxis: {
      if (ev.type != InputEventType::JoypadMotion || ev.axis != b.code) return false;
      // The direction turns the wanted half of the axis positive: -0.8 becomes 0.8 for direction
      // -1, and -0.8 for direction 1, which the clamp makes 0.
      float along = ev.axis_value * static_cast<float>(b.direction);
      float raw = std::clamp(along, 0.0f, 1.0f);
      bool pressed = raw > 0.0f && raw >= deadzone;
      // Rescales the travel past the dead zone: with 0.5, a raw 0.75 gives (0.75 - 0.5) / 0.5 =
      // 0.5. Requiring a dead zone below 1 avoids a division by zero.
      float strength = pressed && deadzone < 1.0f ? std::clamp((raw - deadzone) / (1.0f - deadzone), 0.0f, 1.0f) : 0.0f;
      if (pressed && deadzone <= 0.0f) strength = raw;
      // An axis event short of the dead zone still matches, unpressed, which is how
      // is_action_released sees the stick let go.
      out = {true, pressed, strength, raw};
      return true;
    }
  }
  return false;
}

ActionMatch InputMap::match(const InputEvent& ev, std::string_view action) const {
  ActionMatch best;
  const Action* a = find(action);
  if (!a) return best;
  for (const InputBinding& b : a->bindings) {
    ActionMatch m;
    if (!binding_matches(b, ev, a->deadzone, m)) continue;
    // The first match is taken even at strength 0, so that releases are reported; a later one must
    // be stronger.
    if (!best.matches || m.strength > best.strength) best = m;
  }
  return best;
}

bool InputMap::is_action_pressed(const InputEvent& ev, std::string_view action, bool allow_echo) const {
  if (ev.echo && !allow_echo) return false;
  ActionMatch m = match(ev, action);
  return m.matches && m.pressed;
}

bool InputMap::is_action_released(const InputEvent& ev, std::string_view action) const {
  ActionMatch m = match(ev, action);
  return m.matches && !m.pressed;
}

void InputMap::add_ui_actions() {
  struct Row {
    const char* name;
    std::vector<InputBinding> bindings;
  };
  const Row rows[] = {
      {"ui_accept", {InputBinding::key(Key::ENTER), InputBinding::key(Key::KP_ENTER), InputBinding::key(Key::SPACE), InputBinding::joy_button(JoyButton::A)}},
      {"ui_cancel", {InputBinding::key(Key::ESCAPE), InputBinding::joy_button(JoyButton::B)}},
      {"ui_up", {InputBinding::key(Key::UP), InputBinding::joy_button(JoyButton::DPAD_UP), InputBinding::joy_axis(JoyAxis::LEFT_Y, -1)}},
      {"ui_down", {InputBinding::key(Key::DOWN), InputBinding::joy_button(JoyButton::DPAD_DOWN), InputBinding::joy_axis(JoyAxis::LEFT_Y, 1)}},
      {"ui_left", {InputBinding::key(Key::LEFT), InputBinding::joy_button(JoyButton::DPAD_LEFT), InputBinding::joy_axis(JoyAxis::LEFT_X, -1)}},
      {"ui_right", {InputBinding::key(Key::RIGHT), InputBinding::joy_button(JoyButton::DPAD_RIGHT), InputBinding::joy_axis(JoyAxis::LEFT_X, 1)}},
      {"ui_focus_next", {InputBinding::key_with(Key::TAB, false)}},
      {"ui_focus_prev", {InputBinding::key_with(Key::TAB, true)}},
  };
  for (const Row& r : rows) {
    // Calling this again resets the dead zones to the default and restores erased default bindings
    // without doubling those still there.
    add_action(r.name);
    for (const InputBinding& b : r.bindings) action_add_binding(r.name, b);
  }
}

}  // namespace eng
