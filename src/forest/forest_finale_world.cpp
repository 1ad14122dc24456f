/*
 * Runs one stage's rules in two halves that share the public state. A press enters through
 * interact, which offers it to the heart seed, the anchors, the air nodes and the shops in that
 * order and stops at the first that takes it. The tick in physics_process then ages what presses
 * left behind, steps each rule, lets the boss act and moves the shots last. Mechanisms are looked
 * up by kind in the level data, and finished ones are recorded through solve.
 */
#include "src/forest/forest_finale_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/classic/solid_sweep.hpp"
#include "src/forest/dawn_sky.hpp"
#include "src/forest/forest_finale_art.hpp"
#include "src/forest/heartwood_boss.hpp"

namespace noralune {

namespace {

// Presses.
constexpr Vec2 SOCKET_BELOW_LOCK{0, 20};
constexpr float SOCKET_REACH = 45.0f, CRADLE_REACH = 42.0f;
constexpr float SEED_MARGIN = 12.0f, LOCK_MARGIN = 16.0f;
constexpr Vec2 HEART_CARRY{18, -24};  // x by her facing
constexpr float ANCHOR_REACH = 45.0f, ANCHOR_MARGIN = 8.0f;
constexpr float AIR_PRESS = 35.0f, AIR_WINDOW_RISE = 34.0f, AIR_MARGIN = 8.0f;
constexpr double RETURN_INVINCIBLE = 1.5;
constexpr double TIME_ASSIST_BELOW = 45.0;

// Prompts.
constexpr float MECHANISM_PROMPT_NEAR = 90.0f, PROMPT_RISE = 62.0f;
constexpr float SHOP_PROMPT_NEAR = 65.0f, SHOP_ICON_RISE = 82.0f;
constexpr float AIR_PROMPT_NEAR = 55.0f, AIR_PROMPT_RISE = 64.0f;

// Rules of the tick.
constexpr float CROWN_SPAN = 30.0f, CROWN_MARGIN = 4.0f;
constexpr float LOOM_DOOR_CLEAR = 24.0f;
constexpr float AIR_REACH = 48.0f, DRY_MARGIN = 10.0f;

// Shots.
constexpr double BOSS_SHOT_LIFE = 4.5, SHOT_LIFE = 3.5;
constexpr float SEED_FALL = 90.0f, SALT_FALL = 170.0f;
constexpr float NEEDLE_MARGIN = 6.0f;
constexpr float SHUTTLE_SPEED = 140.0f;
constexpr double SHUTTLE_LIFE = 3.0;
constexpr float SHUTTLE_ARRIVES = 4.0f;  // this far short of its loom's door
constexpr float SHOT_RADIUS = 4.0f, SHOT_HIT = 17.0f, SHOT_BODY = 12.0f;

bool near(Vec2 a, Vec2 b) { return a.distance_to(b) < 1.0f; }

// The prefix covers both "boss_seed" and "boss_wave": such shots live longer and do not hurt her
// while she stands in the boss's safe recess.
bool boss_kind(std::string_view kind) { return kind.starts_with("boss"); }

}  // namespace

ForestFinaleWorld::ForestFinaleWorld() {
  set_name("ForestFinaleWorld");
  first_rescue = false;  // the forgiven first fall is stage 1-1's
}

ForestFinaleWorld::~ForestFinaleWorld() = default;

void ForestFinaleWorld::enter_tree() {
  ForestWorld::enter_tree();
  // The base class still runs on each entry, but a second one must not replace the boss, which
  // would lose its hits, or add another sky.
  if (boss) return;  // built once
  boss = std::make_unique<HeartwoodBoss>(*this);
  add_child(std::make_unique<DawnSky>(*this));
}

// --- Questions --------------------------------------------------------------------------------

const ForestMechanism* ForestFinaleWorld::mechanism(std::string_view kind) const {
  if (!game) return nullptr;
  // The result points into the level data, so it is valid only while that list is left unchanged.
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (m.kind == kind) return &m;
  }
  return nullptr;
}

