/*
 * Moves enemies between the heroine's hands, a stack's member list and their homes. take() parks
 * an enemy hidden and without physics; give_back() undoes this through restore(). Members are weak
 * references, so one that is gone by then is skipped.
 */
#include "src/runtime/stages/enemy_stack.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

// The hand is cleared only if it holds this very enemy, so restoring one leaves another that she
// carries alone.
void restore(StageRuntime& g, StageEnemy& enemy, bool run_hook) {
  if (g.held_enemy.get() == &enemy) g.held_enemy.reset();
  enemy.in_stack = false;
  enemy.visible = true;
  enemy.caught = false;
  enemy.thrown = false;
  enemy.position = enemy.home;
  enemy.set_physics_process(true);
  if (run_hook) enemy.reset_frp();
}

}  // namespace

StageEnemy* EnemyStack::held(StageRuntime& g) {
  auto* enemy = dynamic_cast<StageEnemy*>(g.held_enemy.get());
  return live(enemy) ? enemy : nullptr;
}

void EnemyStack::take(StageRuntime& g, StageEnemy& enemy) {
  g.held_enemy.reset();
  enemy.caught = false;
  enemy.visible = false;
  enemy.set_physics_process(false);
  enemy.in_stack = true;
  members.emplace_back(&enemy);
}

void EnemyStack::give_back(StageRuntime& g, std::string_view puzzle, bool run_hooks) {
  std::vector<StageEnemy*> back;
  for (const eng::Weak<StageEnemy>& member : members) {
    if (StageEnemy* e = member.get(); live(e)) back.push_back(e);
  }
  // An enemy can be a member and also name the puzzle as its source; the find keeps it from being
  // restored, and its hook from running, twice. Restoring starts after both scans.
  for (const eng::Weak<Enemy>& entry : g.enemies) {
    auto* e = dynamic_cast<StageEnemy*>(entry.get());
    if (live(e) && LayoutValues::string(e->spec.get("lift_source")) == puzzle && std::find(back.begin(), back.end(), e) == back.end()) {
      back.push_back(e);
    }
  }
  for (StageEnemy* e : back) restore(g, *e, run_hooks);
  members.clear();
}

void EnemyStack::refuse(std::string_view puzzle, const StageEnemy* enemy, std::string_view why) {
  const std::string who = enemy ? LayoutValues::string(enemy->spec.get("id"), "enemy") : std::string("nothing");
  eng::print_line("STACK_REFUSED " + std::string(puzzle) + " " + who + ": " + std::string(why));
}

}  // namespace noralune
