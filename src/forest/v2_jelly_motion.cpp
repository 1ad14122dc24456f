/*
 * Runs an enemy through idle, tell, hop and recover, keeping all progress in its `motion`
 * dictionary. Each tick ages the state, sets the frame, moves the enemy if it is hopping and
 * changes state once the time is up. The landing point is chosen once, as the tell ends, and the
 * hop then only interpolates towards it. Afterwards the new state is copied to the AI and the
 * touch is tested at the new position.
 */
#include "src/forest/v2_jelly_motion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_ai.hpp"

namespace noralune {

using eng::Vec2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float FLOOR_IN = 2.0f;
constexpr float FLOOR_LEVEL = 3.0f;
constexpr float GROUND_LIFT = 17.0f;
constexpr float TOO_SHORT = 3.0f;  // a step shorter than this is no step: it turns

std::string state_of(const Enemy& e) { return e.motion.get("state", "idle").to_string(); }
double age_of(const Enemy& e) { return e.motion.get("age", 0.0).to_real(); }

}  // namespace

const V2JellyMotion::Hop* V2JellyMotion::hop_of(std::string_view kind) {
  for (const Hop& h : HOPS) {
    if (h.kind == kind) return &h;
  }
  return nullptr;
}

bool V2JellyMotion::handles(const Enemy& e) {
  // The cast of a null game gives null, so an enemy without a game is simply not handled.
  const auto* g = dynamic_cast<const Game*>(e.game);
  return g && g->is_forest() && Levels::canopy_stage(g->chapter, g->stage) && hop_of(e.kind);
}

bool V2JellyMotion::floor_at(const Enemy& e, float x, float y) {
  if (!e.game) return false;
  return std::any_of(e.game->data.solids.begin(), e.game->data.solids.end(), [&](const eng::Rect2& s) {
    // For y 100 the top must lie strictly between 114 and 120; a solid spanning x 0..50 counts for
    // x 2..48.
    return s.position.x + FLOOR_IN <= x && x <= s.end().x - FLOOR_IN && std::abs(s.position.y - (y + GROUND_LIFT)) < FLOOR_LEVEL;
  });
}

// Both tests use the home height, where hops land, whatever the enemy's present height.
bool V2JellyMotion::allowed(const Enemy& e, float x) { return floor_at(e, x, e.home.y) && !e.embedded_at({x, e.home.y}); }

void V2JellyMotion::change(Enemy& e, std::string_view state) {
  e.motion.set("state", std::string(state));
  // Time beyond the state's limit is dropped, so a cycle runs slightly longer than the sum of its
  // parts.
  e.motion.set("age", 0.0);
}

void V2JellyMotion::animate(Enemy& e) {
  if (e.motion.empty() || !e.raster) return;
  // At least 1, which keeps the clamp's upper bound from falling below 0; a sheet with too few
  // frames shows its last one.
  const int frames = std::max(1, e.raster->hframes() * e.raster->vframes());
  e.raster->set_frame(std::clamp(static_cast<int>(e.motion.get("frame", 0).to_int()), 0, frames - 1));
}

// Picks the landing point, turning round at the end of the range. With home x 100, patrol 30 and a
// step of 20, a jelly at 120 facing right is clamped to 130 and still hops 10. From 130 the step
// would be 0, so it turns and aims for 110. `patrol` must not be negative, or the clamp's bounds
// would cross.
void V2JellyMotion::begin_hop(Enemy& e, const Hop& hop) {
  auto* ai = dynamic_cast<ForestAi*>(e.ai.get());
  float dir = ai && ai->facing < 0 ? -1.0f : 1.0f;
  const float x = e.position.x;
  const float left = e.home.x - e.patrol, right = e.home.x + e.patrol;
  float target = std::clamp(x + dir * hop.forward, left, right);
  if (std::abs(target - x) < TOO_SHORT || !allowed(e, target)) {
    dir = -dir;
    target = std::clamp(x + dir * BACK, left, right);
    if (!allowed(e, target)) target = x;  // a hop on the spot, facing the new way
  }
  e.motion.set("from", e.position);
  e.motion.set("to", Vec2{target, e.home.y});
  if (ai) ai->facing = dir;
  change(e, "hop");
}

void V2JellyMotion::tick(Enemy& e, double dt) {
  const Hop* hop = hop_of(e.kind);
  if (!hop) return;
  auto* ai = dynamic_cast<ForestAi*>(e.ai.get());
  // 1. Always shown and taking part.
  e.visible = true;
  if (ai) ai->active = true;
  if (e.motion.empty()) {
    e.motion = eng::Dictionary{{"state", "idle"}, {"age", 0.0}, {"from", e.home}, {"to", e.home}, {"frame", int64_t{0}}};
  }
  e.motion.set("age", age_of(e) + dt);
  // Read once before the branches, so at most one change of state happens per tick and the new
  // state's frame appears on the next.
  const std::string state = state_of(e);
  const double age = age_of(e);
  if (state == "idle") {
    e.motion.set("frame", int64_t{0});
    if (age >= hop->rest) change(e, "tell");
  } else if (state == "tell") {
    e.motion.set("frame", int64_t{1});
    if (age >= TELL) begin_hop(e, *hop);
  } else if (state == "hop") {
    e.motion.set("frame", int64_t{2});
    const auto u = static_cast<float>(std::min(1.0, age / hop->hop_time));
    const Vec2 from = e.motion.get("from").to_vec2(e.home);
    const Vec2 to = e.motion.get("to").to_vec2(e.home);
    // The sine is 0 at take-off and 1 halfway, so a height of 25 peaks 25 above the line between
    // the two points. Capping u at 1 keeps a long step from overshooting the landing.
    e.position = from.lerp(to, u) - Vec2{0, hop->height * std::sin(u * PI)};
    if (u >= 1.0f) change(e, "recover");
  } else {
    e.motion.set("frame", int64_t{3});
    if (age > RECOVER) change(e, "idle");
  }
  // 6. The behaviour sees the same state.
  if (ai) {
    // Read again because a branch above may just have changed the state.
    const std::string now = state_of(e);
    ai->state = now == "tell" ? AiState::Tell : now == "hop" ? AiState::Hop : now == "recover" ? AiState::Recover : AiState::Idle;
    ai->age = age_of(e);
  }
  // 7. Its touch hurts on every tick within reach.
  const Player* p = e.game ? e.game->player.get() : nullptr;
  if (p && e.position.distance_to(p->body_point(12)) <= TOUCH) e.game->damage();
}

}  // namespace noralune
