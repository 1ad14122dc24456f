// The forest world controller: the contract every forest stage answers, and stage 1-1's rules
// (the yellow seal, the gear, the circuit lamp, the root key, the snap trap and its sprouts).
#include "src/forest/forest_world.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/classic/prompt_style.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/forest/classic_mechanism_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/sour_platform.hpp"

namespace noralune {

using eng::Canvas;
using eng::Color;
using eng::Rect2;

namespace {

// --- Charges: how long a hold-type mechanism must be held active --------------------------------
struct Hold {
  std::string_view kind;
  double seconds;
};
// A kind that is missing here, such as "key", does not charge: `step_charges` skips it, and it is
// solved by a press or by walking in.
constexpr Hold HOLDS[] = {{"yellow", 0.4}, {"gear", 1.0}, {"circuit", 0.7}};
constexpr float WINDOW_MIN_RADIUS = 24.0f;  // a window smaller than this works nothing
// At the smallest working radius of 24, the window's centre has to be closer than 24 + 44 = 68 to
// the mechanism.
constexpr float WINDOW_REACH = 44.0f;       // a mechanism within radius + this is under the window
constexpr float SEAL_TERMINAL_RISE = 42.0f;
constexpr float SEAL_MARGIN = 4.0f;

// --- Shots ---------------------------------------------------------------------------------------
constexpr float SHOT_RADIUS = 4.0f;
constexpr float SHOT_HIT = 17.0f;  // from her body_point(12)
constexpr float SEED_FALL = 90.0f;

// --- The snap trap and its sprouts ---------------------------------------------------------------
constexpr double BITE_FROM = 1.0, BITE_TO = 1.45;
constexpr float BITE_REACH = 34.0f;
constexpr float BITE_FEET_BELOW = 180.0f;
constexpr float SPIT_REACH = 260.0f;
constexpr float SPIT_AIM = 150.0f;
constexpr float SPIT_SPEED_X = 0.55f;
constexpr float SPIT_SPEED_Y = -200.0f;
constexpr double SPROUT_LIFE = 8.0;
constexpr float SPROUT_GRAVITY = 520.0f;
constexpr float SPROUT_WALK = 48.0f;
constexpr float SPROUT_TURN = 4.0f;
constexpr float SPROUT_STEP = 3.0f;     // the most a sprout steps up or down
constexpr float SPROUT_POPPED_BY = 24.0f;  // a thrown enemy this near
constexpr float SPROUT_BITE = 16.0f;    // from her body_point(8)
// Ten above NO_GROUND, so a sprout falling where there is no ground is removed by its height
// instead of being left standing on that fallback value.
constexpr float SPROUT_FELL = 330.0f;
constexpr int SPROUT_SCORE = 40;
// How far above the starting height a top may lie and still count as ground. It is larger than
// SPROUT_STEP, so a rise between 3 and 6 is found and then refused as too high.
constexpr float GROUND_ABOVE = 6.0f;
constexpr float NO_GROUND = 340.0f;

// --- Presses -------------------------------------------------------------------------------------
constexpr float CATCH_REACH = 70.0f;
constexpr float CATCH_LIFT = 10.0f;
constexpr float CATCH_BEHIND = -14.0f;
constexpr float LOCK_PRESS = 70.0f;
constexpr float KEY_PICK_X = 56.0f;
constexpr float KEY_PICK_Y = 40.0f;
constexpr float GROUND = 224.0f;
constexpr float SNAP_PRESS = 84.0f;
constexpr float SNAP_BEHIND = -16.0f;
constexpr int SNAP_SCORE = 60;
constexpr Vec2 SNAP_BURST{16770, 200};
constexpr float CIRCUIT_PRESS = 90.0f;
constexpr float SEAL_PRESS = 70.0f;
constexpr double TIME_ASSIST_BELOW = 45.0;

// --- Prompts -------------------------------------------------------------------------------------
constexpr Vec2 KEY_CARRY{20, -24};  // from her feet, times her facing sideways
constexpr Vec2 KEY_PROMPT_RISE{0, 35};
constexpr Vec2 LOCK_PROMPT{16870, 169};
constexpr Vec2 SEAL_PROMPT_RISE{0, 82};
constexpr float SEAL_PROMPT_NEAR = 90.0f;
constexpr float SHOP_PROMPT_NEAR = 65.0f;
constexpr Vec2 SHOP_ICON_RISE{0, 82};

// --- Drawing -------------------------------------------------------------------------------------
constexpr float VIEW_MARGIN = 180.0f;
constexpr float SPRING_MARGIN = 100.0f;
constexpr float REVEALED_REACH = 260.0f;
constexpr float REVEALED_CANDIES = 220.0f;
constexpr Vec2 RESCUE_POD_AT{48, 0};
constexpr float SPROUT_SCALE = 0.36f;
const Color SHOP_GHOST = Color::hex("cbb9e0");
const Color TERMINAL_RIM = Color::hex("583e51");
const Color TERMINAL_LIT = Color::hex("ffdc6b");
const Color TERMINAL_DARK = Color::hex("a58759");
const Color GATE_GHOST = Color::hex("c9d9b0");
const Color GATE_BAR = Color::hex("48304d");
const Color FLOW_ARROW = Color::hex("e6ff89");
constexpr float FLOW_FALLS[] = {110, 162, 214, 266};
// Spaced 36 apart, the same as the wrap length in `draw_revealed`. The motion repeats without a
// jump only while the two agree.
constexpr float FLOW_ARROWS[] = {130, 166, 202, 238};

// Zero counts as positive, so the result can serve as a facing and is never 0.
float sign_or_one(float v) { return v < 0 ? -1.0f : 1.0f; }

bool near(Vec2 a, Vec2 b) { return a.distance_to(b) < 1.0f; }

const Hold* hold_of(std::string_view kind) {
  for (const Hold& h : HOLDS) {
    if (h.kind == kind) return &h;
  }
  return nullptr;
}

}  // namespace

eng::Dictionary ForestEvent::to_dictionary() const {
  eng::Dictionary d{{"kind", kind}, {"seconds", seconds}};
  if (hits) d.set("hits", static_cast<int64_t>(*hits));
  return d;
}

ForestWorld::ForestWorld() : eng::Node2D("ForestWorld") { z_index = LAYER; }

ForestWorld::~ForestWorld() = default;

// A non-null result also proves that `game` is set, which callers such as `safe` rely on when they
// go on to read `game`.
Player* ForestWorld::heroine() const { return game ? game->player.get() : nullptr; }

// --- Creation ------------------------------------------------------------------------------------------

void ForestWorld::enter_tree() {
  z_index = LAYER;
  // Keeps a second set of bodies from being built when the node enters the tree again.
  if (doors.empty()) build_doors();
}

void ForestWorld::build_doors() {
  if (!game) return;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (!m.door || doors.contains(m.kind)) continue;
    auto body = std::make_unique<eng::StaticBody2D>("Door");
    body->set_collision_layer(1);
    body->set_collision_mask(Player::BODY_LAYER);
    body->position = m.door->center();
    body->add_rectangle(m.door->size);
    // The node tree owns the body from here on; `doors` keeps a plain pointer for `solve`.
    doors[m.kind] = add_child(std::move(body));
  }
}

