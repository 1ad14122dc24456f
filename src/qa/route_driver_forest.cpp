// The auto-play pilot's Candy Forest routes: stage 1-1, stage 1-2 and the platform walker they
// share.
#include <algorithm>
#include <cmath>

#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_ai.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/qa/pilot_rules.hpp"
#include "src/qa/route_driver.hpp"

namespace noralune {

namespace {

constexpr float PIT_Y = 238.0f;  // below this she is in a pit
constexpr float DECK_WIDTH = 72.0f;
constexpr float DECK_HEIGHT = 12.0f;

using pilot::live;
using pilot::standing_on;
using pilot::telling;
using pilot::telling_or_attacking;
using pilot::toward;

// The point a forest enemy noticed her at (its leap or dive aims there).
const ForestAi* forest_ai(const Enemy& e) { return dynamic_cast<const ForestAi*>(e.ai.get()); }

}  // namespace

// Sends the press and leaves a note for the next forest() or canopy() call, which answers with an
// empty command, so the press stays a tap and does not grow into a hold.
void RouteDriver::tap(PilotCommand& command) {
  command.bubble = true;
  forest_tap = true;
}

bool RouteDriver::window_check(const Game& g, float radius, double hold) const {
  return pilot::window_check(*g.player.get(), radius, hold);
}

// --- Stage 1-1 ----------------------------------------------------------------------------------

PilotCommand RouteDriver::forest(Game& g, PilotCommand command) {
  // Comes before all other rules, since one of them could keep the bubble pressed and turn the tap
  // into a hold.
  if (forest_tap) {  // the tap's release
    forest_tap = false;
    return {.axis = 0, .jump = false, .bubble = false};
  }
  const float x = g.player->position.x;
  // Solving the yellow mechanism or owning the yellow bubble is enough to skip the shop detour.
  const bool yellow = (g.forest && g.forest->is_solved("yellow")) || (g.economy && g.economy->has("yellow"));
  // Having passed the shop without yellow, she walks left until the approach rule below takes over
  // under 8350; that rule taps between 8172 and 8188.
  if (!yellow && x > 8350 && x < 8480) {
    command.axis = -1;  // back to the balloon shop
    return command;
  }
  if (forest_mechanism(g, command)) return command;
  if (forest_threat(g, command)) return command;
  if (!yellow && x > 8100 && x < 8350) {
    command.axis = toward(8180, x, 20);
    if (std::abs(x - 8180) <= 8) tap(command);  // the shop opens; the yellow bubble is bought there
    return command;
  }
  return forest_move(g, command);
}

bool RouteDriver::forest_mechanism(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  const float x = p.position.x;
  for (const ForestMechanism& m : g.data.mechanisms) {
    if (!g.forest || g.forest->is_solved(m.kind)) continue;
    // The key has two goals: its own place until she carries it, then the lock.
    const float goal = m.kind == "key" && g.forest->carrying_key && m.lock ? m.lock->x : m.pos.x;
    // With the goal at 1000 the rule applies between 935 and 1035; outside that range the next
    // mechanism is tried.
    if (!(x > goal - 65 && x < goal + 35)) continue;
    command.axis = toward(goal, x, 20);
    if (std::abs(x - goal) > 7) return false;  // the later rules still run
    command.axis = 0;
    // The yellow mechanism is checked with a wider window than the others. While the check asks
    // for it the bubble is held, and the tap below waits.
    if (window_check(g, m.kind == "yellow" ? 71 : 53, 2)) {
      command.bubble = true;
    } else if (m.kind == "key" || m.kind == "circuit") {
      auto charged = g.forest->charge.find("circuit");
      // No entry yet counts as no charge. The circuit is tapped only from a charge of 0.7 on, the
      // key at once; neither is tapped while she is still blowing, because a tap needs a new
      // press.
      const bool circuit_short = m.kind == "circuit" && (charged == g.forest->charge.end() || charged->second < 0.7);
      if (!p.bubbling && !circuit_short) tap(command);  // takes or delivers the key, or closes the circuit
    }
    return true;  // the seal and the gear charge by themselves while she stands in the window
  }
  return false;
}

bool RouteDriver::forest_threat(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (!live(e)) continue;
    const ForestAi* ai = forest_ai(*e);
    // The target is where the attack will come up, so she jumps only if that point is within 42 of
    // her. An enemy without a forest AI has no target and is passed over.
    if (e->kind == "sherbet_burrower" && telling(*e) && ai && std::abs(ai->target.x - p.position.x) <= 42 && p.is_on_floor()) {
      command.jump = true;
      command.bubble = false;
      return true;
    }
    // The wasp is shielded against on both stages, the owl on stage 1-2 only.
    const bool shielded_from = e->kind == "ribbon_wasp" || (g.stage == 1 && e->kind == "salt_owl");
    if (shielded_from && telling_or_attacking(*e) && (e->position - p.position).length() < 160) {
      command.bubble = true;  // the bubble shields her
      // Gives up the landing point, so the walker does not go on steering towards it once the
      // threat has passed. The axis stays as the caller set it.
      landing = {};
      airborne = false;
      return true;
    }
  }
  return false;
}

