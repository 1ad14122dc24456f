#pragma once
// How the heroine's bubble button works, when an edition splits it differently from the classic
// handling (the headset gives capture, throw and blowing a button of their own). Installed on the
// living heroine (`Player::bubble_rule`), so that everything she holds stays as it was.
namespace noralune {

class Player;

class BubbleRule {
 public:
  virtual ~BubbleRule() = default;
  // The bubble button's step of her physics step, after the jumps and before the hold, in place
  // of the classic one.
  virtual void press(Player& heroine, double dt) = 0;
  // Whether the bubble is to be blown this step (the classic: the bubble button is held); her
  // breath, recovery and the stage's own rules still decide whether it can.
  virtual bool blowing(const Player& heroine) const = 0;
};

}  // namespace noralune
