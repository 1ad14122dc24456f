/*
 * Turns raw input events into state that game code can poll: keys, buttons, touches and pads held
 * down, and named actions with their strength. Each event updates device state, then actions, and
 * only then goes to the scene tree, so handlers that poll see the state it caused. An action is
 * held while its list of sources is non-empty. The moments that list fills or empties are stamped
 * with frame and physics counters, which the "just pressed" and "just released" queries compare
 * with the current ones.
 */
#include "engine/input/input.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/joypad_backend.hpp"

namespace eng {

namespace {

// Part of a source's identity: a key and a pad button with the same code number stay separate
// holders of an action.
enum SourceKind : uint8_t { KEY, JOY_BUTTON, JOY_AXIS, MANUAL };

// Treats the vector as a set. A repeated press adds no duplicate, so a single release is enough to
// clear the value.
template <class T>
void set_member(std::vector<T>& list, T value, bool present) {
  auto it = std::find(list.begin(), list.end(), value);
  if (present && it == list.end()) list.push_back(value);
  if (!present && it != list.end()) list.erase(it);
}

template <class T>
bool contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

Input::Input(SceneTree& tree) : tree_(tree), map_(tree.service<InputMap>()) {}

void Input::parse_input_event(const InputEvent& ev) {
  update_devices(ev);
  update_actions(ev);
  tree_.push_input(ev);
  // Only the first finger drives the emulated mouse. The touch itself is delivered first, then the
  // mouse event takes the same full path, updating mouse_position_ and mouse_buttons_ as a real
  // one would.
  if (emulate_mouse_from_touch && ev.is_touch() && ev.index == 0) {
    InputEvent mouse;
    mouse.device = DEVICE_ID_EMULATION;
    mouse.position = ev.position;
    if (ev.type == InputEventType::ScreenTouch) {
      mouse.type = InputEventType::MouseButton;
      mouse.index = MouseButton::LEFT;
      // A cancelled touch counts as a release, so the emulated button cannot stay down.
      mouse.pressed = ev.pressed && !ev.canceled;
    } else {
      mouse.type = InputEventType::MouseMotion;
      mouse.relative = ev.relative;
    }
    parse_input_event(mouse);
  }
}

void Input::update_devices(const InputEvent& ev) {
  switch (ev.type) {
    case InputEventType::Key:
      if (!ev.echo) set_member(keys_down_, ev.physical_key, ev.pressed);
      break;
    case InputEventType::JoypadButton:
      for (JoypadInfo& p : pads_) {
        // Codes outside the fixed array are dropped rather than indexed, and an event from a
        // device not in pads_ changes nothing.
        if (p.device == ev.device && ev.button >= 0 && ev.button < JoyButton::COUNT) p.buttons[static_cast<size_t>(ev.button)] = ev.pressed;
      }
      break;
    case InputEventType::JoypadMotion:
      for (JoypadInfo& p : pads_) {
        if (p.device == ev.device && ev.axis >= 0 && ev.axis < JoyAxis::COUNT) p.axes[static_cast<size_t>(ev.axis)] = ev.axis_value;
      }
      break;
    case InputEventType::MouseButton:
      mouse_position_ = ev.position;
      set_member(mouse_buttons_, ev.index, ev.pressed);
      break;
    case InputEventType::MouseMotion:
      mouse_position_ = ev.position;
      break;
    case InputEventType::ScreenTouch:
      set_member(touches_, ev.index, ev.pressed && !ev.canceled);
      break;
    case InputEventType::ScreenDrag:
      break;
  }
}

void Input::update_actions(const InputEvent& ev) {
  // Key repeats change neither the sources nor the stamps, so holding a key does not count as
  // pressing it again.
  if (ev.echo) return;
  uint8_t kind;
  int code;
  switch (ev.type) {
    case InputEventType::Key: kind = KEY; code = ev.physical_key; break;
    case InputEventType::JoypadButton: kind = JOY_BUTTON; code = ev.button; break;
    case InputEventType::JoypadMotion: kind = JOY_AXIS; code = ev.axis; break;
    // Mouse and touch events drive no actions.
    default: return;
  }
  // Every action is tested, so one key can drive several of them.
  for (const std::string& action : map_.get_actions()) {
    ActionMatch m = map_.match(ev, action);
    if (!m.matches) continue;
    set_source(action, {kind, ev.device, code, m.strength, m.raw_strength}, m.pressed);
  }
}

// Adds, refreshes or removes one holder of an action, identified by kind, device and code. With
// two keys bound to one action, releasing the first leaves the second in the list, so the action
// stays held and no release is stamped. A source already present is overwritten, which is how a
// moving stick updates its strength without a new press.
void Input::set_source(std::string_view action, const Source& source, bool pressed) {
  ActionState& s = actions_[std::string(action)];
  bool was = !s.sources.empty();
  auto same = [&](const Source& o) { return o.kind == source.kind && o.device == source.device && o.code == source.code; };
  auto it = std::find_if(s.sources.begin(), s.sources.end(), same);
  if (pressed) {
    if (it == s.sources.end()) s.sources.push_back(source); else *it = source;
  } else if (it != s.sources.end()) {
    s.sources.erase(it);
  }
  bool now = !s.sources.empty();
  // Physics sees the change in its next step; the process pass in the frame now running or next.
  if (!was && now) {
    s.pressed_frame = tree_.frame_count();
    // A change made at physics count 41 is stamped 42, so a query inside physics steps is true
    // during step 42 alone, even if a frame runs several steps or none.
    s.pressed_physics = tree_.physics_frame_count() + 1;
  } else if (was && !now) {
    s.released_frame = tree_.frame_count();
    s.released_physics = tree_.physics_frame_count() + 1;
  }
}

// All manual presses of an action share one source: pressing twice only updates the strength, and
// one action_release undoes it. Keys or pads holding the same action are unaffected.
void Input::action_press(std::string_view action, float strength) {
  set_source(action, {MANUAL, -2, 0, strength, strength}, true);
}

void Input::action_release(std::string_view action) { set_source(action, {MANUAL, -2, 0, 0.0f, 0.0f}, false); }

// Lets go of everything without sending events. Actions that were held get a release stamp, so
// is_action_just_released still reports them; idle ones keep their old stamps. Pads stay connected
// and the mouse position is kept.
void Input::release_all() {
  for (auto& [name, s] : actions_) {
    if (s.sources.empty()) continue;
    s.sources.clear();
    s.released_frame = tree_.frame_count();
    s.released_physics = tree_.physics_frame_count() + 1;
  }
  keys_down_.clear();
  mouse_buttons_.clear();
  touches_.clear();
  for (JoypadInfo& p : pads_) {
    p.buttons.fill(false);
    p.axes.fill(0.0f);
  }
}

// Null for an action that has had no source set yet; the queries read that as not pressed, with
// strength zero.
const Input::ActionState* Input::state(std::string_view action) const {
  auto it = actions_.find(std::string(action));
  return it == actions_.end() ? nullptr : &it->second;
}

// Physics code and frame code run at different rates, so each compares against its own counter.
bool Input::in_this_tick(uint64_t frame, uint64_t physics) const {
  return tree_.is_in_physics_frame() ? physics == tree_.physics_frame_count() : frame == tree_.frame_count();
}

bool Input::is_action_pressed(std::string_view action) const {
  const ActionState* s = state(action);
  return s && !s->sources.empty();
}

bool Input::is_action_just_pressed(std::string_view action) const {
  const ActionState* s = state(action);
  // The action must still be held as well as freshly stamped.
  return s && !s->sources.empty() && in_this_tick(s->pressed_frame, s->pressed_physics);
}

bool Input::is_action_just_released(std::string_view action) const {
  const ActionState* s = state(action);
  return s && s->sources.empty() && in_this_tick(s->released_frame, s->released_physics);
}

float Input::get_action_strength(std::string_view action) const {
  const ActionState* s = state(action);
  float best = 0.0f;
  if (s) {
    // The strongest source wins and strengths are not added: 0.4 and 1.0 together give 1.0.
    for (const Source& src : s->sources) best = std::max(best, src.strength);
  }
  return best;
}

float Input::get_action_raw_strength(std::string_view action) const {
  const ActionState* s = state(action);
  float best = 0.0f;
  if (s) {
    for (const Source& src : s->sources) best = std::max(best, src.raw);
  }
  return best;
}

// Opposite actions cancel: strengths 0.25 negative and 1.0 positive give 0.75, and two equal ones
// give 0.
float Input::get_axis(std::string_view negative, std::string_view positive) const {
  return get_action_strength(positive) - get_action_strength(negative);
}

bool Input::is_physical_key_pressed(int physical_key) const { return contains(keys_down_, physical_key); }

// Points into pads_, so the result must not be kept across a connection change.
const JoypadInfo* Input::joypad(int device) const {
  for (const JoypadInfo& p : pads_) {
    if (p.device == device) return &p;
  }
  return nullptr;
}

bool Input::is_joy_button_pressed(int device, int button) const {
  const JoypadInfo* p = joypad(device);
  return p && button >= 0 && button < JoyButton::COUNT && p->buttons[static_cast<size_t>(button)];
}

float Input::get_joy_axis(int device, int axis) const {
  const JoypadInfo* p = joypad(device);
  return p && axis >= 0 && axis < JoyAxis::COUNT ? p->axes[static_cast<size_t>(axis)] : 0.0f;
}

std::vector<int> Input::get_connected_joypads() const {
  std::vector<int> out;
  for (const JoypadInfo& p : pads_) out.push_back(p.device);
  return out;
}

std::string Input::get_joy_name(int device) const {
  const JoypadInfo* p = joypad(device);
  return p ? p->name : std::string();
}

void Input::set_joypad_connected(const JoypadInfo& info, bool connected) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](const JoypadInfo& p) { return p.device == info.device; });
  if (connected) {
    // A device id already listed has its whole entry replaced, buttons and axes included.
    if (it == pads_.end()) pads_.push_back(info); else *it = info;
  } else if (it != pads_.end()) {
    pads_.erase(it);
    // Whatever that pad held is let go.
    for (auto& [name, s] : actions_) {
      bool was = !s.sources.empty();
      // The kind is checked too, because a key source may carry the same device number and must
      // survive.
      std::erase_if(s.sources, [&](const Source& src) { return (src.kind == JOY_BUTTON || src.kind == JOY_AXIS) && src.device == info.device; });
      if (was && s.sources.empty()) {
        s.released_frame = tree_.frame_count();
        s.released_physics = tree_.physics_frame_count() + 1;
      }
    }
  }
  // Emitted last, so listeners see the updated pad list and actions. It fires even when the device
  // was not listed.
  joy_connection_changed.emit(info.device, connected);
}

// Without a backend the vibration calls do nothing.
void Input::start_joy_vibration(int device, float weak, float strong, double seconds) {
  if (backend_) backend_->start_vibration(device, weak, strong, seconds);
}

void Input::stop_joy_vibration(int device) {
  if (backend_) backend_->stop_vibration(device);
}

void Input::vibrate_handheld(int milliseconds) {
  if (backend_ && milliseconds > 0) backend_->vibrate_handheld(milliseconds);
}

std::string Input::key_display_name(int physical_key) const {
  std::string name = backend_ ? backend_->key_display_name(physical_key) : std::string();
  // No backend, or an empty answer from it, falls back to the built-in key name.
  return name.empty() ? physical_key_name(physical_key) : name;
}

bool Input::is_mouse_button_pressed(int button) const { return contains(mouse_buttons_, button); }

bool Input::is_touch_pressed(int index) const { return contains(touches_, index); }

}  // namespace eng
