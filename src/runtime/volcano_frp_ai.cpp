/*
 * Runs the enemy as a cycle of states: tick() decides when a state ends, enter() does what happens
 * once at its start, and attack_motion() and strike() act on each tick of an attack. The start
 * point, facing and blink point are fixed on entering the telegraph and read by the attack, so an
 * attack must follow a telegraph. Effects are asked of the enemy, which may refuse them.
 */
#include "src/runtime/volcano_frp_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/math/math_util.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/volcano_frp_enemy.hpp"

namespace noralune {

namespace {

using V = LayoutValues;

constexpr std::array<std::string_view, 3> STILL{"e22", "e24", "e25"};  // do not walk their beat
constexpr Vec2 SHOT_AT{20, -12};
constexpr float SHOT_SPEED = 90.0f;
constexpr float SHOT_REACH = 160.0f;
constexpr float WAVE_AHEAD = 20.0f;
constexpr float WAVE_SPEED = 85.0f;
constexpr float WAVE_REACH = 120.0f;
constexpr float SHORT_WAVE_REACH = 96.0f;   // "e28"
constexpr float DROP_BELOW = 14.0f;
constexpr float DROP_SPEED = 100.0f;
constexpr float DROP_REACH = 100.0f;

}  // namespace

VolcanoFrpAi::VolcanoFrpAi(VolcanoFrpEnemy& e) : Stage43Ai(e) {
  eid = V::string(e.spec.get("proposal_id"));
  profile.tell = V::real(e.spec.get("telegraph"), DEFAULT_TELEGRAPH);
  recover = V::real(e.spec.get("recovery"), DEFAULT_RECOVERY);
  profile.duration = ATTACK_SECONDS;
}

VolcanoFrpEnemy& VolcanoFrpAi::volcano() const { return static_cast<VolcanoFrpEnemy&>(*actor); }

bool VolcanoFrpAi::patrols() const { return std::find(STILL.begin(), STILL.end(), eid) == STILL.end(); }

bool VolcanoFrpAi::catchable() const {
  if (!actor || actor->caught || actor->thrown) return false;
  return state == AiState::Recover || volcano().release_grace > 0.0 || (eid == "e24" && state == AiState::Patrol);
}

void VolcanoFrpAi::enter(AiState next) {
  if (!actor) return;
  VolcanoFrpEnemy& e = volcano();
  record_state(next);
  StageRuntime* host = e.runtime();
  if (!host) return;
  Player* hero = host->player.get();
  if (next == AiState::Telegraph) {
    start = e.position;
    target = hero ? hero->body_point(12) : e.position;
    facing = std::abs(target->x - start.x) > 1.0f ? (target->x > start.x ? 1.0f : -1.0f) : 1.0f;
    trail_count = 0;
    // The blink point is 72 ahead but never more than 72 from home in x: with home at 500, a start
    // at 530 facing right gives 602, cut to 572. If that point is blocked, home itself is used.
    const float x = std::clamp(start.x + BLINK_AHEAD * facing, e.home.x - BLINK_AHEAD, e.home.x + BLINK_AHEAD);
    destination = e.safe_destination({x, e.home.y});
    host->sfx("jump");
  } else if (next == AiState::Attack) {
    if (eid == "e22") {
      e.effect("shot", e.position + Vec2{facing * SHOT_AT.x, SHOT_AT.y}, {facing * SHOT_SPEED, 0.0f}, SHOT_REACH);
    } else if (eid == "e24") {
      // She may have moved since the telegraph chose the point, so the distance is tested only
      // now; with her less than 32 from it, the enemy stays put and the attack passes without a
      // blink.
      if (!hero || destination.distance_to(hero->body_point(14)) >= BLINK_SPARE) e.position = destination;
    } else if (eid == "e25" || eid == "e28") {
      e.effect("wave", {e.position.x + facing * WAVE_AHEAD, WAVE_Y}, {facing * WAVE_SPEED, 0.0f},
               eid == "e25" ? WAVE_REACH : SHORT_WAVE_REACH);
    } else if (eid == "e27") {
      e.effect("drop", start + Vec2{0.0f, DROP_BELOW}, {0.0f, DROP_SPEED}, DROP_REACH);
    }
  }
}

void VolcanoFrpAi::tick(double dt) {
  if (!actor) return;
  VolcanoFrpEnemy& e = volcano();
  StageRuntime* host = e.runtime();
  // 1. Held, flying, stacked, being reborn or released: nothing.
  if (!host || e.caught || e.thrown || e.in_stack || e.rebirth_left > 0.0 || e.release_grace > 0.0) return;
  // 2. Time runs, also while dormant.
  time += dt;
  // 3. Dormant far from her.
  Player* hero = host->player.get();
  if (!hero || std::abs(hero->position.x - e.home.x) > DORMANT_REACH) return;
  const bool safe = host->city_safe();
  if (state == AiState::Patrol) {
    if (patrols()) {
      // It turns only while heading outward, so an enemy that a lunge has carried past its bound
      // walks back instead of flipping on every tick.
      if (e.position.x <= e.patrol_from && facing < 0.0f) facing = 1.0f;
      if (e.position.x >= e.patrol_to && facing > 0.0f) facing = -1.0f;
      move_safe(e.position + Vec2{static_cast<float>(facing * profile.speed * dt), 0.0f});
    }
    if (!safe && std::abs(hero->body_point(12).x - e.position.x) <= profile.range &&
        host->city_attack_visible(e.position) && host->city_attackers() < MAX_ATTACKERS) {
      enter(AiState::Telegraph);
    }
  } else if (state == AiState::Telegraph) {
    if (time >= profile.tell) enter(AiState::Attack);
  } else if (state == AiState::Attack) {
    // Clamped, since a long tick or time spent dormant can pass 0.8 s and would carry a lunge
    // beyond its end.
    const double f = std::clamp(time / ATTACK_SECONDS, 0.0, 1.0);
    attack_motion(f);
    if (!safe) strike(f);
    if (state == AiState::Attack && time >= ATTACK_SECONDS) {
      e.position.y = e.home.y;
      enter(AiState::Recover);
    }
  } else if (state == AiState::Recover) {
    if (eid == "e27") e.position.y = static_cast<float>(eng::move_toward(e.position.y, RISE_TO, RISE_SPEED * dt));
    if (time >= recover) {
      e.position.y = e.home.y;
      enter(AiState::Patrol);
    }
  }
}

void VolcanoFrpAi::attack_motion(double f) {
  VolcanoFrpEnemy& e = volcano();
  if (eid == "e21" || eid == "e23" || eid == "e26" || eid == "e29") {
    const float lunge = eid == "e26" ? LONG_LUNGE : LUNGE;
    // Measured from start rather than added up tick by tick, so the tick length does not change
    // the path. For "e23" at 0.4 s, f is 0.5: it aims 16 ahead and 32 up, as y grows downward.
    Vec2 next = start + Vec2{facing * lunge * static_cast<float>(f), 0.0f};
    if (eid == "e23" || eid == "e29") next.y -= static_cast<float>(HOP_HEIGHT * std::sin(f * eng::PI));
    move_safe(next);
  }
  if (eid == "e21" && (trail_count == 0 || (trail_count == 1 && time >= SECOND_TRAIL))) {
    // Counted before the effect is asked for, so a refused trail is not tried again in this
    // attack.
    ++trail_count;
    e.effect("trail", {e.position.x, TRAIL_Y}, {}, 0.0f);
  }
}

void VolcanoFrpAi::strike(double f) {
  VolcanoFrpEnemy& e = volcano();
  StageRuntime* host = e.runtime();
  Player* hero = host ? host->player.get() : nullptr;
  if (!hero) return;
  const Vec2 body = hero->body_point(12);
  if (eid == "e23") {
    // Signed by facing, so a negative value means she is behind: facing left from 500 with her at
    // 460 gives 40, inside the reach of 56. The time window runs from 0.2 s to 0.52 s.
    const float ahead = (body.x - e.position.x) * facing;
    if (f > STRIKE_FROM && f < STRIKE_TO && ahead >= 0.0f && ahead <= STRIKE_REACH &&
        std::abs(body.y - e.position.y) <= STRIKE_HEIGHT) {
      host->damage();
    }
  } else if ((eid == "e26" || eid == "e29") && e.position.distance_to(body) < CONTACT) {
    host->damage();
  }
}

void VolcanoFrpAi::draw(eng::Canvas& /*canvas*/) const {}

}  // namespace noralune
