/*
 * Drives a city enemy through patrol, notice, telegraph, attack and recover. tick() advances the
 * clocks, breaks off an attack when the heroine is shielded, runs one state's step and finally
 * lets the enemy dodge bubbles. State changes go through enter(), which keeps the host's count of
 * attackers in balance, aims at the telegraph and releases trails and hazards at the attack.
 * Movement goes through move_safe(), which may refuse a step, so callers cannot assume that the
 * enemy arrived.
 */
#include "src/classic/city_ai.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

constexpr Vec2 EYE{0, -8};             // the eye above the foot point
constexpr Vec2 MOVE_RAY{0, -7};        // the wall test of a move runs this far above the feet
constexpr float BEHIND = -12.0f;       // a point further behind than this is not seen
constexpr float SIGHT_HEIGHT = 100.0f; // vertical sight limit of every attack but the dive
constexpr float SUPPORT_INSET = 8.0f;  // a walker keeps this far in from a platform's edges
constexpr float SUPPORT_DROP = 22.0f;  // how far a platform's top may lie from the home ground
constexpr float GROUND_BELOW = 17.0f;  // the ground lies this far below an enemy's foot point
constexpr float HOVER_SWAY = 5.0f;     // divers and swoopers sway while they patrol
constexpr float HOP_HEIGHT = 32.0f;
constexpr float HIT_REACH = 23.0f;
constexpr float SPARK_REACH = 49.0f;
constexpr Vec2 SALT_BOX{100, 24};      // what must be on screen around a salt target
constexpr float DODGE_REACH = 68.0f;
constexpr float DODGE_STEP = 10.0f;
constexpr double DODGE_COOLDOWN = 3.0;
constexpr float HOME_REACH = 4.0f;     // recovered: this close to home

constexpr Color ICE{0.3f, 0.8f, 1.0f, 0.3f};
constexpr Rect2 ICE_BLOCK{-18, -30, 36, 36};
constexpr Color SPARK = Color::rgba8(0x91, 0xf5, 0xed);
constexpr int SPARK_RAYS = 6;
constexpr float SPARK_FROM = 26.0f;
constexpr float SPARK_TO = 46.0f;

// Kinds that step back from a city bubble flying near them.
constexpr std::array<std::string_view, 3> DODGERS{"sprinkle_beetle", "sugar_gull", "scissor_bug"};

// These attacks skip the platform test in move_safe(), so a leap may cross a gap where a hop may
// not.
bool is_flying(CityAttack attack) { return attack == CityAttack::Dive || attack == CityAttack::Swoop || attack == CityAttack::Leap; }

// Tests against collision layer 1 only. Outside the tree nothing blocks.
bool ray_blocked(const Enemy& actor, Vec2 from, Vec2 to) {
  eng::SceneTree* tree = actor.get_tree();
  if (!tree) return false;
  eng::QueryFilter filter;
  filter.mask = 1;
  return tree->service<eng::PhysicsWorld2D>().cast_ray(from, to, filter).has_value();
}

}  // namespace

