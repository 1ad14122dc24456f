/*
 * Runs one enemy's cycle of Idle, Tell, Attack, Recover and back to Idle, advanced by `tick`. The
 * tick first settles whether the enemy takes part at all and whether an attack is allowed here,
 * and either test can drop a running attack back to Idle. The notice records `origin` and `target`
 * once, and the attack code works from those instead of following her. `attack` sends each kind to
 * a ground charge, a leap or its own action in `act`, then tests for contact. Durations are all
 * read from `age`, which restarts with each state.
 */
#include "src/forest/forest_ai.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_hooks.hpp"
#include "src/forest/v2_jelly_motion.hpp"

namespace noralune {

using eng::Vec2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Taking part and giving up.
constexpr Vec2 EYE{0, 5};                   // the enemy's eye above its position
// Negative because `inside` takes an inset: below zero it widens the window, while the blue
// guard's positive margins shrink it.
constexpr float HIDDEN_REACH = -20.0f;      // a hidden kind takes part within the window + 20
constexpr float LEAPER_SEEN = 24.0f;        // a leaper shows within the window + 24
constexpr float HOME_WHEN_OFF = 80.0f;      // walking home when off screen or she is safe
constexpr float HOME_WHEN_IDLE = 65.0f;
constexpr float HOME_WHEN_RECOVERING = 55.0f;

// Noticing.
constexpr float NOTICE_X = 166.0f;
constexpr float NOTICE_Y = 90.0f;
constexpr float WEAVER_NOTICE_Y = 160.0f;
constexpr float BOAR_NOTICE_RIGHT = 96.0f;  // the boar notices only her to its right
constexpr float BODY = 12.0f;               // the body point aimed at and hurt
constexpr float BURROW_REACH = 88.0f;

// Attacks.
constexpr double ATTACK = 1.0, BOAR_ATTACK = 2.0, HOPPER_ATTACK = 1.5;
constexpr double RECOVER = 1.4, WEAVER_RECOVER = 2.8, BOAR_RECOVER = 2.0;
constexpr float CONTACT = 22.0f;
constexpr float GROUND_LIFT = 17.0f;        // its home lies this far above its ground
constexpr float GROUND_IN = 12.0f;          // a charge keeps this far in from the ground's edges
// Vertical tolerance between a solid's top and the home ground, so a charge neither climbs nor
// drops to another level.
constexpr float GROUND_LEVEL = 5.0f;        // ground this near its home ground's height carries it
constexpr float BOAR_STOP = 120.0f;
constexpr double SWOOP_TIME = 0.65;
constexpr float PINCER_REACH = 68.0f, PINCER_HIT = 19.0f;
constexpr float MANTIS_REACH = 58.0f, MANTIS_HIT = 20.0f;
constexpr double MANTIS_DROP = 0.45;
constexpr float BLUE_PINCER = 10.0f, BLUE_EEL = 12.0f;

bool is_eel(std::string_view kind) { return kind == "jelly_eel" || kind == "jelly_eel_night"; }

}  // namespace

ForestAi::ForestAi(Enemy& owner) : EnemyAi(AiState::Idle, 1.0f), e(owner) {}

// The pointer leads into the static table, so it stays valid and is not owned by the caller.
const ForestAi::Kind* ForestAi::kind_of(std::string_view kind) {
  for (const Kind& k : TELLS) {
    if (k.kind == kind) return &k;
  }
  return nullptr;
}

// Null when the enemy has no game or one of another type. `tick` returns early on null, and the
// helpers it calls below dereference the result on the strength of that check.
Game* ForestAi::host() const { return dynamic_cast<Game*>(e.game); }

// Restarts the clock with the state. `shots` and `struck` are left alone here; they are cleared
// only where a tell turns into an attack.
void ForestAi::start(AiState next) {
  state = next;
  age = 0.0;
}

void ForestAi::walk_home(double dt, float speed) { e.position = e.position.move_toward(e.home, speed * static_cast<float>(dt)); }

double ForestAi::tell_time() const {
  const Kind* k = kind_of(e.kind);
  if (!k) return 0.0;
  // `attacks` still counts the finished ones during a tell, hence the + 1: with 2 behind it the
  // drummer is telling its third, for 0.85 + 0.35 = 1.2 s.
  const bool third = e.kind == "crunch_drummer" && (attacks + 1) % 3 == 0;
  return k->tell + (third ? DRUMMER_THIRD_EXTRA : 0.0);
}

