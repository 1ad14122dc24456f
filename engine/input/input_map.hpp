#pragma once
// Named actions ("jump", "ui_accept") with their bindings, added and removed at run time, and the
// rules that tell whether an event triggers an action. A tree service: tree.service<InputMap>().
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_binding.hpp"

namespace eng {

struct InputEvent;

// What an event means for one action.
struct ActionMatch {
  bool matches = false;   // the event is one of the action's bindings
  bool pressed = false;   // ... and presses it (an axis past the dead zone)
  float strength = 0.0f;  // 0..1, axes rescaled from the dead zone to full travel
  float raw_strength = 0.0f;
};

class InputMap {
 public:
  static constexpr float DEFAULT_DEADZONE = 0.5f;

  // Starts with the ui actions and their usual keys and pad buttons.
  InputMap();

  void add_action(std::string_view name, float deadzone = DEFAULT_DEADZONE);
  void erase_action(std::string_view name);
  bool has_action(std::string_view name) const;
  std::vector<std::string> get_actions() const;
  void action_set_deadzone(std::string_view name, float deadzone);
  float action_get_deadzone(std::string_view name) const;
  void action_add_binding(std::string_view name, const InputBinding& binding);
  void action_erase_binding(std::string_view name, const InputBinding& binding);
  void action_erase_bindings(std::string_view name);
  const std::vector<InputBinding>& action_get_bindings(std::string_view name) const;

  ActionMatch match(const InputEvent& ev, std::string_view action) const;
  bool event_is_action(const InputEvent& ev, std::string_view action) const { return match(ev, action).matches; }
  // A press of the action (echoes of held keys only when allow_echo).
  bool is_action_pressed(const InputEvent& ev, std::string_view action, bool allow_echo = false) const;
  bool is_action_released(const InputEvent& ev, std::string_view action) const;

  // The ui actions: ui_accept, ui_cancel, ui_up, ui_down, ui_left, ui_right, ui_focus_next, ui_focus_prev.
  void add_ui_actions();

  static bool binding_matches(const InputBinding& b, const InputEvent& ev, float deadzone, ActionMatch& out);

 private:
  struct Action {
    std::string name;
    float deadzone;
    std::vector<InputBinding> bindings;
  };
  Action* find(std::string_view name);
  const Action* find(std::string_view name) const;

  std::vector<Action> actions_;
};

}  // namespace eng
