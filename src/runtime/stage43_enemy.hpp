#pragma once
// The layout telegraphing enemy: the enemy of a layout enemy record with a `city_profile`. It
// keeps the default layout enemy's set-up and pictures (frame 0 while telegraphing, frames 1 to
// 3 as its cycle otherwise) and is driven by a telegraphing AI (Stage43Ai) fitted to its
// record's bounds and speed. Captured it rides in the heroine's bubble; thrown it flies until it
// meets a wall or another enemy, or has gone 500 units from her, and then is defeated: a
// renewable enemy comes back home 1.5 s later, recovering; any other is gone.
//
// The special enemies of worlds 6 and 8 derive from it with AIs of their own (make_ai) and
// pictures of their own (show_picture).
//
// Hooks:
//   enter_tree()         the default enemy's set-up, then its kind, patrol and lift, its AI and
//                        its pictures' foot line.
//   exit_tree()          the AI is dropped (it holds the enemy only by a plain link).
//   physics_process(dt)  nothing while the runtime has ended or is frozen or the enemy is in a
//                        stack; the restock wait; riding, flying or the AI's tick; the picture.
//   defeat()             a burst; renewable: hidden for 1.5 s, else removed.
#include "src/runtime/stage_enemy.hpp"

namespace noralune {

class Stage43Ai;

class Stage43Enemy : public StageEnemy {
 public:
  static constexpr double RESTOCK_SECONDS = 1.5;
  static constexpr float THROW_RADIUS = 20.0f;
  static constexpr float THROW_RANGE = 500.0f;   // farther from the heroine a throw ends
  static constexpr float HIT_REACH = 26.0f;
  static constexpr float FRAME_WIDTH = 64.0f;    // units at the reference scale
  static constexpr float DEFAULT_FOOT = 48.0f;   // the frames' foot line below their top
  static constexpr double CYCLE_RATE = 6.0;
  static constexpr float AIRBORNE_SWAY = 5.0f;
  static constexpr double AIRBORNE_RATE = 2.0;
  static constexpr int FRAMES = 4;               // frames a telegraphing enemy needs

  Stage43Enemy();
  ~Stage43Enemy() override;

  double restock_timer = 0.0;  // seconds until a knocked-out renewable enemy comes back; 0 when none
  bool airborne = false;       // flies: no ground support, a bob in patrol
  bool renewable = false;

  void defeat() override;
  Stage43Ai* telegraphing_ai() const;

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void physics_process(double dt) override;

  // The AI of this enemy, made once at set-up.
  virtual std::unique_ptr<EnemyAi> make_ai();
  // The picture of the current state.
  virtual void show_picture();
  // The fixed-rate update from the restock wait on (step 3 on).
  void telegraphing_step(double dt);
  // One step of the throw: the enemy flies, knocks out the first enemy in its way, and is
  // defeated when the throw ends.
  void fly_thrown(double dt);
};

}  // namespace noralune
