/*
 * Turns the live stage into one command per update by trying rules in a fixed order, where the
 * first one that claims the update ends the search. Finishing at the gate comes first, then the
 * Candy Forest routes, then stage 4-1, then the rules of worlds 2 and 3. The bool helpers edit the
 * command passed to them and return true when it is final. The update counter paces the repeated
 * presses, while the rest place, the entry jump and the finishing flag carry a decision over to
 * later updates, so one driver has to follow one run. Choosing a shop button is a separate path
 * that reads the economy instead of the heroine.
 */
#include "src/qa/route_driver.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/qa/pilot_rules.hpp"

namespace noralune {

namespace {

constexpr int WORLD_2 = 1;  // chapters count from 0
constexpr int WORLD_3 = 2;
constexpr int WORLD_4 = 3;

using pilot::toward;

// Compares her position with the top edge only and does not ask whether she is standing, so
// callers check is_on_floor() first.
bool stands_on(const Player& p, const Rect2& r, float within) {
  const Vec2 at = p.position;
  return std::abs(at.y - r.position.y) <= within && at.x >= r.position.x && at.x <= r.end().x;
}

}  // namespace

// Null counts as not free, so a weak reference's get() can be passed straight in; conditions that
// read more of the enemy must test this first.
bool RouteDriver::free_enemy(const Enemy* e) {
  return e && !e->is_queued_for_deletion() && !e->caught && !e->thrown;
}

// y grows downwards, so the subtraction gives a point above her position.
Vec2 RouteDriver::upper(const Game& g) const { return g.player->position - Vec2{0, UPPER_POINT}; }

PilotCommand RouteDriver::step(Game& g) {
  ++tick;
  PilotCommand command;
  Player* heroine = g.player.get();
  if (!heroine) return command;
  const float x = heroine->position.x;
  const float gate = g.data.gate.x;
  // Finishing, with a hysteresis: she walks onto the gate and stops there.
  if (x < gate - FINISH_EXIT) finishing = false;
  // With the gate at 1000, finishing starts past 985 and ends only below 800. A small push back
  // therefore does not restart the route. Being tested before every other rule, it also drops any
  // jump or bubble.
  if (x > gate - FINISH_ENTRY) finishing = true;
  if (finishing) return {.axis = toward(gate, x, 20), .jump = false, .bubble = false};

  if (g.is_forest()) {
    // Stages count from 0 here: 2 is stage 1-3, 1 is stage 1-2, and the rest is stage 1-1.
    if (g.stage == 2) {
      command = finale_pilot.step(g);
    } else {
      command = g.stage == 1 ? canopy(g, command) : forest(g, command);
    }
    // A press already used up (a throw, a capture, an interaction) blows no bubble however long it
    // is held: let go, so that the next hold opens the window.
    if (heroine->forest_consumed && !heroine->bubbling) command.bubble = false;
    return command;
  }
  if (g.chapter == WORLD_4) return city(g, command);
  // Without wings this rule takes every update in world 2, so resting, flying and the enemy rule
  // start only once she has them.
  if (g.chapter == WORLD_2 && !heroine->wings && world2_before_wings(g, command)) return command;
  // A rest under way is continued before a new one is looked for; otherwise the chosen place could
  // change while she walks to it.
  if (rest(g, command)) return command;
  if (begin_rest(g, command)) return command;
  if (g.chapter == WORLD_2) world2_flight(g, command);
  if (g.chapter == WORLD_3) world3_route(g, command);
  // Runs last because it may overwrite the bubble that the route rules have set.
  if (g.chapter == WORLD_2 || g.chapter == WORLD_3) enemy_rule(g, command);
  return command;
}

bool RouteDriver::world2_before_wings(Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  const float x = p.position.x;
  if (g.jars.size() < 2) {
    // The levels list the two wing ingredients first.
    if (g.jars.size() >= g.data.enemies.size()) return true;
    // The number of jars is the index of the next ingredient: none yet wants enemies[0], one wants
    // enemies[1], and two lead on to the oven.
    const EnemySpec& wanted = g.data.enemies[g.jars.size()];
    const Enemy* target = nullptr;
    for (const auto& weak : g.enemies) {
      const Enemy* e = weak.get();
      // Kind and home together tie the live enemy to its entry in the level data, wherever it has
      // wandered or stands in the list.
      if (e && !e->is_queued_for_deletion() && e->kind == wanted.kind && e->home == wanted.pos) {
        target = e;
        break;
      }
    }
    if (!target) return true;  // walks right until the stage restocks it
    command.axis = toward(target->position.x - 42, x, 15);  // she stands 42 left of it
    // The press lasts one update in twelve, so the button is let go in between and each press is a
    // new one. She must face right, since she waits on the target's left.
    command.bubble = tick % 12 == 0 && p.facing > 0 && (target->position - upper(g)).length() < 64;
    return true;
  }
  command.axis = toward(g.data.oven.x - 15, x, 20);
  command.bubble = tick % 12 == 0 && g.near_oven();  // the press cooks the jars
  return true;
}

bool RouteDriver::rest(Game& g, PilotCommand& command) {
  if (!resting) return false;
  const Player& p = *g.player.get();
  command.axis = toward(rest_x, p.position.x, 20);
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (free_enemy(e) && (e->position - upper(g)).length() < 80) command.bubble = true;
  }
  // Both conditions are needed: breath regained in the air does not end the rest. This update
  // still belongs to the rest, and the route resumes on the next one.
  if (p.is_on_floor() && p.breath > REST_BREATH) resting = false;
  return true;
}

