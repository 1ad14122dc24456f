/*
 * Feeds SDL events through translate(), which either returns one InputEvent for Input or updates
 * the pad and finger tables and returns nothing. Those tables turn SDL's own ids into small device
 * numbers and touch indices that stay fixed while a pad is connected or a finger is down.
 * Positions pass through the view mapping on the way. In the other direction, Input calls back
 * through the backend interface for vibration and key names.
 */
#include "engine/platform/sdl_input.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace eng {

namespace {

constexpr int64_t FREE_FINGER = -1;

// The raw range is lopsided: -32768 / 32767 comes out just below -1, so the clamp brings it back
// to exactly -1.
float axis_value(int16_t raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

JoypadType type_of(SDL_GameController* c) {
  switch (SDL_GameControllerGetType(c)) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return JoypadType::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return JoypadType::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
#if SDL_VERSION_ATLEAST(2, 24, 0)
    // These enumerators exist only from SDL 2.24 on, so older headers would not compile without
    // the guard.
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
#endif
      return JoypadType::Nintendo;
    case SDL_CONTROLLER_TYPE_UNKNOWN:
      return JoypadType::Unknown;
    default:
      return JoypadType::Other;
  }
}

}  // namespace

SdlInput::SdlInput(Input* input) : input_(input) {
  // Input keeps a pointer to this object until the destructor clears it, so Input has to outlive
  // it.
  if (input_) input_->set_backend(this);
  // Input makes the mouse events of the first finger itself, the same way for injected touches.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

SdlInput::~SdlInput() {
  // The backend is detached first, so Input cannot reach a pad that is being closed; the pads are
  // then closed before their subsystem shuts down.
  if (input_) input_->set_backend(nullptr);
  for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
  if (controllers_open_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlInput::open_controllers(const char* mapping_file) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    log_warning(std::string("gamepads unavailable: ") + SDL_GetError());
    return false;
  }
  // Pairs the subsystem's start with the quit in the destructor. A mapping file that fails to load
  // gives only a warning, since the built-in mappings still serve.
  controllers_open_ = true;
  if (mapping_file && SDL_GameControllerAddMappingsFromFile(mapping_file) < 0) {
    log_warning(std::string("gamepad mappings not read from ") + mapping_file + ": " + SDL_GetError());
  }
  // Pads already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
  return true;
}

void SdlInput::on_sdl_event(const SDL_Event& event) {
  // translate() runs even without an Input, because it also keeps the pad and finger tables up to
  // date.
  if (auto ev = translate(event); ev && input_) input_->parse_input_event(*ev);
}

std::optional<InputEvent> SdlInput::translate(const SDL_Event& e) {
  InputEvent ev;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      ev.type = InputEventType::Key;
      ev.pressed = e.type == SDL_KEYDOWN;
      ev.echo = e.key.repeat != 0;
      ev.physical_key = static_cast<int>(e.key.keysym.scancode);
      ev.key = static_cast<int>(e.key.keysym.sym);
      ev.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      ev.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      ev.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      return ev;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      ev.type = InputEventType::MouseButton;
      ev.device = e.button.which == SDL_TOUCH_MOUSEID ? DEVICE_ID_EMULATION : 0;
      ev.pressed = e.type == SDL_MOUSEBUTTONDOWN;
      ev.index = e.button.button;
      ev.position = view_point({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return ev;
    case SDL_MOUSEMOTION:
      ev.type = InputEventType::MouseMotion;
      ev.device = e.motion.which == SDL_TOUCH_MOUSEID ? DEVICE_ID_EMULATION : 0;
      ev.position = view_point({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      // Mapping two points and subtracting cancels any offset in the view mapping and keeps its
      // scale. With a mapping of 2x + 10, x = 100 and xrel = 5 give 220 - 210 = 10.
      ev.relative = view_point({static_cast<float>(e.motion.x + e.motion.xrel), static_cast<float>(e.motion.y + e.motion.yrel)}) - ev.position;
      return ev;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 960 wide
      // becomes 480. The stored window size must follow the real one or touches land in the wrong
      // place.
      Vec2 px{e.tfinger.x * window_size_.x, e.tfinger.y * window_size_.y};
      ev.position = view_point(px);
      bool down = e.type == SDL_FINGERDOWN;
      ev.index = finger_index(e.tfinger.fingerId, down);
      if (ev.index < 0) return std::nullopt;  // motion of a finger we never saw go down
      if (e.type == SDL_FINGERMOTION) {
        ev.type = InputEventType::ScreenDrag;
        Vec2 before{(e.tfinger.x - e.tfinger.dx) * window_size_.x, (e.tfinger.y - e.tfinger.dy) * window_size_.y};
        ev.relative = ev.position - view_point(before);
        return ev;
      }
      ev.type = InputEventType::ScreenTouch;
      ev.pressed = down;
      // The slot is freed only after its index was read above, so the release event carries the
      // same index as the press.
      if (!down) release_finger(e.tfinger.fingerId);
      return ev;
    }
    // `which` is a joystick index on arrival but an instance id on removal and in button and axis
    // events, hence the different parameters of add_pad() and remove_pad().
    case SDL_CONTROLLERDEVICEADDED:
      add_pad(e.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      remove_pad(e.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      ev.type = InputEventType::JoypadButton;
      ev.device = device_of(e.cbutton.which);
      if (ev.device < 0) return std::nullopt;
      ev.button = e.cbutton.button;
      ev.pressed = e.type == SDL_CONTROLLERBUTTONDOWN;
      return ev;
    case SDL_CONTROLLERAXISMOTION:
      ev.type = InputEventType::JoypadMotion;
      ev.device = device_of(e.caxis.which);
      if (ev.device < 0) return std::nullopt;
      ev.axis = e.caxis.axis;
      ev.axis_value = axis_value(e.caxis.value);
      return ev;
    case SDL_WINDOWEVENT:
      // Releases that happen while another window has the focus do not arrive here, so whatever
      // was held would otherwise stay pressed.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input_) input_->release_all();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void SdlInput::add_pad(int joystick_index) {
  SDL_GameController* c = SDL_GameControllerOpen(joystick_index);
  if (!c) {
    log_warning(std::string("gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // SDL can announce a pad that is already open. Opening it again only raised SDL's reference
  // count, and the close here takes that back.
  if (device_of(instance) >= 0) {
    SDL_GameControllerClose(c);
    return;
  }
  // Takes the lowest number not in use: with pads 0 and 2 connected, the next one becomes 1.
  int device = 0;
  while (std::any_of(pads_.begin(), pads_.end(), [device](const Pad& p) { return p.device == device; })) ++device;
  pads_.push_back({device, instance, c});
  JoypadInfo info;
  info.device = device;
  const char* name = SDL_GameControllerName(c);
  info.name = name ? name : "Gamepad";
  info.vendor = SDL_GameControllerGetVendor(c);
  info.product = SDL_GameControllerGetProduct(c);
  info.has_rumble = SDL_GameControllerHasRumble(c) == SDL_TRUE;
  info.type = type_of(c);
  if (input_) input_->set_joypad_connected(info, true);
}

void SdlInput::remove_pad(int32_t instance) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [instance](const Pad& p) { return p.instance == instance; });
  if (it == pads_.end()) return;
  JoypadInfo info;
  // The device number is copied before erase() invalidates the iterator. The pad has left the
  // table by the time Input hears of it.
  info.device = it->device;
  SDL_GameControllerClose(it->controller);
  pads_.erase(it);
  if (input_) input_->set_joypad_connected(info, false);
}

int SdlInput::device_of(int32_t instance) const {
  for (const Pad& p : pads_) {
    if (p.instance == instance) return p.device;
  }
  return -1;
}

// Finds the slot of a finger, or with `claim` gives it the first free one. If fingers A and B hold
// 0 and 1 and A lifts, a new finger C gets 0 while B keeps 1. Slots are freed but not removed,
// since erasing one would shift the indices of fingers still down.
int SdlInput::finger_index(int64_t finger, bool claim) {
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == finger) return static_cast<int>(i);
  }
  if (!claim) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i) {
    if (fingers_[i] == FREE_FINGER) {
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  }
  fingers_.push_back(finger);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlInput::release_finger(int64_t finger) {
  for (int64_t& f : fingers_) {
    if (f == finger) f = FREE_FINGER;
  }
}

bool SdlInput::start_vibration(int device, float weak, float strong, double seconds) {
  for (const Pad& p : pads_) {
    if (p.device != device) continue;
    // Strengths are limited to 0..1 and scaled to SDL's 16-bit range, so 0.5 becomes 32767; 0.25
    // seconds become 250 ms, and negative times count as zero.
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xffff); };
    auto ms = static_cast<Uint32>(std::max(0.0, seconds) * 1000.0);
    return SDL_GameControllerRumble(p.controller, motor(weak), motor(strong), ms) == 0;
  }
  return false;
}

// A new rumble request replaces the running one, so zero strength stops the motors.
void SdlInput::stop_vibration(int device) { start_vibration(device, 0.0f, 0.0f, 0.0); }

std::string SdlInput::key_display_name(int physical_key) const {
  // Going through the keycode makes the name follow the current keyboard layout; a key without one
  // there gives an empty string.
  SDL_Keycode key = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(physical_key));
  if (key == SDLK_UNKNOWN) return {};
  const char* name = SDL_GetKeyName(key);
  return name ? name : std::string();
}

}  // namespace eng
