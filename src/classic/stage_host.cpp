/*
 * Counts the enemies preparing or making an attack, and keeps that count for the length of a
 * physics step so that repeated questions need no new walk through the list.
 */
#include "src/classic/stage_host.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"

namespace noralune {

int StageHost::count_city_attackers() const {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const eng::Weak<Enemy>& entry) {
    const Enemy* e = entry.get();
    return alive(entry) && !e->caught && !e->thrown && e->ai && is_attacking(e->ai->state);
  }));
}

int StageHost::city_attackers() const {
  const eng::SceneTree* tree = get_tree();
  if (!tree || !tree->is_in_physics_frame()) return count_city_attackers();
  // Physics steps are numbered from one.
  if (attackers_step_ != tree->physics_frame_count()) {
    attackers_step_ = tree->physics_frame_count();
    attackers_ = count_city_attackers();
  }
  return attackers_;
}

void StageHost::city_attacker_changed(int delta) {
  const eng::SceneTree* tree = get_tree();
  // A change before the step's first question is ignored, because the count taken then will
  // include it; adding it too would count it twice.
  if (tree && tree->is_in_physics_frame() && attackers_step_ == tree->physics_frame_count()) attackers_ = std::max(0, attackers_ + delta);
}

}  // namespace noralune
