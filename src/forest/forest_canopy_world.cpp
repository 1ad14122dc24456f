/*
 * Runs the working parts of the canopy stage: vehicles she rides, mechanisms she presses or holds,
 * the water level and drowning, and the drawing of them all. A press enters through `interact`,
 * which mostly just sets state; `physics_process` then advances that state each step and calls
 * `solve` when a condition is met. Solved names in turn make bridges solid, stop further stepping
 * and hide prompts. `enter_tree` has to build the children and copy the vehicle specs from the
 * level data before stepping has vehicles to move. Prompt points are matched back to their owner
 * by position when the icons are drawn.
 */
#include "src/forest/forest_canopy_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/art.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/classic/prompt_style.hpp"
#include "src/forest/aqueduct_fish.hpp"
#include "src/forest/aqueduct_jellyfish.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/bottle_pour.hpp"
#include "src/forest/canopy_track_art.hpp"
#include "src/forest/celebration_exit.hpp"
#include "src/forest/classic_mechanism_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

using eng::Rect2;

namespace {

constexpr int PROMPTS_Z = 32;  // relative to the controller
constexpr int WATER_Z = -8;    // absolute: behind the terrain
constexpr float SHOP_PROMPT_NEAR = 65.0f;
constexpr Vec2 SHOP_ICON_RISE{0, 82};
constexpr double TIME_ASSIST_BELOW = 45.0;
constexpr float SALT_FALL = 170.0f;
constexpr float SEED_FALL = 90.0f;

// Vehicles.
constexpr Vec2 VEHICLE_SIZE{72, 12};
// Centres the 12-unit plate 6 below the vehicle's position, so its top face lies exactly at
// `pos.y`, the height at which `step_vehicles` holds the rider.
constexpr Vec2 VEHICLE_BODY{0, 6};
// Mounting reaches further than riding: a press works from 52 units away, but she counts as a
// rider within 40 across and, while not mounted, 5 in height.
constexpr float VEHICLE_REACH = 52.0f;
constexpr float RIDER_X = 40.0f, RIDER_Y = 5.0f;
// Has to stay below `RIDER_X`, so that a rider placed by `interact` is still found over the
// vehicle in the next step.
constexpr float MOUNT_SPREAD = 24.0f;
constexpr Vec2 POWER_LEFT{-20, -24}, POWER_RIGHT{20, -24};
constexpr float POWER_MARGIN = 3.0f;
// Units per second back towards the start, for a vehicle that is unpowered or not started.
constexpr float ROLL_BACK = 40.0f;
// Renewed in every ridden step; `standing` takes any positive value as footing.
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
// A press too many goes to turn 3, and three more presses (0, 1, 2) bring the prism back here.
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

// Water.
constexpr float TALL_SOLID = 60.0f;       // solids this tall cut the water into bodies
constexpr float WATER_BELOW_VIEW = 32.0f;

// Drawing.
using eng::Color;
constexpr float DRAW_MARGIN = 260.0f;
constexpr float VINE_ABOVE = 100.0f, VINE_BELOW = 60.0f, VINE_STEP = 64.0f, VINE_SPREAD = 30.0f;
constexpr float TRUNK_BELOW = 200.0f;
constexpr Vec2 STOP_AT{38, 6};
constexpr Vec2 VEHICLE_ART{0, 22};
constexpr float VEHICLE_SCALE = 1.1f;
constexpr Vec2 HEART_SIGN_AT{60, -46};
const Color SIGN_POST = Color::hex("805563"), SIGN_BOARD = Color::hex("563b55"), SIGN_FACE = Color::hex("ffe6d6");
constexpr Rect2 FISH_PIT{6400, 160, 200, 240};
constexpr Rect2 JELLY_PIT{6990, 232, 200, 180};
constexpr float JELLY_SURFACE_X = 7100.0f;
constexpr float CAGE_POST = 36.0f, CAGE_BAR = 40.0f;
const Color CAGE_INK = Color::hex("673651"), CAGE_TRIM = Color::hex("eeb0c4");
const Color CAGE_INK_SOUR = Color::hex("ceff85"), CAGE_TRIM_SOUR = Color::hex("a1d96e");
const Color CAGE_ARROW = Color::hex("fff1b5");
constexpr float REVEALED_MECHANISMS = 260.0f, REVEALED_VEHICLES = 200.0f, REVEALED_LAMPS = 220.0f,
                REVEALED_CANDIES = 180.0f;
const Color CLEARED_WATER = Color::hex("392d62");
const Color PRISM_BEAM = Color::hex("dfff80");
const Color CUBE_SOUR = Color::hex("d5ff93");
const Color LEAF_STEM = Color::hex("715063"), LEAF_PIPE = Color::hex("bd8c92"), LEAF_SOUR = Color::hex("bdff87");

// Prompts travel as bare positions, so this tolerance of one unit is how an icon finds its vehicle
// or mechanism again. Prompts closer together than that can't be told apart.
bool near(Vec2 a, Vec2 b) { return a.distance_to(b) < 1.0f; }

}  // namespace

