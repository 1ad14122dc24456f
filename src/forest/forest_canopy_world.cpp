#include "src/forest/forest_canopy_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/celebration_exit.hpp"

namespace noralune {

using eng::Rect2;

namespace {

constexpr float SHOP_PROMPT_NEAR = 65.0f;
constexpr Vec2 SHOP_ICON_RISE{0, 82};
constexpr double TIME_ASSIST_BELOW = 45.0;
constexpr float SALT_FALL = 170.0f;
constexpr float SEED_FALL = 90.0f;

// Vehicles.
constexpr Vec2 VEHICLE_SIZE{72, 12};
constexpr Vec2 VEHICLE_BODY{0, 6};
constexpr float VEHICLE_REACH = 52.0f;
constexpr float RIDER_X = 40.0f, RIDER_Y = 5.0f;
constexpr float MOUNT_SPREAD = 24.0f;
constexpr Vec2 POWER_LEFT{-20, -24}, POWER_RIGHT{20, -24};
constexpr float POWER_MARGIN = 3.0f;
constexpr float ROLL_BACK = 40.0f;
constexpr double RIDE_SUPPORT = 0.08;
constexpr Vec2 VEHICLE_PROMPT{26, -76};

// Mechanisms.
constexpr float REACH_X = 64.0f, REACH_Y = 52.0f;
constexpr Vec2 BELL_STAND{60, 22};
constexpr Vec2 BELL_PROMPT_RISE{0, 72}, PROMPT_RISE{0, 88};
constexpr double LEAF_FULL = 2.0;
constexpr float LEAF_MARGIN = 4.0f;
constexpr float RAIN_RADIUS = 42.0f;
constexpr float WEIGHT_SPEED = 40.0f, WEIGHT_RADIUS = 24.0f;
constexpr double VALVE_FULL = 1.2;
constexpr float VALVE_RADIUS = 36.0f;
constexpr double VALVE_TRANSFER_TIME = 3.0;
constexpr double BELL_RING = 2.0, BELL_OPEN_RING = 4.0;
constexpr float BELL_PASS = 16.0f, BELL_DOORWAY = 24.0f;
constexpr int PRISM_RIGHT_TURN = 2;
constexpr double PRISM_HOLD = 0.5;
constexpr double IRIS_TURN = 2.0;
constexpr Vec2 RAIN_BRIDGE_FROM_STAND{80, 0};
constexpr Vec2 RAIN_BRIDGE_SIZE{238, 10};

// Water.
constexpr float SURFACE_LOW = 232.0f, SURFACE_HIGH = 229.0f;
constexpr float AIR_REACH = 54.0f;
constexpr float BLUE_DRY_MARGIN = 10.0f;
constexpr double RETURN_INVINCIBLE = 1.5;

bool near(Vec2 a, Vec2 b) { return a.distance_to(b) < 1.0f; }

}  // namespace

ForestCanopyWorld::ForestCanopyWorld() {
  set_name("ForestCanopyWorld");
  first_rescue = false;  // the forgiven first fall is stage 1-1's
}

ForestCanopyWorld::~ForestCanopyWorld() = default;

// --- Set-up ------------------------------------------------------------------------------------

eng::StaticBody2D* ForestCanopyWorld::bridge_body(const Rect2& r) {
  auto body = std::make_unique<eng::StaticBody2D>("Bridge");
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  body->position = r.center();
  body->add_rectangle(r.size);
  body->set_shape_disabled(0, true);
  return add_child(std::move(body));
}

void ForestCanopyWorld::enter_tree() {
  ForestWorld::enter_tree();
  if (exit_gate || !game) return;  // built once
  rain_bridge = bridge_body(rain_bridge_rect());
  const ForestMechanism* iris = mechanism("iris");
  iris_bridge = bridge_body(iris && iris->bridge ? *iris->bridge : IRIS_BRIDGE);
  auto gate = std::make_unique<CelebrationExit>();
  gate->game = game;
  exit_gate = add_child(std::move(gate));
  auto made = std::make_unique<BottleChallenge>();
  made->game = game;
  made->forest = this;
  bottle = add_child(std::move(made));
  for (const VehicleSpec& spec : game->data.vehicles) {
    VehicleState v;
    v.spec = spec;
    v.pos = spec.from;
    auto body = std::make_unique<eng::StaticBody2D>("Vehicle");
    body->set_collision_layer(1);
    body->set_collision_mask(Player::BODY_LAYER);
    body->add_rectangle(VEHICLE_SIZE, spec.from + VEHICLE_BODY);
    v.collider = add_child(std::move(body));
    vehicles.push_back(std::move(v));
  }
}

// Collision switched after the physics step that decided it.
void ForestCanopyWorld::set_solid(eng::StaticBody2D* body, bool solid) {
  if (!body || body->shape(0).disabled == !solid) return;
  body->call_deferred([body, solid] { body->set_shape_disabled(0, !solid); });
}

// --- Questions --------------------------------------------------------------------------------

const ForestMechanism* ForestCanopyWorld::mechanism(std::string_view kind) const {
  if (!game) return nullptr;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (m.kind == kind) return &m;
  }
  return nullptr;
}

