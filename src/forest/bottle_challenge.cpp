#include "src/forest/bottle_challenge.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/static_body_2d.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_tank.hpp"
#include "src/forest/forest_canopy_world.hpp"

namespace noralune {

using eng::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
constexpr float NEAR_Y = 30.0f;
constexpr double CHEST_INVINCIBLE = 2.0;
constexpr double SCRIPT_INVINCIBLE = 1.5;
constexpr double HEART_FIRST = 0.8, HEART_STEP = 0.22;
constexpr float BOTTLE_LEFT = 6600.0f, BOTTLE_RIGHT = 7000.0f;
constexpr float HINT_LEFT = 6570.0f, HINT_RIGHT = 7010.0f;
constexpr Vec2 ENTRY_PROMPT{0, 70}, CHEST_PROMPT{0, 50}, OUTLET_PROMPT{0, 70};
constexpr int JUMP_UP_FRAME = 12, JUMP_DOWN_FRAME = 13;
constexpr int GLASS_LAYER = 2;  // relative to the bottle

}  // namespace

BottleChallenge::BottleChallenge() : eng::Node2D("BottleChallenge") { z_index = LAYER; }

BottleChallenge::~BottleChallenge() = default;

void BottleChallenge::enter_tree() {
  z_index = LAYER;
  if (gate) return;
  auto body = std::make_unique<eng::StaticBody2D>("ExitGate");
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  body->position = EXIT_GATE.center();
  body->add_rectangle(EXIT_GATE.size);
  gate = add_child(std::move(body));
  auto glass = std::make_unique<BottleTank>();
  glass->drained = true;
  glass->visible = false;
  front_glass = add_child(std::move(glass));
  front_glass->z_index = GLASS_LAYER;
}

bool BottleChallenge::empty() const { return forest && forest->valve_transfer >= 1.0; }

bool BottleChallenge::near(Vec2 point, float reach) const {
  const Player* h = game ? game->player.get() : nullptr;
  return h && h->is_on_floor() && std::abs(h->position.x - point.x) <= reach && std::abs(h->position.y - point.y) <= NEAR_Y;
}

void BottleChallenge::clear_bubble() {
  Player* h = game ? game->player.get() : nullptr;
  if (!h) return;
  h->bubbling = false;
  h->bubble_size = 0.0;
  h->close_window();
  h->velocity = {};
}

bool BottleChallenge::interact() {
  if (scripted()) return true;  // swallowed
  if (!empty() || flight_complete) return false;
  Player* h = game->player.get();
  if (!inside_bottle && near(ENTRY)) {
    entry_age = 0.0;
    motion_start = h->position;
    clear_bubble();
    game->sfx("jump");
    return true;
  }
  if (inside_bottle && !chest_open && near(CHEST)) {
    chest_open = true;
    reward_age = 0.0;
    h->invincible = std::max(h->invincible, CHEST_INVINCIBLE);
    clear_bubble();
    game->sfx("collect");
    return true;
  }
  if (inside_bottle && rewards >= HEARTS && near(OUTLET)) {
    flight_age = 0.0;
    motion_start = OUTLET;
    clear_bubble();
    game->sfx("bubble");
    return true;
  }
  return false;
}

std::vector<Vec2> BottleChallenge::points() const {
  if (scripted() || !empty() || flight_complete) return {};
  if (!inside_bottle) return near(ENTRY) ? std::vector<Vec2>{ENTRY - ENTRY_PROMPT} : std::vector<Vec2>{};
  if (!chest_open) return near(CHEST) ? std::vector<Vec2>{CHEST - CHEST_PROMPT} : std::vector<Vec2>{};
  if (rewards >= HEARTS && near(OUTLET)) return {OUTLET - OUTLET_PROMPT};
  return {};
}

std::string BottleChallenge::hint() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || scripted() || !empty() || flight_complete || h->position.x < HINT_LEFT || h->position.x > HINT_RIGHT) return {};
  if (!inside_bottle) return "bottle_enter";
  if (!chest_open) return "bottle_chest";
  if (rewards >= HEARTS) return "bottle_launch";
  return {};
}

void BottleChallenge::tick(double dt) {
  const Player* h = game ? game->player.get() : nullptr;
  if (front_glass) front_glass->visible = inside_bottle && !scripted();
  const bool gate_open = flight_age >= 0.0 || flight_complete;
  if (gate && gate->shape(0).disabled != gate_open) {
    eng::StaticBody2D* body = gate;
    body->call_deferred([body, gate_open] { body->set_shape_disabled(0, gate_open); });
  }
  if (chest_open && rewards < HEARTS) {
    reward_age += dt;
    if (reward_age >= HEART_FIRST + HEART_STEP * rewards) {
      ++rewards;
      game->health += 1;  // no cap: the chest may lift her above three hearts
      game->sfx("collect");
    }
  }
  if (h && inside_bottle && !scripted() && (h->position.x < BOTTLE_LEFT || h->position.x > BOTTLE_RIGHT)) inside_bottle = false;
  queue_redraw();
}

bool BottleChallenge::move_player(Player& p, double dt) {
  if (!scripted()) return false;
  p.invincible = std::max(p.invincible, SCRIPT_INVINCIBLE);
  p.velocity = {};
  if (entry_age >= 0.0) {
    entry_age += dt;
    const double t = std::min(entry_age / HOP_TIME, 1.0);
    if (t < 0.5) {
      p.position = motion_start.lerp(MOUTH, static_cast<float>(std::sin(PI * t)));
      p.set_frame(JUMP_UP_FRAME);
    } else {
      p.position = MOUTH.lerp(INSIDE, static_cast<float>(2 * (t - 0.5)));
      p.set_frame(JUMP_DOWN_FRAME);
      inside_bottle = true;
    }
    if (p.sprite) p.sprite->visible = true;
    if (t >= 1.0) {
      entry_age = -1.0;
      p.position = INSIDE;
    }
  } else {
    flight_age += dt;
    const double t = std::min(flight_age / FLIGHT_TIME, 1.0);
    p.position = motion_start.lerp(LANDING, static_cast<float>(t)) - Vec2{0, FLIGHT_HEIGHT * static_cast<float>(std::sin(PI * t))};
    if (p.sprite) p.sprite->visible = false;
    if (t >= 1.0) {
      flight_age = -1.0;
      flight_complete = true;
      inside_bottle = false;
      p.position = LANDING;
      if (p.sprite) p.sprite->visible = true;
      if (forest) forest->solve("bottle_exit");
      game->sfx("jump");
    }
  }
  p.queue_redraw();
  return true;
}

void BottleChallenge::reset_transient() {
  inside_bottle = false;
  entry_age = -1.0;
  flight_age = -1.0;
  Player* h = game ? game->player.get() : nullptr;
  if (h && h->sprite) h->sprite->visible = true;
}

}  // namespace noralune