bool RouteDriver::begin_rest(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  // World 2 may call for a rest in mid-flight, world 3 only while she stands. Both limits lie well
  // under the 92 that ends a rest, so she does not switch back and forth.
  const bool short_of_breath = (g.chapter == WORLD_2 && p.wings && p.breath < 48) ||
                               (g.chapter == WORLD_3 && p.is_on_floor() && p.breath < 55);
  if (!short_of_breath) return false;
  const float x = p.position.x;
  for (const Rect2& r : g.data.solids) {
    // Only x is compared, with 25 to spare at both ends, so the solid may lie far below her while
    // she flies.
    if (x < r.position.x + 25 || x > r.end().x - 25) continue;
    const float place = safe_rest(g, r);
    if (place < 0) continue;
    rest_x = place;
    resting = true;
    // Replaces the whole command: letting go of jump is what stops the wings from holding her up.
    command = {.axis = toward(rest_x, x, 20), .jump = false, .bubble = false};
    return true;
  }
  return false;
}

float RouteDriver::safe_rest(const Game& g, const Rect2& rect) const {
  // On a solid from 100 to 300 the candidates are 135, 155 and so on up to 255. An enemy with home
  // 150 and patrol 30 blocks all places nearer than 85, so the answer is 235. A solid 60 wide or
  // less has no candidate and gives -1.
  for (float c = rect.position.x + 35; c < rect.end().x - 25; c += 20) {
    bool safe = true;
    for (const auto& weak : g.enemies) {
      const Enemy* e = weak.get();
      // Measures from the home and the patrol range, not from where the enemy is now, so the place
      // stays clear over its whole walk.
      if (free_enemy(e) && std::abs(e->home.x - c) < e->patrol + REST_PATROL_MARGIN) {
        safe = false;
        break;
      }
    }
    if (safe) return c;
  }
  return -1.0f;
}

void RouteDriver::world2_flight(const Game& g, PilotCommand& command) const {
  // front() below needs at least one solid.
  if (g.data.solids.empty()) return;
  const float x = g.player->position.x;
  // A held jump keeps her flying on her wings.
  command.jump = x > g.data.solids.front().end().x - 95 && x < g.data.gate.x - 130;
}

