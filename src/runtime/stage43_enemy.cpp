/*
 * Runs a layout enemy through four situations, tested in this order in each step: waiting to
 * restock, riding with the heroine, flying after a throw, or following its AI. Set-up reads the
 * record before it makes the AI, because the AI's constructor reads the enemy back. A throw ends
 * in defeat, which either starts the restock wait or queues the enemy for removal.
 */
#include "src/runtime/stage43_enemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage43_ai.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using V = LayoutValues;

constexpr eng::Color TELEGRAPH_TINT = eng::Color::rgba8(0xff, 0xf0, 0xbb);
constexpr eng::Color UNTINTED{1, 1, 1, 1};

}  // namespace

Stage43Enemy::Stage43Enemy() { set_name("Stage43Enemy"); }

Stage43Enemy::~Stage43Enemy() = default;

Stage43Ai* Stage43Enemy::telegraphing_ai() const { return dynamic_cast<Stage43Ai*>(ai.get()); }

std::unique_ptr<EnemyAi> Stage43Enemy::make_ai() { return std::make_unique<Stage43Ai>(*this); }

void Stage43Enemy::enter_tree() {
  const bool first = sprite == nullptr;
  StageEnemy::enter_tree();
  if (!runtime()) return;
  if (!first) {
    // Entering again (moved to another parent): the AI that leaving dropped comes back.
    if (!ai) ai = make_ai();
    return;
  }
  // 2. Kind, beat and lift.
  const eng::Dictionary b = behavior();
  // Stage43Ai looks up its profile by kind, so kind has to be settled before make_ai below.
  kind = V::string(spec.get("city_profile"), kind);
  // The wider side counts for both: left -60 and right 40 give 60. An airborne enemy's tether is
  // built on this.
  patrol = std::max(std::abs(V::coord(b.get("left"), DEFAULT_LEFT)), std::abs(V::coord(b.get("right"), DEFAULT_RIGHT)));
  lift = spec.has("lift_source") ? 0 : -1;
  airborne = V::flag(spec.get("airborne"));
  renewable = V::flag(spec.get("renewable"));
  // A record with fewer than four pictures repeats its last one (the validator names it).
  while (!frames.empty() && frames.size() < static_cast<size_t>(FRAMES)) frames.push_back(frames.back());
  // 3. The AI.
  ai = make_ai();
  // 4. Frames 64 units wide, centred, the foot line on the record's point.
  const Vec2 ratio = V::vec(spec.get("scale"), {LAYOUT_SCALE, LAYOUT_SCALE}) / LAYOUT_SCALE;
  const float foot = V::coord(spec.get("foot_pixel"), DEFAULT_FOOT);
  // With a ratio of 1 and foot 48 the picture starts 32 units to the left and 48 above FOOT_DROP;
  // another ratio keeps it centred with the foot line in place.
  if (raster) raster->position = {-FRAME_WIDTH / 2 * ratio.x, FOOT_DROP - foot * ratio.y};
}

void Stage43Enemy::exit_tree() {
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->actor = nullptr;
  ai.reset();
}

void Stage43Enemy::physics_process(double dt) {
  StageRuntime* host = runtime();
  if (!host || host->ended || host->frozen || in_stack || is_queued_for_deletion()) return;
  clock += dt;
  telegraphing_step(dt);
}

void Stage43Enemy::telegraphing_step(double dt) {
  // 3. The restock wait.
  if (restock_timer > 0.0) {
    restock_timer -= dt;
    if (restock_timer <= 0.0) {
      restock_timer = 0.0;
      position = home;
      visible = true;
      caught = thrown = false;
      if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
    }
    return;
  }
  // 4. to 6. Riding, flying or the AI.
  if (caught) {
    follow_heroine();
  } else if (thrown) {
    fly_thrown(dt);
    if (is_queued_for_deletion() || !visible) return;
  } else if (ai) {
    ai->tick(dt);
    if (airborne && ai && ai->state == AiState::Patrol) {
      // Set from home each time instead of added up, so the height stays within 5 units of home
      // and cannot drift; one sway takes about 3.1 seconds.
      position.y = home.y + static_cast<float>(AIRBORNE_SWAY * std::sin(AIRBORNE_RATE * clock));
    }
  }
  // 7. and 8.
  show_picture();
  queue_redraw();
}

void Stage43Enemy::show_picture() {
  const bool telling = ai && ai->state == AiState::Telegraph && !caught && !thrown;
  // At clock 0.4 the product 2.4 is cut to 2, so frame 3 shows; the three frames repeat every half
  // second.
  show_frame(telling ? 0 : 1 + static_cast<size_t>(clock * CYCLE_RATE) % 3, ai ? ai->facing : 1.0f);
  if (sprite) sprite->modulate = telling ? TELEGRAPH_TINT : UNTINTED;
}

void Stage43Enemy::fly_thrown(double dt) {
  StageRuntime* host = runtime();
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();
  const Vec2 next = position + shot_velocity * static_cast<float>(dt);
  const float f = SolidSweep::fraction(space, position, next, THROW_RADIUS);
  // f is the free share of the step: 0.4 of a 10-unit step moves the enemy 4 units, and a value
  // below 1 counts as a hit.
  position = position.lerp(next, f);
  Player* hero = host->player.get();
  bool hit = f < 1.0f || (hero && position.distance_to(hero->position) > THROW_RANGE);
  // The first other free, shown enemy within reach with nothing solid between is knocked out.
  for (const eng::Weak<Enemy>& entry : host->enemies) {
    Enemy* other = entry.get();
    if (!hittable(other, this) || position.distance_to(other->position) >= HIT_REACH) continue;
    if (SolidSweep::fraction(space, position, other->position, 1.0f) < 1.0f) continue;
    if (auto* layout_enemy = dynamic_cast<StageEnemy*>(other)) {
      layout_enemy->defeat();
    } else {
      other->queue_free();
    }
    hit = true;
    break;
  }
  // Called once after the loop, so a wall and an enemy met in the same step still give one defeat.
  if (hit) defeat();
}

// Also reached from another enemy's throw, not just from its own. A renewable enemy keeps its
// node, and the positive restock_timer makes telegraphing_step wait before it does anything else.
void Stage43Enemy::defeat() {
  StageRuntime* host = runtime();
  if (host) host->burst(position);
  if (renewable) {
    visible = false;
    caught = thrown = false;
    restock_timer = RESTOCK_SECONDS;
    return;
  }
  queue_free();
}

}  // namespace noralune
