/*
 * Moves a bubble along a fixed line, tests it against solids and then enemies on each physics
 * step, and plays its burst. `pop_age` is the switch between the two phases: while it is negative
 * the bubble flies, and once pop_bubble() sets it to 0 later steps only run the burst clock and
 * then free the node, while draw() shows sparks. A hit acts on the host's enemies directly,
 * through a capture or by setting their `frozen` time, and ends the flight in the same step.
 */
#include "src/classic/city_bubble.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/solid_sweep.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

constexpr float HIT_REACH = CityBubble::RADIUS + 12;  // from an enemy's point 5 above its feet
constexpr Vec2 ENEMY_POINT{0, -5};
constexpr float WOBBLE = 2.0f;
// Radians per world second: one full swing takes about 0.7 s, a little longer than the default
// flight of 136 / 220 = 0.62 s.
constexpr double WOBBLE_RATE = 9.0;

// Drawing.
constexpr int SPARKS = 8;
constexpr float SPARK_SIZE = 3.0f;
constexpr Color SPARK{1, 0.7f, 0.86f};
constexpr Color YELLOW_TINT{1, 218 / 255.0f, 119 / 255.0f};  // ffda77
constexpr Color BLUE_TINT{137 / 255.0f, 222 / 255.0f, 1};    // 89deff
constexpr Color PINK_TINT{1, 154 / 255.0f, 210 / 255.0f};    // ff9ad2
constexpr Color HIGHLIGHT{1, 242 / 255.0f, 220 / 255.0f};    // fff2dc
constexpr int RING_SEGMENTS = 20;

eng::PhysicsWorld2D* space_of(const Game* game) {
  eng::SceneTree* tree = game ? game->get_tree() : nullptr;
  return tree ? &tree->service<eng::PhysicsWorld2D>() : nullptr;
}

// Without a physics space nothing can block the view, so the line counts as clear.
bool clear_line(eng::PhysicsWorld2D* space, Vec2 from, Vec2 to) {
  return !space || !space->cast_ray(from, to, eng::QueryFilter{SolidSweep::LAYER, {}});
}

// Still in play: alive and neither carried nor flying as a shot.
bool free_enemy(const eng::Weak<Enemy>& e) { return StageHost::alive(e) && !e->caught && !e->thrown; }

}  // namespace

CityBubble::CityBubble() : eng::Node2D("CityBubble") {}

void CityBubble::pop_bubble() {
  // Keeps a second call from restarting the burst or counting the pop twice.
  if (popping()) return;
  pop_age = 0.0;
  if (game) {
    game->bubble_pops += 1;
    game->sfx("pop");
  }
  queue_redraw();
}

bool CityBubble::blocked(eng::Vec2 from, eng::Vec2 to) const {
  eng::PhysicsWorld2D* space = space_of(game);
  return space && SolidSweep::fraction(*space, from, to, RADIUS) < 1.0f;
}

void CityBubble::draw(eng::Canvas& canvas) {
  if (popping()) {
    const float k = static_cast<float>(std::min(1.0, pop_age / POP_TIME));
    const Color spark = SPARK.with_alpha(1 - k);
    for (int i = 0; i < SPARKS; ++i) {
      // The eight sparks stand 45 degrees apart on a ring that grows from 12 to 24 while they
      // fade; halfway through, at 0.12 s, k is 0.5, the ring 18 and the alpha 0.5.
      const Vec2 centre = Vec2::from_angle(static_cast<float>(eng::deg_to_rad(45.0 * i))) * (RADIUS + RADIUS * k);
      canvas.draw_rect({centre - Vec2{SPARK_SIZE, SPARK_SIZE} / 2, {SPARK_SIZE, SPARK_SIZE}}, spark);
    }
    return;
  }
  // The bubble starts at half size, 6, and is full after 0.1 s. Only the drawing grows: the solid
  // and enemy tests use full-size constants from the start.
  const float r = RADIUS * static_cast<float>(std::min(1.0, 0.5 + age * 5));
  const Color tint = power == "yellow" ? YELLOW_TINT : power == "blue" ? BLUE_TINT : PINK_TINT;
  for (int i = 0; i < 3; ++i) {
    const float fi = static_cast<float>(i);
    canvas.draw_rect({{-direction * (r + 5 + 5 * fi), static_cast<float>(i % 2)}, {2, 2}}, SPARK.with_alpha(0.65f - 0.16f * fi));
  }
  canvas.draw_circle({}, r, tint.with_alpha(0.4f));
  canvas.draw_arc({}, r, 0, static_cast<float>(eng::TAU), RING_SEGMENTS, tint, 2);
  canvas.draw_arc({-2, -2}, 0.66f * r, 3.6f, 4.8f, 8, HIGHLIGHT, 2);
}