// --- Stage 1-2 ----------------------------------------------------------------------------------

PilotCommand RouteDriver::canopy(Game& g, PilotCommand command) {
  if (forest_tap) {
    forest_tap = false;
    return {.axis = 0, .jump = false, .bubble = false};
  }
  // Shops come first so that a vehicle or mechanism nearby cannot lead her past one that is still
  // unvisited.
  if (canopy_shop(g, command) || canopy_vehicle(g, command)) return command;
  if (canopy_mechanism(g, command)) return command;
  if (forest_threat(g, command)) return command;
  const Player& p = *g.player.get();
  const float x = p.position.x;
  // Between 6270 and 7260 she stops to open the window whenever the check asks for it, until the
  // valve is solved. It comes after the threats and before the walker, which would move her on.
  if (x > 6270 && x < 7260 && g.forest && !g.forest->is_solved("valve") && p.is_on_floor() && window_check(g, 53, 2)) {
    command.axis = 0;
    command.bubble = true;
    return command;
  }
  return forest_move(g, command);
}

bool RouteDriver::canopy_shop(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  if (!p.is_on_floor()) return false;
  for (const auto& shop : g.data.shops) {
    const std::pair<float, float> key{shop->pos.x, shop->pos.y};
    // Comparing floats exactly works here because the key is copied from the same shop position
    // each time.
    if (visited_shops.count(key)) continue;
    if (std::abs(shop->pos.x - p.position.x) > 64 || std::abs(shop->pos.y - p.position.y) > 5) continue;
    command.axis = toward(shop->pos.x, p.position.x, 16);
    if (std::abs(shop->pos.x - p.position.x) <= 7) {
      tap(command);  // every shop is opened once
      // Noted when the tap is sent, not when the shop screen opens, so the shop is not tapped
      // again on her way out.
      visited_shops.insert(key);
    }
    return true;
  }
  return false;
}

bool RouteDriver::canopy_vehicle(Game& g, PilotCommand& command) {
  // Null on stages with a different forest world or none, where there are no vehicles to look for.
  auto* f = dynamic_cast<ForestCanopyWorld*>(g.forest);
  if (!f) return false;
  const Player& p = *g.player.get();
  const float x = p.position.x;
  for (const VehicleState& v : f->vehicles) {
    // A finished lift within 42 of her and at her height is left to the right: with its deck at x
    // 500 she jumps once past 498 and aims at 588. As soon as she rises the speed test fails, and
    // the walker follows the landing point.
    if (v.spec.kind == "lift" && v.done && std::abs(v.pos.x - x) <= 42 && std::abs(v.pos.y - p.position.y) <= 12 &&
        p.velocity.y >= 0) {
      command.axis = 1;
      if (x > v.pos.x - 2) jump_to(command, {v.pos.x + 88, v.pos.y});
      return true;
    }
    // Unfinished vehicles claim her from 58 before their starting point to 200 past it.
    if (v.done || x < v.spec.from.x - 58 || x > v.spec.from.x + 200) continue;
    // An older landing point would pull her off the deck when the walker runs again.
    landing = {};
    airborne = false;
    if (v.started) {
      // On a rail she also pushes right; on other vehicles she stands still and only holds the
      // bubble.
      command.axis = v.spec.kind == "rail" ? 1.0f : 0.0f;
      command.bubble = true;  // it drives the vehicle
      return true;
    }
    command.axis = toward(v.pos.x, x, 16);
    if (std::abs(v.pos.x - x) <= 6 && p.is_on_floor()) {
      command.axis = 0;
      // The window is opened first if the check asks for it; the mounting tap waits until she has
      // stopped blowing, so that it is a new press.
      if (window_check(g, 53, 3.5)) {
        command.bubble = true;
      } else if (!p.bubbling) {
        tap(command);  // she mounts it
      }
    }
    return true;
  }
  return false;
}

