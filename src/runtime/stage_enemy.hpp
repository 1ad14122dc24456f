#pragma once
// The default layout-stage enemy: the enemy of a layout enemy record that names neither a
// special AI nor a telegraphing profile. It stands on the enemy base, which the two stage hosts
// share, and reaches the stage only through its host, the layout stage runtime.
//
// For now it stands still at its home, shows its record's first picture and is captured,
// carried and thrown through the enemy base; its patrol joins it with the layout enemies.
//
// Hooks:
//   enter_tree()         its own set-up in place of the enemy base's: the pictures of `frames`
//                        (or `art`) through the runtime's png, and the first one standing with its
//                        bottom centre on the record's point. No AI.
//   physics_process(dt)  nothing while the runtime has ended or is frozen; while caught or thrown
//                        the enemy base's update; otherwise only its clock runs.
#include <memory>
#include <vector>

#include "engine/core/variant.hpp"
#include "src/classic/enemy.hpp"

namespace eng {
class Texture;
}

namespace noralune {

class StageRuntime;

class StageEnemy : public Enemy {
 public:
  // Its pictures stand this far above the heroine-level home: home is the record's y - 14.
  static constexpr float FOOT_DROP = 14.0f;

  StageEnemy();

  eng::Dictionary spec;  // the layout enemy record
  std::vector<std::shared_ptr<eng::Texture>> frames;
  bool in_stack = false;  // held by a stage module in a stack: not to be captured

  // Hooks the runtime calls on every layout enemy; the base does nothing. The special enemies
  // give them a body.
  //   on_captured()    right after the runtime's capture has made this enemy the held one.
  //   reset_frp()      on every lost life, before the heroine respawns: the enemy puts itself back.
  //   return_stolen()  when the run result is made: candies it took go back to `reward_candies`.
  virtual void on_captured() {}
  virtual void reset_frp() {}
  virtual void return_stolen() {}

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

  StageRuntime* runtime() const;
};

}  // namespace noralune
