#pragma once
// A Ravuv Izadi special enemy (world 6): a layout telegraphing enemy driven by CocoaFrpAi, one of
// the fifteen designs "e01" to "e15" (the record's `proposal_id`). Beside its AI it keeps what its
// attacks leave behind: the candies the thief "e03" has taken from the heroine (at most 3, always
// given back: on capture, on a hit of the heroine, on knock-out, at the stage's end and before the
// run result), its web ("e12"), and for the pudding slime "e06" the two copies it splits into when
// knocked out. Its frames: 0 idle, 1 telegraph, 2 attack, 3 recover, caught or thrown.
//
// Hooks (in the order they are given): enter_tree (the telegraphing enemy's set-up with this AI),
// physics_process, on_captured, reset_frp, return_stolen, defeat, exit_tree.
#include <string_view>
#include <vector>

#include "engine/core/weak.hpp"
#include "src/runtime/stage43_enemy.hpp"

namespace noralune {

class CocoaFrpAi;
class CocoaWeb;

class CocoaFrpEnemy : public Stage43Enemy {
 public:
  static constexpr int MAX_STOLEN = 3;
  static constexpr float STEAL_REACH = 85.0f;
  static constexpr float SHADOW_LIMIT = 100.0f;       // a shadow point stays this close to home
  static constexpr Vec2 SHADOW_BOX{22, 26};
  static constexpr Vec2 MISSILE_AT{22, -8};           // from its position, x by its facing
  static constexpr float RING_DROP = 5.0f;            // a ring leaves low
  static constexpr float WEB_AHEAD = 55.0f;
  static constexpr float WEB_HEIGHT = 184.0f;
  static constexpr float SPLIT_OFFSET = 22.0f;
  static constexpr float COPY_SCALE = 0.175f;
  static constexpr float LEAP_SCALE = 1.25f;          // "e09" while attacking
  static constexpr float SHADOW_ALPHA = 0.25f;        // "e02" and "e15" while telegraphing and attacking

  CocoaFrpEnemy();
  ~CocoaFrpEnemy() override;

  int stolen = 0;                                  // candies it holds
  std::vector<eng::Weak<CocoaFrpEnemy>> children;  // the two copies of a split slime
  eng::Weak<CocoaFrpEnemy> parent_source;          // a copy's slime
  eng::Weak<CocoaWeb> web;
  bool split_parent = false;                       // a slime while it is split
  bool split_child = false;                        // one of the copies

  CocoaFrpAi* cocoa_ai() const;
  std::string_view design() const;

  // The first free spot near x (x, x - 24, x + 24, x - 48, x + 48, each within 100 of home) at
  // home height, or home.
  Vec2 safe_shadow(float x) const;
  void projectile(std::string_view kind, Vec2 velocity);
  void steal();
  void make_web();
  void recombine();

  void on_captured() override;
  void reset_frp() override;
  void return_stolen() override;
  void defeat() override;
  int64_t stolen_candies() const override { return stolen; }

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void physics_process(double dt) override;
  std::unique_ptr<EnemyAi> make_ai() override;
  void show_picture() override;

 private:
  void split();
};

}  // namespace noralune