Vec2 ForestFinaleWorld::heart_point() const {
  const Player* h = heroine();
  // Facing mirrors the x offset: 18 to the right at facing 1, 18 to the left at -1, and 24 up
  // either way. Turning round therefore moves the seed, which can take it out of the window.
  if (heart_carried && h) return h->position + Vec2{HEART_CARRY.x * h->facing, HEART_CARRY.y};
  const ForestMechanism* heart = mechanism("heart");
  return heart ? heart->pos : Vec2{};
}

Vec2 ForestFinaleWorld::socket_point() const {
  const ForestMechanism* heart = mechanism("heart");
  // A heart without a lock gives the origin, so try_heart checks the lock before it measures the
  // distance.
  return heart && heart->lock ? *heart->lock + SOCKET_BELOW_LOCK : Vec2{};
}

bool ForestFinaleWorld::blue() const { return game && game->economy && game->economy->has("blue"); }

bool ForestFinaleWorld::yellow() const { return game && game->economy && game->economy->has("yellow"); }

bool ForestFinaleWorld::standing() const {
  const Player* h = heroine();
  return h && h->is_on_floor();
}

bool ForestFinaleWorld::lamp_enabled(Vec2 lamp) const {
  // Until the boss exists its hits count as 0, which keeps both arena lamps dark.
  const int hits = boss ? boss->hits : 0;
  if (near(lamp, FIRST_HIT_LAMP)) return hits >= 1;
  if (near(lamp, THIRD_HIT_LAMP)) return hits >= 3;
  return true;
}

bool ForestFinaleWorld::platform_enabled(const SourSpec& spec) const {
  if (spec.kind == "crown") return yellow();
  // Two separate ways: the boss at full hits and healed, or the blue bubble running, whatever the
  // boss's state.
  if (spec.kind == "healing_root") return (boss && boss->hits >= HeartwoodBoss::MAX_HITS && boss->healed) || blue();
  return ForestWorld::platform_enabled(spec);
}

// --- Presses ----------------------------------------------------------------------------------

bool ForestFinaleWorld::try_heart() {
  const ForestMechanism* heart = mechanism("heart");
  const Player* h = heroine();
  if (!heart || is_solved("heart")) return false;
  // Setting the seed down needs her within 45 of the socket, the seed 12 inside the window and the
  // lock 16 inside. If one fails, the press is not used up and goes on to the anchors, nodes and
  // shops.
  if (heart_carried) {
    if (!heart->lock || h->position.distance_to(socket_point()) > SOCKET_REACH) return false;
    if (!inside(heart_point(), SEED_MARGIN) || !inside(*heart->lock, LOCK_MARGIN)) return false;
    heart_carried = false;
    solve("heart");
    return true;
  }
  // The seed is not carried here, so heart_point gives its cradle.
  if (!heart->stand || h->position.distance_to(*heart->stand) > CRADLE_REACH || !inside(heart_point(), SEED_MARGIN)) return false;
  heart_carried = true;
  heart_outside = 0.0;
  return true;
}

// Uses the heroine unchecked, since interact has already found her standing on a floor. An anchor
// is not marked as solved, so it can be pressed again to refill the hold.
bool ForestFinaleWorld::try_anchor() {
  Player* h = heroine();
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (!m.kind.starts_with("anchor") || !m.stand) continue;
    if (h->position.distance_to(*m.stand) > ANCHOR_REACH || !inside(m.pos, ANCHOR_MARGIN)) continue;
    anchor_left = ANCHOR_HOLD;
    h->window_hold = std::max(h->window_hold, ANCHOR_HOLD);
    return true;
  }
  return false;
}

