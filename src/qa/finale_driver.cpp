/*
 * Works out one command per update for stage 1-3. step() starts from a neutral command and asks
 * the fight, healing, the fold, shops, lamps and mechanisms in that order; the first to take over
 * decides, and otherwise move() walks on toward the gate. A jump outlasts its update through
 * landing and airborne, a tap through the tap flag. menu_key() shares the returning flag with
 * fold(), so the purchase matches the errand.
 */
#include "src/qa/finale_driver.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/qa/pilot_rules.hpp"

namespace noralune {

using eng::Rect2;
using eng::Vec2;
using pilot::toward;

namespace {

constexpr float PIT_Y = 238.0f;
constexpr float THIN_PLATFORM = 18.0f;  // solids this tall are the thin platforms
// The fight's jump goals: the two steps, then the core.
constexpr std::array<Vec2, 3> BOSS_LEGS{Vec2{16888, 192}, Vec2{16960, 160}, Vec2{17020, 164}};

bool lamp_visited(const Game& g, Vec2 lamp) {
  return std::find(g.visited_lamps.begin(), g.visited_lamps.end(), lamp) != g.visited_lamps.end();
}

int purchases_of(const Game& g, std::string_view product) {
  if (!g.economy) return 0;
  return static_cast<int>(std::count_if(g.economy->purchases.begin(), g.economy->purchases.end(),
                                        [product](const PurchaseRecord& r) { return r.product == product; }));
}

}  // namespace

bool FinaleDriver::window_check(const Game& g, float radius, double hold) const {
  return pilot::window_check(*g.player.get(), radius, hold);
}

void FinaleDriver::press(PilotCommand& c) {
  c.bubble = true;
  tap = true;
}

// This holds the button for one update only, as each step() starts from a neutral command.
// airborne is cleared because she is still on the ground; left true, it would end the jump before
// it began.
void FinaleDriver::jump_to(PilotCommand& c, Vec2 aim) {
  c.jump = true;
  landing = aim;
  airborne = false;
}

PilotCommand FinaleDriver::step(Game& g) {
  PilotCommand c = command();
  // This has to come before the routines: while she still stands within 7 of a shop, the routine
  // would press again at once and the presses would merge into one long hold.
  if (tap) {  // the tap's release, with the stick centred
    tap = false;
    return {.axis = 0, .jump = false, .bubble = false};
  }
  auto* f = dynamic_cast<ForestFinaleWorld*>(g.forest);
  if (!f || !f->boss || !g.player.get()) return c;
  const HeartwoodBoss& b = *f->boss;
  const float x = g.player->position.x;
  if (b.hits != last_hits) {
    last_hits = b.hits;
    boss_leg = 0;
    landing = {};
  }
  // Past 16815 the fight always takes over, but from 16680 only once the boss is active. After the
  // third hit this is skipped and healing() gets its turn.
  if (b.hits < 3 && (x > 16815 || (x > 16680 && b.active))) return fight(g, c);
  // The order is the priority. A routine that returns false has left c untouched, so move() below
  // still receives the neutral command.
  if (healing(g, *f, c) || fold(g, *f, c) || shops(g, c) || lamps(g, *f, c) || mechanisms(g, *f, c)) return c;
  if (x > 2410 && x < 3590 && g.player->is_on_floor() && window_check(g, 53, 2)) {
    c.axis = 0;
    c.bubble = true;
    return c;
  }
  return move(g, c, g.data.gate.x);
}

bool FinaleDriver::healing(Game& g, ForestFinaleWorld& f, PilotCommand& c) {
  const HeartwoodBoss& b = *f.boss;
  const Player& p = *g.player.get();
  const float x = p.position.x;
  if (b.healed) {
    if (b.victory) return false;
    c.axis = toward(DAWN_WAIT, x, 16);  // she waits there for the dawn
    return true;
  }
  if (b.hits < 3 || x <= 16960) return false;
  if (!g.economy || !g.economy->has("blue")) {
    if (!g.data.shops.empty()) c = shop_at(g, c, g.data.shops.back()->pos);  // the blue bubble is bought there
    return true;
  }
  const bool growing = b.sprout_age >= 0;
  const float goal = (growing ? b.sprout_point() : HeartwoodBoss::CHANNEL).x + 8;
  c.axis = toward(goal, x, 12);
  c.bubble = !(growing && !p.is_on_floor());
  if (growing && f.final_wave > 0.01 && f.final_wave < 0.4 && p.is_on_floor()) {
    c.jump = true;  // over the final wave
    c.bubble = false;
  }
  return true;
}

// returning latches when the fold lamp is lit with the fold still unsolved, so she walks on as far
// as that lamp before turning back. It stays set until the fold is solved.
bool FinaleDriver::fold(Game& g, ForestFinaleWorld& f, PilotCommand& c) {
  const bool solved = f.is_solved("fold");
  if (!solved && lamp_visited(g, FOLD_LAMP)) returning = true;
  if (solved && returning) {
    returning = false;
    landing = {};
  }
  if (!returning || g.data.shops.size() < 2) return false;
  c = shop_at(g, c, g.data.shops[1]->pos);  // "teleport" bought there solves the fold
  return true;
}

// Does not look at visited, so fold() and healing() can use a shop she has already opened in
// passing. Within 7 it presses on every second update, because step() spends the one between on
// the release.
PilotCommand FinaleDriver::shop_at(Game& g, PilotCommand c, Vec2 shop) {
  const Player& p = *g.player.get();
  if (std::abs(shop.x - p.position.x) > 7 || !p.is_on_floor()) return move(g, c, shop.x);
  c.axis = 0;
  press(c);
  return c;
}

bool FinaleDriver::shops(Game& g, PilotCommand& c) {
  const Player& p = *g.player.get();
  if (!p.is_on_floor()) return false;
  for (const auto& shop : g.data.shops) {
    const std::pair<float, float> key{shop->pos.x, shop->pos.y};
    if (shop->pos.x > 17280 || visited.count(key)) continue;
    if (std::abs(shop->pos.x - p.position.x) > 65 || std::abs(shop->pos.y - p.position.y) > 5) continue;
    // The push shrinks with the distance: from 12 away it is 12 / 16 = 0.75.
    c.axis = toward(shop->pos.x, p.position.x, 16);
    if (std::abs(shop->pos.x - p.position.x) <= 7) {
      press(c);
      visited.insert(key);
    }
    return true;
  }
  return false;
}

bool FinaleDriver::lamps(Game& g, ForestFinaleWorld& f, PilotCommand& c) {
  const Player& p = *g.player.get();
  for (const Vec2& lamp : g.data.checkpoints) {
    if (lamp_visited(g, lamp) || !f.lamp_enabled(lamp)) continue;
    if (std::abs(lamp.x - p.position.x) > 45 || p.position.y >= lamp.y + 4) continue;
    c.axis = toward(lamp.x, p.position.x, 16);  // she walks onto it
    landing = {};
    return true;
  }
  return false;
}

bool FinaleDriver::mechanisms(Game& g, ForestFinaleWorld& f, PilotCommand& c) {
  const Player& p = *g.player.get();
  const float x = p.position.x;
  for (const char* kind : {"loom_a", "loom_b", "crown", "heart"}) {
    const ForestMechanism* m = f.mechanism(kind);
    if (!m || f.is_solved(kind)) continue;
    const bool carried = m->kind == "heart" && f.heart_carried;
    const float goal = carried && m->lock ? m->lock->x : m->stand.value_or(m->pos).x;
    if (carried && std::abs(x - goal) > 7) {
      c = move(g, c, goal);
      return true;
    }
    // Goals count only from 65 before to 30 past them: for one at 1000, while x is 935 to 1030.
    if (!carried && (x < goal - 65 || x > goal + 30)) continue;
    c.axis = toward(goal, x, 14);
    if (std::abs(x - goal) > 6) return true;
    c.axis = 0;
    const bool loom = m->kind == "loom_a" || m->kind == "loom_b";
    // The looms are blown at on every update, whatever the window. At the heart the window comes
    // first; then an update with the button up ends the blowing, and only after that does press()
    // give a fresh tap.
    if (window_check(g, m->kind == "crown" ? 72 : 53, 2) || loom) {
      c.bubble = true;  // a loom's needle and the crown's seals charge in the window
    } else if (m->kind == "heart" && !p.bubbling) {
      press(c);  // takes or sets the heart
    }
    return true;
  }
  return false;
}

// --- The fight ------------------------------------------------------------------------------------

PilotCommand FinaleDriver::fight(Game& g, PilotCommand c) {
  auto* f = dynamic_cast<ForestFinaleWorld*>(g.forest);
  const HeartwoodBoss& b = *f->boss;
  const Player& p = *g.player.get();
  const float x = p.position.x;
  if (p.position.y > PIT_Y) return move(g, c, RETREAT_NEAR);
  c.axis = 0;
  if (b.hit_this_cycle || !b.exposed) {
    landing = {};
    boss_leg = 0;
    // After the first hit she waits at 16760, the x of the arena lamp, until that lamp is lit;
    // otherwise she waits at 16828.
    const float retreat = b.hits >= 1 && !lamp_visited(g, ARENA_LAMP) ? RETREAT_NEAR : RETREAT_FAR;
    c.axis = toward(retreat, x, 16);
    if (p.is_on_floor()) c.bubble = p.bubbling ? p.bubble_size < 1 : p.window_hold < 2;
    return c;
  }
  if (p.window_radius() < 53 || (boss_leg == 0 && !p.bubbling && p.window_hold < 3.5)) {
    c.bubble = true;
    return c;
  }
  if (p.bubbling && boss_leg == 0) return c;  // let go: the window lingers
  if (boss_leg >= static_cast<int>(BOSS_LEGS.size())) return c;
  Vec2 goal = BOSS_LEGS[static_cast<size_t>(boss_leg)];
  // Standing at (16890, 190) on leg 0 is 2 off both ways, so the goal moves on to 16960 and she
  // jumps in the same update. The last leg never advances: she keeps jumping at the core until it
  // shuts or step() sees a new hit.
  const bool at_goal = std::abs(p.position.y - goal.y) <= 4 && std::abs(x - goal.x) <= 12;
  if (p.is_on_floor() && at_goal && boss_leg + 1 < static_cast<int>(BOSS_LEGS.size())) {
    goal = BOSS_LEGS[static_cast<size_t>(++boss_leg)];
  }
  c.axis = toward(goal.x, x, 12);
  if (p.is_on_floor()) c.jump = true;  // up the two steps, then onto the core
  return c;
}

// --- The platform walker ---------------------------------------------------------------------------

void FinaleDriver::gather_floors(const Game& g, const ForestFinaleWorld& f) {
  // Rebuilt for every walk, since sour platforms can be enabled or disabled and the pit adds
  // floors. move() keeps pointers into this list, so it must not be refilled while they are in
  // use.
  floors_.clear();
  for (const Rect2& r : g.data.route) floors_.push_back({r, false});
  for (const Rect2& r : g.data.solids) {
    if (r.size.y == THIN_PLATFORM) floors_.push_back({r, false});
  }
  for (const SourPlatform* s : g.sour_bodies) {
    if (s && s->spec.kind != "boss_root" && f.platform_enabled(s->spec)) floors_.push_back({s->rect, true});
  }
  if (g.player->position.y > PIT_Y) {
    for (const Rect2& r : g.data.solids) {
      if (r.position.y >= 224 && r.size.x < 100) floors_.push_back({r, false});
    }
  }
}

bool FinaleDriver::follow_landing(Game& g, PilotCommand& c) {
  const Player& p = *g.player.get();
  if (!pilot::landing_in_progress(p, landing, airborne)) return false;
  c.axis = toward(landing.x, p.position.x, 12);
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (pilot::live(e) && (e->kind == "ribbon_wasp" || e->kind == "salt_owl") && pilot::telling_or_attacking(*e) &&
        (e->position - p.position).length() < 100) {
      c.bubble = true;
    }
  }
  return true;
}