ForestCanopyWorld::ForestCanopyWorld() {
  set_name("ForestCanopyWorld");
  first_rescue = false;  // the forgiven first fall is stage 1-1's
}

ForestCanopyWorld::~ForestCanopyWorld() = default;

// --- Set-up ------------------------------------------------------------------------------------

eng::StaticBody2D* ForestCanopyWorld::bridge_body(const Rect2& r) {
  // Starts disabled, so a bridge can't be stood on until `physics_process` sees its mechanism
  // solved and switches the shape on through `set_solid`. The node sits at the centre of `r`
  // because the rectangle is laid around the node's position. The tree owns the body; the returned
  // pointer is just a view of it.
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
  // `exit_gate` doubles as the mark that the children exist. Entering without a game builds
  // nothing and leaves the mark unset, so a later entry can still do the work.
  if (exit_gate || !game) return;  // built once
  prompts = add_child(std::make_unique<StageDrawer>("Prompts", PROMPTS_Z, [this](eng::Canvas& c) { draw_prompts(c); }));
  water_visual = add_child(std::make_unique<StageDrawer>("Water", WATER_Z, [this](eng::Canvas& c) { draw_water(c); }));
  water_visual->z_as_relative = false;
  rain_bridge = bridge_body(rain_bridge_rect());
  const ForestMechanism* iris = mechanism("iris");
  // Takes the bridge given in the level data when the iris mechanism has one, otherwise the
  // built-in rectangle.
  iris_bridge = bridge_body(iris && iris->bridge ? *iris->bridge : IRIS_BRIDGE);
  auto gate = std::make_unique<CelebrationExit>();
  gate->game = game;
  exit_gate = add_child(std::move(gate));
  auto made = std::make_unique<BottleChallenge>();
  // Both links are set before `add_child` takes the object over, since entering the tree may
  // already need them.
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
    // The shape's offset carries the world position while the node itself is left unplaced. That
    // is why `step_vehicles` moves shape 0 and not the body.
    body->add_rectangle(VEHICLE_SIZE, spec.from + VEHICLE_BODY);
    v.collider = add_child(std::move(body));
    vehicles.push_back(std::move(v));
  }
}

// Collision switched after the physics step that decided it.
void ForestCanopyWorld::set_solid(eng::StaticBody2D* body, bool solid) {
  // Does nothing when the shape already has the wanted state, so it can be called in every step
  // without queueing work. The queued call holds a plain pointer, so the body must outlive it.
  if (!body || body->shape(0).disabled == !solid) return;
  body->call_deferred([body, solid] { body->set_shape_disabled(0, !solid); });
}

// --- Questions --------------------------------------------------------------------------------

const ForestMechanism* ForestCanopyWorld::mechanism(std::string_view kind) const {
  // Gives the first mechanism of that kind, or null. The pointer leads into the level data's
  // vector and lasts as long as that vector isn't changed.
  if (!game) return nullptr;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (m.kind == kind) return &m;
  }
  return nullptr;
}

Rect2 ForestCanopyWorld::rain_bridge_rect() const {
  const ForestMechanism* rain = mechanism("rain");
  // Without a rectangle in the data, the bridge starts 80 units right of the stand with its top at
  // stand height. A stand at (1000, 224) gives x 1080 to 1318 and y 224 to 234.
  if (rain && rain->bridge) return *rain->bridge;
  const Vec2 stand = rain ? rain->stand.value_or(rain->pos) : Vec2{};
  return {stand + RAIN_BRIDGE_FROM_STAND, RAIN_BRIDGE_SIZE};
}

Vec2 ForestCanopyWorld::cube_point(const ForestMechanism& m) const {
  // Height counts upwards while y grows downwards. At rest the cube is 16 below `m.pos`; at height
  // 30 it is 14 above it. A kind with no stored height counts as resting.
  auto it = cube_height.find(m.kind);
  return m.pos + Vec2{0, 16 - (it != cube_height.end() ? it->second : 0.0f)};
}

bool ForestCanopyWorld::standing() const {
  const Player* h = game ? game->player.get() : nullptr;
  // A vehicle's support counts like ground, because a carried heroine need not be reported as on
  // the floor.
  return h && (h->is_on_floor() || h->lift_support > 0.0);
}

bool ForestCanopyWorld::vehicle_reachable(const VehicleState& v) const {
  const Player* h = game ? game->player.get() : nullptr;
  // A mounted rider passes without footing, and a vehicle that has arrived can't be mounted again
  // until `reset_transient` clears `done`.
  if (!h || v.done || !(standing() || v.mounted)) return false;
  return std::abs(h->position.x - v.pos.x) <= VEHICLE_REACH && std::abs(h->position.y - v.pos.y) <= VEHICLE_REACH;
}

const VehicleState* ForestCanopyWorld::vehicle_under() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return nullptr;
  for (const VehicleState& v : vehicles) {
    // Height matters just for someone not yet mounted; a mounted rider belongs to the vehicle by x
    // alone.
    if (std::abs(h->position.x - v.pos.x) < RIDER_X && (v.mounted || std::abs(h->position.y - v.pos.y) < RIDER_Y)) return &v;
  }
  return nullptr;
}