bool ForestFinaleWorld::try_air_node() {
  Player* h = heroine();
  for (Vec2 node : game->data.air_nodes) {
    if (h->position.distance_to(node) > AIR_PRESS) continue;
    // Without the blue bubble the node sends her back to the dry bank, and the press still counts
    // as handled.
    if (!blue()) {
      h->land(DRY_RETURN);
      h->invincible = RETURN_INVINCIBLE;
      return true;
    }
    // Tests a point 34 above the node. When it is outside the window the search goes on, and the
    // press may still reach a shop.
    if (inside(node - Vec2{0, AIR_WINDOW_RISE}, AIR_MARGIN)) {
      air_home = node;
      h->window_hold = std::max(h->window_hold, ANCHOR_HOLD);
      return true;
    }
  }
  return false;
}

bool ForestFinaleWorld::try_shop() {
  CityEconomy* economy = game->economy.get();
  if (!economy) return false;
  const std::shared_ptr<ShopRecord> shop = economy->nearest();
  if (!shop) return false;
  // The bounds are exclusive: a balloon shop at x 12000 assists yellow, one at exactly 11000
  // assists blue.
  if (shop->type == "balloon") economy->assist(shop->pos.x > YELLOW_FROM && shop->pos.x < YELLOW_TO ? "yellow" : "blue");
  if ((shop->type == "clock" || shop->type == "candy") && game->time_left < TIME_ASSIST_BELOW) economy->assist("time");
  // Taken before the shop opens, so it is the place she stood at, whatever a purchase does next.
  fold_source = heroine()->position;
  return economy->open();
}

bool ForestFinaleWorld::interact() {
  if (!game || !standing()) return false;
  return try_heart() || try_anchor() || try_air_node() || try_shop();
}

const std::vector<Vec2>& ForestFinaleWorld::interaction_points() const {
  // One buffer serves every call: the returned reference is rewritten by the next one, so a caller
  // that needs the points longer must copy them.
  points_.clear();
  const Player* h = heroine();
  if (!h) return points_;
  for (const ForestMechanism& m : game->data.mechanisms) {
    if (!m.stand || is_solved(m.kind)) continue;
    // While the seed is carried, the heart's prompt moves from the cradle to the socket.
    const Vec2 target = m.kind == "heart" && heart_carried ? socket_point() : *m.stand;
    if (h->position.distance_to(target) <= MECHANISM_PROMPT_NEAR) points_.push_back(target - Vec2{0, PROMPT_RISE});
  }
  for (const std::shared_ptr<ShopRecord>& shop : game->data.shops) {
    if (shop && shop->pos.distance_to(h->position) <= SHOP_PROMPT_NEAR) {
      points_.push_back(shop->icon_pos.value_or(shop->pos - Vec2{0, SHOP_ICON_RISE}));
    }
  }
  for (Vec2 node : game->data.air_nodes) {
    if (node.distance_to(h->position) <= AIR_PROMPT_NEAR) points_.push_back(node - Vec2{0, AIR_PROMPT_RISE});
  }
  return points_;
}

// --- Shots and resets -------------------------------------------------------------------------

void ForestFinaleWorld::projectile(Vec2 point, Vec2 velocity, std::string_view kind) {
  // With 12 shots in flight a new one is dropped; none of the old ones makes room.
  if (projectiles.size() >= SHOT_CAP) return;
  projectiles.push_back({point, velocity, std::string(kind), boss_kind(kind) ? BOSS_SHOT_LIFE : SHOT_LIFE, {}});
}

// Open looms, solved mechanisms and the last air node are kept. Clearing heart_carried is enough
// to put the seed back, as heart_point then falls back to the cradle.
void ForestFinaleWorld::reset_transient() {
  projectiles.clear();
  wet_age = 0.0;
  heart_outside = 0.0;
  anchor_left = 0.0;
  final_wave = 0.0;
  heart_carried = false;
  if (boss) boss->reset_transient();
}

// --- The physics update -----------------------------------------------------------------------