PilotCommand FinaleDriver::move(Game& g, PilotCommand c, float target) {
  auto* f = dynamic_cast<ForestFinaleWorld*>(g.forest);
  const Player& p = *g.player.get();
  const Vec2 at = p.position;
  const float direction = target >= at.x ? 1.0f : -1.0f;
  c.axis = toward(target, at.x, 16);
  if (!f) return c;
  gather_floors(g, *f);
  // y grows downward. From y 250 in the pit, a thin platform with its top at 224 is 26 above her
  // and is jumped through; one at 205 is 45 above and is not.
  if (at.y > PIT_Y) {
    for (const Rect2& r : g.data.solids) {
      const float rise = at.y - r.position.y;
      if (r.size.y == THIN_PLATFORM && at.x >= r.position.x && at.x <= r.end().x && rise > 4 && rise <= 40) {
        return {.axis = 0, .jump = true, .bubble = false};  // up through it
      }
    }
  }
  if (follow_landing(g, c)) return c;
  const Floor* on = nullptr;
  for (const Floor& fl : floors_) {
    // Where floors overlap the narrowest wins, so a platform's own edge counts and not that of a
    // long floor at the same height.
    if (pilot::standing_on(p, fl.rect) && (!on || fl.rect.size.x < on->rect.size.x)) on = &fl;
  }
  if (on) {
    const Rect2 r = on->rect;
    const float edge = direction > 0 ? r.end().x : r.position.x;
    auto near_end = [direction](const Rect2& q) { return direction > 0 ? q.position.x : q.end().x; };
    auto far_end = [direction](const Rect2& q) { return direction > 0 ? q.end().x : q.position.x; };
    for (const Floor& fl : floors_) {
      // From x 1000 at height 224, a floor starting at 1030 with its top at 200 is 30 ahead and 24
      // up, so the aim is (1050, 200).
      const float ahead = (near_end(fl.rect) - at.x) * direction;
      const float rise = r.position.y - fl.rect.position.y;
      if (ahead > 0 && ahead < 45 && rise > 4 && rise <= 40) {
        jump_to(c, {near_end(fl.rect) + 20 * direction, fl.rect.position.y});
        return c;
      }
    }
    // An anchor holds the window open by itself: pressing again would only anchor again.
    // Nor does she blow beside a shop she has visited: the press would open it again.
    const bool anchored = f->anchor_left > 0 || pilot::beside_visited_shop(g, visited);
    // She refreshes the window before leaving a floor, while she can still stand and blow. On a
    // window_only floor she keeps moving instead.
    if (!on->window_only && !anchored && std::abs(edge - at.x) < 60 && std::abs(target - at.x) > 70 &&
        window_check(g, 53, 3.5)) {
      c.axis = 0;
      c.bubble = true;
      return c;
    }
    if (!on->window_only && p.bubbling) {
      c.axis = 0;  // let go: the window lingers
      return c;
    }
    const Floor* next = nullptr;
    for (const Floor& fl : floors_) {
      // Candidates start no more than 2 short of this floor's edge and end more than 4 beyond it.
      // The climb is limited to 40, the drop not at all.
      if ((near_end(fl.rect) - edge) * direction < -2 || (far_end(fl.rect) - edge) * direction <= 4) continue;
      if (r.position.y - fl.rect.position.y > 40) continue;
      if (!next || std::abs(near_end(fl.rect) - edge) < std::abs(near_end(next->rect) - edge)) next = &fl;
    }
    if (next && (std::abs(edge - at.x) < 18 || std::abs(near_end(next->rect) - at.x) < 32)) {
      // At x 190 with the edge at 200 and a floor from 260 to 300, the aim is 260 + 16 = 276. That
      // is 86 away, within the 104 allowed, so she jumps; a wider gap sets no jump here.
      const float aim = near_end(next->rect) + direction * std::min(24.0f, 0.4f * next->rect.size.x);
      if (std::abs(aim - at.x) <= 104) jump_to(c, {aim, next->rect.position.y});
    }
  }
  if (!c.jump) dodge(g, c, direction);
  return c;
}