double ForestAi::attack_length() const {
  if (e.kind == "marzipan_boar") return BOAR_ATTACK;
  // 1.5 s holds the hopper's 0.7 s on the ground plus one whole leap of `LEAP_TIME`, 0.8 s.
  if (e.kind == "cocoa_hopper") return HOPPER_ATTACK;
  return ATTACK;
}

double ForestAi::recovery() const {
  if (e.kind == "thorn_weaver") return WEAVER_RECOVER;
  if (e.kind == "marzipan_boar") return BOAR_RECOVER;
  return RECOVER;
}

bool ForestAi::line_of_sight() const {
  const Game* g = host();
  eng::SceneTree* tree = e.get_tree();
  if (!g || !g->player || !tree) return false;
  eng::QueryFilter filter;
  filter.mask = 1;
  return !tree->service<eng::PhysicsWorld2D>().cast_ray(e.position - EYE, g->player->body_point(), filter).has_value();
}

// --- The step ------------------------------------------------------------------------------------

void ForestAi::tick(double dt) {
  Game* g = host();
  const Player* p = g ? g->player.get() : nullptr;
  if (!p) return;
  // 1. and 2. Taking part, and being seen.
  const Kind* k = kind_of(e.kind);
  // A kind without a row counts as not hidden and so takes part.
  active = e.visibility_rule == "always" || !k || !k->hidden || ForestHooks::inside(*g, e.position - EYE, HIDDEN_REACH);
  // In stage 1-2 the bell's ring wakes the shadow moths everywhere.
  if (e.kind == "shadow_moth" && ForestHooks::resonance(*g) > 0.0) active = true;
  bool seen = active;
  // Only the picture shows in this outer ring: `active` stays false, so the leaper can be seen but
  // neither acts nor can be caught.
  if (e.kind == "licorice_leaper" && p->window_open()) {
    seen = seen || e.position.distance_to(p->position - Vec2{0, 42}) < p->window_radius() + LEAPER_SEEN;
  }
  e.visible = seen;
  // 3. Away from the window a hidden kind waits at home.
  if (!active) {
    // Put straight back home instead of walking, so it is in place when the window next reaches
    // it.
    start(AiState::Idle);
    e.position = e.home;
    return;
  }
  // 4. No attack off screen or on a safe heroine.
  if (!g->city_attack_visible(e.position) || ForestHooks::safe(*g)) {
    // Setting Idle on each such tick also holds `age` at 0, so no tell or attack runs on unseen.
    start(AiState::Idle);
    walk_home(dt, HOME_WHEN_OFF);
    return;
  }
  age += dt;
  if (state == AiState::Idle) {
    walk_home(dt, HOME_WHEN_IDLE);
    if (!notices()) return;
    start(AiState::Tell);
    // Fixed for the whole attack, which is what lets her step out of the way during the tell.
    target = p->body_point(BODY);
    origin = e.position;
    // Level with her, it keeps the way it faced: a facing of 0 would flatten its picture.
    if (target.x != e.position.x) facing = target.x > e.position.x ? 1.0f : -1.0f;
    // Clamped already at the notice because the mound is drawn at `target` during the tell. With
    // home at 400 and her at 520, it comes up at 488.
    if (e.kind == "sherbet_burrower") target.x = std::clamp(target.x, e.home.x - BURROW_REACH, e.home.x + BURROW_REACH);
  } else if (state == AiState::Tell) {
    // The test of `k` matters: a kind without a row has a tell of 0 and would otherwise attack at
    // once.
    if (age >= tell_time() && k) {
      start(AiState::Attack);
      shots = 0;
      struck = false;
      ++attacks;
    }
  } else if (state == AiState::Attack) {
    attack(dt);
  } else if (state == AiState::Recover) {
    walk_home(dt, HOME_WHEN_RECOVERING);
    if (age >= recovery()) start(AiState::Idle);
  }
}

// Distances are taken from its home, not from where it stands, so an enemy displaced by an attack
// does not widen its territory. The ray is cast last, once the cheap range tests have passed.
bool ForestAi::notices() const {
  const Vec2 p = host()->player->position;
  if (std::abs(p.x - e.home.x) >= NOTICE_X) return false;
  if (std::abs(p.y - e.home.y) >= (e.kind == "thorn_weaver" ? WEAVER_NOTICE_Y : NOTICE_Y)) return false;
  if (e.kind == "marzipan_boar" && p.x - e.home.x < BOAR_NOTICE_RIGHT) return false;
  return line_of_sight();
}

