#pragma once
// A Zorazez Ozediro special enemy (world 8): a layout telegraphing enemy driven by VolcanoFrpAi,
// one of the nine designs "e21" to "e29" (the record's `proposal_id`). Its attacks leave effect
// nodes (VolcanoFrpEffect: shots, ground waves, drops and caramel trails), at most two at a time.
// A hit of the heroine puts every volcano enemy back home with 2 s of release grace, in which it
// stands still and can be captured; a thrown phoenix "e29" is not knocked out but reborn at home
// (1.5 s), then released, and stays smaller from then on. Its frames: 0 idle and patrol,
// 1 telegraph, 2 attack, 3 recover, caught, thrown, released or being reborn.
//
// Hooks (in the order they are given): enter_tree (the telegraphing enemy's set-up with this AI),
// on_captured, physics_process, reset_frp, defeat, exit_tree.
#include <string_view>
#include <vector>

#include "engine/core/weak.hpp"
#include "src/runtime/stage43_enemy.hpp"

namespace noralune {

class VolcanoFrpAi;
class VolcanoFrpEffect;

class VolcanoFrpEnemy : public Stage43Enemy {
 public:
  static constexpr double REBIRTH_SECONDS = 1.5;
  static constexpr double RELEASE_SECONDS = 2.0;
  static constexpr float REBIRTH_SCALE = 0.55f;
  static constexpr float REBORN_SCALE = 0.75f;
  static constexpr Vec2 DESTINATION_BOX{22, 26};
  static constexpr float DEFAULT_REACH = 160.0f;
  static constexpr size_t MAX_EFFECTS = 2;       // trails; any other kind starts only with none alive

  VolcanoFrpEnemy();
  ~VolcanoFrpEnemy() override;

  std::vector<eng::Weak<VolcanoFrpEffect>> effects;  // its living effects
  double rebirth_left = 0.0;    // seconds until a reborn phoenix wakes
  double release_grace = 0.0;   // seconds it stands still and can be captured
  int phoenix_releases = 0;     // times it has been reborn

  VolcanoFrpAi* volcano_ai() const;
  std::string_view design() const;

  // The point when a 22 x 26 box centred on it overlaps nothing on layer 1, else home.
  Vec2 safe_destination(Vec2 wished) const;
  // A new effect of this enemy, unless too many live; true when it was made.
  bool effect(std::string_view kind, Vec2 point, Vec2 velocity, float reach = DEFAULT_REACH);
  // Its effects are removed and the heroine's caramel slow ends.
  void clear_effects();
  // The living effects (links to removed ones are dropped first).
  size_t live_effects();

  void on_captured() override;
  void reset_frp() override;
  void defeat() override;

 protected:
  void exit_tree() override;
  void physics_process(double dt) override;
  std::unique_ptr<EnemyAi> make_ai() override;
  void show_picture() override;
};

}  // namespace noralune
