#pragma once
// The input state of one scene tree: actions (pressed, just pressed, just released, strength),
// raw keys, connected gamepads with their buttons and axes, vibration, the pointer and touches.
//
// "Just pressed" is true in exactly one frame: in the process pass of the frame that delivers the
// press, and in the first physics step after it (physics hooks and process hooks each see it once).
// Every event enters through parse_input_event, which updates this state and queues the event for
// the tree's next frame; tests, touch controls and QA tools inject events the same way.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/core/signal.hpp"
#include "engine/core/tree_service.hpp"
#include "engine/input/keys.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

class SceneTree;
class InputMap;
class JoypadBackend;

// The family a pad belongs to, as the platform reports it (Unknown when it cannot tell).
enum class JoypadType : uint8_t { Unknown, Xbox, PlayStation, Nintendo, Other };

struct JoypadInfo {
  int device = 0;
  JoypadType type = JoypadType::Unknown;
  std::string name;
  uint16_t vendor = 0;
  uint16_t product = 0;
  bool has_rumble = false;
  std::array<bool, JoyButton::COUNT> buttons{};
  std::array<float, JoyAxis::COUNT> axes{};
};

class Input : public TreeService {
 public:
  explicit Input(SceneTree& tree);

  // --- Feeding --------------------------------------------------------------------------------
  void parse_input_event(const InputEvent& ev);
  // Presses or releases an action directly (touch buttons, QA pilots), as one more source.
  void action_press(std::string_view action, float strength = 1.0f);
  void action_release(std::string_view action);
  // Lets go of everything (focus lost, stage left).
  void release_all();

  // --- Actions --------------------------------------------------------------------------------
  bool is_action_pressed(std::string_view action) const;
  bool is_action_just_pressed(std::string_view action) const;
  bool is_action_just_released(std::string_view action) const;
  float get_action_strength(std::string_view action) const;
  float get_action_raw_strength(std::string_view action) const;
  // Strength of positive minus negative: -1..1.
  float get_axis(std::string_view negative, std::string_view positive) const;

  // --- Devices --------------------------------------------------------------------------------
  bool is_physical_key_pressed(int physical_key) const;
  bool is_joy_button_pressed(int device, int button) const;
  float get_joy_axis(int device, int axis) const;
  std::vector<int> get_connected_joypads() const;
  const JoypadInfo* joypad(int device) const;
  std::string get_joy_name(int device) const;
  void set_joypad_connected(const JoypadInfo& info, bool connected);
  void start_joy_vibration(int device, float weak, float strong, double seconds);
  void stop_joy_vibration(int device);
  // Buzzes the handheld device itself for a moment (mobile builds); nothing elsewhere.
  void vibrate_handheld(int milliseconds);
  // The name of the key at this position on the current layout ("Z" on a German keyboard for Y).
  std::string key_display_name(int physical_key) const;
  Vec2 mouse_position() const { return mouse_position_; }
  bool is_mouse_button_pressed(int button) const;
  bool is_touch_pressed(int index) const;

  void set_backend(JoypadBackend* backend) { backend_ = backend; }
  // The first finger also acts as the mouse (device DEVICE_ID_EMULATION), so touch presses buttons.
  bool emulate_mouse_from_touch = true;

  // A gamepad arrived (true) or left (false).
  Signal<int, bool> joy_connection_changed;

 private:
  struct Source {
    uint8_t kind;
    int device;
    int code;
    float strength;
    float raw;
  };
  struct ActionState {
    std::vector<Source> sources;
    uint64_t pressed_frame = UINT64_MAX;
    uint64_t pressed_physics = UINT64_MAX;
    uint64_t released_frame = UINT64_MAX;
    uint64_t released_physics = UINT64_MAX;
  };

  void update_devices(const InputEvent& ev);
  void update_actions(const InputEvent& ev);
  void set_source(std::string_view action, const Source& source, bool pressed);
  const ActionState* state(std::string_view action) const;
  bool in_this_tick(uint64_t frame, uint64_t physics) const;

  SceneTree& tree_;
  InputMap& map_;
  JoypadBackend* backend_ = nullptr;
  std::unordered_map<std::string, ActionState> actions_;
  std::vector<int> keys_down_;
  std::vector<JoypadInfo> pads_;
  std::vector<int> mouse_buttons_;
  std::vector<int> touches_;
  Vec2 mouse_position_;
};

}  // namespace eng