// --- The contract ----------------------------------------------------------------------------------------

Vec2 ForestWorld::window_centre() const {
  const Player* p = heroine();
  return p ? p->position - Vec2{0, WINDOW_LIFT} : Vec2{};
}

float ForestWorld::window_radius() const {
  const Player* p = heroine();
  return p ? p->window_radius() : 0.0f;
}

bool ForestWorld::inside(Vec2 point, float margin) const {
  if (!heroine()) return false;
  // True when a disc of size `margin` around the point fits inside the window. With a radius of 50
  // and a margin of 4, the point may be up to 46 from the centre.
  return window_radius() >= point.distance_to(window_centre()) + margin;
}

bool ForestWorld::is_solved(std::string_view key) const {
  auto it = solved.find(key);
  return it != solved.end() && it->second;
}

// A repeated call returns at once, so the event, the log line and the sound come once per key. The
// flag is set immediately, but a door goes on blocking until its deferred call has run.
void ForestWorld::solve(std::string_view key) {
  if (is_solved(key)) return;
  solved[std::string(key)] = true;
  // The door opens once the physics step that solved it is over: bodies are not changed mid-step.
  if (auto door = doors.find(key); door != doors.end() && door->second) {
    eng::StaticBody2D* body = door->second;
    body->call_deferred([body] { body->set_shape_disabled(0, true); });
  }
  events.push_back({std::string(key), game ? game->elapsed : 0.0, std::nullopt});
  eng::print_line("[FOREST] SOLVED " + std::string(key) + " elapsed=" + std::to_string(game ? game->elapsed : 0.0));
  if (game) game->sfx("cook");
}