Rect2 ForestCanopyWorld::rain_bridge_rect() const {
  const ForestMechanism* rain = mechanism("rain");
  if (rain && rain->bridge) return *rain->bridge;
  const Vec2 stand = rain ? rain->stand.value_or(rain->pos) : Vec2{};
  return {stand + RAIN_BRIDGE_FROM_STAND, RAIN_BRIDGE_SIZE};
}

Vec2 ForestCanopyWorld::cube_point(const ForestMechanism& m) const {
  auto it = cube_height.find(m.kind);
  return m.pos + Vec2{0, 16 - (it != cube_height.end() ? it->second : 0.0f)};
}

bool ForestCanopyWorld::standing() const {
  const Player* h = game ? game->player.get() : nullptr;
  return h && (h->is_on_floor() || h->lift_support > 0.0);
}

bool ForestCanopyWorld::vehicle_reachable(const VehicleState& v) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || v.done || !(standing() || v.mounted)) return false;
  return std::abs(h->position.x - v.pos.x) <= VEHICLE_REACH && std::abs(h->position.y - v.pos.y) <= VEHICLE_REACH;
}

const VehicleState* ForestCanopyWorld::vehicle_under() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return nullptr;
  for (const VehicleState& v : vehicles) {
    if (std::abs(h->position.x - v.pos.x) < RIDER_X && (v.mounted || std::abs(h->position.y - v.pos.y) < RIDER_Y)) return &v;
  }
  return nullptr;
}

bool ForestCanopyWorld::bell_gate_open() const { return is_solved("bell") || (bell_hits >= 2 && resonance > 0.0); }

Vec2 ForestCanopyWorld::mechanism_stand(const ForestMechanism& m) const {
  const Vec2 stand = m.stand.value_or(m.pos);
  return m.kind == "bell" ? stand - BELL_STAND : stand;
}

Vec2 ForestCanopyWorld::mechanism_prompt(const ForestMechanism& m) const {
  return mechanism_stand(m) - (m.kind == "bell" ? BELL_PROMPT_RISE : PROMPT_RISE);
}

bool ForestCanopyWorld::mechanism_reachable(const ForestMechanism& m) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || is_solved(m.kind)) return false;
  if ((m.kind == "valve" && valve_open) || (m.kind == "bell" && bell_gate_open())) return false;
  if (!standing()) return false;
  const Vec2 stand = mechanism_stand(m);
  return std::abs(h->position.x - stand.x) <= REACH_X && std::abs(h->position.y - stand.y) <= REACH_Y;
}

float ForestCanopyWorld::water_surface_at(float x) const {
  if (x >= VALVE_SIDE) return SURFACE_LOW;
  return SURFACE_LOW + (SURFACE_HIGH - SURFACE_LOW) * static_cast<float>(valve_transfer);
}

bool ForestCanopyWorld::wet() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !game->data.water) return false;
  const Vec2 body = h->body_point();
  return game->data.water->has_point(body) && body.y > water_surface_at(h->position.x);
}

bool ForestCanopyWorld::lamp_enabled(Vec2 lamp) const { return !near(lamp, BOTTLE_LAMP) || (bottle && bottle->flight_complete); }

bool ForestCanopyWorld::safe() const { return (bottle && (bottle->inside_bottle || bottle->scripted())) || ForestWorld::safe(); }

bool ForestCanopyWorld::consumes_bubble_on_interact() const { return !continuous_interaction; }

// --- Presses ------------------------------------------------------------------------------------

bool ForestCanopyWorld::press_mechanism(const ForestMechanism& m) {
  if (m.kind == "rain" || m.kind == "valve") {
    continuous_interaction = true;
    return true;
  }
  if (m.kind == "weight_a" || m.kind == "weight_b") {
    released[m.kind] = true;
    continuous_interaction = true;
    return true;
  }
  if (m.kind == "bell") {
    ++bell_hits;
    resonance = bell_hits >= 2 ? BELL_OPEN_RING : BELL_RING;
    game->sfx("cook");
    if (bell_hits >= 2) {
      if (auto door = doors.find("bell"); door != doors.end()) set_solid(door->second, false);
    }
    return true;
  }
  if (m.kind == "prism") {
    prism_turn = (prism_turn + 1) % 4;
    return true;
  }
  if (m.kind == "iris" && iris_age < 0.0 && !is_solved("iris")) {
    iris_age = 0.0;
    return true;
  }
  return false;
}

