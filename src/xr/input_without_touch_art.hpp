#pragma once
// The touch controls without art: the classic stage host's touch controls and input facade for
// the headset, where nobody sees a touch screen. Touches still work as on the touch controls
// (while `touch_visible` is set the joystick and the buttons answer them, and auto-play runs
// inject theirs there), but nothing is painted, so the HUD layer has nothing to redraw for them.
// Installed in place of the touch controls when a stage is bound at performance mode 2 or more
// (LiveHooks::swap_touch_controls), with every value of the controls carried over.
#include "src/classic/controls.hpp"

namespace noralune {

class Game;

class InputWithoutTouchArt : public Controls {
 public:
  // Puts controls without art in the place of the stage host's touch controls, which become its
  // `controls`. Returns them, or nullptr when the host's input is not its own touch controls.
  static InputWithoutTouchArt* install(Game& stage);

  // Takes over the controls' state: `touch_visible` first (setting it forgets touches), then
  // every other value, and the controls' listeners of `pause_tapped`.
  void take_state(Controls& from);

  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
