/*
 * Looks up a controller's actions by name; an unknown name reads as not pressed, 0 or a default
 * vector.
 */
#include "engine/xr/xr_types.hpp"

namespace eng {

bool XrControllerState::is_button_pressed(std::string_view action) const {
  if (action == "primary_click") return primary_click;
  if (action == "ax_button") return ax_button;
  if (action == "by_button") return by_button;
  if (action == "menu_button") return menu_button;
  // Strictly more than half: exactly 0.5 is not a press.
  if (action == "trigger") return trigger > 0.5f;
  if (action == "grip") return grip_value > 0.5f;
  return false;
}

float XrControllerState::get_float(std::string_view action) const {
  if (action == "trigger") return trigger;
  if (action == "grip") return grip_value;
  // Trigger and grip have returned their analog values above, so only plain buttons become 1 or 0
  // here.
  return is_button_pressed(action) ? 1.0f : 0.0f;
}

Vec2 XrControllerState::get_vector2(std::string_view action) const { return action == "primary" ? primary : Vec2{}; }

}  // namespace eng
