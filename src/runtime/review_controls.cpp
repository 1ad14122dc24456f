/*
 * Polls the host's input services on each call and merges keys and pads into one walking direction
 * and one bubble state. Without a host in a tree both queries give a neutral answer, while the
 * jump flags are plain state that clear drops.
 */
#include "src/runtime/review_controls.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

float ReviewControls::axis() const {
  if (!host || !host->get_tree()) return 0.0f;
  const eng::Input& in = host->get_tree()->service<eng::Input>();
  float x = 0.0f;
  if (in.is_physical_key_pressed(eng::Key::D) || in.is_physical_key_pressed(eng::Key::RIGHT)) x += 1.0f;
  if (in.is_physical_key_pressed(eng::Key::A) || in.is_physical_key_pressed(eng::Key::LEFT)) x -= 1.0f;
  for (int pad : in.get_connected_joypads()) {
    const Vec2 stick{in.get_joy_axis(pad, eng::JoyAxis::LEFT_X), in.get_joy_axis(pad, eng::JoyAxis::LEFT_Y)};
    // The whole deflection is measured but only the sign of x counts: a stick at (0.2, 0.3) has
    // length 0.36 and gives a full +1.
    if (stick.length() > STICK_DEAD_ZONE) x += stick.x > 0 ? 1.0f : (stick.x < 0 ? -1.0f : 0.0f);
    if (in.is_joy_button_pressed(pad, eng::JoyButton::DPAD_RIGHT)) x += 1.0f;
    if (in.is_joy_button_pressed(pad, eng::JoyButton::DPAD_LEFT)) x -= 1.0f;
  }
  // Sources add up, so D with a pad's right gives 2, cut to 1, and opposite directions cancel.
  return std::clamp(x, -1.0f, 1.0f);
}

bool ReviewControls::bubble_held() const {
  if (!host || !host->get_tree()) return false;
  eng::SceneTree& tree = *host->get_tree();
  const eng::Input& in = tree.service<eng::Input>();
  const bool action = tree.service<eng::InputMap>().has_action("bubble") && in.is_action_pressed("bubble");
  const bool down = in.is_physical_key_pressed(eng::Key::B) || in.is_physical_key_pressed(eng::Key::J) || action;
  return down && host->nearest_gadget() == nullptr;
}

void ReviewControls::clear() {
  edge = false;
  held = false;
}

}  // namespace noralune