bool ForestWorld::platform_enabled(const SourSpec& spec) const {
  // An empty key means no requirement; otherwise the platform waits until the mechanism of that
  // name is solved.
  return spec.requires_key.empty() || is_solved(spec.requires_key);
}

// Lamps other than the circuit's are enabled from the start. That one is recognised by position to
// within one unit, so its checkpoint has to stay at CIRCUIT_LAMP.
bool ForestWorld::lamp_enabled(Vec2 lamp) const { return !(near(lamp, CIRCUIT_LAMP) && !is_solved("circuit")); }

Vec2 ForestWorld::key_point() const {
  const Player* p = heroine();
  if (carrying_key && p) return p->position + Vec2{KEY_CARRY.x * p->facing, KEY_CARRY.y};
  return KEY_REST;
}

// Clearing the flag puts the key back at KEY_REST, because `key_point` falls back to it. Solved
// mechanisms, sprouts and the state of the snap trap are kept.
void ForestWorld::reset_transient() {
  carrying_key = false;
  projectiles.clear();
}

bool ForestWorld::consumes_bubble_on_interact() const { return true; }

// Holds back the damage from shots, bites and sprouts, and the trap's spitting as well. A lamp
// protects her whether or not she has visited it, since the whole checkpoint list is searched.
bool ForestWorld::safe() const {
  const Player* p = heroine();
  if (!p) return false;
  if (p->invincible > 0.0) return true;
  return std::any_of(game->data.checkpoints.begin(), game->data.checkpoints.end(),
                     [&](Vec2 lamp) { return p->position.distance_to(lamp) <= LAMP_SAFETY; });
}

void ForestWorld::projectile(Vec2 point, Vec2 velocity, std::string_view kind) {
  // When the list is full the new shot is dropped without notice; older shots are not replaced.
  if (projectiles.size() >= MAX_PROJECTILES) return;
  projectiles.push_back({point, velocity, std::string(kind), PROJECTILE_LIFE});
}

// Finds the highest top that is no more than 6 above `from_y`, which is the first surface met on
// the way down. From 198, a shelf at 146 is ignored (146 < 192) and a terrace at 198 is taken
// before anything lower. With nothing below, the result is 340.
float ForestWorld::ground_under(float x, float from_y) const {
  float best = NO_GROUND;
  if (!game) return best;
  for (const Rect2& s : game->data.solids) {
    if (x < s.position.x || x > s.end().x || s.position.y < from_y - GROUND_ABOVE) continue;
    best = std::min(best, s.position.y);
  }
  return best;
}

// Derived from the world clock, so the trap has no timer of its own to reset or keep in step.
double ForestWorld::snap_phase() const { return game ? std::fmod(game->world_clock, SNAP_CYCLE) : 0.0; }

// --- Presses ------------------------------------------------------------------------------------------

bool ForestWorld::catch_sprout() {
  Player* p = heroine();
  if (!p) return false;
  const Vec2 from = p->position - Vec2{0, CATCH_LIFT};
  for (auto it = sprouts.begin(); it != sprouts.end(); ++it) {
    // Takes the first match in list order, not the nearest. With a facing of 1, a sprout 10 behind
    // her gives -10 and is caught, while one 14 behind gives -14 and is skipped.
    if (it->pos.distance_to(from) >= CATCH_REACH || (it->pos.x - p->position.x) * p->facing <= CATCH_BEHIND) continue;
    game->burst(it->pos);
    game->sfx("bubble");
    game->score += SPROUT_SCORE;
    p->captures += 1;
    sprouts.erase(it);
    return true;
  }
  return false;
}