void CityBubble::physics_process(double step) {
  if (!game || game->ended) return;
  const double dt = step * game->world_rate();
  queue_redraw();

  // 1. Age; a popping bubble only plays its pop out.
  age += dt;
  if (popping()) {
    pop_age += dt;
    if (pop_age >= POP_TIME) queue_free();
    return;
  }

  // 2. The flight straight out, with a small wobble.
  const Vec2 previous = position;
  // Clamping to `reach` lets the last step end exactly there, which the test in step 5 relies on.
  // The position is rebuilt from `origin`, so the wobble never adds up into a drift.
  distance = std::min(reach, distance + SPEED * static_cast<float>(dt));
  position = origin + Vec2{direction * distance, WOBBLE * static_cast<float>(std::sin(age * WOBBLE_RATE))};

  // 3. A solid on the way stops it there.
  eng::PhysicsWorld2D* space = space_of(game);
  if (space) {
    // Sweeping the whole step catches a solid between the two points. It runs before the enemy
    // test, so a bubble stopped by a wall hits nobody in that step.
    const float safe = SolidSweep::fraction(*space, previous, position, RADIUS);
    if (safe < 1.0f) {
      position = previous.lerp(position, safe);
      pop_bubble();
      return;
    }
  }

  // 4. The first enemy within reach and in clear line.
  for (const eng::Weak<Enemy>& entry : game->enemies) {
    // List order decides between several enemies in reach, not distance.
    if (!free_enemy(entry)) continue;
    Enemy& enemy = *entry.get();
    const Vec2 point = enemy.position + ENEMY_POINT;
    if (point.distance_to(position) > HIT_REACH || !clear_line(space, position, point)) continue;

    // An enemy that can't be caught, or one met while another is carried, still bursts the bubble
    // below but is left as it is.
    if (enemy.city_catchable() && !StageHost::alive(game->carried)) {
      CityAi* ai = enemy.city_ai();
      // Blue freezes instead of capturing just when the enemy has lift -1, has an AI and isn't
      // frozen yet. A second blue bubble during the freeze therefore captures it, and an enemy
      // with another lift value is captured at once.
      if (power == "blue" && enemy.lift == -1 && ai && ai->frozen <= 0.0) {
        ai->frozen = BLUE_FREEZE;
        ai->enter(AiState::Recover);
      } else {
        // Taken before the capture, so the yellow freeze is centred on the place of the hit
        // whatever the capture does to the enemy's position.
        const Vec2 hit_at = enemy.position;
        game->capture_enemy(&enemy);
        game->bubble_hits += 1;
        if (power == "yellow") {
          for (const eng::Weak<Enemy>& other : game->enemies) {
            if (!free_enemy(other) || other.get() == &enemy) continue;
            CityAi* other_ai = other->city_ai();
            if (!other_ai || other->position.distance_to(hit_at) > YELLOW_FREEZE_REACH) continue;
            if (clear_line(space, hit_at, other->position)) other_ai->frozen = YELLOW_FREEZE;
          }
        }
      }
    }
    // Returning here limits a bubble to one direct hit and keeps the outer loop from going on over
    // the list after a capture.
    pop_bubble();
    return;
  }

  // 5. The end of its reach.
  if (distance >= reach) pop_bubble();
}

}  // namespace noralune