const CityProfile* CityAi::profile_of(std::string_view kind) {
  for (const CityProfile& row : PROFILES) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

// A kind without a row in PROFILES keeps the default profile.
CityAi::CityAi(Enemy& a) : EnemyAi(AiState::Patrol, -1.0f), actor(&a), profile{} {
  if (const CityProfile* row = profile_of(a.kind)) profile = *row;
}

// Restarts both clocks, so `time` always means time in the current state. It does not tell the
// host; enter() does that.
void CityAi::record_state(AiState next) {
  state = next;
  time = 0.0;
  tell_real = 0.0;
  history.push_back(next);
  if (history.size() > HISTORY_LENGTH) history.erase(history.begin());
}

void CityAi::enter(AiState next) {
  StageHost& game = *actor->game;
  // Must run before record_state() overwrites the old state. Only crossing between attacking and
  // not attacking is reported, so each +1 is matched by a -1.
  if (is_attacking(next) != is_attacking(state)) game.city_attacker_changed(is_attacking(next) ? 1 : -1);
  record_state(next);

  if (next == AiState::Telegraph) {
    // Start and target are fixed when the telegraph begins: the attack goes for where the heroine
    // was then, which gives her time to move away.
    start = actor->position;
    target.reset();
    if (profile.attack == CityAttack::Salt) {
      const Vec2 aim = game.salt_target(start);
      // A target that is not finite means there is none; target_available() then ends the
      // telegraph.
      if (std::isfinite(aim.x) && std::isfinite(aim.y)) target = aim;
    } else if (Player* hero = game.player.get()) {
      target = hero->body_point(12);
    }
    // A target almost straight above or below leaves the facing as it is.
    if (target && std::abs(target->x - start.x) > 1.0f) facing = target->x > start.x ? 1.0f : -1.0f;
    game.sfx("jump");
  } else if (next == AiState::Attack) {
    // These kinds act once, on entering the attack. The others do their work in attack_step();
    // Snip does both, leaving a trail and then moving forward.
    if (profile.attack == CityAttack::Salt) {
      game.salt_trail(actor->position, target);
    } else if (profile.attack == CityAttack::Snip) {
      game.salt_trail(actor->position);
    } else if (profile.attack == CityAttack::Shot) {
      game.add_city_hazard(actor->position + EYE, {facing * 105.0f, 0.0f}, "bonbon", 2.2, actor);
    } else if (profile.attack == CityAttack::Toffee) {
      game.add_city_hazard(actor->position + Vec2{facing * 24.0f, 12.0f}, {}, "toffee", 3.0, actor);
    }
    game.sfx("pop");
  }
}

// The cheap tests come first and the ray last. Facing right, a point 10 behind the eye is still
// seen and one 13 behind is not.
bool CityAi::can_see(Vec2 point) const {
  const Vec2 eye = actor->position + EYE;
  const Vec2 delta = point - eye;
  if (delta.length() > profile.range) return false;
  if (delta.x * facing < BEHIND) return false;
  if (std::abs(delta.y) > SIGHT_HEIGHT && profile.attack != CityAttack::Dive) return false;
  return !ray_blocked(*actor, eye, point);
}

// Only an unfrozen pear_needle in the middle of its attack cannot be caught.
bool CityAi::catchable() const { return frozen > 0.0 || actor->kind != "pear_needle" || state != AiState::Attack; }

bool CityAi::target_available() const {
  StageHost& game = *actor->game;
  if (profile.attack != CityAttack::Salt) {
    Player* hero = game.player.get();
    return hero && can_see(hero->body_point(12));
  }
  if (state == AiState::Telegraph) {
    // The saved target is used during the telegraph, and its whole box must be on screen: a target
    // at (500, 300) needs x 450 to 550 and y 288 to 312.
    return target && game.city_visible_rect().encloses(Rect2{*target - SALT_BOX * 0.5f, SALT_BOX});
  }
  const Vec2 aim = game.salt_target(actor->position);
  return std::isfinite(aim.x) && std::isfinite(aim.y);
}

// A refused step is dropped whole, not shortened. With home at x 200, patrol 40 and reach 60, x
// stays within 100 to 300; an enemy that belongs to a lift uses LIFT_TETHER in place of its reach.
void CityAi::move_safe(Vec2 next) {
  const float tether = actor->patrol + (actor->lift >= 0 ? LIFT_TETHER : profile.reach);
  next.x = std::clamp(next.x, actor->home.x - tether, actor->home.x + tether);
  if (ray_blocked(*actor, actor->position + MOVE_RAY, next + MOVE_RAY)) return;
  if (!is_flying(profile.attack)) {
    // Measured from home and not from the present height, so an enemy in the middle of a hop still
    // counts as supported. A platform from x 100 to 200 supports x 108 to 192.
    const float ground = actor->home.y + GROUND_BELOW;
    bool supported = false;
    for (const Rect2& solid : actor->game->data.solids) {
      if (next.x >= solid.position.x + SUPPORT_INSET && next.x <= solid.end().x - SUPPORT_INSET &&
          std::abs(solid.position.y - ground) <= SUPPORT_DROP) {
        supported = true;
        break;
      }
    }
    if (!supported) return;
  }
  actor->position = next;
}

void CityAi::tick(double dt) {
  StageHost& game = *actor->game;

  // 1. and 2. The dodge cool-down always runs; a freeze holds everything else.
  dodge_cooldown = std::max(0.0, dodge_cooldown - dt);
  if (frozen > 0.0) {
    // State and clocks stay as they are, so the enemy goes on from the same point once thawed.
    frozen = std::max(0.0, frozen - dt);
    return;
  }

  // 3. World time, and the telegraph's real time.
  time += dt;
  const double rate = game.world_rate();
  // `dt` is world-scaled, so dividing by the rate gives real seconds: 0.004 at rate 0.25 is 0.016.
  // A rate of zero would divide by zero and is left out.
  if (state == AiState::Telegraph && rate > 0.0) tell_real += dt / rate;

  // 4. and 5. A safe or unseen heroine ends any attack in the making.
  const bool salt = profile.attack == CityAttack::Salt;
  // Salt does not need the enemy itself on screen, only the other attacks do.
  const bool shielded = game.city_safe(!salt) || (!salt && !game.city_attack_visible(actor->position));
  // Comes before the state steps, so the first step of recovery is taken in the same tick.
  if (shielded && is_attacking(state)) enter(AiState::Recover);

  // 6. The state's own step.
  if (state == AiState::Patrol) {
    Vec2 next = actor->position + Vec2{static_cast<float>(facing * profile.speed * dt), 0.0f};
    // Turns at the edge: with home at 200 and patrol 40, a step to 240.5 flips the facing and is
    // clamped to 240.
    if (std::abs(next.x - actor->home.x) > actor->patrol) facing = -facing;
    next.x = std::clamp(next.x, actor->home.x - actor->patrol, actor->home.x + actor->patrol);
    // Set from home every step, so the sway below does not add up.
    next.y = actor->home.y;
    if (profile.attack == CityAttack::Dive || profile.attack == CityAttack::Swoop) {
      next.y -= static_cast<float>(std::sin(actor->clock * 2.0) * HOVER_SWAY);
    }
    move_safe(next);
    if (!shielded && target_available() && game.city_attackers() < MAX_ATTACKERS) enter(AiState::Notice);
  } else if (state == AiState::Notice) {
    if (!target_available()) {
      enter(AiState::Recover);
    } else if (time >= NOTICE_TIME) {
      enter(AiState::Telegraph);
    }
  } else if (state == AiState::Telegraph) {
    // Losing the target cancels the attack even when the telegraph has run its time. Both clocks
    // must be full, so a changed world rate cannot cut the warning below MIN_TELL_REAL.
    if (!target_available()) {
      enter(AiState::Recover);
    } else if (time >= profile.tell && tell_real >= MIN_TELL_REAL) {
      enter(AiState::Attack);
    }
  } else if (state == AiState::Attack) {
    // Runs before the time check, so the last step still happens, with the phase held at 1.
    attack_step(dt);
    if (time >= profile.duration) enter(AiState::Recover);
  } else if (state == AiState::Recover) {
    move_safe(actor->position.move_toward(actor->home, static_cast<float>(RECOVER_SPEED * dt)));
    // Both time and closeness are needed, so the enemy stays in recovery for as long as it is more
    // than 4 from home.
    if (time >= RECOVER_TIME && actor->position.distance_to(actor->home) <= HOME_REACH) enter(AiState::Patrol);
  }

  // 7. Dodging the heroine's bubbles.
  dodge();
}

void CityAi::draw(eng::Canvas& canvas) const {
  if (frozen > 0.0) canvas.draw_rect(ICE_BLOCK, ICE);
  if (state == AiState::Attack && profile.attack == CityAttack::Spark) {
    for (int i = 0; i < SPARK_RAYS; ++i) {
      // Six rays, 60 degrees apart, end 46 from the eye, near the spark's hit distance of 49.
      const Vec2 ray = Vec2::from_angle(static_cast<float>(eng::TAU * i / SPARK_RAYS));
      canvas.draw_line(EYE + ray * SPARK_FROM, EYE + ray * SPARK_TO, SPARK, 2.0f);
    }
  }
}

// Positions are computed from `start` and the phase, not from the last position, so a refused step
// does not shift the rest of the path.
void CityAi::attack_step(double /*dt*/) {
  StageHost& game = *actor->game;
  const double phase = std::min(1.0, profile.duration > 0.0 ? time / profile.duration : 1.0);
  const float reach = actor->lift >= 0 ? std::min(profile.reach, LIFT_REACH) : profile.reach;
  const CityAttack attack = profile.attack;

  if (attack == CityAttack::Dash || attack == CityAttack::Bump || attack == CityAttack::Lunge || attack == CityAttack::Snip) {
    // Fast at first, then slowing: 71 percent of the reach at half time, all of it at the end.
    // Recovery brings the enemy back.
    move_safe(start + Vec2{facing * reach * static_cast<float>(std::sin(phase * eng::PI / 2.0)), 0.0f});
  } else if (attack == CityAttack::Hop || attack == CityAttack::Leap) {
    // Forward at an even pace, with the arc highest, at 32, halfway.
    move_safe(start + Vec2{facing * reach * static_cast<float>(phase),
                           -static_cast<float>(std::sin(phase * eng::PI)) * HOP_HEIGHT});
  } else if (attack == CityAttack::Dive || attack == CityAttack::Swoop) {
    // Out and back: the far point is reached at half time and the start again at the end. A target
    // 80 away with a reach of 60 is approached by 60.
    const Vec2 far = target ? start.move_toward(*target, reach) : start;
    move_safe(start.lerp(far, static_cast<float>(std::sin(phase * eng::PI))));
  }

  // The hit: never for salt, never on a safe heroine, only from fully on screen.
  if (attack == CityAttack::Salt || game.city_safe(true) || !game.city_attack_visible(actor->position)) return;
  Player* hero = game.player.get();
  if (!hero) return;
  const Vec2 body = hero->body_point(12);
  const float reach_to_hit = attack == CityAttack::Spark ? SPARK_REACH : HIT_REACH;
  // Sight is required as well as distance, so a wall between them, or a heroine well behind the
  // enemy, prevents the hit.
  if (actor->position.distance_to(body) <= reach_to_hit && can_see(body)) game.damage();
}

// Only patrolling enemies of the listed kinds that belong to no lift dodge.
void CityAi::dodge() {
  if (actor->lift != -1 || state != AiState::Patrol || dodge_cooldown > 0.0) return;
  if (std::find(DODGERS.begin(), DODGERS.end(), actor->kind) == DODGERS.end()) return;
  for (const eng::Weak<eng::Node2D>& entry : actor->game->city_bubbles) {
    if (!StageHost::alive(entry)) continue;
    eng::Node2D* bubble = entry.get();
    const auto* city_bubble = dynamic_cast<const CityBubble*>(bubble);
    // A bubble that is already popping is no threat. An entry of another type has no such state
    // and counts as one.
    if (city_bubble && city_bubble->popping()) continue;
    if (bubble->position.distance_to(actor->position) > DODGE_REACH) continue;
    move_safe(actor->position - Vec2{facing * DODGE_STEP, 0.0f});
    // Starts even if move_safe() refused the step. Recovery then walks the enemy home before it
    // patrols again.
    dodge_cooldown = DODGE_COOLDOWN;
    enter(AiState::Recover);
    return;
  }
}

}  // namespace noralune