// Tries the actions in a fixed order and stops at the first that applies; true means the press was
// used up. The order settles what happens when several things are in reach, for example a sprout
// before the key and the key before a shop.
bool ForestWorld::interact() {
  Player* h = heroine();
  if (!h || !game) return false;
  const Vec2 p = h->position;
  // 1. A sprout in reach is caught, even in the air.
  if (catch_sprout()) return true;
  // 2. Everything else is worked standing.
  if (!h->is_on_floor()) return false;
  // 3. The root key.
  if (!is_solved("key")) {
    if (carrying_key && std::abs(p.x - LOCK.x) < LOCK_PRESS) {
      carrying_key = false;
      solve("key");
      return true;
    }
    // Picking the key up needs an open window as well as closeness. The height test keeps her from
    // lifting it from a ledge 40 or more above the ground line.
    if (!carrying_key && std::abs(p.x - KEY_REST.x) < KEY_PICK_X && std::abs(p.y - GROUND) < KEY_PICK_Y && h->window_open()) {
      carrying_key = true;
      game->sfx("collect");
      return true;
    }
  }
  // 4. The snap trap, faced or at most 16 past it.
  if (!snap_gone && p.distance_to(SNAP) < SNAP_PRESS && (SNAP.x - p.x) * h->facing > SNAP_BEHIND) {
    snap_gone = true;
    snap_float = 0.0;
    game->score += SNAP_SCORE;
    game->burst(SNAP_BURST);
    game->sfx("bubble");
    return true;
  }
  // 5. The circuit lamp lights at once under a window large enough.
  if (!is_solved("circuit") && p.distance_to(CIRCUIT_LAMP) < CIRCUIT_PRESS && h->window_radius() >= WINDOW_MIN_RADIUS) {
    solve("circuit");
    return true;
  }
  // 6. A yellow seal: with the yellow power it opens; without, the press is used up.
  CityEconomy* economy = game->economy.get();
  if (!is_solved("yellow")) {
    for (const ForestMechanism& m : game->data.mechanisms) {
      if (m.kind != "yellow" || std::abs(p.x - m.pos.x) >= SEAL_PRESS) continue;
      if (economy && economy->has("yellow")) solve("yellow");
      // Reached with or without the power, so a press near an unsolved seal does not go on to open
      // a shop.
      return true;
    }
  }
  // 7. A shop in reach, helped along with what the puzzles need.
  if (!economy) return false;
  const std::shared_ptr<ShopRecord> shop = economy->nearest();
  if (!shop) return false;
  // Both assists have to come before `open`, and neither affects the result, which is whatever
  // `open` reports.
  if (shop->type == "balloon" && !is_solved("yellow")) economy->assist("yellow");
  if ((shop->type == "clock" || shop->type == "candy") && game->time_left < TIME_ASSIST_BELOW) economy->assist("time");
  return economy->open();
}

// Refills the shared list `points_` and returns a reference to it, so each call overwrites what an
// earlier caller still holds. The key and circuit points are listed at any distance and left for
// the caller to filter; seals and shops are filtered here.
const std::vector<Vec2>& ForestWorld::interaction_points() const {
  points_.clear();
  const Player* h = heroine();
  if (!game) return points_;
  if (!is_solved("key")) points_.push_back(carrying_key ? LOCK_PROMPT : key_point() - KEY_PROMPT_RISE);
  if (!is_solved("circuit")) points_.push_back(CIRCUIT_PROMPT);
  if (!h) return points_;
  const Vec2 p = h->position;
  if (!is_solved("yellow")) {
    for (const ForestMechanism& m : game->data.mechanisms) {
      if (m.kind == "yellow" && m.pos.distance_to(p) <= SEAL_PROMPT_NEAR) points_.push_back(m.pos - SEAL_PROMPT_RISE);
    }
  }
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (shop && shop->pos.distance_to(p) <= SHOP_PROMPT_NEAR) points_.push_back(shop->icon_pos.value_or(shop->pos - SHOP_ICON_RISE));
  }
  return points_;
}

void ForestWorld::draw_point_icon(Canvas& canvas, Vec2 point) const {
  if (prompt_style && prompt_style->draw_point_icon(*this, canvas, point)) return;
  if (!game || !game->get_tree()) return;
  CityArt& icons = game->get_tree()->service<CityArt>();
  // Exact comparison works because `interaction_points` copies this constant unchanged.
  if (point == CIRCUIT_PROMPT) {
    auto held = charge.find("circuit");
    // A charge of 0.35 seconds shows as 0.5. The divisor has to equal the circuit's entry in
    // HOLDS, or the icon would fill too early or too late.
    const double progress = std::clamp((held != charge.end() ? held->second : 0.0) / 0.7, 0.0, 1.0);
    icons.draw_hold_icon(canvas, point, static_cast<float>(progress), game->world_clock);
    return;
  }
  icons.draw_interaction_icon(canvas, point, CityArt::point_kind(*game, point), 1.0f, game->world_clock);
}