// Open for good once solved; before that, open while the ring of the second hit lasts.
bool ForestCanopyWorld::bell_gate_open() const { return is_solved("bell") || (bell_hits >= 2 && resonance > 0.0); }

Vec2 ForestCanopyWorld::mechanism_stand(const ForestMechanism& m) const {
  const Vec2 stand = m.stand.value_or(m.pos);
  // The bell is worked from a spot 60 units to the left of its stand and 22 above it. Reach and
  // prompt both go through here, so they stay in agreement.
  return m.kind == "bell" ? stand - BELL_STAND : stand;
}

Vec2 ForestCanopyWorld::mechanism_prompt(const ForestMechanism& m) const {
  return mechanism_stand(m) - (m.kind == "bell" ? BELL_PROMPT_RISE : PROMPT_RISE);
}

bool ForestCanopyWorld::mechanism_reachable(const ForestMechanism& m) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || is_solved(m.kind)) return false;
  // The valve and the bell gate can be open before they are solved, the valve while the water
  // still moves and the bell until she is through. Both refuse a press in that time.
  if ((m.kind == "valve" && valve_open) || (m.kind == "bell" && bell_gate_open())) return false;
  if (!standing()) return false;
  const Vec2 stand = mechanism_stand(m);
  return std::abs(h->position.x - stand.x) <= REACH_X && std::abs(h->position.y - stand.y) <= REACH_Y;
}

float ForestCanopyWorld::water_surface_at(float x) const {
  // Right of `VALVE_SIDE` the level is fixed at 232. Left of it the level rises with the transfer:
  // 232 at 0, 230.5 at one half, 229 at 1, the smaller y being the higher water.
  if (x >= VALVE_SIDE) return SURFACE_LOW;
  return SURFACE_LOW + (SURFACE_HIGH - SURFACE_LOW) * static_cast<float>(valve_transfer);
}

bool ForestCanopyWorld::wet() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !game->data.water) return false;
  const Vec2 body = h->body_point();
  // Being in the water rectangle isn't enough; the body must also be below the current surface. At
  // y 230 she is dry left of the valve before the transfer and wet once it is complete.
  return game->data.water->has_point(body) && body.y > water_surface_at(h->position.x);
}

// The lamp at `BOTTLE_LAMP` stays off until the bottle flight is complete, and also when there is
// no bottle; the other lamps are on.
bool ForestCanopyWorld::lamp_enabled(Vec2 lamp) const { return !near(lamp, BOTTLE_LAMP) || (bottle && bottle->flight_complete); }

bool ForestCanopyWorld::safe() const { return (bottle && (bottle->inside_bottle || bottle->scripted())) || ForestWorld::safe(); }

// Presses that begin a hold or a ride keep the bubble, since the following steps need its window
// to charge, lift or power something.
bool ForestCanopyWorld::consumes_bubble_on_interact() const { return !continuous_interaction; }

// --- Presses ------------------------------------------------------------------------------------

bool ForestCanopyWorld::press_mechanism(const ForestMechanism& m) {
  // The press just opens the hold; the charge builds up in `step_mechanism`.
  if (m.kind == "rain" || m.kind == "valve") {
    continuous_interaction = true;
    return true;
  }
  if (m.kind == "weight_a" || m.kind == "weight_b") {
    // Until this mark is set, `step_mechanism` leaves the cube alone however large the window is.
    released[m.kind] = true;
    continuous_interaction = true;
    return true;
  }
  if (m.kind == "bell") {
    // The second hit must fall within the 2 seconds of the first ring, or `physics_process` sets
    // the count back to zero. It then rings for 4 seconds and lets the door's collision go, which
    // is her time to pass.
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
  // A negative age means the iris hasn't been started. A press while it turns is refused, so
  // `interact` goes on to look for something else.
  if (m.kind == "iris" && iris_age < 0.0 && !is_solved("iris")) {
    iris_age = 0.0;
    return true;
  }
  return false;
}

bool ForestCanopyWorld::interact() {
  Player* h = game ? game->player.get() : nullptr;
  if (!h) return false;
  // Cleared before any target is tried, or an earlier hold would make this press look like a hold
  // as well. The order of the search is the priority: bottle, vehicles, mechanisms, shops.
  continuous_interaction = false;
  if (bottle && bottle->interact()) return true;
  for (VehicleState& v : vehicles) {
    if (!vehicle_reachable(v)) continue;
    v.started = v.mounted = true;
    continuous_interaction = true;
    // Draws her close enough to count as a rider: with the vehicle at 500, a press from 545 puts
    // her at 524. Clearing the velocity matters too, because an upward speed would end the mount
    // in the next step.
    h->position = {std::clamp(h->position.x, v.pos.x - MOUNT_SPREAD, v.pos.x + MOUNT_SPREAD), v.pos.y};
    h->velocity = {};
    return true;
  }
  // Stricter than `standing`: support from a vehicle alone isn't enough for mechanisms and shops.
  if (!h->is_on_floor()) return false;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (mechanism_reachable(m) && press_mechanism(m)) return true;
  }
  CityEconomy* economy = game->economy.get();
  if (!economy) return false;
  const std::shared_ptr<ShopRecord> shop = economy->nearest();
  if (!shop) return false;
  // The assists are requested before the shop opens. The blue one needs a balloon shop left of
  // `BLUE_SHOPS_BEFORE` and an unsolved valve; the time one needs less than 45 left on the clock.
  if (shop->type == "balloon" && shop->pos.x < BLUE_SHOPS_BEFORE && !is_solved("valve")) economy->assist("blue");
  if ((shop->type == "clock" || shop->type == "candy") && game->time_left < TIME_ASSIST_BELOW) economy->assist("time");
  return economy->open();
}