bool RouteDriver::canopy_mechanism(Game& g, PilotCommand& command) {
  auto* f = dynamic_cast<ForestCanopyWorld*>(g.forest);
  if (!f) return false;
  const Player& p = *g.player.get();
  const float x = p.position.x;
  auto charge = [f](const char* key) {
    // find() leaves the map as it is, where operator[] would add an entry for a missing key.
    auto it = f->charge.find(key);
    return it == f->charge.end() ? 0.0 : it->second;
  };
  for (const ForestMechanism& m : g.data.mechanisms) {
    if (f->is_solved(m.kind)) continue;
    const float stand = m.stand ? m.stand->x : m.pos.x;
    if (m.kind == "bell" && f->bell_hits >= 2 && f->resonance > 0 && x >= stand - 10) continue;  // its gate is open
    float goal = stand;
    const bool rain = m.kind == "rain" && m.leaves.size() >= 2;
    bool leaf_short = false;
    // The leaves are charged in order, left and then right, each up to 2, before she goes to the
    // stand. With the left at 2 and the right at 1.2 the goal is the right leaf, and the bubble is
    // held there.
    if (rain && charge("rain_left") < 2) {
      goal = m.leaves[0].x;
      leaf_short = true;
    } else if (rain && charge("rain_right") < 2) {
      goal = m.leaves[1].x;
      leaf_short = true;
    }
    // The near limit follows the current goal but the far one follows the stand, so she is still
    // claimed while working at a leaf that lies before it.
    if (x < goal - 72 || x > stand + 42) continue;
    command.axis = toward(goal, x, 16);
    // Unlike on stage 1-1, the approach ends the update: neither the threat rule nor the walker
    // runs until she is in place.
    if (std::abs(x - goal) > 6) return true;
    command.axis = 0;
    const bool weight = m.kind == "weight_a" || m.kind == "weight_b";
    auto released = f->released.find(m.kind);
    if (m.kind == "bell" && f->bell_hits >= 2 && f->resonance > 2) {
      command.axis = 1;  // she runs through while it rings
      command = forest_move(g, command);
    } else if (window_check(g, 53, 2) || leaf_short) {
      command.bubble = true;
    } else if (weight && released != f->released.end() && released->second) {
      command.bubble = true;  // the cube rises only while she stands in reach with the window open
    } else if (m.kind == "iris" && f->iris_age >= 0) {
      // she waits for it to open
    } else if (m.kind == "prism" && f->prism_turn == 2) {
      command.bubble = true;
    } else if (!p.bubbling) {
      tap(command);  // a bell hit, a prism turn, a weight's release, the iris's start
    }
    return true;
  }
  return false;
}

// --- The platform walker ------------------------------------------------------------------------

void RouteDriver::gather_floors(const Game& g) {
  // The list is rebuilt on each update because vehicles move and window platforms come and go.
  // Pointers into it, such as the result of floor_under(), last only until the next call.
  floors_.clear();
  for (const Rect2& r : g.data.route) floors_.push_back({r, false});
  for (const SourPlatform* s : g.sour_bodies) {
    if (s) floors_.push_back({s->rect, true});
  }
  if (auto* f = dynamic_cast<const ForestCanopyWorld*>(g.forest)) {
    for (const VehicleState& v : f->vehicles) {
      // A vehicle's position is the middle of its deck: at x 500 the floor runs from 464 to 536.
      floors_.push_back({Rect2{v.pos.x - DECK_WIDTH / 2, v.pos.y, DECK_WIDTH, DECK_HEIGHT}, false});
    }
  }
  // Low, narrow solids count only while she is in a pit, where they are the steps out. On the
  // normal route they could be taken for the next floor and lead her down.
  if (g.player->position.y > PIT_Y) {
    for (const Rect2& r : g.data.solids) {
      if (r.position.y >= 224 && r.size.x < 100) floors_.push_back({r, false});
    }
  }
  std::stable_sort(floors_.begin(), floors_.end(),
                   [](const Floor& a, const Floor& b) { return a.rect.position.x < b.rect.position.x; });
}

const RouteDriver::Floor* RouteDriver::floor_under(const Game& g) const {
  const Floor* on = nullptr;
  for (const Floor& f : floors_) {
    if (!standing_on(*g.player.get(), f.rect)) continue;
    // Where floors overlap, a higher one or one that ends sooner replaces the earlier find, so the
    // edge rules act at the nearer edge.
    if (!on || f.rect.position.y < on->rect.position.y || f.rect.end().x < on->rect.end().x) on = &f;
  }
  return on;
}

void RouteDriver::jump_to(PilotCommand& command, Vec2 aim) {
  command.jump = true;
  landing = aim;
  airborne = false;
}

