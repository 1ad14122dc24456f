/*
 * Carries one attack effect from its launch to its removal. Each physics step first checks that
 * its enemy and the stage still allow it, then ages it, and then either treats it as a trail or
 * moves it and tests for a hit. Whoever creates it must set the game and source links before the
 * first step: without a game nothing runs, and without a source it removes itself.
 */
#include "src/runtime/volcano_frp_effect.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/volcano_frp_enemy.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color CREAM = Color::rgba8(0xff, 0xe2, 0xa2);
constexpr Color CARAMEL = Color::rgba8(0xd7, 0x84, 0x32);

}  // namespace

VolcanoFrpEffect::VolcanoFrpEffect() : eng::Node2D("VolcanoFrpEffect") { z_index = Z; }

void VolcanoFrpEffect::physics_process(double dt) {
  if (!game || is_queued_for_deletion()) return;
  // 1. Gone with its enemy or the stage.
  const VolcanoFrpEnemy* maker = source.get();
  if (!maker || maker->is_queued_for_deletion() || maker->caught || maker->thrown || maker->in_stack || game->ended) {
    queue_free();
    return;
  }
  if (game->frozen) return;
  // 2. Age.
  age += dt;
  Player* hero = game->player.get();
  // 3. A trail slows her while she walks on it.
  if (kind == "trail") {
    if (age >= TRAIL_LIFE) {
      queue_free();
      return;
    }
    if (hero && std::abs(hero->position.x - position.x) <= TRAIL_REACH &&
        std::abs(hero->position.y - GROUND_LINE) <= TRAIL_HEIGHT) {
      // Set anew on each step, not added to, so overlapping trails slow her no longer than one
      // does.
      hero->caramel_slow = SLOW_SECONDS;
    }
    return;
  }
  // 4. and 5. A landed drop lies 1 s; anything else travels.
  if (landed) {
    if (age >= LANDED_LIFE) {
      queue_free();
      return;
    }
  } else {
    travel(dt);
    // Removal is only queued, so without this return an effect spent in travel() could still hurt
    // her in the same step.
    if (is_queued_for_deletion()) return;
  }
  // 6. Reaching her.
  const float hit = kind == "wave" ? WAVE_REACH : HIT_REACH;
  if (hero && !game->city_safe() && hero->body_point(10).distance_to(position) <= hit) {
    queue_free();
    game->damage();
    return;
  }
  queue_redraw();
}

void VolcanoFrpEffect::travel(double dt) {
  if (distance >= reach) {
    queue_free();
    return;
  }
  Vec2 step = velocity * static_cast<float>(dt);
  const float left = reach - distance;
  // The last step is shortened to end exactly at the reach: with 1 unit left, a step of 1.5
  // becomes 1. The next step then removes it.
  if (step.length() > left) step = step.normalized() * left;
  Vec2 next = position + step;
  // Tested before the wall sweep, so the floor does not remove a landing drop. Age restarts so
  // that its 1 s counts from the landing; a drop that uses up its reach higher up never lands.
  if (kind == "drop" && next.y >= LAND_Y) {
    next.y = LAND_Y;
    landed = true;
    age = 0.0;
    velocity = {};
  } else if (SolidSweep::fraction(get_tree()->service<eng::PhysicsWorld2D>(), position, next, RADIUS) < 1.0f) {
    queue_free();
    return;
  }
  distance += (next - position).length();
  position = next;
}

void VolcanoFrpEffect::draw(eng::Canvas& canvas) {
  if (kind == "trail") {
    canvas.draw_rect({-18, -2, 36, 4}, CARAMEL);
    canvas.draw_rect({-12, -3, 22, 2}, CREAM);
  } else if (kind == "wave") {
    canvas.draw_arc({}, 12.0f, static_cast<float>(eng::PI), static_cast<float>(eng::TAU), 12, CARAMEL, 4.0f);
    canvas.draw_arc({}, 10.0f, static_cast<float>(eng::PI), static_cast<float>(eng::TAU), 12, CREAM, 2.0f);
  } else {
    canvas.draw_circle({}, 7.0f, CARAMEL);
    canvas.draw_circle({-2, -2}, 4.0f, CREAM);
  }
}

}  // namespace noralune