const std::vector<Vec2>& ForestCanopyWorld::interaction_points() const {
  // The buffer is reused, so the returned reference shows new contents after the next call. Copy
  // it to keep the points.
  points_.clear();
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return points_;
  for (const ForestMechanism& m : game->data.mechanisms) {
    // The iris isn't solved until its turn ends and would still count as reachable, so its prompt
    // is held back here.
    const bool turning = m.kind == "iris" && iris_age >= 0.0 && iris_age < IRIS_TURN;
    if (!turning && mechanism_reachable(m)) points_.push_back(mechanism_prompt(m));
  }
  for (const VehicleState& v : vehicles) {
    if (vehicle_reachable(v) && !v.started) points_.push_back(vehicle_prompt(v));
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
    // A solved weight keeps its height. An unsolved one drops to the bottom and needs a fresh
    // press before it rises again.
    if ((m.kind == "weight_a" || m.kind == "weight_b") && !is_solved(m.kind)) {
      cube_height[m.kind] = 0.0f;
      released.erase(m.kind);
    }
  }
  const float checkpoint_x = game->checkpoint.x;
  for (VehicleState& v : vehicles) {
    // With the checkpoint at 5000, a vehicle starting at 6000 is reset and one starting at 4000
    // keeps its state. The position isn't touched; `step_vehicles` rolls the vehicle home from
    // wherever it stands.
    if (v.spec.from.x > checkpoint_x) v.done = v.started = v.mounted = false;
  }
}

// --- The physics update ----------------------------------------------------------------------

void ForestCanopyWorld::physics_process(double dt) {
  if (!game || game->ended || !game->player.get()) return;
  // Everything below runs on world time, so holds, rings, rides and drowning slow down or speed up
  // together.
  dt *= game->world_rate();
  // Restated in every step, so the bridges follow the solved state however it came about.
  set_solid(rain_bridge, is_solved("rain"));
  set_solid(iris_bridge, is_solved("iris"));
  if (bottle) bottle->tick(dt);
  resonance = std::max(0.0, resonance - dt);
  // Runs before the mechanisms are stepped, so an expired ring is already forgotten when the bell
  // decides about its door.
  if (resonance <= 0.0 && !is_solved("bell")) bell_hits = 0;
  if (iris_age >= 0.0 && iris_age < IRIS_TURN) {
    // The age stops at exactly `IRIS_TURN`, which fails the test above from then on, so this
    // solves the iris once.
    iris_age = std::min(IRIS_TURN, iris_age + dt);
    if (iris_age >= IRIS_TURN) solve("iris");
  }
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (!is_solved(m.kind)) step_mechanism(m, dt);
  }
  step_vehicles(dt);
  if (valve_open && valve_transfer < 1.0) {
    // Opening the valve doesn't solve it; the 3-second transfer does. Half a second adds one sixth
    // to the level.
    valve_transfer = std::min(1.0, valve_transfer + dt / VALVE_TRANSFER_TIME);
    if (valve_transfer >= 1.0) solve("valve");
  }
  const double startle_to = valve_open && valve_transfer < 1.0 ? 1.0 : 0.0;
  // Climbs to 1 in a third of a second while the water moves, and fades over about 1.4 seconds
  // once the transfer is done.
  fish_startle = eng::move_toward(fish_startle, startle_to, (valve_transfer < 1.0 ? 3.0 : 0.7) * dt);
  step_water(dt);
  // Drowning in `step_water` can end the game, and projectiles must not move after that.
  if (game->ended) return;
  step_projectiles(dt);
  queue_redraw();
  if (prompts) prompts->queue_redraw();
  if (water_visual) water_visual->queue_redraw();
}

float ForestCanopyWorld::shot_gravity(std::string_view kind) const {
  // Kinds not named here get no pull downwards.
  if (kind == "seed") return SEED_FALL;
  if (kind == "salt") return SALT_FALL;
  return 0.0f;
}

