/*
 * Leads the heroine through hop, chest and launch using a few flags and the clocks entry_age,
 * reward_age and flight_age; a negative entry_age or flight_age means that motion is not running.
 * A press in interact starts a stage by setting its clock to 0. From there move_player advances
 * the hop or flight and writes her position, while tick hands out hearts, works the gate and
 * notices when she walks out. interact, points and hint test the stages in the same order, so a
 * changed condition has to be changed in all three. Drawing only reads this state.
 */
#include "src/forest/bottle_challenge.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/art.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_tank.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr double PI = std::numbers::pi;
constexpr float NEAR_Y = 30.0f;
constexpr double CHEST_INVINCIBLE = 2.0;
constexpr double SCRIPT_INVINCIBLE = 1.5;
// Heart number i, counted from 0, is due at HEART_FIRST + HEART_STEP * i seconds after the chest
// opens: 0.8, 1.02 and 1.24. tick pays by this schedule and chest() times the flying hearts by it,
// so both must use the same formula.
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
  // The children are built on the first entry only; entering the tree again would otherwise add a
  // second gate and a second glass.
  if (gate) return;
  auto body = std::make_unique<eng::StaticBody2D>("ExitGate");
  body->set_collision_layer(1);
  body->set_collision_mask(Player::BODY_LAYER);
  body->position = EXIT_GATE.center();
  body->add_rectangle(EXIT_GATE.size);
  gate = add_child(std::move(body));
  auto glass = std::make_unique<BottleTank>();
  // Set before add_child, because BottleTank::enter_tree reads it to choose its layer and its
  // shader value.
  glass->drained = true;
  glass->visible = false;
  front_glass = add_child(std::move(glass));
  front_glass->z_index = GLASS_LAYER;
}

bool BottleChallenge::empty() const { return forest && forest->valve_transfer >= 1.0; }

// Wants her standing on the floor, within reach to either side and within NEAR_Y in height. It is
// false without a game or player, so a true result also tells interact that its player pointer can
// be used.
bool BottleChallenge::near(Vec2 point, float reach) const {
  const Player* h = game ? game->player.get() : nullptr;
  return h && h->is_on_floor() && std::abs(h->position.x - point.x) <= reach && std::abs(h->position.y - point.y) <= NEAR_Y;
}

// Ends any bubble she is blowing and stops her dead. interact calls it at each stage so that
// neither a half-blown bubble nor leftover speed carries into the hop, the chest or the flight.
void BottleChallenge::clear_bubble() {
  Player* h = game ? game->player.get() : nullptr;
  if (!h) return;
  h->bubbling = false;
  h->bubble_size = 0.0;
  h->close_window();
  h->velocity = {};
}

bool BottleChallenge::interact() {
  // Reporting the press as handled keeps it from doing anything else while she is being moved.
  if (scripted()) return true;  // swallowed
  if (!empty() || flight_complete) return false;
  Player* h = game->player.get();
  if (!inside_bottle && near(ENTRY)) {
    entry_age = 0.0;
    // The hop starts wherever she stands, up to 48 units from ENTRY, so she does not jump sideways
    // on its first step.
    motion_start = h->position;
    clear_bubble();
    game->sfx("jump");
    return true;
  }
  if (inside_bottle && !chest_open && near(CHEST)) {
    chest_open = true;
    reward_age = 0.0;
    // Taking the larger value keeps a longer protection that she already has.
    h->invincible = std::max(h->invincible, CHEST_INVINCIBLE);
    clear_bubble();
    game->sfx("collect");
    return true;
  }
  // The outlet answers only once the last heart is paid, so she cannot leave while hearts are
  // still on their way.
  if (inside_bottle && rewards >= HEARTS && near(OUTLET)) {
    flight_age = 0.0;
    // The flight starts from the outlet itself, not from her position, so its arc is the same on
    // each launch.
    motion_start = OUTLET;
    clear_bubble();
    game->sfx("bubble");
    return true;
  }
  return false;
}