void RouteDriver::world3_route(const Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  const float x = p.position.x;
  for (const Rect2& h : g.data.hazards) {
    // A hazard from 1000 to 1200 keeps the bubble held between 805 and 1230. This comes before the
    // floor check because the hold must go on in the air.
    if (x > h.position.x - 195 && x < h.end().x + 30) command.bubble = true;  // the bubble carries her over
  }
  if (!p.is_on_floor()) return;
  for (const Rect2& r : g.data.solids) {
    // She jumps from the last 55 of a solid, except one that reaches the gate, where no gap is
    // left to cross.
    if (stands_on(p, r, 4) && x > r.end().x - 55 && r.end().x < g.data.gate.x) command.jump = true;
  }
}

void RouteDriver::enemy_rule(const Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  // The last hazard in the list marks the end of the fields; back() is read only after the empty
  // check.
  const bool past_hazards =
      g.chapter == WORLD_3 && !g.data.hazards.empty() && p.position.x > g.data.hazards.back().end().x;
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (!free_enemy(e)) continue;
    // Distances are taken from her upper point. Within 95 the bubble is held; the closer rule
    // below also accepts an enemy up to 12 behind her.
    const float d = (e->position - upper(g)).length();
    if (d < 95) command.bubble = true;
    // Held and let go for one update in twelve, so each new press captures or throws.
    if (past_hazards && d < 68 && (e->position.x - p.position.x) * p.facing >= -12) command.bubble = tick % 12 != 0;
  }
}

// --- Stage 4-1 --------------------------------------------------------------------------------------

PilotCommand RouteDriver::city(Game& g, PilotCommand command) {
  const Player& p = *g.player.get();
  const Vec2 at = p.position;
  const bool pulse = tick % 10 == 0;
  if (p.attached()) {
    // Relies on attached() meaning that p.track is set. A recovery track is ridden to the left,
    // the others to the right.
    command.axis = p.track->recovery ? -1.0f : 1.0f;
    command.jump = p.track->release_x > 0 && at.x >= p.track->release_x;  // she lets go of a ceiling there
    return command;
  }
  if (!p.is_on_floor() && p.velocity.y > 0) {
    bool enemy_below = false;
    for (const auto& weak : g.enemies) {
      const Enemy* e = weak.get();
      const float ahead = e ? (e->position.x - at.x) * p.facing : -1.0f;
      // Enemies that belong to a lift are left out. The height difference counts both ways, above
      // her as well as below.
      if (free_enemy(e) && e->lift < 0 && ahead >= 0 && ahead <= 130 && std::abs(e->position.y - (at.y - 17)) > 30) {
        enemy_below = true;
      }
    }
    if (enemy_below) {
      for (const Rect2& r : g.data.solids) {
        const float drop = r.position.y - at.y;
        // She gives up steering only with a floor to land on: its top 10 to 160 below her and at
        // least 10 of it on either side. At y 100, a solid with its top at 220 qualifies.
        if (at.x >= r.position.x + 10 && at.x <= r.end().x - 10 && drop > 10 && drop < 160) {
          command.axis = 0;  // she drops straight down
          return command;
        }
      }
    }
  }
  command = city_move(g, command);
  // A jump goes before throwing, waiting and capturing, since the rules below could stop her at
  // the take-off point.
  if (command.jump) return command;
  if (g.carried.valid()) {
    command.bubble = pulse;  // the press throws it
    return command;
  }
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (!free_enemy(e) || e->kind != "pear_needle" || e->city_catchable()) continue;
    const float ahead = (e->position.x - at.x) * p.facing;
    // Only the walking direction is cancelled, and only for an enemy that cannot be caught at the
    // moment; once it can, the capture rule below takes over.
    if (ahead >= 0 && ahead <= 145 && std::abs(e->position.y - (at.y - 15)) < 38) {
      command.axis = 0;  // she waits while it attacks
      return command;
    }
  }
  if (const Enemy* target = g.capture_target()) {
    bool bubble_in_flight = false;
    for (const auto& b : g.city_bubbles) bubble_in_flight = bubble_in_flight || b.valid();
    // A new bubble waits until none is in flight, so the pulse does not fire a second one at the
    // same target.
    command.bubble = pulse && !bubble_in_flight;
    if (std::abs(target->position.x - at.x) < 115) command.axis = 0;
  }
  return command;
}