void ForestCanopyWorld::step_mechanism(const ForestMechanism& m, double dt) {
  const Player* h = game->player.get();
  const float r = h->window_radius();
  if (m.kind == "rain") {
    const char* keys[] = {"rain_left", "rain_right"};
    // Each leaf charges by itself when the window covers it, or both together from the stand at
    // radius 42. Charge isn't lost when the window leaves, so the leaves can be filled one after
    // the other. With fewer than two leaves in the data, the missing one stays empty and the
    // mechanism unsolved.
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
    // Rises at 40 units per second while held and sinks at the same rate otherwise; a rise of 60
    // takes 1.5 seconds. The small tolerance below absorbs float rounding. Without a rise in the
    // data, the target is 0 and the first step after release solves it.
    height = static_cast<float>(eng::move_toward(height, held ? rise : 0.0f, WEIGHT_SPEED * dt));
    if (height >= rise - 0.01f) solve(m.kind);
  } else if (m.kind == "valve") {
    if (valve_open) return;
    const bool held = mechanism_reachable(m) && h->bubbling && r >= VALVE_RADIUS;
    double& held_for = charge["valve"];
    // Unlike the leaves, the valve wants one unbroken hold: letting go after 1.1 of the 1.2
    // seconds starts again from zero.
    held_for = held ? std::min(VALVE_FULL, held_for + dt) : 0.0;
    if (held_for >= VALVE_FULL) {
      valve_open = true;
      game->sfx("cook");
    }
  } else if (m.kind == "bell") {
    auto door = doors.find("bell");
    // Solved by passing the door while it rings: with its right edge at 1000, she must get beyond
    // 1016. If the ring dies first, the door turns solid again, but not while her body is within
    // 24 units of it, so it can't close on her.
    if (bell_hits >= 2 && resonance > 0.0) {
      if (m.door && h->position.x > m.door->end().x + BELL_PASS) solve("bell");
    } else if (door != doors.end() && m.door && !m.door->grow(BELL_DOORWAY).has_point(h->body_point())) {
      set_solid(door->second, true);
    }
  } else if (m.kind == "prism") {
    double& held = charge["prism"];
    // Turning the prism away or stepping out of reach clears the half second of holding.
    held = prism_turn == PRISM_RIGHT_TURN && mechanism_reachable(m) ? held + dt : 0.0;
    if (held >= PRISM_HOLD) solve("prism");
  }
}

void ForestCanopyWorld::step_vehicles(double dt) {
  Player* h = game->player.get();
  const auto fdt = static_cast<float>(dt);
  for (VehicleState& v : vehicles) {
    // Kept so the rider can be carried by exactly the distance the vehicle moves in this step.
    const Vec2 old = v.pos;
    const bool near_x = std::abs(h->position.x - v.pos.x) < RIDER_X;
    // Upward speed ends the ride, which is how she jumps off. Without this test the snap below
    // would pull her back down.
    const bool rider = near_x && h->velocity.y >= 0.0f &&
                       (v.mounted || (h->is_on_floor() && std::abs(h->position.y - v.pos.y) < RIDER_Y));
    if (!rider) v.mounted = false;
    // Both points above the vehicle must be covered in the same step, so a window over one side
    // alone gives no power.
    const bool powered = inside(v.pos + POWER_LEFT, POWER_MARGIN) && inside(v.pos + POWER_RIGHT, POWER_MARGIN);
    if (v.started && !v.done && rider && powered) {
      // A rail cart follows the steering, and half an axis gives half its speed. Steering left
      // counts as 0, so the cart waits in place and doesn't reverse. A lift climbs at full speed
      // by itself.
      const float rate = v.spec.kind == "rail" ? std::max(0.0f, game->controls ? game->controls->axis() : 0.0f) : 1.0f;
      v.pos = v.pos.move_toward(v.spec.to, v.spec.speed * fdt * rate);
      // Counts ridden steps, not whole rides.
      flow_rides += 1;
      if (v.pos.distance_to(v.spec.to) <= 0.1f) {
        v.done = true;
        solve(v.spec.id);
      }
    } else if (!v.done && (!powered || !v.started)) {
      v.pos = v.pos.move_toward(v.spec.from, ROLL_BACK * fdt);
    }
    if (v.collider) v.collider->set_shape_transform(0, v.pos + VEHICLE_BODY, 0.0f);
    // She is carried on the way back as well. Clearing the fall speed keeps gravity from building
    // up over the ride, and the renewed support keeps `standing` true.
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
      // Air beats water, and the node is remembered as a place to return to. Where several are in
      // reach, the last in the list is kept.
      is_wet = false;
      air_home = node;
    }
  }
  CityEconomy* economy = game->economy.get();
  const bool blue = economy && economy->has("blue");
  if (blue && inside(h->body_point(), BLUE_DRY_MARGIN)) is_wet = false;
  // A single dry step clears the count, so drowning needs unbroken time under water.
  wet_age = is_wet ? wet_age + dt : 0.0;
  // The count runs on while she is invincible, so the damage can come in the first step after that
  // ends.
  if (wet_age <= DROWN_AFTER || h->invincible > 0.0) return;
  wet_age = 0.0;
  const int health = game->health;
  // Read before the damage, so the same remaining time can be written back afterwards and drowning
  // doesn't cost her the effect.
  const double blue_left = blue ? economy->effects["blue"] : 0.0;
  game->damage(true);
  // She is moved when health was really lost and the game goes on. The player is fetched again
  // because the damage call lies in between. With the blue effect she returns to the last air
  // node, otherwise to `DRY_RETURN`.
  if (game->health < health && !game->ended) {
    Player* p = game->player.get();
    if (!p) return;
    p->land(blue_left > 0.0 ? air_home : DRY_RETURN);
    p->invincible = RETURN_INVINCIBLE;
    if (blue_left > 0.0 && economy) economy->effects["blue"] = blue_left;
  }
}

