#pragma once
// The keyboard-only input object of the K1 ground review scenes (their host's `controls`): the
// heroine reads the run axis from the A/D and arrow key positions and the jump from `held` and
// `edge`, which the host's key handler sets. There is no bubble in these scenes.
//
// The layout stage runtime has an input object of the same name that also reads the pads; this
// one lives in the review namespace.
#include "src/classic/input_facade.hpp"

namespace eng {
class Input;
struct InputEvent;
}  // namespace eng

namespace noralune::review {

// -1, 0 or 1 from the held key positions: D or Right, A or Left; both ways at once give 0.
float keyboard_axis(const eng::Input& input);
// The key an event stands for on the keyboard's own layout, as a physical key code (so W on a
// layout that puts W elsewhere still reads as W). Events made without a layout key (tests,
// injected input) fall back to their key position.
int layout_key(const eng::InputEvent& ev);

class ReviewControls : public InputFacade {
 public:
  explicit ReviewControls(const eng::Input* input) : input_(input) {}

  bool held = false;  // a jump key is down
  bool edge = false;  // a jump key went down since the heroine's last step

  float axis() const override;
  bool jump_pressed() const override { return edge; }
  bool jump_held() const override { return held; }
  bool bubble_pressed() const override { return false; }
  bool bubble_held() const override { return false; }
  void end_frame() override { edge = false; }
  void clear() override {
    held = false;
    edge = false;
  }

 private:
  const eng::Input* input_;
};

}  // namespace noralune::review