void ForestAi::attack(double dt) {
  // Reaches 1 after 0.8 s and stays there, so in a 1 s attack a leaper rests on its landing point
  // for the last 0.2 s.
  const double t = std::clamp(age / LEAP_TIME, 0.0, 1.0);
  const std::string_view kind = e.kind;
  if (kind == "gum_ram") {
    move_ground(dt, 150);
  } else if (kind == "brittle_beetle") {
    // Gathers speed from 40 and reaches the cap of 170 after 0.65 s.
    move_ground(dt, static_cast<float>(std::min(170.0, 40.0 + 200.0 * age)));
  } else if (kind == "brittle_beetle_sour") {
    move_ground(dt, static_cast<float>(std::min(185.0, 40.0 + 200.0 * age)));
  } else if (kind == "marzipan_boar") {
    move_ground(dt, 145);
    // `move_ground` may already have ended the charge, so the state is read again. From home at
    // 145 a second the stop at 120 comes after about 0.83 s, well before the 2 s limit.
    if (state == AiState::Attack && e.position.x >= e.home.x + BOAR_STOP) start(AiState::Recover);
  } else if (kind == "cocoa_hopper") {
    if (age < 0.7) {
      move_ground(dt, age < 0.35 ? 60.0f : 35.0f);
    } else {
      leap(std::clamp((age - 0.7) / LEAP_TIME, 0.0, 1.0), 96, 38);
    }
  } else {
    act(t);
  }
  // Runs even on the tick where the charge has just ended, so contact at that moment still counts.
  touch_rule();
  if (state == AiState::Attack && age >= attack_length()) start(AiState::Recover);
}

// The actions that neither charge nor hop.
void ForestAi::act(double t) {
  const std::string_view kind = e.kind;
  const auto ft = static_cast<float>(t);
  const Player* p = host()->player.get();
  if (kind == "licorice_leaper") {
    leap(t, 88, 36);
  } else if (is_eel(kind)) {
    leap(t, 72, 48);
  } else if (kind == "ribbon_wasp" || kind == "shadow_moth") {
    // Arrives at 0.65 s and hovers at the target until the attack ends.
    e.position = origin.lerp(target, static_cast<float>(std::min(age / SWOOP_TIME, 1.0)));
  } else if (kind == "thorn_weaver") {
    // The weaver fires once per attack; `shots` serves as the flag.
    if (shots == 0) {
      shoot(e.position + Vec2{20, 15}, {100, 70}, "needle");  // always right and down
      shots = 1;
    }
  } else if (kind == "sherbet_burrower") {
    e.position = {std::clamp(target.x, e.home.x - BURROW_REACH, e.home.x + BURROW_REACH), e.home.y - 30.0f * std::sin(ft * PI)};
  } else if (kind == "caramel_pincer") {
    // The claw goes out and back on half a sine, at full reach 0.4 s into the attack.
    const Vec2 tip = e.position + Vec2{facing * PINCER_REACH * std::sin(ft * PI), -3};
    if (tip.distance_to(p->body_point(BODY)) <= PINCER_HIT && !blue_guard(BLUE_PINCER)) hurt();
  } else if (kind == "sour_seed_spitter" || kind == "sour_seed_spitter_dark") {
    const int most = kind == "sour_seed_spitter" ? 3 : 4;
    // Shots leave at 0, 0.2 and 0.4 s, with a fourth at 0.6 s for the dark kind. Upward speed
    // falls from 35 by 10 a shot, so each flies flatter than the last.
    if (shots < most && age >= 0.2 * shots) {
      shoot(e.position - Vec2{0, 18}, {facing * 95.0f, -35.0f + 10.0f * static_cast<float>(shots)}, "seed");
      ++shots;
    }
  } else if (kind == "salt_owl") {
    // Drifts at most 70 x 0.6 = 42 sideways while dipping 22 and rising again.
    e.position = origin + Vec2{facing * 70.0f * static_cast<float>(std::min(age, 0.6)), 22.0f * std::sin(ft * PI)};
    if (shots < 2 && age >= 0.3 * shots) {
      shoot(e.position + Vec2{facing * 22.0f, 8}, {facing * 20.0f, 35}, "salt");
      ++shots;
    }
  } else if (kind == "hourglass_mantis") {
    // Held 15 above its position until 0.45 s, then dropped to 8 below; y grows downward.
    const Vec2 tip = e.position + Vec2{facing * MANTIS_REACH, age < MANTIS_DROP ? -15.0f : 8.0f};
    if (tip.distance_to(p->body_point(BODY)) <= MANTIS_HIT) hurt();
  } else if (kind == "crunch_drummer") {
    // This attack is already counted, so there is no + 1 here as in `tell_time`; the longer tell
    // and the second wave fall on the same attack.
    const int waves = attacks % 3 == 0 ? 2 : 1;
    if (shots < waves && age >= 0.45 * shots) {
      shoot({e.position.x, e.home.y + 8}, {facing * 90.0f, 0}, "wave");
      ++shots;
    }
  }
}