void ForestFinaleWorld::physics_process(double dt) {
  Player* h = heroine();
  if (!game || game->ended || !h) return;
  // Everything below runs on the scaled time, so timers, boss and shots slow down together.
  dt *= game->world_rate();
  anchor_left = std::max(0.0, anchor_left - dt);
  fold_age = std::max(0.0, fold_age - dt);
  // Only a window that is already open is held. Taking the larger value never shortens a longer
  // hold.
  if (anchor_left > 0.0 && h->window_open()) h->window_hold = std::max(h->window_hold, anchor_left);
  step_fold();
  step_crown();
  step_heart(dt);
  step_looms(dt);
  step_water(dt);
  // Drowning can end the run or leave no heroine, and the steps below rely on her.
  if (game->ended || !heroine()) return;
  // Runs before step_shots, so a last wave released now already moves in this tick.
  step_final_wave(dt);
  if (boss) boss->tick(dt);
  for (eng::Node* sky : get_tree()->get_nodes_in_group(DawnSky::GROUP)) {
    if (auto* node = dynamic_cast<eng::Node2D*>(sky)) node->queue_redraw();
  }
  step_shots(dt);
  queue_redraw();
}

void ForestFinaleWorld::step_fold() {
  const CityEconomy* economy = game->economy.get();
  if (!economy) return;
  // seen_purchases is a cursor: with 2 seen and 4 in the list, entries 2 and 3 are examined, each
  // once.
  for (size_t i = seen_purchases; i < economy->purchases.size(); ++i) {
    if (economy->purchases[i].product != "teleport") continue;
    fold_age = FOLD_STREAK;
    solve("fold");
  }
  seen_purchases = economy->purchases.size();
}

void ForestFinaleWorld::step_crown() {
  const ForestMechanism* crown = mechanism("crown");
  if (!crown || is_solved("crown") || !yellow()) return;
  // Tests both ends, not the centre: for a crown at x 100 the points at 70 and 130 must each be 4
  // inside the window.
  if (inside(crown->pos - Vec2{CROWN_SPAN, 0}, CROWN_MARGIN) && inside(crown->pos + Vec2{CROWN_SPAN, 0}, CROWN_MARGIN)) {
    solve("crown");
  }
}

void ForestFinaleWorld::step_heart(double dt) {
  if (!heart_carried) return;
  // The grace of 0.4 s does not add up over several slips; one tick inside starts it afresh.
  heart_outside = inside(heart_point(), SEED_MARGIN) ? 0.0 : heart_outside + dt;
  if (heart_outside > SEED_OUTSIDE) {
    heart_carried = false;
    heart_outside = 0.0;
  }
}

void ForestFinaleWorld::set_door(std::string_view kind, bool solid) {
  auto it = doors.find(kind);
  if (it == doors.end() || !it->second || it->second->shape(0).disabled == !solid) return;
  eng::StaticBody2D* body = it->second;
  // Deferred so that the collision shape does not change in the middle of the physics update.
  body->call_deferred([body, solid] { body->set_shape_disabled(0, !solid); });
}

void ForestFinaleWorld::step_looms(double dt) {
  const Vec2 body = heroine()->body_point();
  for (auto& [kind, left] : loom_left) {
    left = std::max(0.0, left - dt);
    // A spent entry stays at 0 and comes through here on every tick, so a door she blocks is tried
    // again until her body is 24 clear of it.
    if (left > 0.0) continue;
    solved.erase(kind);
    const ForestMechanism* loom = mechanism(kind);
    if (loom && loom->door && !loom->door->grow(LOOM_DOOR_CLEAR).has_point(body)) set_door(kind, true);
  }
}

void ForestFinaleWorld::step_water(double dt) {
  Player* h = heroine();
  const Vec2 body = h->body_point();
  bool wet = game->data.water && game->data.water->has_point(body);
  for (Vec2 node : game->data.air_nodes) {
    if (h->position.distance_to(node) > AIR_REACH) continue;
    // Each node in reach overwrites the last, so the later one in the list wins. Being near a node
    // keeps her dry even without the blue bubble.
    air_home = node;
    wet = false;
  }
  const bool blue_runs = blue();
  if (blue_runs && inside(body, DRY_MARGIN)) wet = false;
  wet_age = wet ? wet_age + dt : 0.0;
  // While she is invincible wet_age keeps growing, so the hit can follow as soon as that ends.
  if (wet_age <= DROWN_AFTER || h->invincible > 0.0) return;
  CityEconomy* economy = game->economy.get();
  // Read before the hit and written back after the return, so drowning costs no bubble time.
  const double blue_left = blue_runs ? economy->effects["blue"] : 0.0;
  const int health = game->health;
  game->damage(true);
  wet_age = 0.0;
  // Only a hit that really took health moves her.
  if (game->health >= health || game->ended) return;
  Player* p = heroine();
  if (!p) return;
  p->land(blue_runs ? air_home : DRY_RETURN);
  p->invincible = RETURN_INVINCIBLE;
  if (blue_runs) economy->effects["blue"] = blue_left;
}