bool ForestCanopyWorld::interact() {
  Player* h = game ? game->player.get() : nullptr;
  if (!h) return false;
  continuous_interaction = false;
  if (bottle && bottle->interact()) return true;
  for (VehicleState& v : vehicles) {
    if (!vehicle_reachable(v)) continue;
    v.started = v.mounted = true;
    continuous_interaction = true;
    h->position = {std::clamp(h->position.x, v.pos.x - MOUNT_SPREAD, v.pos.x + MOUNT_SPREAD), v.pos.y};
    h->velocity = {};
    return true;
  }
  if (!h->is_on_floor()) return false;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (mechanism_reachable(m) && press_mechanism(m)) return true;
  }
  CityEconomy* economy = game->economy.get();
  if (!economy) return false;
  const std::shared_ptr<ShopRecord> shop = economy->nearest();
  if (!shop) return false;
  if (shop->type == "balloon" && shop->pos.x < BLUE_SHOPS_BEFORE && !is_solved("valve")) economy->assist("blue");
  if ((shop->type == "clock" || shop->type == "candy") && game->time_left < TIME_ASSIST_BELOW) economy->assist("time");
  return economy->open();
}

const std::vector<Vec2>& ForestCanopyWorld::interaction_points() const {
  points_.clear();
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return points_;
  for (const ForestMechanism& m : game->data.mechanisms) {
    const bool turning = m.kind == "iris" && iris_age >= 0.0 && iris_age < IRIS_TURN;
    if (!turning && mechanism_reachable(m)) points_.push_back(mechanism_prompt(m));
  }
  for (const VehicleState& v : vehicles) {
    if (vehicle_reachable(v) && !v.started) points_.push_back(v.pos + VEHICLE_PROMPT);
  }
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (shop && shop->pos.distance_to(h->position) <= SHOP_PROMPT_NEAR) {
      points_.push_back(shop->icon_pos.value_or(shop->pos - SHOP_ICON_RISE));
    }
  }
  if (bottle) {
    for (Vec2 p : bottle->points()) points_.push_back(p);
  }
  return points_;
}

void ForestCanopyWorld::reset_transient() {
  if (bottle) bottle->reset_transient();
  projectiles.clear();
  wet_age = 0.0;
  if (!game) return;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if ((m.kind == "weight_a" || m.kind == "weight_b") && !is_solved(m.kind)) {
      cube_height[m.kind] = 0.0f;
      released.erase(m.kind);
    }
  }
  const float checkpoint_x = game->checkpoint.x;
  for (VehicleState& v : vehicles) {
    if (v.spec.from.x > checkpoint_x) v.done = v.started = v.mounted = false;
  }
}

// --- The physics update ----------------------------------------------------------------------

void ForestCanopyWorld::physics_process(double dt) {
  if (!game || game->ended || !game->player.get()) return;
  dt *= game->world_rate();
  set_solid(rain_bridge, is_solved("rain"));
  set_solid(iris_bridge, is_solved("iris"));
  if (bottle) bottle->tick(dt);
  resonance = std::max(0.0, resonance - dt);
  if (resonance <= 0.0 && !is_solved("bell")) bell_hits = 0;
  if (iris_age >= 0.0 && iris_age < IRIS_TURN) {
    iris_age = std::min(IRIS_TURN, iris_age + dt);
    if (iris_age >= IRIS_TURN) solve("iris");
  }
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (!is_solved(m.kind)) step_mechanism(m, dt);
  }
  step_vehicles(dt);
  if (valve_open && valve_transfer < 1.0) {
    valve_transfer = std::min(1.0, valve_transfer + dt / VALVE_TRANSFER_TIME);
    if (valve_transfer >= 1.0) solve("valve");
  }
  const double startle_to = valve_open && valve_transfer < 1.0 ? 1.0 : 0.0;
  fish_startle = eng::move_toward(fish_startle, startle_to, (valve_transfer < 1.0 ? 3.0 : 0.7) * dt);
  step_water(dt);
  if (game->ended) return;
  step_projectiles(dt);
  queue_redraw();
}

float ForestCanopyWorld::shot_gravity(std::string_view kind) const {
  if (kind == "seed") return SEED_FALL;
  if (kind == "salt") return SALT_FALL;
  return 0.0f;
}

