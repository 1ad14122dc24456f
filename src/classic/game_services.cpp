// What the classic stage host offers its actors beyond the play loop: capturing and throwing
// enemies, the world 2 jars and ovens, the world 3 wind, Candy Forest gum bridges, and in stage
// 4-1 the city bubbles, salt, enemy hazards, bubble lift routing and restocking, with the
// safety and visibility tests the telegraphing enemies use everywhere.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"

namespace noralune {

namespace {

// Capture reach of the heroine's bubble.
constexpr float CAPTURE_REACH = 100.0f;
constexpr float CITY_CAPTURE_REACH = 158.0f;
constexpr float YELLOW_CAPTURE_REACH = 218.0f;
constexpr float CAPTURE_BEHIND = -12.0f;  // how far behind her an enemy may still be taken
constexpr int CAPTURE_SCORE = 60;
constexpr Vec2 THROW_VELOCITY{360, -20};  // x times her facing

// World 2.
constexpr size_t JAR_COUNT = 2;
constexpr float OVEN_REACH = 65.0f;
constexpr int WINGS_SCORE = 250;
constexpr float OVEN_STEAM = 38.0f;  // the cooking burst stands this high above the oven
// The two pairs of ingredients, sorted by name, that cook into wings.
constexpr std::array<std::array<std::string_view, 2>, 2> WINGS_RECIPES{{{"bee", "caramel"}, {"caramel", "wasp"}}};

// World 3.
constexpr double WIND_PULSE_RATE = 1.8;

// Candy Forest gum bridges.
constexpr Vec2 BRIDGE_SIZE{54, 8};
constexpr float BRIDGE_DROP = 6.0f;  // its centre below the heroine's feet
constexpr size_t BRIDGE_COUNT = 2;
constexpr double BRIDGE_LIFE = 4.0;

// Stage 4-1.
constexpr Vec2 BUBBLE_MOUTH{12, -24};  // x times her facing
constexpr float LAMP_SAFETY = 85.0f;
constexpr float VIEW_MARGIN = 8.0f;
constexpr Rect2 ATTACK_BOX{-44, -38, 88, 62};  // around an attacker's foot point
constexpr double SALT_MIN_AGE = 0.65;
constexpr float SALT_AIM_REACH = 310.0f;
constexpr Vec2 SALT_AIM_BOX{100, 24};
constexpr double SALT_SETTLE = 0.8;
constexpr double SALT_LIFE = 5.0;
constexpr size_t HAZARD_COUNT = 3;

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
    if ((is_forest() || city_stage()) && !e->city_catchable()) continue;
    if (city_stage()) {
      const Vec2 eye = p->position - Vec2{0, 24};
      const Vec2 middle = e->position - Vec2{0, 5};
      if (std::abs(middle.y - eye.y) > 24.0f) continue;
      eng::QueryFilter filter;
      filter.mask = SolidSweep::LAYER;
      if (get_tree()->service<eng::PhysicsWorld2D>().cast_ray(eye, middle, filter)) continue;
    }
    if ((e->position.x - p->position.x) * p->facing <= CAPTURE_BEHIND) continue;
    const float d = from.distance_to(e->position);
    if (d < best_distance) {
      best_distance = d;
      best = e;
    }
  }
  return best;
}

