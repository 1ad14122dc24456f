#pragma once
// The default layout-stage enemy: the enemy of a layout enemy record that names neither a
// special AI nor a telegraphing profile. It stands on the enemy base, which the two stage hosts
// share, and reaches the stage only through its host, the layout stage runtime. It patrols by
// its record's `behavior` (walk, fly, jump or fixed) and hurts the heroine on contact; captured,
// it rides in her bubble, and thrown it flies as the enemy base's shot.
//
// It is also the base of every other layout enemy (the telegraphing enemy and the special
// enemies of worlds 6 and 8), which keep its set-up and the hooks below.
//
// Hooks:
//   enter_tree()         its own set-up in place of the enemy base's (which never runs): the
//                        patrol from `behavior`, the pictures of `frames` (or `art`) through the
//                        runtime's png, and the first one standing with its bottom centre on the
//                        record's point. No AI.
//   physics_process(dt)  nothing while the runtime has ended or is frozen; while caught it
//                        rides with the heroine and while thrown it flies as a shot; otherwise
//                        it patrols, animates and touches the heroine.
//
// Hooks the runtime calls on every layout enemy (the default ones do nothing, except defeat):
//   on_captured()    right after the runtime's capture has made this enemy the held one.
//   reset_frp()      on every lost life, before the heroine respawns: the enemy puts itself back.
//   return_stolen()  when the run result is made: candies it took go back to `reward_candies`.
//   defeat()         when a thrown enemy knocks this one out (and a thrown telegraphing enemy on
//                    itself when its throw ends). The default enemy is simply removed.
#include <cstdint>
#include <memory>
#include <string>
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
  static constexpr double DEFAULT_SPEED = 35.0;
  static constexpr float DEFAULT_LEFT = -48.0f;
  static constexpr float DEFAULT_RIGHT = 48.0f;
  static constexpr float EDGE_INSET = 4.0f;     // a walker turns this far before a ground's edge
  static constexpr float GROUND_MATCH = 6.0f;   // a ground whose top is this close to the record's y
  static constexpr float FLY_SWAY = 9.0f;
  static constexpr double FLY_RATE = 2.6;
  static constexpr float JUMP_HEIGHT = 32.0f;
  static constexpr double JUMP_RATE = 2.0;
  static constexpr double FRAME_RATE = 5.0;     // frames per second of the walk cycle
  static constexpr float BODY_HEIGHT = 12.0f;   // the heroine's body point of the contact test
  static constexpr float RIDE_HEIGHT = 34.0f;   // a caught enemy rides at her body_point(34)

  StageEnemy();

  eng::Dictionary spec;  // the layout enemy record
  std::vector<std::shared_ptr<eng::Texture>> frames;
  std::string mode = "walk";  // "walk", "fly", "jump" or "fixed"
  double speed = DEFAULT_SPEED;
  float patrol_from = 0.0f;   // world x bounds of the patrol
  float patrol_to = 0.0f;
  bool in_stack = false;      // held by a stage module in a stack: hidden, inert, not to be captured

  virtual void on_captured() {}
  virtual void reset_frp() {}
  virtual void return_stolen() {}
  virtual void defeat();
  // Candies this enemy holds that belong to the heroine's run (the thief of world 6).
  virtual int64_t stolen_candies() const { return 0; }

  // The `behavior` dictionary of the record (empty when absent or not a dictionary).
  eng::Dictionary behavior() const;
  // The world x of a walking move's support: a ground whose top matches the record's y.
  bool supported(float next_x) const;

  StageRuntime* runtime() const;

 protected:
  void enter_tree() override;
  void physics_process(double dt) override;

  // Shows frame i of `frames` (wrapped), mirrored by the sign.
  void show_frame(size_t i, float facing);
  // One step of the enemy base's shot, as a layout enemy: a wall pops it; the first other free,
  // visible enemy within reach is knocked out with it (its `defeat`) for 120 points unless it
  // was captured before; far from the heroine it is gone.
  void fly_as_shot(double dt);
  // Whether a thrown enemy may knock this one out: alive, free, shown and not stacked.
  static bool hittable(const Enemy* other, const Enemy* thrower);

 private:
  void patrol_step(double dt);
};

}  // namespace noralune
