/*
 * Drives one enemy's cycle from tick(): guards first, then the clock, then one step for the
 * current state. After construction, state changes go through enter(), which takes aim on
 * Telegraph and launches the attack on Attack, so an attack works with the aim and shadow_target
 * fixed when its telegraph began. Differences between designs are settled by comparing eid, partly
 * through the small tables below. Missiles, thefts and webs are carried out by CocoaFrpEnemy,
 * which in turn reads state, facing and lit_seconds to choose its picture.
 */
#include "src/runtime/cocoa_frp_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/math/math_util.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

namespace {

using V = LayoutValues;

template <size_t N>
bool among(const std::array<std::string_view, N>& designs, std::string_view eid) {
  return std::find(designs.begin(), designs.end(), eid) != designs.end();
}

constexpr std::array<std::string_view, 5> STILL{"e05", "e08", "e10", "e11", "e12"};     // do not patrol
constexpr std::array<std::string_view, 4> HARMLESS{"e02", "e10", "e11", "e12"};         // never hurt by contact
constexpr std::array<std::string_view, 5> CHARGERS{"e03", "e05", "e06", "e09", "e15"};
constexpr std::array<std::string_view, 2> LEAPERS{"e06", "e09"};

// The missiles: design, kind and speed.
struct Missile {
  std::string_view eid;
  std::string_view kind;
  float speed;
};
constexpr std::array<Missile, 5> MISSILES{{
    {"e01", "pickaxe", 75},
    {"e13", "arrow", 105},
    {"e14", "orb", 75},
    {"e04", "ring", 70},
    {"e07", "steam", 50},
}};

}  // namespace

// The state of "e08" is set directly rather than through enter(), so the newest history entry is
// overwritten to agree with it.
CocoaFrpAi::CocoaFrpAi(CocoaFrpEnemy& e) : Stage43Ai(e) {
  eid = V::string(e.spec.get("proposal_id"));
  profile.tell = V::real(e.spec.get("telegraph"), DEFAULT_TELEGRAPH);
  profile.duration = ATTACK_SECONDS;
  recover = V::real(e.spec.get("recovery"), DEFAULT_RECOVERY);
  if (eid == "e08") state = AiState::Buried;
  history.back() = state;
}

// Dereferences actor, so enter() and tick() test it first. The cast holds because the constructor
// accepts only a CocoaFrpEnemy.
CocoaFrpEnemy& CocoaFrpAi::cocoa() const { return static_cast<CocoaFrpEnemy&>(*actor); }

bool CocoaFrpAi::patrols() const { return !among(STILL, eid); }
bool CocoaFrpAi::hurts() const { return !among(HARMLESS, eid); }
bool CocoaFrpAi::charges() const { return among(CHARGERS, eid); }
bool CocoaFrpAi::leaps() const { return among(LEAPERS, eid); }

bool CocoaFrpAi::catchable() const {
  if (!actor || actor->caught || actor->thrown) return false;
  if (eid == "e10") return lit_seconds > 0.0;
  return state == AiState::Recover;
}

void CocoaFrpAi::enter(AiState next) {
  if (!actor) return;
  CocoaFrpEnemy& e = cocoa();
  record_state(next);
  StageRuntime* host = e.runtime();
  if (!host) return;
  if (next == AiState::Telegraph) {
    start = e.position;
    Player* hero = host->player.get();
    target = hero ? hero->body_point(12) : e.position;
    // Almost straight above or below her the old facing stays, so it is always 1 or -1 after a
    // turn here and can scale speeds and offsets.
    if (std::abs(target->x - start.x) > 1.0f) facing = target->x > start.x ? 1.0f : -1.0f;
    // With the enemy at x 200 and her at 300, facing is 1 and the point asked for is 235, on the
    // enemy's side of her; safe_shadow may shift it.
    shadow_target = e.safe_shadow(target->x - facing * SHADOW_SHORT);
    host->sfx("jump");
  } else if (next == AiState::Attack) {
    perform_attack();
  }
}