// Gives the spot for the press prompt, or nothing. It repeats the tests of interact, so a prompt
// shows just where a press would start a stage. The prompt offsets are subtracted because y grows
// downwards.
std::vector<Vec2> BottleChallenge::points() const {
  if (scripted() || !empty() || flight_complete) return {};
  if (!inside_bottle) return near(ENTRY) ? std::vector<Vec2>{ENTRY - ENTRY_PROMPT} : std::vector<Vec2>{};
  if (!chest_open) return near(CHEST) ? std::vector<Vec2>{CHEST - CHEST_PROMPT} : std::vector<Vec2>{};
  if (rewards >= HEARTS && near(OUTLET)) return {OUTLET - OUTLET_PROMPT};
  return {};
}

std::string BottleChallenge::hint() const {
  const Player* h = game ? game->player.get() : nullptr;
  // Unlike points, this looks only at her x, so the hint stays up over the whole stretch from 6570
  // to 7010, even in mid-air. Between opening the chest and the last heart there is no hint.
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
  // A change is queued only when the shape differs from what is wanted. Since the wanted state is
  // worked out afresh each tick, a flight cancelled by reset_transient shuts the gate again.
  if (gate && gate->shape(0).disabled != gate_open) {
    eng::StaticBody2D* body = gate;
    body->call_deferred([body, gate_open] { body->set_shape_disabled(0, gate_open); });
  }
  if (chest_open && rewards < HEARTS) {
    reward_age += dt;
    // At most one heart is paid per tick, and rewards itself picks the next due time. After a long
    // tick that reaches age 1.1, the first heart comes now and the second, due at 1.02, on the
    // next tick.
    if (reward_age >= HEART_FIRST + HEART_STEP * rewards) {
      ++rewards;
      game->health += 1;  // no cap: the chest may lift her above three hearts
      game->sfx("collect");
    }
  }
  // The scripted test matters: in the hop's second half inside_bottle is already true while she is
  // still near MOUTH at x 6556, left of BOTTLE_LEFT, and the flag would be cleared at once.
  if (h && inside_bottle && !scripted() && (h->position.x < BOTTLE_LEFT || h->position.x > BOTTLE_RIGHT)) inside_bottle = false;
  queue_redraw();
}

