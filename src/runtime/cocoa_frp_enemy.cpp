/*
 * Gives the AI its effects on the world and keeps what they leave behind: stolen candies, a web
 * and the copies of a split slime. The base class update runs through physics_process, while
 * CocoaFrpAi calls back into safe_shadow, projectile, steal and make_web. Links to copies, slime
 * and web are weak, so each is tested before use. A split slime stays in the tree, hidden and
 * idle, until recombine() removes its copies and brings it back.
 */
#include "src/runtime/cocoa_frp_enemy.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_frp_ai.hpp"
#include "src/runtime/cocoa_projectile.hpp"
#include "src/runtime/cocoa_web.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using V = LayoutValues;

constexpr std::array<float, 5> SHADOW_TRIES{0, -24, 24, -48, 48};
constexpr eng::Color SHOWN{1, 1, 1, 1};

// A node queued for deletion can still be reached through its weak link, so both tests are needed.
bool alive(const eng::Weak<CocoaFrpEnemy>& w) {
  const CocoaFrpEnemy* e = w.get();
  return e && !e->is_queued_for_deletion();
}

}  // namespace

CocoaFrpEnemy::CocoaFrpEnemy() { set_name("CocoaFrpEnemy"); }

CocoaFrpEnemy::~CocoaFrpEnemy() = default;

// Null until the AI has been made, in which case design() gives an empty view that matches no
// design.
CocoaFrpAi* CocoaFrpEnemy::cocoa_ai() const { return dynamic_cast<CocoaFrpAi*>(ai.get()); }

std::string_view CocoaFrpEnemy::design() const {
  const CocoaFrpAi* a = cocoa_ai();
  return a ? std::string_view(a->eid) : std::string_view();
}

std::unique_ptr<EnemyAi> CocoaFrpEnemy::make_ai() { return std::make_unique<CocoaFrpAi>(*this); }

void CocoaFrpEnemy::enter_tree() {
  split_child = V::flag(spec.get("split_child"));
  Stage43Enemy::enter_tree();
  // This follows the base set-up because design() needs the AI to exist.
  if (design() == "e08" && raster) raster->visible = false;
}

void CocoaFrpEnemy::exit_tree() {
  return_stolen();
  Stage43Enemy::exit_tree();
}

void CocoaFrpEnemy::physics_process(double dt) {
  StageRuntime* host = runtime();
  if (!host || is_queued_for_deletion()) return;
  // 1. The stage's end gives the candies back.
  if (host->ended) {
    // Tested before the frozen check, so the candies return even if the stage ends while frozen.
    return_stolen();
    return;
  }
  // 2. and 3.
  if (host->frozen || in_stack || split_parent) return;
  if (caught) return_stolen();
  // 4. The telegraphing enemy's update.
  clock += dt;
  telegraphing_step(dt);
}

void CocoaFrpEnemy::show_picture() {
  if (!sprite || !raster) return;
  const AiState state = ai ? ai->state : AiState::Idle;
  const bool held = caught || thrown;
  // Being held outranks the AI state, so a caught or thrown enemy shows frame 3 whatever its cycle
  // was doing.
  const size_t index = held || state == AiState::Recover ? 3 : state == AiState::Telegraph ? 1 : state == AiState::Attack ? 2 : 0;
  const std::string_view eid = design();
  const float size = eid == "e09" && state == AiState::Attack && !held ? LEAP_SCALE : 1.0f;
  sprite->scale = {size, size};
  show_frame(index, ai ? ai->facing : 1.0f);
  const bool faded = (eid == "e02" || eid == "e15") && !held && (state == AiState::Telegraph || state == AiState::Attack);
  sprite->modulate = faded ? eng::Color{1, 1, 1, SHADOW_ALPHA} : SHOWN;
  // The raster stays hidden during the telegraph too, so the burrower gives no picture until it
  // attacks or is held.
  if (eid == "e08") raster->visible = held || state == AiState::Attack || state == AiState::Recover;
  if (eid == "e10") {
    const CocoaFrpAi* a = cocoa_ai();
    visible = held || (a && a->lit_seconds > 0.0);
  }
}

Vec2 CocoaFrpEnemy::safe_shadow(float x) const {
  eng::SceneTree* tree = get_tree();
  if (!tree) return home;
  eng::PhysicsWorld2D& space = tree->service<eng::PhysicsWorld2D>();
  std::vector<eng::ShapeHit> hits;
  for (float dx : SHADOW_TRIES) {
    // The clamp comes after the offset, so several tries can fall on one spot: with home at 200
    // and x at 330 the five tries give 300, 300, 300, 282 and 300.
    const Vec2 p{std::clamp(x + dx, home.x - SHADOW_LIMIT, home.x + SHADOW_LIMIT), home.y};
    const auto box = eng::QueryShape::rectangle(SHADOW_BOX, eng::Transform2D::translation(p));
    if (space.intersect_shape(box, hits, eng::QueryFilter{1, {}}) == 0) return p;
  }
  return home;
}

void CocoaFrpEnemy::projectile(std::string_view kind, Vec2 velocity) {
  StageRuntime* host = runtime();
  if (!host || !host->world) return;
  const float facing = ai ? ai->facing : 1.0f;
  auto shot = std::make_unique<CocoaProjectile>();
  shot->game = host;
  shot->source = this;
  shot->kind = std::string(kind);
  shot->velocity = velocity;
  // The missile is a child of the world, not of the enemy, so its start is worked out from the
  // enemy's position and it does not move along with its thrower.
  shot->position = position + Vec2{facing * MISSILE_AT.x, kind == "ring" ? RING_DROP : MISSILE_AT.y};
  host->world->add_child(std::move(shot));
}