// --- Water -------------------------------------------------------------------------------------

const std::vector<Rect2>& ForestCanopyWorld::water_rectangles() const {
  // Cuts the water into strips at the sides of the tall solids and ends each strip at the highest
  // solid below it. For water from 6280 to 7220 and a solid from 6600 to 6700, the strips meet at
  // 6600 and 6700. With the surface at 232, a solid top at 300 leaves water 68 deep there, and a
  // top at 100 leaves none. The buffer is refilled by the next call.
  water_bodies_.clear();
  if (!game || !game->data.water) return water_bodies_;
  const Rect2 water = *game->data.water;
  const float left = water.position.x, right = water.end().x;
  // Reaches at least 32 units below the view, so the lower edge of open water isn't seen.
  const float bottom = std::max(water.end().y, game->city_visible_rect().end().y + WATER_BELOW_VIEW);
  cuts_.clear();
  cuts_.push_back(left);
  cuts_.push_back(right);
  for (const Rect2& solid : game->data.solids) {
    if (solid.size.y < TALL_SOLID || solid.end().x <= left || solid.position.x >= right) continue;
    cuts_.push_back(std::clamp(solid.position.x, left, right));
    cuts_.push_back(std::clamp(solid.end().x, left, right));
  }
  std::sort(cuts_.begin(), cuts_.end());
  for (size_t i = 0; i + 1 < cuts_.size(); ++i) {
    const float a = cuts_[i], b = cuts_[i + 1];
    // Clamping and touching solids can give the same cut twice, which would make a strip of no
    // width.
    if (a == b) continue;
    const float mid = (a + b) / 2;
    float floor = bottom;
    bool under_solid = false;
    for (const Rect2& solid : game->data.solids) {
      if (solid.size.y < TALL_SOLID || !(solid.position.x < mid && mid < solid.end().x)) continue;
      // The first solid replaces the open bottom even when its top lies deeper; further ones can
      // just raise the floor.
      floor = under_solid ? std::min(floor, solid.position.y) : solid.position.y;
      under_solid = true;
    }
    const float surface = water_surface_at(mid);
    if (floor > surface) water_bodies_.push_back({{a, surface}, {b - a, floor - surface}});
  }
  return water_bodies_;
}

// --- Drawing -----------------------------------------------------------------------------------

void ForestCanopyWorld::rotated(eng::Canvas& canvas, ForestArt& art, std::string_view kind, Vec2 at, float angle, float scale) {
  // The scale and the angle change places in the call, so keep the order in mind when editing
  // either side.
  art.piece_turned(canvas, kind, at, scale, angle);
}

std::optional<float> ForestCanopyWorld::hold_progress(Vec2 point) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return std::nullopt;
  // A vehicle has no charge of its own, so its icon shows how large the bubble is.
  if (vehicle_at_prompt(point)) return std::clamp(static_cast<float>(h->bubble_size), 0.0f, 1.0f);
  const ForestMechanism* m = hold_mechanism_at(point);
  if (!m) return std::nullopt;
  // Looks up without inserting, since this method is const and a mechanism may not have been
  // charged yet.
  auto held = [this](const char* key) {
    auto it = charge.find(key);
    return it != charge.end() ? it->second : 0.0;
  };
  double progress = 0.0;
  if (m->kind == "rain") {
    // Both leaves share one icon: 2 seconds on the left and 1 on the right show 0.75.
    progress = (held("rain_left") + held("rain_right")) / (2 * LEAF_FULL);
  } else if (m->kind == "valve") {
    progress = held("valve") / VALVE_FULL;
  } else {
    auto it = cube_height.find(m->kind);
    const float rise = m->rise.value_or(0.0f);
    progress = rise > 0.0f && it != cube_height.end() ? it->second / rise : 0.0;
  }
  return static_cast<float>(std::clamp(progress, 0.0, 1.0));
}

Vec2 ForestCanopyWorld::vehicle_prompt(const VehicleState& v) { return v.pos + VEHICLE_PROMPT; }

const VehicleState* ForestCanopyWorld::vehicle_at_prompt(Vec2 point) const {
  for (const VehicleState& v : vehicles) {
    if (near(point, vehicle_prompt(v))) return &v;
  }
  return nullptr;
}

const ForestMechanism* ForestCanopyWorld::hold_mechanism_at(Vec2 point) const {
  if (!game) return nullptr;
  for (const ForestMechanism& m : game->data.mechanisms) {
    const bool hold = m.kind == "rain" || m.kind == "weight_a" || m.kind == "weight_b" || m.kind == "valve";
    // Has to match `mechanism_prompt` for these four kinds, or their progress icon would not be
    // found. None of them has the bell's shifted stand.
    if (hold && near(point, m.stand.value_or(m.pos) - PROMPT_RISE)) return &m;
  }
  return nullptr;
}