bool RouteDriver::follow_landing(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  if (!pilot::landing_in_progress(p, landing, airborne)) return false;
  command.axis = toward(landing.x, p.position.x, 12);
  // On stage 1-2 she also shields herself in mid-jump against an enemy within 140 that is about to
  // attack or attacking; the steering to the landing point goes on.
  if (g.stage == 1) {
    for (const auto& weak : g.enemies) {
      const Enemy* e = weak.get();
      if (live(e) && telling_or_attacking(*e) && (e->position - p.position).length() < 140) command.bubble = true;
    }
  }
  return true;
}

PilotCommand RouteDriver::forest_move(Game& g, PilotCommand command) {
  const Player& p = *g.player.get();
  const float x = p.position.x;
  // Must come first, since floor_under() and the searches below read this list.
  gather_floors(g);
  // A jump in progress ends the update here, so no new jump or window stop is decided before it is
  // over.
  if (follow_landing(g, command)) return command;
  if (const Floor* on = floor_under(g)) {
    const Rect2 r = on->rect;
    for (const Floor& f : floors_) {
      const float ahead = f.rect.position.x - x;
      const float rise = r.position.y - f.rect.position.y;
      // A floor 6 to 40 higher and less than 45 ahead is a step up. Standing at y 200 before a
      // floor at x 300 with its top at 170, she jumps once past 255 and aims at (320, 170).
      if (ahead >= 0 && ahead < 45 && rise > 6 && rise <= 40) {
        jump_to(command, {f.rect.position.x + 20, f.rect.position.y});
        return command;
      }
    }
    // On the last 60 of an ordinary floor she stops until the check no longer asks for the window,
    // so that window-only platforms can be found as the next floor. The floor that reaches the
    // gate needs none.
    if (!on->window_only && x > r.end().x - 60 && r.end().x < g.data.gate.x && window_check(g, 53, 3.5)) {
      command = {.axis = 0, .jump = false, .bubble = true};  // opens the window at the edge
      forest_inflating = true;
      return command;
    }
    // Reached once the check is satisfied: she lets go for one update before jumping, and clearing
    // the flag keeps other holds from being cut short here.
    if (!on->window_only && p.bubbling && forest_inflating) {
      command = {.axis = 0, .jump = false, .bubble = false};  // the window lingers
      forest_inflating = false;
      return command;
    }
    const Floor* next = nullptr;
    for (const Floor& f : floors_) {
      // The next floor must begin at about this one's end or later and reach beyond it. Among
      // those not more than 40 higher the leftmost wins; there is no limit on how far down it may
      // be.
      if (f.rect.position.x < r.end().x - 2 || f.rect.end().x <= r.end().x + 4) continue;
      if (r.position.y - f.rect.position.y > 40) continue;
      if (!next || f.rect.position.x < next->rect.position.x) next = &f;
    }
    // With this floor ending at 500 and the next one 100 wide at 540, she may jump past 482 and
    // aims at 564. That is about 82 away, within the 104 allowed; if it were farther, she would
    // walk closer first.
    if (next && x > std::min(r.end().x - 18, next->rect.position.x - 32)) {
      const float aim = next->rect.position.x + std::min(24.0f, 0.4f * next->rect.size.x);
      if (aim - x <= 104) jump_to(command, {aim, next->rect.position.y});
    }
  }
  // A fixed jump for one spot of stage 1-1, made from whatever she stands on, even if it is not in
  // the floor list.
  if (g.stage == 0 && x > 16725 && x < 16765 && p.is_on_floor()) {
    command.jump = true;
    command.bubble = false;
    return command;
  }
  // Skipped when a jump is already chosen, so an enemy cannot change the command a landing point
  // was set for. The result is not needed, as the rule edits the command itself.
  if (!command.jump) forest_enemies(g, command);
  return command;
}

bool RouteDriver::forest_enemies(Game& g, PilotCommand& command) {
  const Player& p = *g.player.get();
  const Vec2 body = p.body_point(12);
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    // Enemies more than 20 behind her are ignored.
    if (!live(e) || e->position.x <= p.position.x - 20) continue;
    const float d = (e->position - body).length();
    const bool jumped_over = e->kind != "ribbon_wasp" && e->kind != "jelly_eel" && e->kind != "sherbet_burrower";
    // Standing within 85 she jumps instead of blowing, so the capture below is left for the three
    // kinds not jumped over, or for when she is in the air.
    if (d < 85 && p.is_on_floor() && jumped_over) {
      command.jump = true;
      command.bubble = false;
      return true;
    }
    if (d < 130) {
      command.bubble = true;
      if (d < 65 && e->city_catchable()) {
        // A capture needs a new press: a bubble still being blown is let go on this update, and
        // the tap follows once she has stopped.
        if (p.bubbling) {
          command.bubble = false;
        } else {
          tap(command);  // the press captures it
        }
      }
    }
  }
  return false;
}

}  // namespace noralune
