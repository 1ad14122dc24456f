#pragma once
// Small rules every pilot route shares: steering toward a point, which enemies count, standing on
// a floor, and the bubble window check.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/math/rect2.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"

namespace noralune::pilot {

// The stick's push toward `to` from x: the distance over `pace`, at most a full push.
inline float toward(float to, float x, float pace) { return std::clamp((to - x) / pace, -1.0f, 1.0f); }

// A valid, visible enemy that is neither caught nor thrown.
inline bool live(const Enemy* e) { return e && !e->is_queued_for_deletion() && !e->caught && !e->thrown && e->visible; }

inline bool telling(const Enemy& e) { return e.ai && e.ai->state == AiState::Tell; }
inline bool telling_or_attacking(const Enemy& e) {
  return e.ai && (e.ai->state == AiState::Tell || e.ai->state == AiState::Attack);
}

// On the floor, her feet within 4 of the rectangle's top and her x inside it (7 to spare).
inline bool standing_on(const Player& p, const eng::Rect2& r) {
  const eng::Vec2 at = p.position;
  return p.is_on_floor() && std::abs(at.y - r.position.y) <= 4 && at.x >= r.position.x - 7 && at.x <= r.end().x + 7;
}

// True while the window is smaller than `radius`, or she is not blowing and it lingers less than
// `hold` seconds: the routes then blow to open or refresh it.
inline bool window_check(const Player& p, float radius, double hold) {
  return p.window_radius() < radius || (!p.bubbling && p.window_hold < hold);
}

// A jump's landing: `airborne` turns true once she has left the ground, and landing again ends the
// jump (both cleared). True while the jump is still under way (the route then only steers).
inline bool landing_in_progress(const Player& p, eng::Vec2& landing, bool& airborne) {
  if (landing == eng::Vec2{}) return false;
  if (!p.is_on_floor()) {
    airborne = true;
    return true;
  }
  if (!airborne) return true;
  landing = {};
  airborne = false;
  return false;
}

// Shop points a route has opened once.
using VisitedShops = std::set<std::pair<float, float>>;

// A press here would open a shop the route has already visited (a shop's press reaches 69 units).
inline bool beside_visited_shop(const Game& g, const VisitedShops& visited) {
  for (const auto& shop : g.data.shops) {
    if (visited.count({shop->pos.x, shop->pos.y}) && std::abs(shop->pos.x - g.player->position.x) < 69) return true;
  }
  return false;
}

}  // namespace noralune::pilot