// --- The physics update ------------------------------------------------------------------------------------

void ForestWorld::physics_process(double dt) {
  if (!game || game->ended || !heroine()) return;
  // Scaled once for the steps below, so charges, shots and sprouts change speed together. The
  // trap's phase follows the world clock instead.
  dt *= game->world_rate();
  step_charges(dt);
  step_key_walk_in();
  if (snap_gone) snap_float += dt;
  step_projectiles(dt);
  // A shot may just have ended the game, and the trap and the sprouts must not act on an ended
  // stage.
  if (game->ended) return;
  step_snap_trap();
  if (game->ended) return;
  tick_sprouts(dt);
  queue_redraw();
}

void ForestWorld::step_charges(double dt) {
  const Player* h = heroine();
  const float r = h->window_radius();
  const Vec2 centre = window_centre();
  const bool yellow_power = game->economy && game->economy->has("yellow");
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (is_solved(m.kind)) continue;
    const Hold* hold = hold_of(m.kind);
    if (!hold) continue;
    bool active = h->window_open() && r >= WINDOW_MIN_RADIUS && centre.distance_to(m.pos) < r + WINDOW_REACH;
    if (m.kind == "yellow") {
      // Replaces the general rule for seals: both terminals must fit in the window at once. They
      // lie 2 x SEAL_SPAN apart, so the radius has to be at least SEAL_SPAN + 4 even when she
      // stands exactly between them.
      active = yellow_power && inside(m.pos + Vec2{-SEAL_SPAN, -SEAL_TERMINAL_RISE}, SEAL_MARGIN) &&
               inside(m.pos + Vec2{SEAL_SPAN, -SEAL_TERMINAL_RISE}, SEAL_MARGIN);
    }
    double& held = charge[m.kind];
    // One tick out of reach sets the charge back to 0, so the hold must be unbroken: 0.9 seconds
    // on the gear and then a miss means starting over.
    held = active ? held + dt : 0.0;
    if (held >= hold->seconds) solve(m.kind);
  }
}

void ForestWorld::step_key_walk_in() {
  const Player* h = heroine();
  // Solves the lock without a press once she carries the key past LOCK_WALK_IN on foot; in the air
  // she has to land first.
  if (!carrying_key || is_solved("key") || !h->is_on_floor() || h->position.x <= LOCK_WALK_IN) return;
  carrying_key = false;
  solve("key");
}

