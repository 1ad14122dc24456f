/*
 * Runs a layout enemy from its record. enter_tree turns the record into patrol bounds, pictures
 * and a sprite; physics_process then takes one path per step: riding with the heroine, flying as a
 * shot, or patrolling with a contact test. `clock` advances on all three paths and drives the walk
 * pictures, the sway and the hop. The stage is reached through runtime(), which can be null.
 */
#include "src/runtime/stage_enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using V = LayoutValues;

constexpr Vec2 SHOT_LIFT{0, -12};  // the enemy base's shot flies 12 above its foot point

}  // namespace

StageEnemy::StageEnemy() { set_name("StageEnemy"); }

// Null without a host, or when the host is not a layout stage runtime.
StageRuntime* StageEnemy::runtime() const { return dynamic_cast<StageRuntime*>(game); }

eng::Dictionary StageEnemy::behavior() const {
  const eng::Variant& b = spec.get("behavior");
  return b.is_dictionary() ? b.as_dictionary() : eng::Dictionary();
}

// Once queued for deletion the enemy is skipped by hittable and physics_process, so it is neither
// struck again nor moved.
void StageEnemy::defeat() {
  if (StageRuntime* host = runtime()) host->burst(position);
  queue_free();
}

void StageEnemy::enter_tree() {
  StageRuntime* host = runtime();
  if (!host || sprite) return;
  // 1. The patrol.
  const eng::Dictionary b = behavior();
  mode = V::string(b.get("mode"), "walk");
  speed = V::real(b.get("speed"), DEFAULT_SPEED);
  direction = V::real(b.get("direction"), 1.0) < 0.0 ? -1 : 1;
  // The bounds are offsets from home: with home.x at 500 and the defaults, the patrol runs from
  // 452 to 548.
  patrol_from = home.x + V::coord(b.get("left"), DEFAULT_LEFT);
  patrol_to = home.x + V::coord(b.get("right"), DEFAULT_RIGHT);
  // 2. The pictures.
  eng::Array paths = spec.get("frames").is_array() ? spec.get("frames").as_array() : eng::Array{spec.get("art")};
  for (const eng::Variant& path : paths) {
    if (path.is_string()) frames.push_back(host->png(path.as_string()));
  }
  // 3. The first picture, its bottom centre on the record's point.
  sprite = create_child<eng::Node2D>("Sprite");
  raster = sprite->create_child<eng::Sprite2D>("Raster");
  raster->set_centered(false);
  const Vec2 scale = V::vec(spec.get("scale"), {LAYOUT_SCALE, LAYOUT_SCALE});
  raster->scale = scale;
  if (!frames.empty() && frames.front()) {
    raster->set_texture(frames.front());
    const Vec2 size = frames.front()->size();
    // Centres the picture on the node and puts its bottom FOOT_DROP below it: a 128 by 160 picture
    // at scale 0.25 goes to (-16, 14 - 40) = (-16, -26).
    raster->position = {-size.x * scale.x / 2, FOOT_DROP - size.y * scale.y};
  }
}

void StageEnemy::physics_process(double dt) {
  StageRuntime* host = runtime();
  if (!host || host->ended || host->frozen || is_queued_for_deletion()) return;
  if (caught || thrown) {
    clock += dt;
    if (caught) {
      follow_heroine();
    } else {
      fly_as_shot(dt);
    }
    queue_redraw();
    return;
  }
  clock += dt;
  patrol_step(dt);
  show_frame(static_cast<size_t>(clock * FRAME_RATE), static_cast<float>(direction));
  if (Player* hero = host->player.get(); hero && position.distance_to(hero->body_point(BODY_HEIGHT)) < CONTACT_REACH) {
    host->damage(false);
  }
  queue_redraw();
}

bool StageEnemy::supported(float next_x) const {
  const StageRuntime* host = runtime();
  if (!host) return false;
  // Measured from home, not from the current position, so a jumper in mid-air keeps its ground.
  // With home.y at 286 the floor is 300, and ground tops from 294 to 306 match.
  const float floor = home.y + FOOT_DROP;
  return std::any_of(host->grounds.begin(), host->grounds.end(), [&](const Rect2& g) {
    return g.position.x + EDGE_INSET < next_x && next_x < g.end().x - EDGE_INSET &&
           std::abs(g.position.y - floor) <= GROUND_MATCH;
  });
}