// The jump sets no landing, so the walk goes on steering in the air. Blowing does not end the
// loop: a nearer enemy later in the list can still turn it into a jump.
bool FinaleDriver::dodge(Game& g, PilotCommand& c, float direction) const {
  const Player& p = *g.player.get();
  const Vec2 body = p.body_point(12);
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (!pilot::live(e) || e->kind == "thorn_weaver") continue;
    const float d = (e->position - body).length();
    const bool ahead = (e->position.x - p.position.x) * direction >= -20;
    if (d < 80 && ahead && p.is_on_floor() && e->kind != "jelly_eel_night" && e->kind != "marzipan_boar") {
      c.jump = true;  // over it
      c.bubble = false;
      return true;
    }
    if (d < 150 && e->kind != "marzipan_boar" && pilot::telling_or_attacking(*e)) c.bubble = true;
  }
  return false;
}

// --- The shop --------------------------------------------------------------------------------------

std::string FinaleDriver::menu_key(Game& g) const {
  const ShopRecord* shop = g.economy ? g.economy->active_shop() : nullptr;
  if (!shop) return {};
  if (shop->type == "balloon") {
    const char* product = shop->pos.x > 11000 && shop->pos.x < 13000 ? "yellow" : "blue";
    return g.economy->has(product) ? std::string() : std::string(product);
  }
  if (shop->type != "clock") return {};
  const bool fold_solved = g.forest && g.forest->is_solved("fold");
  if (returning && !fold_solved) return purchases_of(g, "teleport") > 0 ? std::string() : std::string("teleport");
  // Purchases are counted over the whole record, not per shop. With 3 bought, a clock shop before
  // x 5000 gets no further order, while a later one goes on until there are 6.
  return purchases_of(g, "time") < (shop->pos.x < 5000 ? 3 : 6) ? std::string("time") : std::string();
}

}  // namespace noralune
