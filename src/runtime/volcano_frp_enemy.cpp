/*
 * Joins the AI to the stage: the AI picks the states and asks for effects, while this class
 * creates and tracks those effects, chooses the picture and runs the rebirth and release timers
 * that keep the AI idle. The world node owns the effects and only weak links are kept here, so one
 * may vanish at any time. Capture, reset and rebirth each clear the effects and put the AI into
 * recovery.
 */
#include "src/runtime/volcano_frp_enemy.hpp"

#include <algorithm>
#include <vector>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/volcano_frp_ai.hpp"
#include "src/runtime/volcano_frp_effect.hpp"

namespace noralune {

VolcanoFrpEnemy::VolcanoFrpEnemy() { set_name("VolcanoFrpEnemy"); }

VolcanoFrpEnemy::~VolcanoFrpEnemy() = default;

VolcanoFrpAi* VolcanoFrpEnemy::volcano_ai() const { return dynamic_cast<VolcanoFrpAi*>(ai.get()); }

std::string_view VolcanoFrpEnemy::design() const {
  const VolcanoFrpAi* a = volcano_ai();
  return a ? std::string_view(a->eid) : std::string_view();
}

std::unique_ptr<EnemyAi> VolcanoFrpEnemy::make_ai() { return std::make_unique<VolcanoFrpAi>(*this); }

void VolcanoFrpEnemy::exit_tree() {
  clear_effects();
  Stage43Enemy::exit_tree();
}

void VolcanoFrpEnemy::physics_process(double dt) {
  StageRuntime* host = runtime();
  // 1.
  if (!host || host->frozen || host->ended || in_stack || is_queued_for_deletion()) return;
  // 2. Rebirth.
  if (rebirth_left > 0.0) {
    rebirth_left -= dt;
    show_frame(3, ai ? ai->facing : 1.0f);
    if (sprite) sprite->scale = {REBIRTH_SCALE * (sprite->scale.x < 0 ? -1.0f : 1.0f), REBIRTH_SCALE};
    if (rebirth_left <= 0.0) {
      rebirth_left = 0.0;
      // The grace starts when rebirth ends and first counts down on the next step, as this one
      // returns early. Until it runs out the AI stands still but can be caught.
      release_grace = RELEASE_SECONDS;
      if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
    }
    queue_redraw();
    return;
  }
  // 3. Release grace.
  release_grace = std::max(0.0, release_grace - dt);
  // 4. The telegraphing enemy's update.
  clock += dt;
  telegraphing_step(dt);
}

void VolcanoFrpEnemy::show_picture() {
  if (!sprite) return;
  const AiState state = ai ? ai->state : AiState::Idle;
  const bool resting = caught || thrown || state == AiState::Recover || release_grace > 0.0;
  const size_t index = resting ? 3 : state == AiState::Telegraph ? 1 : state == AiState::Attack ? 2 : 0;
  const float size = design() == "e29" && phoenix_releases > 0 ? REBORN_SCALE : 1.0f;
  // Written afresh on each call, which also ends the size that the rebirth gave the sprite.
  sprite->scale = {size, size};
  sprite->modulate = {1, 1, 1, 1};
  show_frame(index, ai ? ai->facing : 1.0f);
}

// Gives the wished point if a box there overlaps nothing, else home, which is not tested itself.
Vec2 VolcanoFrpEnemy::safe_destination(Vec2 wished) const {
  eng::SceneTree* tree = get_tree();
  if (!tree) return home;
  std::vector<eng::ShapeHit> hits;
  const auto box = eng::QueryShape::rectangle(DESTINATION_BOX, eng::Transform2D::translation(wished));
  return tree->service<eng::PhysicsWorld2D>().intersect_shape(box, hits, eng::QueryFilter{1, {}}) == 0 ? wished : home;
}

size_t VolcanoFrpEnemy::live_effects() {
  // An effect queued for deletion can still be reached through its link, so it is dropped here too
  // and frees its place at once.
  std::erase_if(effects, [](const eng::Weak<VolcanoFrpEffect>& w) {
    const VolcanoFrpEffect* e = w.get();
    return !e || e->is_queued_for_deletion();
  });
  return effects.size();
}

bool VolcanoFrpEnemy::effect(std::string_view kind, Vec2 point, Vec2 velocity, float reach) {
  StageRuntime* host = runtime();
  if (!host || !host->world) return false;
  const size_t live = live_effects();
  // Anything but a trail needs all earlier effects gone; a trail may join others up to the limit.
  if (live >= (kind == "trail" ? MAX_EFFECTS : 1)) return false;
  auto node = std::make_unique<VolcanoFrpEffect>();
  node->game = host;
  // Set before the node joins the world, since an effect without a source removes itself on its
  // first step.
  node->source = this;
  node->kind = std::string(kind);
  node->position = point;
  node->velocity = velocity;
  node->reach = reach;
  effects.emplace_back(host->world->add_child(std::move(node)));
  return true;
}

void VolcanoFrpEnemy::clear_effects() {
  for (const eng::Weak<VolcanoFrpEffect>& w : effects) {
    if (VolcanoFrpEffect* e = w.get()) e->queue_free();
  }
  effects.clear();
  StageRuntime* host = runtime();
  // Her slow ends together with the trails instead of running out its last 0.1 s.
  if (Player* hero = host ? host->player.get() : nullptr) hero->caramel_slow = 0.0;
}

void VolcanoFrpEnemy::on_captured() {
  clear_effects();
  rebirth_left = 0.0;
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
}

void VolcanoFrpEnemy::reset_frp() {
  clear_effects();
  rebirth_left = 0.0;
  caught = thrown = false;
  visible = true;
  position = home;
  restock_timer = 0.0;
  release_grace = RELEASE_SECONDS;
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
}

void VolcanoFrpEnemy::defeat() {
  clear_effects();
  // Only a thrown "e29" is reborn, and the throw must be tested before the flags are cleared
  // below. Left set, they would keep the AI idle after the rebirth. There is no limit on rebirths
  // here; any other defeat takes the base class's path.
  if (thrown && design() == "e29") {
    position = home;
    thrown = caught = false;
    rebirth_left = REBIRTH_SECONDS;
    ++phoenix_releases;
    visible = true;
    if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
    return;
  }
  Stage43Enemy::defeat();
}

}  // namespace noralune