void ForestCanopyWorld::step_mechanism(const ForestMechanism& m, double dt) {
  const Player* h = game->player.get();
  const float r = h->window_radius();
  if (m.kind == "rain") {
    const char* keys[] = {"rain_left", "rain_right"};
    for (size_t i = 0; i < 2 && i < m.leaves.size(); ++i) {
      if (inside(m.leaves[i], LEAF_MARGIN) || (mechanism_reachable(m) && r >= RAIN_RADIUS)) {
        charge[keys[i]] = std::min(LEAF_FULL, charge[keys[i]] + dt);
      }
    }
    if (charge["rain_left"] >= LEAF_FULL && charge["rain_right"] >= LEAF_FULL) solve("rain");
  } else if (m.kind == "weight_a" || m.kind == "weight_b") {
    if (!released.contains(m.kind)) return;
    const float rise = m.rise.value_or(0.0f);
    const bool held = mechanism_reachable(m) && r >= WEIGHT_RADIUS;
    float& height = cube_height[m.kind];
    height = static_cast<float>(eng::move_toward(height, held ? rise : 0.0f, WEIGHT_SPEED * dt));
    if (height >= rise - 0.01f) solve(m.kind);
  } else if (m.kind == "valve") {
    if (valve_open) return;
    const bool held = mechanism_reachable(m) && h->bubbling && r >= VALVE_RADIUS;
    double& held_for = charge["valve"];
    held_for = held ? std::min(VALVE_FULL, held_for + dt) : 0.0;
    if (held_for >= VALVE_FULL) {
      valve_open = true;
      game->sfx("cook");
    }
  } else if (m.kind == "bell") {
    auto door = doors.find("bell");
    if (bell_hits >= 2 && resonance > 0.0) {
      if (m.door && h->position.x > m.door->end().x + BELL_PASS) solve("bell");
    } else if (door != doors.end() && m.door && !m.door->grow(BELL_DOORWAY).has_point(h->body_point())) {
      set_solid(door->second, true);
    }
  } else if (m.kind == "prism") {
    double& held = charge["prism"];
    held = prism_turn == PRISM_RIGHT_TURN && mechanism_reachable(m) ? held + dt : 0.0;
    if (held >= PRISM_HOLD) solve("prism");
  }
}

void ForestCanopyWorld::step_vehicles(double dt) {
  Player* h = game->player.get();
  const auto fdt = static_cast<float>(dt);
  for (VehicleState& v : vehicles) {
    const Vec2 old = v.pos;
    const bool near_x = std::abs(h->position.x - v.pos.x) < RIDER_X;
    const bool rider = near_x && h->velocity.y >= 0.0f &&
                       (v.mounted || (h->is_on_floor() && std::abs(h->position.y - v.pos.y) < RIDER_Y));
    if (!rider) v.mounted = false;
    const bool powered = inside(v.pos + POWER_LEFT, POWER_MARGIN) && inside(v.pos + POWER_RIGHT, POWER_MARGIN);
    if (v.started && !v.done && rider && powered) {
      const float rate = v.spec.kind == "rail" ? std::max(0.0f, game->controls ? game->controls->axis() : 0.0f) : 1.0f;
      v.pos = v.pos.move_toward(v.spec.to, v.spec.speed * fdt * rate);
      flow_rides += 1;
      if (v.pos.distance_to(v.spec.to) <= 0.1f) {
        v.done = true;
        solve(v.spec.id);
      }
    } else if (!v.done && (!powered || !v.started)) {
      v.pos = v.pos.move_toward(v.spec.from, ROLL_BACK * fdt);
    }
    if (v.collider) v.collider->set_shape_transform(0, v.pos + VEHICLE_BODY, 0.0f);
    if (rider) {
      h->position += v.pos - old;
      h->position.y = v.pos.y;
      h->velocity.y = 0.0f;
      h->lift_support = RIDE_SUPPORT;
    }
  }
}

void ForestCanopyWorld::step_water(double dt) {
  Player* h = game->player.get();
  bool is_wet = wet();
  for (Vec2 node : game->data.air_nodes) {
    if (h->position.distance_to(node) <= AIR_REACH) {
      is_wet = false;
      air_home = node;
    }
  }
  CityEconomy* economy = game->economy.get();
  const bool blue = economy && economy->has("blue");
  if (blue && inside(h->body_point(), BLUE_DRY_MARGIN)) is_wet = false;
  wet_age = is_wet ? wet_age + dt : 0.0;
  if (wet_age <= DROWN_AFTER || h->invincible > 0.0) return;
  wet_age = 0.0;
  const int health = game->health;
  const double blue_left = blue ? economy->effects["blue"] : 0.0;
  game->damage(true);
  if (game->health < health && !game->ended) {
    Player* p = game->player.get();
    if (!p) return;
    p->land(blue_left > 0.0 ? air_home : DRY_RETURN);
    p->invincible = RETURN_INVINCIBLE;
    if (blue_left > 0.0 && economy) economy->effects["blue"] = blue_left;
  }
}

void ForestCanopyWorld::draw_revealed(eng::Canvas& /*canvas*/) const {}

void ForestCanopyWorld::draw(eng::Canvas& /*canvas*/) {}

}  // namespace noralune
