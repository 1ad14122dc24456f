/*
 * Leaves the decisions to the base AI and keeps turns and movement within one enemy's bounds. The
 * constructor adjusts the profile, tick corrects the patrol direction before the base runs, and
 * move_safe limits the position asked for.
 */
#include "src/runtime/stage43_ai.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage43_enemy.hpp"

namespace noralune {

using V = LayoutValues;

Stage43Ai::Stage43Ai(Stage43Enemy& e) : CityAi(e) {
  // The base copied its kind's row; a kind outside the table walks as the first row.
  if (!profile_of(e.kind)) profile = PROFILES.front();
  const eng::Dictionary b = e.behavior();
  profile.speed = static_cast<float>(V::real(b.get("speed"), profile.speed));
  // A range the record names is not capped; without one, a table range of 300 becomes 210 and one
  // of 150 stays.
  profile.range = b.has("range") ? static_cast<float>(V::real(b.get("range"), profile.range))
                                 : std::min(profile.range, MAX_RANGE);
  facing = static_cast<float>(e.direction);
}

Stage43Enemy& Stage43Ai::enemy() const { return static_cast<Stage43Enemy&>(*actor); }

void Stage43Ai::tick(double dt) {
  Stage43Enemy& e = enemy();
  if (e.mode == "fixed") return;
  if (state == AiState::Patrol) {
    if (e.position.x <= e.patrol_from + TURN_MARGIN && facing < 0.0f) facing = 1.0f;
    if (e.position.x >= e.patrol_to - TURN_MARGIN && facing > 0.0f) facing = -1.0f;
  }
  CityAi::tick(dt);
}

void Stage43Ai::move_safe(eng::Vec2 next) {
  Stage43Enemy& e = enemy();
  const float reach = state == AiState::Attack ? profile.reach : 0.0f;
  // The max keeps the upper bound from falling below the lower one, as std::clamp requires, when
  // patrol_to is the smaller.
  next.x = std::clamp(next.x, e.patrol_from - reach, std::max(e.patrol_from, e.patrol_to) + reach);
  if (!e.airborne) {
    CityAi::move_safe(next);
    return;
  }
  const float tether = e.patrol + profile.reach;
  next.x = std::clamp(next.x, e.home.x - tether, e.home.x + tether);
  eng::SceneTree* tree = e.get_tree();
  // A blocked ray drops the whole step; the enemy does not move up to the obstacle.
  if (tree && tree->service<eng::PhysicsWorld2D>().cast_ray(e.position, next, eng::QueryFilter{1, {}})) return;
  e.position = next;
}

}  // namespace noralune