void ForestCanopyWorld::draw_point_icon(eng::Canvas& canvas, Vec2 point) const {
  // The prompt style has the first say, then the hold icon, and last the base class's plain icon.
  if (prompt_style && prompt_style->draw_point_icon(*this, canvas, point)) return;
  if (!game || !game->get_tree()) return;
  if (const std::optional<float> progress = hold_progress(point)) {
    game->get_tree()->service<CityArt>().draw_hold_icon(canvas, point, *progress, game->world_clock);
    return;
  }
  ForestWorld::draw_point_icon(canvas, point);
}

void ForestCanopyWorld::draw_prompts(eng::Canvas& canvas) const {
  if (!game || !game->player.get()) return;
  for (Vec2 point : interaction_points()) draw_point_icon(canvas, point);
}

void ForestCanopyWorld::draw_vehicle(eng::Canvas& canvas, ForestArt& art, const VehicleState& v) const {
  const bool lift = v.spec.kind == "lift";
  if (lift) {
    // Vines hang from above the upper stop to below the lower one. Stops at y 224 and 24 give rows
    // at -76, -12, 52, 116, 180 and 244.
    for (float y = v.spec.to.y - VINE_ABOVE; y < v.spec.from.y + VINE_BELOW; y += VINE_STEP) {
      art.piece(canvas, "lift_vine", {v.pos.x - VINE_SPREAD, y});
      art.piece(canvas, "lift_vine", {v.pos.x + VINE_SPREAD, y});
    }
    art.piece(canvas, "seedpod_trunk_b20", {v.pos.x, v.spec.from.y + TRUNK_BELOW});
    for (float y : {v.spec.from.y, v.spec.to.y}) art.piece(canvas, "lift_stop", {v.pos.x + STOP_AT.x, y + STOP_AT.y});
  }
  art.piece(canvas, lift ? "seedpod_lift" : "rail_cart", v.pos + VEHICLE_ART, VEHICLE_SCALE);
  if (!lift) CanopyTrackArt::wheels(canvas, v.pos);
}

void ForestCanopyWorld::draw(eng::Canvas& canvas) {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  // Vehicles, mechanisms and shops are tested by their position alone, so the wide margin keeps
  // their art from vanishing while part of it is still in view.
  const Rect2 view = game->city_visible_rect().grow(DRAW_MARGIN);
  for (const VehicleState& v : vehicles) {
    if (view.has_point(v.pos)) draw_vehicle(canvas, art, v);
  }
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (view.has_point(m.pos)) ClassicMechanismArt::draw(canvas, *game, m);
  }
  const std::shared_ptr<eng::Texture> heart = get_tree()->service<Art>().texture("heart");
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (!shop || shop->type != "heart" || !view.has_point(shop->pos)) continue;
    const Vec2 sign = shop->pos + HEART_SIGN_AT;
    canvas.draw_rect({sign + Vec2{-2, 2}, {4, 44}}, SIGN_POST);
    canvas.draw_rect({sign - Vec2{13, 13}, {26, 24}}, SIGN_BOARD);
    canvas.draw_rect({sign - Vec2{11, 11}, {22, 20}}, SIGN_FACE);
    if (heart) canvas.draw_texture_rect(heart, {sign - Vec2{8, 8}, {16, 16}});
  }
  for (const ForestProjectile& shot : projectiles) {
    // Kinds other than salt and seed are drawn as the shockwave.
    const char* kind = shot.kind == "salt" ? "salt_crystal" : shot.kind == "seed" ? "spitter_seed" : "root_shockwave";
    art.piece(canvas, kind, shot.pos);
  }
}

void ForestCanopyWorld::draw_water(eng::Canvas& canvas) const {
  if (!game || !game->player.get() || !game->get_tree()) return;
  ForestArt& art = game->get_tree()->service<ForestArt>();
  const double clock = game->world_clock;
  // The creatures come after the water and so appear on top of it.
  for (const Rect2& r : water_rectangles()) art.water(canvas, r, clock, WATER_OPACITY);
  draw_aqueduct_creatures(canvas);
}

void ForestCanopyWorld::draw_aqueduct_creatures(eng::Canvas& canvas) const {
  if (!game || !game->player.get()) return;
  const double clock = game->world_clock;
  const Rect2 visible = game->city_visible_rect();
  if (visible.intersects(FISH_PIT)) {
    const float surface = water_surface_at(FISH_PIT.center().x);
    AqueductFish::draw(canvas, clock, surface, static_cast<float>(fish_startle));
    // The pour is active just while the transfer runs, the same span in which the fish are
    // startled.
    BottlePour::draw(canvas, clock, surface, valve_open && valve_transfer < 1.0);
  }
  if (visible.intersects(JELLY_PIT)) AqueductJellyfish::draw(canvas, clock, water_surface_at(JELLY_SURFACE_X));
}