void CocoaFrpAi::perform_attack() {
  CocoaFrpEnemy& e = cocoa();
  for (const Missile& m : MISSILES) {
    if (m.eid == eid) {
      e.projectile(m.kind, {facing * m.speed, 0.0f});
      return;
    }
  }
  // The point dates from the telegraph, so a heroine who walks on during the warning is not
  // followed.
  if (eid == "e02" || eid == "e15" || eid == "e08") {
    e.position = shadow_target;
    if (eid == "e08") e.visible = true;
  } else if (eid == "e03") {
    e.steal();
  } else if (eid == "e12") {
    e.make_web();
  }
}

void CocoaFrpAi::tick(double dt) {
  if (!actor) return;
  CocoaFrpEnemy& e = cocoa();
  StageRuntime* host = e.runtime();
  // 1. Held, flying or stacked: nothing.
  if (!host || e.caught || e.thrown || e.in_stack) return;
  // 2. The lantern's light.
  if (eid == "e10") {
    // Counted before the dormancy test, so the light runs out even while she is far away. Once
    // dark, the return below also holds the clock and the state.
    lit_seconds = std::max(0.0, lit_seconds - dt);
    e.visible = lit_seconds > 0.0;
    if (!e.visible) return;
  }
  // 3. Dormant far from her.
  Player* hero = host->player.get();
  // The distance is taken from home, not from where the enemy stands now, and an attack under way
  // pauses too.
  if (!hero || std::abs(hero->position.x - e.home.x) > DORMANT_REACH) return;
  // 4. A safe heroine ends the attack.
  const bool safe = host->city_safe();
  if (state == AiState::Attack && safe) enter(AiState::Recover);
  // 5. Time.
  time += dt;
  // 6. to 9. The state's own step.
  if (state == AiState::Patrol || state == AiState::Buried) {
    if (patrols() && state == AiState::Patrol) {
      // It turns only when facing outward; without the facing test an enemy beyond its patrol end
      // would flip on every tick and never walk back.
      if (e.position.x <= e.patrol_from && facing < 0.0f) facing = 1.0f;
      if (e.position.x >= e.patrol_to && facing > 0.0f) facing = -1.0f;
      move_safe(e.position + eng::Vec2{static_cast<float>(facing * profile.speed * dt), 0.0f});
    }
    const Vec2 body = hero->body_point(12);
    if (std::abs(body.x - e.position.x) <= profile.range && !safe && host->city_attack_visible(e.position) &&
        host->city_attackers() < MAX_ATTACKERS) {
      enter(AiState::Telegraph);
    }
  } else if (state == AiState::Telegraph) {
    if (time >= profile.tell) enter(eid == "e11" ? AiState::Recover : AiState::Attack);
  } else if (state == AiState::Attack) {
    const double f = std::clamp(time / ATTACK_SECONDS, 0.0, 1.0);
    if (charges()) {
      Vec2 next = e.position + eng::Vec2{static_cast<float>(facing * 2.0 * profile.speed * dt), 0.0f};
      // Half a sine wave over the attack: at 0.3 s f is 0.5 and the enemy is 32 units above home
      // height, at 0.6 s it is level again.
      if (leaps()) next.y = e.home.y - static_cast<float>(LEAP_HEIGHT * std::sin(f * eng::PI));
      move_safe(next);
    }
    if (hurts() && !host->city_safe() && e.position.distance_to(hero->body_point(12)) < HIT_REACH) host->damage();
    // The state is tested again because host->damage() has run in between; if that changed the
    // state, Recover must not be entered from here as well.
    if (time >= ATTACK_SECONDS && state == AiState::Attack) {
      // This design has already fired its orb on entering the attack, and moves to the shadow
      // point only now, at the end.
      if (eid == "e14") e.position = shadow_target;
      e.position.y = e.home.y;
      enter(AiState::Recover);
    }
  } else if (state == AiState::Recover) {
    if (time >= recover) enter(eid == "e08" ? AiState::Buried : AiState::Patrol);
  }
}

void CocoaFrpAi::draw(eng::Canvas& /*canvas*/) const {}

}  // namespace noralune