bool Game::capture() {
  if (Levels::oven_world(chapter) && jars.size() >= JAR_COUNT) {
    toast("jars_full");
    return false;
  }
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
  if (Levels::oven_world(chapter)) {
    jars.push_back(target->kind);
    burst(target->position);
    target->queue_free();
    toast("ingredient");
    return true;
  }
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

// --- World 2: jars and ovens -----------------------------------------------------------------------

Vec2 Game::nearest_oven() const {
  Vec2 best = data.oven;
  const Player* p = player.get();
  if (!p) return best;
  for (Vec2 oven : data.ovens) {
    if (p->position.distance_to(oven) < p->position.distance_to(best)) best = oven;
  }
  return best;
}

bool Game::near_oven() const {
  const Player* p = player.get();
  return Levels::oven_world(chapter) && p && p->position.distance_to(nearest_oven()) <= OVEN_REACH;
}

bool Game::cook() {
  if (!near_oven() || jars.size() != JAR_COUNT) return false;
  Player* p = player.get();
  std::array<std::string_view, 2> pair{jars[0], jars[1]};
  std::sort(pair.begin(), pair.end());
  const bool wings = std::find(WINGS_RECIPES.begin(), WINGS_RECIPES.end(), pair) != WINGS_RECIPES.end();
  if (wings) {
    p->wings = true;
    ++recipes_cooked;
    score += WINGS_SCORE;
    toast("honey_wings");
  } else {
    health = std::max(health, 3);
    p->breath = 100.0;
    ++recipes_cooked;
    toast("sweet_health");
  }
  jars.clear();
  sfx("cook");
  burst(nearest_oven() - Vec2{0, OVEN_STEAM});
  return true;
}

void Game::restock() {
  const Player* p = player.get();
  if (!Levels::oven_world(chapter) || !p || p->wings) return;
  const size_t count = std::min<size_t>(2, data.enemies.size());
  for (size_t i = 0; i < count; ++i) {
    const EnemySpec& spec = data.enemies[i];
    const bool present = std::any_of(enemies.begin(), enemies.end(), [&](const eng::Weak<Enemy>& entry) {
      const Enemy* e = entry.get();
      return alive_node(e) && !e->caught && e->kind == spec.kind && e->home == spec.pos;
    });
    if (!present) spawn_enemy(spec)->restocked = true;
  }
}

void Game::discard_ingredients() {
  jars.clear();
  restock();
  toast("restocked");
}

// --- World 3: wind -----------------------------------------------------------------------------------

Vec2 Game::wind_at(Vec2 point) const {
  for (const WindZone& zone : data.wind_zones) {
    if (zone.holds(point.x)) return zone.force + zone.pulse * static_cast<float>(std::sin(elapsed * WIND_PULSE_RATE));
  }
  return data.wind;
}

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

// --- Stage 4-1: city bubbles -----------------------------------------------------------------------

void Game::blow_city_bubble() {
  Player* p = player.get();
  if (!p) return;
  const bool yellow = economy && economy->has("yellow");
  const bool blue = economy && economy->has("blue");
  auto bubble = std::make_unique<CityBubble>();
  bubble->game = this;
  bubble->reach = yellow ? CityBubble::YELLOW_REACH : CityBubble::REACH;
  bubble->power = yellow ? "yellow" : blue ? "blue" : "pink";
  bubble->origin = p->position + Vec2{BUBBLE_MOUTH.x * p->facing, BUBBLE_MOUTH.y};
  bubble->position = bubble->origin;
  bubble->direction = p->facing;
  CityBubble* blown = add_child(std::move(bubble));
  city_bubbles.emplace_back(blown);
  ++bubble_shots;
  sfx("bubble");
  // A wall right in front of her: the bubble bursts at her mouth.
  const Vec2 mouth = p->position + Vec2{0, BUBBLE_MOUTH.y};
  if (blown->blocked(mouth, blown->origin)) {
    blown->origin = mouth;
    blown->position = mouth;
    blown->pop_bubble();
  }
}

void Game::clear_city_bubbles() {
  for (const eng::Weak<eng::Node2D>& entry : city_bubbles) {
    if (eng::Node2D* bubble = entry.get(); alive_node(bubble)) bubble->queue_free();
  }
  city_bubbles.clear();
}

// --- Stage 4-1: safety and visibility --------------------------------------------------------------

bool Game::city_safe(bool include_grip) const {
  const Player* p = player.get();
  if (!p) return true;
  if (include_grip && p->attached()) return true;
  if (p->lift_support > 0.0 || p->invincible > 0.0) return true;
  if (std::any_of(lifts.begin(), lifts.end(), [](const BubbleLift* lift) { return lift && lift->rider(); })) return true;
  return std::any_of(data.checkpoints.begin(), data.checkpoints.end(),
                     [p](Vec2 lamp) { return p->position.distance_to(lamp) <= LAMP_SAFETY; });
}

Rect2 Game::city_visible_rect() const {
  const Rect2 screen = ScreenLayout::safe_rect(view()).grow(-VIEW_MARGIN);
  eng::Transform2D canvas = get_global_transform();
  if (camera && camera->is_inside_tree()) canvas = camera->get_canvas_transform() * canvas;
  return canvas.affine_inverse().xform_rect(screen);
}

bool Game::city_attack_visible(Vec2 pos) const {
  return city_visible_rect().encloses({pos + ATTACK_BOX.position, ATTACK_BOX.size});
}

// --- Stage 4-1: salt -------------------------------------------------------------------------------

Vec2 Game::salt_target(Vec2 source) const { return salt_target(source, true); }

Vec2 Game::salt_target(Vec2 source, bool visible_only) const {
  const Player* p = player.get();
  if (!p) return NO_POINT;
  const Rect2 visible = visible_only ? city_visible_rect() : Rect2{};
  Vec2 best = NO_POINT;
  float best_distance = std::numeric_limits<float>::infinity();
  for (const TrailDot& dot : p->trail) {
    const double age = world_clock - dot.t;
    if (age < SALT_MIN_AGE || age > Player::TRAIL_LIFE) continue;
    if (dot.p.distance_to(source) > SALT_AIM_REACH) continue;
    const bool salted = std::any_of(salt_patches.begin(), salt_patches.end(),
                                    [&](const SaltPatch& patch) { return patch.pos.distance_to(dot.p) < patch.radius; });
    if (salted) continue;
    if (visible_only && !visible.encloses({dot.p - SALT_AIM_BOX / 2, SALT_AIM_BOX})) continue;
    const float d = dot.p.distance_to(p->position);
    if (d < best_distance) {
      best_distance = d;
      best = dot.p;
    }
  }
  return best;
}

void Game::salt_trail(Vec2 source, std::optional<Vec2> target) {
  if (city_safe(false)) return;
  Vec2 aim = target && std::isfinite(target->x) && std::isfinite(target->y) ? *target : salt_target(source, false);
  if (!std::isfinite(aim.x) || !std::isfinite(aim.y)) return;
  salt_patches.push_back({aim, world_clock, SaltPatch{}.radius});
  sfx("pop");
}

bool Game::gum_salted(Vec2 point) const {
  if (city_safe(false)) return false;
  return std::any_of(salt_patches.begin(), salt_patches.end(), [&](const SaltPatch& patch) {
    return world_clock - patch.time > SALT_SETTLE && patch.pos.distance_to(point) < patch.radius;
  });
}

// --- Enemy hazards -----------------------------------------------------------------------------------

void Game::add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source) {
  if (source && !city_attack_visible(source->position)) return;
  std::erase_if(city_hazards, [](const eng::Weak<CityHazard>& entry) { return !alive_node(entry.get()); });
  if (city_hazards.size() >= HAZARD_COUNT) return;
  auto hazard = std::make_unique<CityHazard>();
  hazard->game = this;
  hazard->position = pos;
  hazard->velocity = velocity;
  hazard->kind = std::string(kind);
  hazard->life = life;
  hazard->source = source;
  city_hazards.emplace_back(add_child(std::move(hazard)));
}

void Game::clear_city_hazards() {
  for (const eng::Weak<CityHazard>& entry : city_hazards) {
    if (CityHazard* hazard = entry.get(); alive_node(hazard)) hazard->queue_free();
  }
  city_hazards.clear();
}

// --- Stage 4-1: upkeep and bubble lifts ------------------------------------------------------------

void Game::city_tick(double dt) {
  std::erase_if(city_bubbles, [](const eng::Weak<eng::Node2D>& entry) { return !alive_node(entry.get()); });
  std::erase_if(salt_patches, [this](const SaltPatch& patch) { return world_clock - patch.time > SALT_LIFE; });
  lift_restock(dt);
}

BubbleLift* Game::lift_for(const Enemy& enemy) const { return BubbleLift::lift_for(*this, enemy); }

void Game::lift_restock(double dt) { BubbleLift::restock(*this, dt); }

}  // namespace noralune