PilotCommand RouteDriver::city_move(Game& g, PilotCommand command) {
  // The order matters: tracks, ceilings and lifts need exact take-off points, which the general
  // step and gap jumps would spoil. Where those jumps are wanted on the way, the rules call
  // city_steps themselves.
  if (track_entry(g, command) || ceiling_start(g, command) || bubble_lift(g, command)) return command;
  return city_steps(g, command);
}

bool RouteDriver::track_entry(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  const Vec2 at = p.position;
  for (const GumTrack& t : g.data.tracks) {
    if (!t.entry) continue;
    const Vec2 e = *t.entry;
    // The rule holds from 100 left of the entry to 65 right of it, and not while the entry is more
    // than 90 below her.
    if (at.x < e.x - 100 || at.x > e.x + 65 || e.y - at.y > 90) continue;
    if (p.is_on_floor()) {
      // Being back on the floor means the last entry jump is over or missed, so it may be tried
      // again.
      entry_jump = -1;
      command.axis = toward(e.x, at.x, 12);
      command = city_steps(g, command);
      if (std::abs(at.x - e.x) <= 5 && std::abs(at.y - e.y) <= 3) {
        entry_jump = t.id;  // pushing left sticks her onto the wall track
        command.axis = -1;
        command.jump = true;
      }
    } else {
      // Only the jump made for this track keeps pushing left; in any other fall she steers back
      // towards the entry.
      command.axis = entry_jump == t.id ? -1.0f : toward(e.x, at.x, 12);
    }
    return true;
  }
  return false;
}

bool RouteDriver::ceiling_start(Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  const Vec2 at = p.position;
  for (const GumTrack& t : g.data.tracks) {
    // A normal pointing down marks a ceiling, and no previous track marks the start of a chain.
    // With the first point at (500, 100), she is guided between x 433 and 548 at y 131 to 210, and
    // jumps from 512 to 524.
    if (t.normal.y < 0.5f || t.previous >= 0) continue;
    const Vec2 e = t.points[0] + Vec2{18, 0};
    if (!(at.x > e.x - 85 && at.x < e.x + 30 && at.y > e.y + 31 && at.y < e.y + 110)) continue;
    command.axis = toward(e.x, at.x, 15);
    if (p.is_on_floor() && std::abs(at.x - e.x) <= 6) command.jump = true;  // up onto the ceiling
    return true;
  }
  return false;
}

bool RouteDriver::bubble_lift(Game& g, PilotCommand& command) const {
  const Player& p = *g.player.get();
  const Vec2 at = p.position;
  for (const BubbleLift* lift : g.lifts) {
    if (!lift) continue;
    const Vec2 base = lift->spec.base;
    const bool moving = lift->state == "rise" || lift->state == "top" || lift->state == "sink";
    // The second test keeps the rule going when the moving lift has carried her out of its zone,
    // as long as she is within 30 of its centre.
    if (!lift->spec.zone.has_point(at) && !(moving && std::abs(at.x - base.x) <= 30)) continue;
    if (lift->state == "build") {
      // With no wanted enemy about she waits 90 left of the base; otherwise she goes 95 left of
      // the nearest one that belongs to this lift.
      float goal = base.x - 90;
      float nearest = std::numeric_limits<float>::max();
      for (const auto& weak : g.enemies) {
        const Enemy* e = weak.get();
        if (!free_enemy(e) || e->lift != lift->index || !lift->wants(e->kind)) continue;
        if (std::abs(e->position.x - at.x) < nearest) {
          nearest = std::abs(e->position.x - at.x);
          goal = e->position.x - 95;
        }
      }
      command.axis = toward(goal, at.x, 16);
      if (std::abs(at.x - goal) <= 12 && p.facing < 0) command.axis = 0.25f;  // turns toward it
      command = city_steps(g, command);
      return true;
    }
    if (lift->state == "top") {
      command.axis = 1;  // she walks off at the top
    } else if (lift->rider() || lift->state == "rise") {
      command.axis = toward(base.x, at.x, 10);  // she keeps centred
    } else {
      // A lift that needs three or more gets a longer run-up while she is still near base height:
      // with the base at x 1000 she jumps from 922 instead of 962.
      const bool three_low = lift->spec.required >= 3 && at.y > base.y - 20;
      const float launch = base.x - (three_low ? 78.0f : 38.0f);
      if (p.is_on_floor()) {
        command.axis = toward(launch, at.x, 12);
        if (std::abs(at.x - launch) <= 5) command.jump = true;
      } else {
        command.axis = toward(base.x, at.x, 12);  // she lands on top of the stack
      }
    }
    return true;
  }
  return false;
}

