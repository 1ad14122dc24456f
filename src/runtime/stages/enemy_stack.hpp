#pragma once
// A stack of captured enemies that a puzzle-table module keeps at one of its stations (the lift
// stacks and boss stacks of stage 4-3 and world 6). Taking an enemy out of the heroine's hands
// hides it and stops its fixed-rate update; giving the stack back puts every member, and every
// enemy whose record names the stack as its `lift_source`, back at its home, awake, and out of
// her hands if she holds one of them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/weak.hpp"

namespace noralune {

class StageEnemy;
class StageRuntime;

class EnemyStack {
 public:
  std::vector<eng::Weak<StageEnemy>> members;

  // The enemy the heroine holds, when it is a layout enemy that still exists.
  static StageEnemy* held(StageRuntime& g);
  // Takes the held enemy out of her hands into the stack.
  void take(StageRuntime& g, StageEnemy& enemy);
  // Every member and every enemy whose `lift_source` is `puzzle` goes home; the stack empties.
  // An enemy with a hook of its own (reset_frp) runs it after the plain restore.
  void give_back(StageRuntime& g, std::string_view puzzle, bool run_hooks);
  // Prints the refusal line "STACK_REFUSED <puzzle> <enemy>: <why>".
  static void refuse(std::string_view puzzle, const StageEnemy* enemy, std::string_view why);
};

}  // namespace noralune
