/*
 * Counts down the web's life, then lets it go in stages: removed at once if nobody is on it,
 * otherwise held for the grace time and then lowered. The enemy ends it early by setting remaining
 * to zero, which leads into the same stages.
 */
#include "src/runtime/cocoa_web.hpp"

#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Vec2;

constexpr Color POST = Color::rgba8(0xb4, 0xe1, 0xd4);
constexpr Color KNOT = Color::rgba8(0xff, 0xf2, 0xda);
constexpr Color STRAND = Color::rgba8(0xec, 0xe6, 0xe9);
constexpr float KNOT_RADIUS = 3.0f;
constexpr int STRANDS = 5;
constexpr double SHAKE_RATE = 24.0;
constexpr float ONE_WAY_MARGIN = 2.0f;

}  // namespace

CocoaWeb::CocoaWeb() : eng::StaticBody2D("CocoaWeb") { z_index = Z; }

void CocoaWeb::enter_tree() {
  // Entering the tree again must not add a second box.
  if (shape_count() > 0) return;
  set_collision_layer(1);
  set_collision_mask(0);
  const int index = add_rectangle(SIZE);
  set_shape_one_way(index, true, ONE_WAY_MARGIN);
}

bool CocoaWeb::occupied() const {
  const Player* hero = game ? game->player.get() : nullptr;
  return hero && std::abs(hero->position.x - position.x) <= STAND_X && std::abs(hero->position.y - position.y) <= STAND_Y;
}

void CocoaWeb::physics_process(double dt) {
  if (!game || game->frozen || is_queued_for_deletion()) return;
  remaining -= dt;
  const CocoaFrpEnemy* maker = source.get();
  // Only the lifetime is cut short; the grace and the sinking below still apply.
  if (!maker || maker->is_queued_for_deletion() || maker->caught || maker->thrown) remaining = 0.0;
  shimmer += dt;
  queue_redraw();
  if (remaining > 0.0) return;
  remaining = 0.0;
  // Tested on every step after the lifetime ends, so stepping off during the grace or the sinking
  // removes the web immediately.
  if (!occupied()) {
    queue_free();
    return;
  }
  if (occupied_grace > 0.0) {
    occupied_grace -= dt;
    return;
  }
  // Sinking: the physics world carries a heroine standing on it, and the ground stops her.
  position.y = std::min(SINK_TO, position.y + SINK_SPEED * static_cast<float>(dt));
  if (position.y >= SINK_TO) queue_free();
}

void CocoaWeb::draw(eng::Canvas& canvas) {
  // Positions are local to the web, so the posts shorten as it sinks: 40 units long at y 184.
  const float ground = GROUND_LINE - position.y;
  for (float x : {-HALF_WIDTH, HALF_WIDTH}) {
    canvas.draw_line({x, 0}, {x, ground}, POST, 2.0f);
    canvas.draw_circle({x, 0}, KNOT_RADIUS, KNOT);
  }
  // The strands are still again once remaining reaches 0, through the grace and the sinking.
  const float shake = remaining > 0.0 && remaining < 1.0 ? static_cast<float>(std::sin(SHAKE_RATE * shimmer)) : 0.0f;
  for (int i = 0; i < STRANDS; ++i) {
    const float y = static_cast<float>(i) - 2.0f;
    canvas.draw_line({-HALF_WIDTH, y + shake}, {HALF_WIDTH, y - shake}, STRAND, 1.0f);
  }
}

}  // namespace noralune
