#pragma once
// The inflate heroine: on the headset the heroine's bubble button is split in two in the three
// stages of world 1. `bubble` (the left controller's X) keeps the forest interactions
// (mechanisms, shops, gum bridges); `v2_inflate` (the right controller's B) captures, throws
// and blows the bubble. Installed as her bubble rule at binding, so that all she holds stays.
//
// Each physics step, in place of the classic bubble button step:
//   1. Candy Forest: the press timer and `forest_consumed` follow `bubble` as in the classic
//      step; a fresh press interacts, else makes a gum bridge in the air (never a throw or a
//      capture); a continued short hold on the floor still interacts; a blown bubble of at least
//      the capture size captures the target while `v2_b_consumed` is clear.
//   2. `v2_inflate` not held clears `v2_b_consumed`; a fresh press throws a carried enemy, else
//      captures the target, and sets `v2_b_consumed`.
// She blows while `v2_inflate` is held and `v2_b_consumed` is clear.
#include "src/classic/bubble_rule.hpp"

namespace eng {
class Input;
}

namespace noralune {

class Inflate13 : public BubbleRule {
 public:
  static constexpr const char* ACTION = "v2_inflate";

  // Set when a press of `v2_inflate` captured or threw; cleared in the first step without it.
  bool v2_b_consumed = false;

  void press(Player& heroine, double dt) override;
  bool blowing(const Player& heroine) const override;

 private:
  static const eng::Input* input_of(const Player& heroine);
};

}  // namespace noralune