void CocoaFrpEnemy::steal() {
  StageRuntime* host = runtime();
  Player* hero = host ? host->player.get() : nullptr;
  if (!hero || hero->body_point(12).distance_to(position) > STEAL_REACH) return;
  // Both stores count as hers, but only reward_candies is lowered and it may go below zero. With 2
  // collected, 1 reward candy and nothing stolen yet, owned is 3, take is 3 and reward_candies
  // becomes -2, which brings the sum to 0.
  const int64_t owned = static_cast<int64_t>(host->collected.size()) + host->reward_candies;
  const int64_t take = std::max<int64_t>(0, std::min<int64_t>(MAX_STOLEN - stolen, owned));
  host->reward_candies -= take;
  stolen += static_cast<int>(take);
  // It turns even when there was nothing to take, and since "e03" charges during its attack, the
  // rest of the attack carries it away from her.
  if (ai) ai->facing = -ai->facing;
}

// Clearing the count makes repeated calls harmless, which matters because capture, reset, defeat,
// stage end and leaving the tree all call this.
void CocoaFrpEnemy::return_stolen() {
  if (stolen == 0) return;
  if (StageRuntime* host = runtime()) host->reward_candies += stolen;
  stolen = 0;
}

void CocoaFrpEnemy::make_web() {
  StageRuntime* host = runtime();
  // One web at a time: while the link still holds, a new attack makes none.
  if (!host || !host->world || web.valid()) return;
  const float facing = ai ? ai->facing : 1.0f;
  auto w = std::make_unique<CocoaWeb>();
  w->game = host;
  w->source = this;
  w->position = {home.x + facing * WEB_AHEAD, WEB_HEIGHT};
  web = host->world->add_child(std::move(w));
}

void CocoaFrpEnemy::on_captured() {
  return_stolen();
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
  CocoaFrpEnemy* slime = parent_source.get();
  if (!split_child || !slime || slime->is_queued_for_deletion()) return;
  // A copy caught: the whole slime goes into the bubble in its place.
  StageRuntime* host = runtime();
  const bool was_rewarded = rewarded || slime->rewarded;
  // This queues both copies for deletion, the caught one included. It also clears the slime's
  // caught flag, so caught must be set after it, and held_enemy is then moved from the copy to the
  // slime.
  slime->recombine();
  slime->rewarded = was_rewarded;
  slime->caught = true;
  if (host) host->held_enemy = slime;
}

void CocoaFrpEnemy::recombine() {
  for (const eng::Weak<CocoaFrpEnemy>& child : children) {
    if (alive(child)) child.get()->queue_free();
  }
  children.clear();
  split_parent = false;
  caught = thrown = false;
  visible = true;
  position = home;
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
}

void CocoaFrpEnemy::reset_frp() {
  return_stolen();
  // Copies are left to their slime, whose own reset removes them through recombine().
  if (split_child) return;
  if (split_parent) recombine();
  position = home;
  visible = true;
  caught = thrown = false;
  restock_timer = 0.0;
  if (auto* city = dynamic_cast<CityAi*>(ai.get())) city->enter(AiState::Recover);
  // The web is not deleted here; it ends by its own rules, so a heroine standing on it keeps her
  // grace time.
  if (CocoaWeb* w = web.get()) w->remaining = 0.0;
}

void CocoaFrpEnemy::defeat() {
  return_stolen();
  // Only a whole, uncaught slime splits. Copies and other designs go on to the base defeat, and a
  // recombined slime can split again.
  if (design() == "e06" && !split_child && !caught && !split_parent) {
    split();
    return;
  }
  Stage43Enemy::defeat();
}

void CocoaFrpEnemy::split() {
  StageRuntime* host = runtime();
  if (!host) return;
  host->burst(position);
  visible = false;
  thrown = false;  // its flight is over: the copies fight on
  split_parent = true;
  const std::string id = V::string(spec.get("id"));
  for (int i = 0; i < 2; ++i) {
    // A deep copy, so the changes below leave the slime's own record alone. With home at 500 the
    // copies are placed at x 478 and 522.
    eng::Dictionary record = spec.duplicate(true);
    record.set("id", id + "_part" + std::to_string(i));
    record.set("x", static_cast<double>(home.x + (i == 0 ? -SPLIT_OFFSET : SPLIT_OFFSET)));
    record.set("split_child", true);
    record.set("scale", eng::Array{COPY_SCALE, COPY_SCALE});
    record.set("stack_units", 0);
    record.set("needs", eng::Array{});
    record.set("weight", 1);
    auto* copy = dynamic_cast<CocoaFrpEnemy*>(host->spawn_layout_enemy(record));
    if (!copy) continue;
    copy->parent_source = this;
    copy->rewarded = rewarded;
    // Starting in Recover means that the copies can be captured at once and do not attack until
    // that time is over.
    if (auto* city = dynamic_cast<CityAi*>(copy->ai.get())) city->enter(AiState::Recover);
    children.emplace_back(copy);
  }
}

}  // namespace noralune
