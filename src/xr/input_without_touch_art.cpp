/*
 * Replaces the stage's touch controls with a subclass that handles input the same way but paints
 * nothing. The install step copies the state into the new node before the swap and then points the
 * stage's controls at it.
 */
#include "src/xr/input_without_touch_art.hpp"

#include <memory>
#include <utility>

#include "src/classic/game.hpp"
#include "src/xr/node_swap.hpp"

namespace noralune {

InputWithoutTouchArt* InputWithoutTouchArt::install(Game& stage) {
  Controls* touch = stage.touch_controls();
  // Already swapped: the same controls are returned and their state stays as it is.
  if (auto* quiet = dynamic_cast<InputWithoutTouchArt*>(touch)) return quiet;
  if (!touch || !touch->get_parent()) return nullptr;
  auto made = std::make_unique<InputWithoutTouchArt>();
  made->take_state(*touch);
  InputWithoutTouchArt* placed = NodeSwap::replace(*touch, std::move(made));
  stage.controls = placed;
  return placed;
}

void InputWithoutTouchArt::take_state(Controls& from) {
  set_touch_visible(from.touch_visible());
  pause_rect = from.pause_rect;
  pause_id = from.pause_id;
  touches = from.touches;
  joystick_id = from.joystick_id;
  joystick = from.joystick;
  jump_ids = from.jump_ids;
  bubble_ids = from.bubble_ids;
  jump_edge = from.jump_edge;
  bubble_edge = from.bubble_edge;
  self_modulate = from.self_modulate;
  // The listeners are moved, not copied, so a pause tap is answered through the new controls
  // alone.
  pause_tapped = std::move(from.pause_tapped);
}

void InputWithoutTouchArt::draw(eng::Canvas& /*canvas*/) {}

}  // namespace noralune
