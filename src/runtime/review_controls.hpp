#pragma once
// The input object of a layout stage (its host's `controls`): answers the input facade for the
// heroine from the keyboard's key positions and every connected pad. The runtime's own input
// handling feeds the jump: `held` follows the jump keys and pad A, a fresh press sets `edge`.
//
// The heroine never captures or throws by herself in a layout stage (the runtime does both), so
// `bubble_pressed` is always false; holding B or J (or the "bubble" action) blows her own bubble
// unless a balloon gadget is in reach, which the runtime fills instead.
#include "src/classic/input_facade.hpp"

namespace noralune {

class StageRuntime;

class ReviewControls : public InputFacade {
 public:
  // A stick counts once it is pushed this far.
  static constexpr float STICK_DEAD_ZONE = 0.35f;

  explicit ReviewControls(StageRuntime* host) : host(host) {}

  bool held = false;             // the jump is held
  bool edge = false;             // a jump press not yet used
  StageRuntime* host = nullptr;  // cleared when the runtime leaves the tree

  float axis() const override;
  bool jump_pressed() const override { return edge; }
  bool jump_held() const override { return held; }
  bool bubble_pressed() const override { return false; }
  bool bubble_held() const override;
  void end_frame() override { edge = false; }
  void clear() override;
};

}  // namespace noralune