bool BottleChallenge::move_player(Player& p, double dt) {
  if (!scripted()) return false;
  // Topped up on each scripted step, so she still has up to 1.5 left when control returns to her.
  p.invincible = std::max(p.invincible, SCRIPT_INVINCIBLE);
  p.velocity = {};
  if (entry_age >= 0.0) {
    entry_age += dt;
    // Progress is capped at 1, so a long step ends the hop at INSIDE instead of overshooting.
    const double t = std::min(entry_age / HOP_TIME, 1.0);
    if (t < 0.5) {
      // The sine climbs from 0 to 1 as t goes from 0 to 0.5, so she slows towards the mouth and
      // arrives there just as the second half takes over. At t = 0.25 she has covered about 0.71
      // of the way.
      p.position = motion_start.lerp(MOUTH, static_cast<float>(std::sin(PI * t)));
      p.set_frame(JUMP_UP_FRAME);
    } else {
      // Rescales the second half to 0 to 1: t = 0.75 puts her midway between MOUTH and INSIDE.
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
    // A straight line to LANDING with a sine arch taken off y. At t = 0.5 she is at x 7099, y 116.
    // Over the gate's left edge at x 7218 she is at about y 190, within the gate's height, which
    // is why tick opens it for the flight.
    p.position = motion_start.lerp(LANDING, static_cast<float>(t)) - Vec2{0, FLIGHT_HEIGHT * static_cast<float>(std::sin(PI * t))};
    // Her own sprite is hidden because ball() draws her in its place; each way out of the flight
    // has to show it again.
    if (p.sprite) p.sprite->visible = false;
    if (t >= 1.0) {
      flight_age = -1.0;
      // Set in the same step that clears flight_age, so the gate stays open and interact offers no
      // second launch.
      flight_complete = true;
      inside_bottle = false;
      p.position = LANDING;
      if (p.sprite) p.sprite->visible = true;
      if (forest) forest->solve("bottle_exit");
      game->sfx("jump");
    }
  }
  p.queue_redraw();
  // The step that finishes a motion also returns true; she moves by herself from the next one.
  return true;
}

// Breaks off a hop or flight wherever it is and shows the sprite that a flight may have hidden.
// chest_open, rewards and flight_complete are kept, so hearts already paid are not paid again.
void BottleChallenge::reset_transient() {
  inside_bottle = false;
  entry_age = -1.0;
  flight_age = -1.0;
  Player* h = game ? game->player.get() : nullptr;
  if (h && h->sprite) h->sprite->visible = true;
}

// --- Drawing ----------------------------------------------------------------------------------

namespace {

void box(eng::Canvas& canvas, Vec2 at, Vec2 size, const char* hex) { canvas.draw_rect({at, size}, Color::hex(hex)); }

}  // namespace

// Built from boxes around CHEST, the middle of its base on the floor, so upward offsets are
// negative. Opening lifts the lid by 6 units and swaps the lock for a dark gap.
void BottleChallenge::chest(eng::Canvas& canvas) const {
  const Vec2 c = CHEST;
  box(canvas, c + Vec2{-17, -19}, {34, 19}, "3f304b");
  box(canvas, c + Vec2{-15, -17}, {30, 15}, "8e4e6d");
  box(canvas, c + Vec2{-11, -17}, {3, 15}, "edbf96");
  box(canvas, c + Vec2{8, -17}, {3, 15}, "edbf96");
  box(canvas, c + Vec2{-16, -3}, {32, 2}, "57384e");
  const float lid = chest_open ? -29.0f : -23.0f;
  box(canvas, c + Vec2{-17, lid}, {34, 7}, "49334f");
  box(canvas, c + Vec2{-15, lid + 1}, {30, 4}, "e6a2b2");
  if (chest_open) {
    box(canvas, c + Vec2{-13, -19}, {26, 4}, "231d38");
  } else {
    box(canvas, c + Vec2{-3, -16}, {6, 7}, "f7dca5");
    box(canvas, c + Vec2{-1, -14}, {2, 3}, "684357");
  }
  const Player* h = game ? game->player.get() : nullptr;
  if (!chest_open || rewards >= HEARTS || !h || !get_tree()) return;
  const auto heart = get_tree()->service<Art>().texture("heart");
  if (!heart) return;
  // Starts at rewards, so a heart disappears from the air once tick has paid it. Each one reaches
  // her body at its due time: heart 1 is halfway, at the top of its 42-unit arch, at age 0.51.
  for (int i = rewards; i < HEARTS; ++i) {
    const double t = std::min(reward_age / (HEART_FIRST + HEART_STEP * i), 1.0);
    const Vec2 from = c + Vec2{20.0f * static_cast<float>(i - 1), -25};
    const Vec2 at = from.lerp(h->body_point(), static_cast<float>(t)) - Vec2{0, 42 * static_cast<float>(std::sin(PI * t))};
    canvas.draw_texture_rect(heart, {at - Vec2{7, 7}, {14, 14}});
  }
}

void BottleChallenge::ball(eng::Canvas& canvas) const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return;
  const Vec2 centre = h->position - Vec2{0, 15};
  // Turns 6 radians a second, which makes 7.5 over the 1.25-second flight, a little more than one
  // full turn.
  const auto turn = static_cast<float>(6.0 * std::max(0.0, flight_age));
  canvas.push_transform(eng::Transform2D::from_parts(centre, turn, {1, 1}));
  const auto disc = [&](float r, const char* hex) {
    // Builds the circle from rows 2 units high, each measured at its middle line and rounded down
    // to an even half width for a stepped pixel edge. For r = 15 the top row is 12 wide and the
    // middle one 28.
    for (int y = -static_cast<int>(r) + 1; y <= static_cast<int>(r) - 1; y += 2) {
      const float fy = static_cast<float>(y);
      const float half = 2.0f * std::floor(std::sqrt(std::max(0.0f, r * r - (fy + 1) * (fy + 1))) / 2.0f);
      box(canvas, {-half, fy}, {2 * half, 2}, hex);
    }
  };
  disc(15, "743453");
  disc(13, "ed87b6");
  for (int y = -6; y <= 8; y += 2) {
    const float fy = static_cast<float>(y);
    const float half = std::floor(9.0f * std::sqrt(std::max(0.0f, 1.0f - (fy / 9.0f) * (fy / 9.0f))));
    box(canvas, {-half, fy}, {2 * half, 2}, "ffdbc3");
  }
  box(canvas, {-4, -2}, {2, 3}, "48304c");
  box(canvas, {3, -2}, {2, 3}, "48304c");
  box(canvas, {-1, 4}, {3, 1}, "ad536e");
  box(canvas, {-8, -10}, {6, 2}, "fff2eb");
  canvas.pop_transform();
}