void StageEnemy::patrol_step(double dt) {
  if (mode != "fixed") {
    float next_x = position.x + static_cast<float>(direction * speed * dt);
    if (next_x <= patrol_from || next_x >= patrol_to) {
      direction = -direction;
      // The inner max keeps the upper limit from falling below the lower one, which std::clamp
      // does not allow.
      next_x = std::clamp(next_x, patrol_from, std::max(patrol_from, patrol_to));
    }
    if (mode == "fly" || supported(next_x)) {
      position.x = next_x;
    } else {
      direction = -direction;
    }
  }
  // Height is rebuilt from home each step, so sway and hop do not add up over time. The sway stays
  // within 9 either way; the hop uses the absolute sine, so it goes upward only, by at most 32.
  position.y = home.y;
  if (mode == "fly") position.y += static_cast<float>(FLY_SWAY * std::sin(FLY_RATE * clock));
  if (mode == "jump") position.y -= static_cast<float>(JUMP_HEIGHT * std::abs(std::sin(JUMP_RATE * clock)));
}

void StageEnemy::show_frame(size_t i, float facing) {
  if (!sprite || !raster) return;
  if (!frames.empty()) {
    const std::shared_ptr<eng::Texture>& picture = frames[i % frames.size()];
    if (picture && raster->texture() != picture) raster->set_texture(picture);
  }
  // The sign is applied to the absolute value, so repeated calls do not flip it back. Mirroring
  // the parent node turns the offset raster about the enemy's x.
  sprite->scale.x = facing < 0.0f ? -std::abs(sprite->scale.x) : std::abs(sprite->scale.x);
}

bool StageEnemy::hittable(const Enemy* other, const Enemy* thrower) {
  if (other == thrower || !other || other->is_queued_for_deletion() || other->caught || other->thrown) return false;
  if (!other->is_visible_in_tree()) return false;
  const auto* layout_enemy = dynamic_cast<const StageEnemy*>(other);
  return !layout_enemy || !layout_enemy->in_stack;
}

// Needs a runtime, which physics_process has already checked.
void StageEnemy::fly_as_shot(double dt) {
  StageRuntime* host = runtime();
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();
  // 1. The safe part of the move; a wall pops it where it is.
  const Vec2 next = position + shot_velocity * static_cast<float>(dt);
  // The result is the free share of the move, 1 for all of it: a 5-unit step with 0.4 advances 2
  // units and ends in a burst.
  const float f = SolidSweep::fraction(space, position + SHOT_LIFT, next + SHOT_LIFT, SHOT_RADIUS);
  position = position.lerp(next, f);
  if (f < 1.0f) {
    host->burst(position);
    queue_free();
    return;
  }
  // 2. The first free, shown enemy within reach with nothing solid between is knocked out with
  // it. Hidden ones (restocking, unlit, stacked) are passed over, and the one hit is defeated
  // by its own rule, so a renewable enemy comes back and a stack keeps its members.
  for (const eng::Weak<Enemy>& entry : host->enemies) {
    Enemy* other = entry.get();
    // hittable must come first: it rejects a null entry before the distance test reads its
    // position.
    if (!hittable(other, this) || position.distance_to(other->position) > SHOT_HIT_REACH) continue;
    if (SolidSweep::fraction(space, position + SHOT_LIFT, other->position + SHOT_LIFT, 1.0f) < 1.0f) continue;
    host->burst(position);
    // The score is settled before defeat(), which is virtual and may change these flags.
    if (!other->restocked && !other->rewarded) host->score += SHOT_SCORE;
    if (auto* layout_enemy = dynamic_cast<StageEnemy*>(other)) {
      layout_enemy->defeat();
    } else {
      host->burst(other->position);
      other->queue_free();
    }
    queue_free();
    return;
  }
  // 3. Far from the heroine it is gone.
  Player* hero = host->player.get();
  if (hero && position.distance_to(hero->position) > SHOT_RANGE) queue_free();
}

}  // namespace noralune
