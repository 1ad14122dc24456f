// What the classic stage host offers its actors beyond the play loop: capturing and throwing
// enemies and Candy Forest gum bridges here; the world 2 jars and ovens (OvenKitchen), the world 3
// wind (WindField) and the stage 4-1 city bubbles, salt, enemy hazards and safety and visibility
// tests (CityServices) in their own classes, which the host's operations answer through; bubble
// lift routing and restocking in BubbleLift.
#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_services.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/oven_kitchen.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/classic/wind_field.hpp"

namespace noralune {

namespace {

// Capture reach of the heroine's bubble.
constexpr float CAPTURE_REACH = 100.0f;
constexpr float CITY_CAPTURE_REACH = 158.0f;
constexpr float YELLOW_CAPTURE_REACH = 218.0f;
constexpr float CAPTURE_BEHIND = -12.0f;  // how far behind her an enemy may still be taken
constexpr int CAPTURE_SCORE = 60;
constexpr Vec2 THROW_VELOCITY{360, -20};  // x times her facing

// Candy Forest gum bridges.
constexpr Vec2 BRIDGE_SIZE{54, 8};
constexpr float BRIDGE_DROP = 6.0f;  // its centre below the heroine's feet
constexpr size_t BRIDGE_COUNT = 2;
constexpr double BRIDGE_LIFE = 4.0;

template <class T>
bool alive_node(const T* node) {
  return node && !node->is_queued_for_deletion();
}

void learn_hint(std::string_view id) {
  if (Prefs* prefs = Prefs::instance()) prefs->learn_hint(id);
}

}  // namespace

// --- Capture and throw -----------------------------------------------------------------------------

Enemy* Game::capture_target() {
  Player* p = player.get();
  if (!p) return nullptr;
  float reach = CAPTURE_REACH;
  if (city_stage()) reach = economy && economy->has("yellow") ? YELLOW_CAPTURE_REACH : CITY_CAPTURE_REACH;
  const Vec2 from = p->position - Vec2{0, 15};
  Enemy* best = nullptr;
  float best_distance = reach;
  for (const eng::Weak<Enemy>& entry : enemies) {
    Enemy* e = entry.get();
    if (!alive_node(e) || e->caught || e->thrown) continue;
    // The cheap tests first: the sight ray is cast only for an enemy that would be the best yet.
    if ((e->position.x - p->position.x) * p->facing <= CAPTURE_BEHIND) continue;
    const float d = from.distance_to(e->position);
    if (d >= best_distance) continue;
    if ((is_forest() || city_stage()) && !e->city_catchable()) continue;
    if (city_stage()) {
      const Vec2 eye = p->position - Vec2{0, 24};
      const Vec2 middle = e->position - Vec2{0, 5};
      if (std::abs(middle.y - eye.y) > 24.0f) continue;
      eng::QueryFilter filter;
      filter.mask = SolidSweep::LAYER;
      if (get_tree()->service<eng::PhysicsWorld2D>().cast_ray(eye, middle, filter)) continue;
    }
    best_distance = d;
    best = e;
  }
  return best;
}

bool Game::capture() {
  if (OvenKitchen::jars_full(*this)) return false;
  Enemy* target = capture_target();
  return target ? capture_enemy(target) : false;
}

bool Game::capture_enemy(Enemy* target) {
  if (!alive_node(target) || target->caught || target->thrown) return false;
  if (Player* p = player.get()) ++p->captures;
  sfx("bubble");
  if (city_stage()) {
    if (CityAi* ai = target->city_ai(); ai && ai->frozen > 0.0) learn_hint("blue_catch");
  }
  if (!target->restocked && !target->rewarded) score += CAPTURE_SCORE;
  if (city_stage()) target->rewarded = true;
  if (city_stage()) {
    if (BubbleLift* lift = lift_for(*target)) {
      lift->add(target->kind, target->position);
      burst(target->position);
      target->queue_free();
      return true;
    }
  }
  if (OvenKitchen::into_jar(*this, *target)) return true;
  target->caught = true;
  carried = target;
  return true;
}

bool Game::throw_enemy() {
  Enemy* held = carried.get();
  if (!alive_node(held)) {
    carried.reset();
    return false;
  }
  const float facing = player ? player->facing : 1.0f;
  held->caught = false;
  held->thrown = true;
  held->shot_velocity = {THROW_VELOCITY.x * facing, THROW_VELOCITY.y};
  carried.reset();
  learn_hint("throw");
  sfx("pop");
  return true;
}

// --- World 2: jars and ovens (OvenKitchen) and world 3: wind (WindField) ---------------------------

Vec2 Game::nearest_oven() const { return OvenKitchen::nearest_oven(*this); }

bool Game::near_oven() const { return OvenKitchen::near_oven(*this); }

bool Game::cook() { return OvenKitchen::cook(*this); }

void Game::restock() { OvenKitchen::restock(*this); }

void Game::discard_ingredients() { OvenKitchen::discard_ingredients(*this); }

Vec2 Game::wind_at(Vec2 point) const { return WindField::wind_at(*this, point); }

// --- Candy Forest: gum bridges ---------------------------------------------------------------------

void Game::gum_bridge() {
  Player* p = player.get();
  if (!p) return;
  auto bridge = std::make_unique<eng::StaticBody2D>("GumBridge");
  bridge->set_collision_layer(1);
  bridge->set_collision_mask(Player::BODY_LAYER);
  bridge->position = p->position + Vec2{0, BRIDGE_DROP};
  bridge->set_shape_one_way(bridge->add_rectangle(BRIDGE_SIZE), true);
  eng::StaticBody2D* body = add_child(std::move(bridge));
  gum_bridges.push_back({body, 0.0});
  sfx("bubble");
  burst(body->position);
  while (gum_bridges.size() > BRIDGE_COUNT) {
    // The oldest goes at once: it stops holding anyone now and is freed at the end of the frame.
    eng::StaticBody2D* oldest = gum_bridges.front().body;
    oldest->set_shape_disabled(0, true);
    oldest->queue_free();
    gum_bridges.erase(gum_bridges.begin());
  }
}

void Game::age_gum_bridges(double dt) {
  for (GumBridge& bridge : gum_bridges) bridge.age += dt;
  std::erase_if(gum_bridges, [this](const GumBridge& bridge) {
    if (bridge.age < BRIDGE_LIFE) return false;
    burst(bridge.body->position);
    bridge.body->set_shape_disabled(0, true);
    bridge.body->queue_free();
    return true;
  });
}

// --- Stage 4-1 (CityServices) -----------------------------------------------------------------------

void Game::blow_city_bubble() { CityServices::blow_city_bubble(*this); }

void Game::clear_city_bubbles() { CityServices::clear_city_bubbles(*this); }

bool Game::city_safe(bool include_grip) const { return CityServices::city_safe(*this, include_grip); }

Rect2 Game::city_visible_rect() const {
  const eng::SceneTree* tree = get_tree();
  if (!tree || !tree->is_in_physics_frame()) return CityServices::city_visible_rect(*this);
  if (visible_step_ != tree->physics_frame_count()) {
    visible_rect_ = CityServices::city_visible_rect(*this);
    visible_step_ = tree->physics_frame_count();
  }
  return visible_rect_;
}

bool Game::city_attack_visible(Vec2 pos) const { return CityServices::city_attack_visible(*this, pos); }

Vec2 Game::salt_target(Vec2 source) const { return salt_target(source, true); }

Vec2 Game::salt_target(Vec2 source, bool visible_only) const { return CityServices::salt_target(*this, source, visible_only); }

void Game::salt_trail(Vec2 source, std::optional<Vec2> target) { CityServices::salt_trail(*this, source, target); }

bool Game::gum_salted(Vec2 point) const { return CityServices::gum_salted(*this, point); }

void Game::add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source) {
  CityServices::add_city_hazard(*this, pos, velocity, kind, life, source);
}

void Game::clear_city_hazards() { CityServices::clear_city_hazards(*this); }

void Game::city_tick(double dt) { CityServices::city_tick(*this, dt); }

BubbleLift* Game::lift_for(const Enemy& enemy) const { return BubbleLift::lift_for(*this, enemy); }

void Game::lift_restock(double dt) { BubbleLift::restock(*this, dt); }

}  // namespace noralune