void ForestFinaleWorld::step_final_wave(double dt) {
  if (final_wave <= 0.0) return;
  final_wave -= dt;
  if (final_wave <= 0.0) {
    final_wave = 0.0;
    projectile(LAST_WAVE_FROM, LAST_WAVE_VELOCITY, "boss_wave");
  }
}

void ForestFinaleWorld::step_shots(double dt) {
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();
  const auto fdt = static_cast<float>(dt);
  // Goes backwards, so erasing shot i shifts only shots already handled.
  for (size_t i = projectiles.size(); i-- > 0;) {
    ForestProjectile& shot = projectiles[i];
    const Vec2 old = shot.pos;
    shot.pos += shot.vel * fdt;
    shot.life -= dt;
    // Gravity acts after the move and so shows from the next tick on.
    if (shot.kind == "seed" || shot.kind == "boss_seed") shot.vel.y += SEED_FALL * fdt;
    if (shot.kind == "salt") shot.vel.y += SALT_FALL * fdt;
    if (shot.kind == "needle" && inside(shot.pos, NEEDLE_MARGIN)) {
      shot.kind = "shuttle";
      shot.target = shot.pos.x < LOOM_SPLIT ? "loom_a" : "loom_b";
      const ForestMechanism* loom = mechanism(shot.target);
      const Vec2 aim{loom && loom->door ? loom->door->position.x : shot.pos.x, SHUTTLE_AIM_Y};
      shot.vel = (aim - shot.pos).normalized() * SHUTTLE_SPEED;
      // At a speed of 140, 3 s carries a shuttle about 420 units.
      shot.life = SHUTTLE_LIFE;
    }
    if (shot.kind == "shuttle") {
      const ForestMechanism* loom = mechanism(shot.target);
      // Only x counts: for a door whose left edge is at 500, the shuttle arrives at 496. Another
      // arrival sets the timer back to 6 s and does not add to it.
      if (loom && loom->door && shot.pos.x >= loom->door->position.x - SHUTTLE_ARRIVES) {
        loom_left[shot.target] = LOOM_OPEN;
        solve(shot.target);
        projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    const bool passes = shot.kind == "shuttle" || shot.kind == "boss_wave";
    // Sweeps the whole path from the old position, so a fast shot cannot jump over a thin wall.
    if (shot.life <= 0.0 || (!passes && SolidSweep::fraction(space, old, shot.pos, SHOT_RADIUS) < 1.0f)) {
      projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Player* h = heroine();
    if (shot.kind == "shuttle" || shot.pos.distance_to(h->body_point(SHOT_BODY)) > SHOT_HIT) continue;
    // A harmless shot is not removed; it flies on and may still hit her later.
    if (safe() || (boss_kind(shot.kind) && boss && boss->safe_recess())) continue;
    // Erased before the damage, because a hit can lead to reset_transient, which empties the list.
    projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
    game->damage();
    return;  // no further shot moves this tick
  }
}

// --- Drawing ----------------------------------------------------------------------------------

void ForestFinaleWorld::draw(eng::Canvas& canvas) { ForestFinaleArt::draw(canvas, *this, false); }

void ForestFinaleWorld::draw_revealed(eng::Canvas& canvas) const { ForestFinaleArt::draw(canvas, *this, true); }

}  // namespace noralune