void BottleChallenge::draw(eng::Canvas& canvas) {
  if (!game || !game->player.get() || !get_tree()) return;
  // 1. The chest, once the bottle is empty.
  if (empty()) chest(canvas);
  // 2. The entry post, until the flight.
  if (empty() && !flight_complete) {
    box(canvas, {6616, 200}, {7, 24}, "91647a");
    box(canvas, {6618, 201}, {3, 23}, "d7b5c9");
  }
  // 3. The outlet.
  box(canvas, {6936, 215}, {29, 9}, "58364e");
  box(canvas, {6938, 214}, {25, 5}, "e99bb8");
  const Vec2 launcher[] = {{6941, 202}, {6956, 190}, {6980, 190}, {6980, 205}, {6956, 219}, {6941, 219}};
  const Vec2 inner[] = {{6945, 204}, {6957, 194}, {6976, 194}, {6976, 202}, {6955, 215}, {6945, 215}};
  canvas.draw_colored_polygon(launcher, Color::hex("553a55"));
  canvas.draw_colored_polygon(inner, Color::hex("c28ba9"));
  box(canvas, {6973, 193}, {5, 11}, "292638");
  box(canvas, {6955, 191}, {18, 2}, "f1c5db");
  // 4. Ready lights.
  if (rewards >= HEARTS) {
    for (int i = 0; i < 3; ++i) box(canvas, {6941.0f + 7.0f * static_cast<float>(i), 210}, {4, 3}, "b3eed5");
  }
  // 5. The exit gate, until the flight starts.
  if (flight_age < 0.0 && !flight_complete) {
    // Drawn under the exact opposite of tick's gate_open, so picture and collision agree. The
    // posts stand at x 7212 and 7236, either side of the solid strip from 7218 to 7230.
    for (float x : {7224.0f - 12.0f, 7224.0f + 12.0f}) {
      box(canvas, {x - 3, 64}, {6, 160}, "574053");
      box(canvas, {x - 1, 66}, {2, 156}, "b38b9d");
    }
    for (float x : {7218.0f, 7224.0f, 7230.0f}) box(canvas, {x - 1, 69}, {2, 155}, "805b74");
    for (float y : {66.0f, 146.0f, 216.0f}) box(canvas, {7209, y}, {30, 5}, "bc97a7");
    get_tree()->service<ForestArt>().piece(canvas, "root_lock", {7224, 194}, 0.45f);
  }
  // 6. The ball, in flight.
  if (flight_age >= 0.0) ball(canvas);
}

}  // namespace noralune
