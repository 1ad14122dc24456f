/*
 * Flies a missile in a fixed order each physics step: check the thrower and stage, age, find the
 * next point, test for walls, move, then test for the heroine. Whatever ends the flight queues the
 * node for deletion and returns, so at most one hit is dealt. CocoaFrpEnemy::projectile fills in
 * game, source, kind and velocity before adding it to the world.
 */
#include "src/runtime/cocoa_projectile.hpp"

#include <array>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color MISSILE = Color::rgba8(0xff, 0xd8, 0x9a);
constexpr Color ORB_SHINE = Color::rgba8(0xff, 0xf3, 0xdb);
constexpr Color STEAM{0.9f, 0.7f, 0.5f, 0.65f};
constexpr float RING_RADIUS = 12.0f;
constexpr float STEAM_RADIUS = 6.0f;
constexpr float ORB_RADIUS = 6.0f;

}  // namespace

CocoaProjectile::CocoaProjectile() : eng::Node2D("CocoaProjectile") { z_index = Z; }

void CocoaProjectile::physics_process(double dt) {
  if (!game || is_queued_for_deletion()) return;
  // 1. Gone with its thrower or the stage.
  CocoaFrpEnemy* thrower = source.get();
  // Tested before the frozen check, so a missile whose thrower is caught disappears even while the
  // game is frozen.
  if (!thrower || thrower->is_queued_for_deletion() || thrower->caught || thrower->thrown || thrower->in_stack ||
      game->ended) {
    queue_free();
    return;
  }
  if (game->frozen) return;
  // 2. Its life.
  age += dt;
  if (age > LIFE) {
    queue_free();
    return;
  }
  // 3. The next point.
  const float step = static_cast<float>(dt);
  Vec2 next = position + velocity * step;
  if (kind == "pickaxe") {
    if (age > RETURN_AGE) {
      // The pull is toward where the thrower is now, and velocity no longer counts.
      next = position + (thrower->position - position).normalized() * RETURN_SPEED * step;
    } else {
      // One full sine in the first second: the pickaxe dips by about 12.7 units at 0.5 s and is
      // back at its starting height when it turns.
      next.y += static_cast<float>(BOB * std::sin(eng::TAU * age) * dt);
    }
  }
  // 4. A wall pops it.
  if (SolidSweep::fraction(get_tree()->service<eng::PhysicsWorld2D>(), position, next, RADIUS) < 1.0f) {
    queue_free();
    return;
  }
  position = next;
  // 5. The heroine.
  Player* hero = game->player.get();
  const float reach = kind == "ring" ? RING_REACH : HIT_REACH;
  if (hero && !game->city_safe() && hero->body_point(10).distance_to(position) <= reach) {
    game->damage();
    queue_free();
    return;
  }
  queue_redraw();
}

void CocoaProjectile::draw(eng::Canvas& canvas) {
  const float side = velocity.x < 0.0f ? -1.0f : 1.0f;  // it points the way it flies
  if (kind == "arrow" || kind == "pickaxe") {
    canvas.draw_line({-8 * side, 0}, {7 * side, 0}, MISSILE, 2.0f);
    canvas.draw_line({3 * side, -3}, {8 * side, 0}, MISSILE, 2.0f);
    canvas.draw_line({3 * side, 3}, {8 * side, 0}, MISSILE, 2.0f);
  } else if (kind == "ring") {
    // With y pointing down, the angles from PI to TAU draw the upper half of the circle.
    canvas.draw_arc({}, RING_RADIUS, static_cast<float>(eng::PI), static_cast<float>(eng::TAU), 12, MISSILE, 2.0f);
  } else if (kind == "steam") {
    for (int i = 0; i < 3; ++i) canvas.draw_circle({7.0f * static_cast<float>(i) * side, 0}, STEAM_RADIUS, STEAM);
  } else {
    canvas.draw_circle({}, ORB_RADIUS, MISSILE);
    canvas.draw_circle({-2, -2}, 2.0f, ORB_SHINE);
  }
}

}  // namespace noralune