PilotCommand RouteDriver::city_steps(const Game& g, PilotCommand command) const {
  const Player& p = *g.player.get();
  if (!p.is_on_floor()) return command;
  const Vec2 at = p.position;
  // An axis of 0 counts as heading right, so a heroine standing still is tested against the
  // right-hand side.
  const bool left = command.axis < -0.1f;
  for (const Rect2& r : g.data.solids) {
    const float rise = at.y - r.position.y;
    // With her feet at y 200, a top at 160 is a rise of 40 and gets a jump; 8 or less needs none,
    // and 54 or more is not tried.
    const bool step_up = rise > 8 && rise < 54;
    if (left) {
      const float behind = at.x - r.end().x;
      if (behind > 0 && behind < 43 && step_up) command.jump = true;
      if (stands_on(p, r, 3) && at.x - r.position.x < 30) {
        for (const Rect2& s : g.data.solids) {
          if (&s != &r && s.end().x >= r.position.x - 95 && s.end().x <= r.position.x - 8 && std::abs(s.position.y - at.y) < 45) {
            command.jump = true;  // a gap to the left
          }
        }
      }
    } else {
      const float ahead = r.position.x - at.x;
      if (ahead > 0 && ahead < 43 && step_up) command.jump = true;
      if (stands_on(p, r, 3) && r.end().x - at.x < 30) {
        for (const Rect2& s : g.data.solids) {
          // For a solid ending at 600, she jumps past 570 when another begins between 608 and 695
          // at nearly her height. Wider gaps and larger height differences cause no jump here.
          if (&s != &r && s.position.x >= r.end().x + 8 && s.position.x <= r.end().x + 95 && std::abs(s.position.y - at.y) < 45) {
            command.jump = true;  // a gap ahead
          }
        }
      }
    }
  }
  return command;
}

// --- The shop -----------------------------------------------------------------------------------

std::string RouteDriver::menu_button(AppController& app) {
  auto* g = dynamic_cast<Game*>(app.game.get());
  const ShopRecord* shop = g && g->economy ? g->economy->active_shop() : nullptr;
  std::string product;
  if (shop) {
    if (shop->type == "balloon" && !g->economy->has("yellow")) product = "yellow";
    if ((shop->type == "clock" || shop->type == "candy") && g->time_left < 360) product = "time";
    // Stage 1-2 drops the general choice and makes its own.
    if (g->is_forest() && g->stage == 1) {
      product.clear();
      if (shop->type == "balloon" && !g->economy->has("blue")) product = "blue";
      if (shop->type == "clock") {
        // Counts the time purchases of the run so far. Shops left of 5000 buy until there are 3,
        // later ones until there are 6: with 3 bought, the shop at 4000 is closed but the one at
        // 6000 buys again.
        const auto times = std::count_if(g->economy->purchases.begin(), g->economy->purchases.end(),
                                         [](const PurchaseRecord& r) { return r.product == "time"; });
        if (times < (shop->pos.x < 5000 ? 3 : 6)) product = "time";
      }
    }
    if (g->is_forest() && g->stage == 2) product = finale_pilot.menu_key(*g);
  }
  if (!product.empty() && app.ui) {
    const std::string name = "Buy_" + product;
    const auto* button = dynamic_cast<const eng::Button*>(app.ui->find_child(name));
    // A missing or disabled button falls through to closing, so the pilot does not keep pressing a
    // purchase it cannot make.
    if (button && !button->disabled()) return name;
  }
  return "ShopClose";
}

}  // namespace noralune