void ForestCanopyWorld::draw_weight_cage(eng::Canvas& canvas, const ForestMechanism& m, bool revealed) const {
  // Leaves 20 units above the cube point at full rise: with `m.pos.y` at 200 and a rise of 60, the
  // upper bar is at 136.
  const float top = m.pos.y + 16 - m.rise.value_or(0.0f) - 20;
  const float bottom = m.stand.value_or(m.pos).y;
  const Color ink = revealed ? CAGE_INK_SOUR : CAGE_INK;
  const Color trim = revealed ? CAGE_TRIM_SOUR : CAGE_TRIM;
  for (float x : {m.pos.x - CAGE_POST, m.pos.x + CAGE_POST}) {
    canvas.draw_line({x, top}, {x, bottom}, ink, 5);
    for (float y = top + 12; y < bottom; y += 24) canvas.draw_rect({{x - 3, y - 2.5f}, {6, 5}}, trim);
  }
  for (float y : {top, bottom}) canvas.draw_line({m.pos.x - CAGE_BAR, y}, {m.pos.x + CAGE_BAR, y}, ink, 7);
  if (!revealed) return;
  // The arrow hangs on the cube's current point and so climbs with it.
  const Vec2 a = cube_point(m) + Vec2{24, -8};
  canvas.draw_line(a + Vec2{0, 8}, a - Vec2{0, 8}, CAGE_ARROW, 2);
  canvas.draw_line(a - Vec2{0, 8}, a + Vec2{-5, -2}, CAGE_ARROW, 2);
  canvas.draw_line(a - Vec2{0, 8}, a + Vec2{5, -2}, CAGE_ARROW, 2);
}

void ForestCanopyWorld::draw_revealed_mechanism(eng::Canvas& canvas, ForestArt& art, const ForestMechanism& m) const {
  // The valve and the iris have no branch and add nothing to the revealed picture.
  if (m.kind == "bell") {
    art.piece(canvas, "bell_clapper", m.pos - Vec2{0, 30}, 1.1f);
  } else if (m.kind == "prism") {
    art.piece(canvas, "sap_prism", m.pos + Vec2{0, 20}, 1.5f);
    if (prism_turn == PRISM_RIGHT_TURN) canvas.draw_line(m.pos, m.pos + Vec2{160, 10}, PRISM_BEAM, 3);
  } else if (m.kind == "weight_a" || m.kind == "weight_b") {
    draw_weight_cage(canvas, m, true);
    art.piece(canvas, "weight_cube", cube_point(m), 0.95f, CUBE_SOUR);
  } else if (m.kind == "rain") {
    const Vec2 stand = m.stand.value_or(m.pos);
    for (Vec2 leaf : m.leaves) {
      canvas.draw_line({leaf.x, stand.y}, leaf + Vec2{0, -3}, LEAF_STEM, 5);
      canvas.draw_line(leaf + Vec2{0, 5}, {stand.x + 40, stand.y - 9}, LEAF_PIPE, 3);
      art.piece(canvas, "rain_catch_leaf", leaf, 0.8f, LEAF_SOUR);
    }
  }
}

void ForestCanopyWorld::draw_revealed(eng::Canvas& canvas) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !game->get_tree()) return;
  ForestArt& art = game->get_tree()->service<ForestArt>();
  const Vec2 p = h->position;
  const bool blue = game->economy && game->economy->has("blue");
  if (blue && game->data.water && game->data.water->has_point(h->body_point())) {
    // Painted first, so the mechanisms, vehicles, lamps and candies that follow stay visible over
    // the cleared water.
    for (const Rect2& r : water_rectangles()) canvas.draw_rect(r, CLEARED_WATER);
  }
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (m.pos.distance_to(p) <= REVEALED_MECHANISMS) draw_revealed_mechanism(canvas, art, m);
  }
  for (const VehicleState& v : vehicles) {
    if (v.pos.distance_to(p) > REVEALED_VEHICLES) continue;
    if (v.spec.kind == "lift") {
      for (float side : {-26.0f, 26.0f}) art.piece(canvas, "lift_sour_rack", v.pos + Vec2{side, 10}, 1.5f);
    } else {
      CanopyTrackArt::track(canvas, v.spec.from, v.spec.to, true);
      art.piece(canvas, "rail_cart", v.pos + VEHICLE_ART, VEHICLE_SCALE);
      CanopyTrackArt::wheels(canvas, v.pos);
    }
  }
  for (const Vec2& lamp : game->data.checkpoints) {
    if (lamp.distance_to(p) > REVEALED_LAMPS) continue;
    // Lamps have no id here; one is lit when its exact position is in the visited list, so both
    // lists must hold identical coordinates.
    const bool lit = std::find(game->visited_lamps.begin(), game->visited_lamps.end(), lamp) != game->visited_lamps.end();
    art.piece(canvas, lit ? "checkpoint_lamp_on" : "checkpoint_lamp", lamp);
  }
  for (const Candy& candy : game->collectibles) {
    if (candy.pos.distance_to(p) <= REVEALED_CANDIES) game->draw_candy(canvas, candy);
  }
}

}  // namespace noralune