// Touching an attacking enemy hurts, but for the weaver, and the pincer and eels under the blue
// power's guard.
void ForestAi::touch_rule() {
  const std::string_view kind = e.kind;
  if (kind == "thorn_weaver") return;
  if (kind == "caramel_pincer" && blue_guard(BLUE_PINCER)) return;
  if (is_eel(kind)) {
    const Game* g = host();
    // Unlike `blue_guard`, this holds in any stage.
    if (g->economy && g->economy->has("blue") && ForestHooks::inside(*g, g->player->body_point(), BLUE_EEL)) return;
  }
  if (e.position.distance_to(host()->player->body_point(BODY)) <= CONTACT) hurt();
}

// Stage 1-2's guard for pincers: the blue power with her body well inside the window.
bool ForestAi::blue_guard(float margin) const {
  const Game* g = host();
  return Levels::canopy_stage(g->chapter, g->stage) && g->economy && g->economy->has("blue") &&
         ForestHooks::inside(*g, g->player->body_point(), margin);
}

// One attack hurts at most once, though a claw and a touch may both land, and on many ticks.
void ForestAi::hurt() {
  if (struck) return;
  struck = true;
  host()->damage();
}

void ForestAi::shoot(Vec2 from, Vec2 velocity, std::string_view kind) { ForestHooks::projectile(*host(), from, velocity, kind); }

void ForestAi::move_ground(double dt, float speed) {
  const Game* g = host();
  // Reaching the leash does not end the charge: the enemy holds there until its time is up. A ram
  // starting at home gets there after 136 / 150, about 0.9 s.
  const float next = std::clamp(e.position.x + facing * speed * static_cast<float>(dt), e.home.x - CHARGE_LEASH,
                                e.home.x + CHARGE_LEASH);
  const float ground = e.home.y + GROUND_LIFT;
  bool supported = std::any_of(g->data.solids.begin(), g->data.solids.end(), [&](const eng::Rect2& s) {
    return s.position.x + GROUND_IN < next && next < s.end().x - GROUND_IN && std::abs(s.position.y - ground) < GROUND_LEVEL;
  });
  // Only the lamp's x counts, whatever its height.
  if (supported) {
    supported = std::none_of(g->data.checkpoints.begin(), g->data.checkpoints.end(),
                             [&](Vec2 lamp) { return std::abs(next - lamp.x) < LAMP_CLEARANCE; });
  }
  if (supported) supported = !e.embedded_at({next, e.position.y});
  if (supported) {
    e.position.x = next;
  } else {
    // The refused step is not taken, so the enemy recovers from its last supported place.
    start(AiState::Recover);
  }
}

void ForestAi::leap(double t, float reach, float height) {
  const float dx = std::clamp(target.x - origin.x, -reach, reach);
  const auto ft = static_cast<float>(t);
  // Lands at the height it left, however high `target` lies. From x 100 toward 250 with reach 88
  // and height 36, it is at 144 and 36 up halfway, and comes down at 188.
  e.position = origin + Vec2{dx * ft, -height * std::sin(ft * PI)};
}

bool ForestAi::jelly_hop() const { return V2JellyMotion::handles(e); }

void ForestAi::hop(double dt) { V2JellyMotion::tick(e, dt); }

void ForestAi::blocked_by_solid() {
  // Other states ignore the block, so a bump while walking home does not restart the recovery.
  if (state == AiState::Attack) start(AiState::Recover);
}

void ForestAi::draw(eng::Canvas& canvas) const {
  if (!active || state != AiState::Tell || e.kind != "sherbet_burrower" || !e.get_tree()) return;
  // Drawn in the enemy's own frame, so its x is taken off the world target.
  e.get_tree()->service<ForestArt>().piece(canvas, "burrow_mound", {target.x - e.position.x, GROUND_LIFT});
}

}  // namespace noralune