void ForestWorld::step_projectiles(double dt) {
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();
  const auto fdt = static_cast<float>(dt);
  // Runs from the back so that erasing entry i shifts only entries that have already been handled.
  for (size_t i = projectiles.size(); i-- > 0;) {
    ForestProjectile& shot = projectiles[i];
    const Vec2 old = shot.pos;
    shot.pos = shot.pos + shot.vel * fdt;
    shot.life -= dt;
    shot.vel.y += shot_gravity(shot.kind) * fdt;
    // Sweeps the path between the two points, so a fast shot cannot jump over a thin wall within
    // one tick. A fraction below 1 means something stopped it on the way.
    if (shot.life <= 0.0 || SolidSweep::fraction(space, old, shot.pos, SHOT_RADIUS) < 1.0f) {
      projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Player* h = heroine();
    if (h && shot.pos.distance_to(h->body_point(12)) <= SHOT_HIT && !safe()) {
      // Erased before `damage`, so the index is not needed after a call that may change the
      // stage's state; `reset_transient`, for one, empties this list.
      projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
      game->damage();
      return;  // no further shot moves this tick
    }
  }
}

float ForestWorld::shot_gravity(std::string_view kind) const { return kind == "seed" ? SEED_FALL : 0.0f; }

void ForestWorld::step_snap_trap() {
  const double phase = snap_phase();
  const Player* h = heroine();
  if (!snap_gone) {
    const float dx = h->position.x - SNAP.x;
    // She is bitten while the phase is strictly between 1.0 and 1.45 and her feet are below y 180.
    // As y grows downward, a jump that takes her to 180 or higher clears the trap.
    if (phase > BITE_FROM && phase < BITE_TO && std::abs(dx) <= BITE_REACH && h->position.y > BITE_FEET_BELOW && !safe()) {
      game->damage();
      if (game->ended) return;
    }
    h = heroine();
    // True on the tick in which the phase passes 1.0, so at most once per cycle. If she is out of
    // reach or protected, or the list is full on that tick, the chance is gone until the next
    // cycle.
    if (h && phase >= BITE_FROM && last_snap_phase < BITE_FROM && sprouts.size() < MAX_SPROUTS &&
        std::abs(h->position.x - SNAP.x) <= SPIT_REACH && !safe()) {
      // Standing 200 to the right is clamped to 150 and gives a sideways speed of 82.5; standing
      // 60 to the left gives -33.
      const float aim = std::clamp(h->position.x - SNAP.x, -SPIT_AIM, SPIT_AIM);
      sprouts.push_back({SPROUT_SPAWN, {SPIT_SPEED_X * aim, SPIT_SPEED_Y}, false, SPROUT_LIFE, aim == 0 ? 1.0f : sign_or_one(aim)});
      game->sfx("pop");
    }
  }
  // Has to stay last, because the crossing test above compares against the previous tick's phase.
  last_snap_phase = phase;
}

// Each sprout moves first, then may be popped, bite or expire, in that order. Popping comes before
// biting, so a thrown enemy that arrives in the same tick spares her the damage. Life also runs
// down in the air.
void ForestWorld::tick_sprouts(double dt) {
  const auto fdt = static_cast<float>(dt);
  for (size_t i = sprouts.size(); i-- > 0;) {
    Sprout& s = sprouts[i];
    const Player* h = heroine();
    s.life -= dt;
    if (!s.ground) {
      s.vel.y += SPROUT_GRAVITY * fdt;
      Vec2 next = s.pos + s.vel * fdt;
      // Looked up from the height before the move, so a quick fall cannot carry the sprout past a
      // surface lying between the two heights.
      const float floor = ground_under(next.x, s.pos.y);
      if (next.y >= floor && s.vel.y > 0) {
        next.y = floor;
        s.ground = true;
        game->burst(next);
      }
      s.pos = next;
    } else if (h) {
      // Within 4 units of her it keeps its facing, which stops it from flipping back and forth
      // when it is right beneath her.
      if (std::abs(h->position.x - s.pos.x) > SPROUT_TURN) s.face = sign_or_one(h->position.x - s.pos.x);
      const float x = s.pos.x + SPROUT_WALK * s.face * fdt;
      // Stops the sprout at ledges. At a drop from 198 to 224 the difference is 26. Facing a rise
      // from 224 to 198, the new top is more than 6 higher, so with nothing else there
      // `ground_under` returns 340, a difference of 116.
      if (std::abs(ground_under(x, s.pos.y) - s.pos.y) <= SPROUT_STEP) s.pos.x = x;
    }
    bool popped = false;
    for (const eng::Weak<Enemy>& entry : game->enemies) {
      const Enemy* e = entry.get();
      // The entries are weak handles, so `alive` is asked before the enemy is read.
      if (StageHost::alive(entry) && e->thrown && e->position.distance_to(s.pos) <= SPROUT_POPPED_BY) popped = true;
    }
    if (popped) {
      game->burst(s.pos);
      game->score += SPROUT_SCORE;
      sprouts.erase(sprouts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (h && s.pos.distance_to(h->body_point(8)) <= SPROUT_BITE && !safe()) {
      // Copied because `s` refers to the entry that the next line erases.
      const Vec2 at = s.pos;
      sprouts.erase(sprouts.begin() + static_cast<std::ptrdiff_t>(i));
      game->burst(at);
      game->damage();
      if (game->ended) return;
      continue;
    }
    if (s.life <= 0.0 || s.pos.y > SPROUT_FELL) {
      game->burst(s.pos);
      sprouts.erase(sprouts.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// --- Taps ------------------------------------------------------------------------------------------------

void ForestWorld::unhandled_input(eng::InputEvent& ev) {
  if (!game || game->ended || !ev.pressed) return;
  const bool touch = ev.type == eng::InputEventType::ScreenTouch;
  // A touch also arrives as an emulated left click; the touch itself is the one that counts.
  const bool click = ev.type == eng::InputEventType::MouseButton && ev.index == eng::MouseButton::LEFT &&
                     ev.device != eng::DEVICE_ID_EMULATION;
  if (!touch && !click) return;
  // The view's pixels back into the stage's units, through the host's camera.
  eng::Transform2D to_view = game->get_global_transform();
  // The host's transform is applied first and the camera's second, so the inverse below undoes
  // both. Without a camera in the tree, the host's transform is used alone.
  if (game->camera && game->camera->is_inside_tree()) to_view = game->camera->get_canvas_transform() * to_view;
  const Vec2 at = to_view.affine_inverse().xform(ev.position);
  const std::vector<Vec2> points = interaction_points();  // a copy: interact() may list them again
  for (Vec2 point : points) {
    if (point.distance_to(at) > PROMPT_TAP) continue;
    // Goes by where she stands, not by which point was tapped, so tapping a prompt equals a press.
    // If nothing comes of it, the event stays unhandled for others.
    if (interact()) {
      ev.handled = true;
      return;
    }
  }
}

// --- Drawing ---------------------------------------------------------------------------------------------

void ForestWorld::draw(Canvas& canvas) {
  const Player* h = heroine();
  if (!h || !game || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  const Rect2 view = game->city_visible_rect().grow(VIEW_MARGIN);
  const Vec2 p = h->position;

  // 1. The sweet jelly mushroom where a sour spring stands.
  for (const SourPlatform* platform : game->sour_bodies) {
    if (!platform || platform->spec.kind != "spring" || !platform->rect.grow(SPRING_MARGIN).intersects(view)) continue;
    const float cx = platform->rect.center().x;
    // The stem is fixed at 280, the height of the pit floor, while the cap on the next line
    // follows the platform's current top.
    art.piece(canvas, "jelly_stem", {cx, 280}, 1.35f);
    art.piece(canvas, "jelly_cap_sweet", {cx, platform->rect.position.y + 28}, 1.6f);
  }
  // 2. A rescue pod beside every shop.
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (shop && view.has_point(shop->pos)) art.piece(canvas, "rescue_candy_pod", shop->pos + RESCUE_POD_AT, 0.65f);
  }
  // 3. The mechanisms.
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (view.has_point(m.pos)) ClassicMechanismArt::draw(canvas, *game, m);
  }
  // 4. The root key: carried, or seen through the window where it rests.
  if (!is_solved("key") && (carrying_key || inside(key_point(), 12))) art.piece(canvas, "root_key", key_point());
  // 5. Prompts near her.
  for (Vec2 point : interaction_points()) {
    if (point.distance_to(p) <= PROMPT_SHOWN) draw_point_icon(canvas, point);
  }
  // 6. Shots.
  for (const ForestProjectile& shot : projectiles) art.piece(canvas, shot.kind == "seed" ? "spitter_seed" : "root_shockwave", shot.pos);
  // 7. Sprouts.
  for (const Sprout& s : sprouts) {
    // A walking sprout bobs between 0 and 3 above the ground; the absolute value keeps it from
    // sinking below.
    const float lift = s.ground ? static_cast<float>(std::abs(std::sin(game->world_clock * 10.0)) * 3.0) : 0.0f;
    art.piece(canvas, "snap_trap_r1", s.pos - Vec2{0, lift}, Vec2{-SPROUT_SCALE * s.face, SPROUT_SCALE}, Color(1, 1, 1, 1));
  }
}

void ForestWorld::draw_revealed(Canvas& canvas) const {
  const Player* h = heroine();
  if (!h || !game || !game->get_tree()) return;
  ForestArt& art = game->get_tree()->service<ForestArt>();
  const Vec2 p = h->position;
  const auto clock = static_cast<float>(game->world_clock);
  const bool blue = game->economy && game->economy->has("blue");

  // 1. The moving platforms' sour machinery.
  for (const SourPlatform* platform : game->sour_bodies) {
    if (!platform || platform->rect.position.distance_to(p) > REVEALED_REACH) continue;
    // Taken from the origin rectangle, not the current one, so the hub and the falls stay in place
    // while the platform moves.
    const Vec2 c = platform->origin_rect.center();
    if (platform->spec.kind == "cam") {
      // Turns once every 10 seconds, when clock x pi / 5 reaches 2 pi.
      art.piece_turned(canvas, "cam_sour_segment", c, 1.5f, -clock * std::numbers::pi_v<float> / 5);
      art.piece(canvas, "cam_hub", c);
    } else if (platform->spec.kind == "flow" && !blue) {
      for (float y : FLOW_FALLS) art.piece(canvas, "syrup_fall_sour", {c.x, y}, 1.35f);
      // Wraps every 1.5 seconds (36 / 24). At that moment the arrow from 166 has reached 130,
      // where the one above it started.
      const float rise = std::fmod(clock * 24.0f, 36.0f);
      for (float y : FLOW_ARROWS) {
        const Vec2 a{c.x, y - rise};
        canvas.draw_line(a + Vec2{0, 8}, a - Vec2{0, 8}, FLOW_ARROW, 2);
        canvas.draw_line(a - Vec2{0, 8}, a + Vec2{-4, -3}, FLOW_ARROW, 2);
      }
    }
  }
  // 2. The shops stay visible inside the window.
  for (const DecorItem& item : game->data.decor) {
    // Scenery that shares a shop's art, such as the stump at x 7760, has no record and is left
    // out.
    if (item.shop && item.pos.distance_to(p) <= REVEALED_REACH) art.piece(canvas, item.kind, item.pos, item.scale, SHOP_GHOST);
  }
  // 3. Lamps.
  for (const Vec2& lamp : game->data.checkpoints) {
    if (lamp.distance_to(p) > REVEALED_REACH) continue;
    // Matched by exact position, so the visited list must hold the same coordinates as the
    // checkpoints.
    const bool lit = std::find(game->visited_lamps.begin(), game->visited_lamps.end(), lamp) != game->visited_lamps.end();
    art.piece(canvas, lit ? "checkpoint_lamp_on" : "checkpoint_lamp", lamp);
  }
  // 4. Candies, hidden ones too.
  for (const Candy& candy : game->collectibles) {
    if (candy.pos.distance_to(p) <= REVEALED_CANDIES) game->draw_candy(canvas, candy);
  }
  // 5. The mechanisms' sour side.
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (m.kind == "yellow" && !is_solved("yellow")) {
      for (float side : {-SEAL_SPAN, SEAL_SPAN}) {
        const Vec2 t = m.pos + Vec2{side, -SEAL_TERMINAL_RISE};
        canvas.draw_rect({t - Vec2{4, 4}, {8, 8}}, TERMINAL_RIM);
        // Uses the same points and margin as `step_charges`, so a lit terminal is one that counts;
        // the seal charges when both are lit and she has the yellow power.
        canvas.draw_rect({t - Vec2{2, 2}, {4, 4}}, inside(t, SEAL_MARGIN) ? TERMINAL_LIT : TERMINAL_DARK);
      }
    }
    // Goes by the solved flag and not by the door body, so the gate disappears as soon as the
    // mechanism is solved.
    if (m.door && !is_solved(m.kind)) {
      const float dx = m.door->center().x;
      art.piece(canvas, "root_gate", {dx, 224}, 1.2f, GATE_GHOST);
      for (float bar : {-15.0f, 0.0f, 15.0f}) canvas.draw_line({dx + bar, 135}, {dx + bar, 219}, GATE_BAR, 5);
      art.piece(canvas, "root_lock", {dx, 210}, 0.8f);
    }
    if (m.kind == "circuit" && m.lamp) art.piece(canvas, is_solved("circuit") ? "checkpoint_lamp_on" : "checkpoint_lamp", *m.lamp);
    if (m.kind == "key" && m.door) art.piece(canvas, "root_lock", {m.door->center().x, 176}, 1.3f);
  }
  // 6. The root key.
  if (!is_solved("key")) art.piece(canvas, "root_key", key_point());
  // 7. Prompts near her.
  for (Vec2 point : interaction_points()) {
    if (point.distance_to(p) <= PROMPT_SHOWN) draw_point_icon(canvas, point);
  }
}

}  // namespace noralune
