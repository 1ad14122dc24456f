/*
 * Runs the stage 1-3 boss as a chain of phases: asleep, timed attack cycles, healing, then dawn.
 * `tick` picks the phase from `healed`, `hits` and `active`, and `age` is the shared clock that
 * the attack and healing phases each restart. In an attack cycle `launch` sends shots through the
 * world, the core opens for a while, and `try_stomp` turns a landing on it into a hit. After the
 * last hit `healing_tick` guides a seed and then a sprout, and `draw` shows the same state without
 * changing it.
 */
#include "src/forest/heartwood_boss.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"

namespace noralune {

namespace {

// Per hit count (0, 1, 2): when the core opens, how long a cycle lasts, what flies when.
constexpr double OPENINGS[] = {4.0, 6.0, 7.0};
constexpr double DURATIONS[] = {13.0, 16.0, 18.0};
// Launch times are values of `age` within one cycle and must stay in ascending order, since
// `launch` walks them with a single counter.
constexpr std::array<double, 1> WAVES_0{1.0};
constexpr std::array<double, 2> WAVES_1{1.0, 1.6};
constexpr std::array<double, 2> WAVES_2{1.2, 2.0};
constexpr std::array<double, 3> SEEDS_1{3.0, 3.4, 3.8};
constexpr std::array<double, 3> SEEDS_2{4.0, 4.4, 4.8};
// Each later seed flies 8 faster to the left: -75, -83, then -91.
constexpr float SEED_SPEED = -75.0f, SEED_SPREAD = -8.0f, SEED_RISE = -24.0f;

// A positive margin makes the window test stricter: with a window radius of 50, the channel counts
// only within 42 of the window's centre.
constexpr float CHANNEL_MARGIN = 8.0f, SEED_MARGIN = 10.0f, SPROUT_MARGIN = 8.0f;

// Drawing.
constexpr float DRAW_REACH = 680.0f;
const Color TINT = Color::hex("dca0c8");
constexpr Vec2 BODY_AT{17020, 240}, CROWN_AT{17020, 100};
constexpr float CROWN_SCALE = 0.78f;
constexpr Vec2 LEFT_SHOULDER{16960, 108}, RIGHT_SHOULDER{17080, 108};
constexpr float TELL_TURN = 0.35f, SWAY_TURN = 0.06f;
constexpr float CORE_SIZE = 64.0f, CORE_FRAME = 256.0f;
const Color WARNING = Color::hex("ffe994");
constexpr float WARNING_Y = 222.0f, WARNING_HALF = 32.0f;
constexpr float WARNING_XS[] = {16890, 17140};
constexpr float CHANNEL_DROP = 18.0f;
constexpr Vec2 SPROUT_LIFT{0, 16}, HEALED_SPROUT{0, 20};
constexpr int FLOWERS = 9;
const Color PIP_LEFT = Color::hex("caff73"), PIP_HIT = Color::hex("63344f");
constexpr float PIP_Y = 52.0f, PIP_STEP = 18.0f, PIP_RADIUS = 5.0f;

// Keeps the table index valid after the last hit too: a count of 3 reads the entry for 2.
int capped(int hits) { return std::clamp(hits, 0, 2); }

}  // namespace

HeartwoodBoss::HeartwoodBoss(ForestFinaleWorld& owner) : world(owner) {}

double HeartwoodBoss::opening(int hits) { return OPENINGS[capped(hits)]; }

double HeartwoodBoss::duration(int hits) { return DURATIONS[capped(hits)]; }

std::span<const double> HeartwoodBoss::wave_times(int hits) {
  if (hits <= 0) return WAVES_0;
  if (hits == 1) return WAVES_1;
  if (hits == 2) return WAVES_2;
  return {};
}

std::span<const double> HeartwoodBoss::seed_times(int hits) {
  if (hits == 1) return SEEDS_1;
  if (hits == 2) return SEEDS_2;
  return {};
}

// Slides from the channel to the core as the sprout grows, halfway at half of SPROUT_GROWTH. The
// clamp keeps it at the channel while `sprout_age` is -1, which means no sprout.
Vec2 HeartwoodBoss::sprout_point() const {
  const auto t = static_cast<float>(std::clamp(sprout_age / SPROUT_GROWTH, 0.0, 1.0));
  return CHANNEL.lerp(CORE, t);
}

bool HeartwoodBoss::safe_recess() const {
  const Player* h = world.game ? world.game->player.get() : nullptr;
  return h && (h->position.x < SAFE_WEST || h->position.x > SAFE_EAST);
}

// Logs the hit count as it stands at the call, so callers change `hits` first when the event
// should carry the new number.
void HeartwoodBoss::event(std::string_view kind) {
  world.events.push_back({std::string(kind), world.game ? world.game->elapsed : 0.0, hits});
}

// Goes straight to the `solved` map because this flag has to close again each cycle, while `solve`
// records a key once and logs it.
void HeartwoodBoss::set_window(bool open) {
  if (open) {
    world.solved["boss_window"] = true;
  } else {
    world.solved.erase("boss_window");
  }
}

// --- The tick ------------------------------------------------------------------------------

void HeartwoodBoss::tick(double dt) {
  // `lock` runs down in every phase, but nothing advances without a heroine.
  const Player* h = world.game ? world.game->player.get() : nullptr;
  if (!h) return;
  lock = std::max(0.0, lock - dt);
  if (healed) {
    dawn = std::min(1.0, dawn + dt / DAWN_TIME);
    if (dawn >= 1.0 && !victory) {
      victory = true;
      world.solve("dawn");
      event("dawn_complete");
    }
    return;
  }
  if (hits >= MAX_HITS) {
    // Repeated each tick of the healing phase; `solve` records a key only once, so the repeats add
    // nothing.
    world.solve("exposure");
    healing_tick(dt);
    previous_feet = h->position;
    return;
  }
  if (!active) {
    if (h->position.x < WAKE_X) {
      // Kept current while asleep so that the first waking tick compares her feet with the tick
      // before, not with an old position.
      previous_feet = h->position;
      return;
    }
    active = true;
    event("boss_awake");
  }
  age += dt;
  const double open = opening();
  // After a hit the cycle is not cut short: `age` runs on to the duration, with the core shut and
  // launches stopped by `hit_this_cycle`. The window flag ignores the hit and also leads the core
  // by WINDOW_LEAD.
  exposed = age >= open && age < open + EXPOSED_FOR && !hit_this_cycle;
  set_window(age >= open - WINDOW_LEAD && age < open + EXPOSED_FOR);
  launch(dt);
  // Must run before `previous_feet` is overwritten, since a stomp needs both the old and the new
  // position.
  try_stomp(previous_feet);
  previous_feet = world.game->player.get()->position;
  if (age >= duration()) {
    age = 0.0;
    hit_this_cycle = false;
    sent = 0;
  }
}

// Waves in order, then the seeds once every wave is out; several may start in one tick.
void HeartwoodBoss::launch(double /*dt*/) {
  if (hit_this_cycle) return;
  const std::span<const double> waves = wave_times(hits);
  for (size_t k = 0; k < waves.size(); ++k) {
    // `sent` counts launches over both lists. With one hit there are two waves, so 0 and 1 stand
    // for waves and 2 to 4 for seeds; a long tick can pass several times at once and still
    // launches each in order.
    if (static_cast<size_t>(sent) == k && age >= waves[k]) {
      world.projectile(WAVE_FROM, WAVE_VELOCITY, "boss_wave");
      ++sent;
    }
  }
  const std::span<const double> seeds = seed_times(hits);
  for (size_t j = 0; j < seeds.size(); ++j) {
    if (static_cast<size_t>(sent) == waves.size() + j && age >= seeds[j]) {
      world.projectile(SEED_FROM, {SEED_SPEED + SEED_SPREAD * static_cast<float>(j), SEED_RISE}, "boss_seed");
      ++sent;
    }
  }
}

// A stomp needs an open core, a falling heroine (y grows downward), feet that were high enough
// last tick and now lie in the core's band, and the core inside the bubble window. The previous
// height keeps out an approach from below or the side.
bool HeartwoodBoss::try_stomp(Vec2 previous) {
  Player* h = world.game ? world.game->player.get() : nullptr;
  if (!h || !exposed || hit_this_cycle || lock > 0.0 || hits >= MAX_HITS || !(h->velocity.y > 0.0f)) return false;
  const Vec2 p = h->position;
  if (std::abs(p.x - CORE.x) > STOMP_REACH || previous.y > CORE.y + STOMP_FROM) return false;
  if (p.y < CORE.y + STOMP_TOP || p.y > CORE.y + STOMP_BOTTOM) return false;
  if (!world.inside(CORE, STOMP_MARGIN)) return false;
  ++hits;
  hit_this_cycle = true;
  exposed = false;
  lock = LOCK;
  event("core_hit");
  world.projectiles.clear();
  h->velocity = THROW;
  world.game->sfx("cook");
  if (hits >= MAX_HITS) {
    world.solve("exposure");
    // The healing phase uses the same clock for its seed delay, so it has to start from zero.
    age = 0.0;
    world.projectiles.clear();
    set_window(false);
  }
  return true;
}

// Outside the band everything here pauses, including the retry delay and a seed in flight. Within
// it, a growing sprout comes first, then the retry delay, then the seed. Growth has its own left
// limit for the band.
void HeartwoodBoss::healing_tick(double dt) {
  const Player* h = world.game->player.get();
  const float left = sprout_age >= 0.0 ? SPROUT_BAND_LEFT : BAND_LEFT;
  if (h->position.x < left || h->position.x > BAND_RIGHT) return;
  if (sprout_age >= 0.0) {
    // The tested point climbs with the sprout, so the bubble window must follow it to the core.
    // One tick outside loses all growth, and the wait for a new seed starts over after the retry
    // delay.
    if (!world.inside(sprout_point(), SPROUT_MARGIN)) {
      sprout_age = -1.0;
      seed.reset();
      retry = RETRY;
      event("sprout_lost");
      return;
    }
    sprout_age += dt;
    if (sprout_age >= SPROUT_GROWTH) {
      healed = true;
      world.projectiles.clear();
      event("heartwood_healed");
    }
    return;
  }
  if (retry > 0.0) {
    retry = std::max(0.0, retry - dt);
    return;
  }
  age += dt;
  if (!seed && age >= SEED_AFTER) {
    seed = HEALING_SEED_FROM;
    event("healing_seed");
  }
  if (!seed) return;
  seed->x += HEALING_SEED_SPEED * static_cast<float>(dt);
  // Reversal needs `blue()` and both the channel and the seed inside the window at once. It is
  // tested before the miss limit, so a seed crossing that limit can still be turned in the same
  // tick.
  if (world.blue() && world.inside(CHANNEL, CHANNEL_MARGIN) && world.inside(*seed, SEED_MARGIN)) {
    seed.reset();
    sprout_age = 0.0;
    age = 0.0;
    event("seed_reversed");
    world.final_wave = FINAL_WAVE_AFTER;
  } else if (seed->x > HEALING_SEED_MISSED) {
    seed.reset();
    // Without this the old age would already exceed SEED_AFTER and a new seed would appear right
    // after the retry delay.
    age = 0.0;
    retry = RETRY;
    event("seed_missed");
  }
}

// Drops the running cycle or sprout but keeps `hits`, `healed` and `dawn`, so progress survives.
// An unfinished fight sleeps again until she reaches WAKE_X.
void HeartwoodBoss::reset_transient() {
  age = 0.0;
  exposed = false;
  hit_this_cycle = false;
  sent = 0;
  seed.reset();
  sprout_age = -1.0;
  retry = 0.0;
  active = false;
  set_window(false);
}

// --- Drawing -------------------------------------------------------------------------------

void HeartwoodBoss::draw(eng::Canvas& canvas, bool revealed) const {
  const Game* game = world.game;
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !game->get_tree() || std::abs(h->position.x - CORE.x) > DRAW_REACH) return;
  ForestArt& art = game->get_tree()->service<ForestArt>();
  const auto d = static_cast<float>(dawn);
  const Color tint = TINT.lerp(Color(1, 1, 1, 1), d);
  art.piece(canvas, "boss_body", BODY_AT, 1.0f, tint);
  art.piece(canvas, "boss_crown", CROWN_AT, CROWN_SCALE, tint);
  const bool tell = active && hits < MAX_HITS && age < TELL;
  // The sway follows `age`, so the arms hang still while the boss sleeps at age zero; during the
  // tell a fixed turn replaces it.
  const float sway = SWAY_TURN * std::sin(2.0f * static_cast<float>(age));
  art.piece_turned(canvas, "boss_arm_left", LEFT_SHOULDER, 1.0f, tell ? TELL_TURN : -sway);
  art.piece_turned(canvas, "boss_arm_right", RIGHT_SHOULDER, 1.0f, tell ? -TELL_TURN : sway);
  if (revealed && exposed && hits < MAX_HITS) {
    if (std::shared_ptr<eng::Texture> core = art.tex("boss_core")) {
      // The core's frames lie side by side by hit count: one hit reads x 256 to 512.
      const Rect2 src{CORE_FRAME * static_cast<float>(hits), 0, CORE_FRAME, CORE_FRAME};
      canvas.draw_texture_region(core, {CORE - Vec2{CORE_SIZE / 2, CORE_SIZE / 2}, {CORE_SIZE, CORE_SIZE}}, src);
    }
  }
  if (tell) {
    for (size_t i = 0; i < std::size(WARNING_XS); ++i) {
      // The second warning line appears only in the cycles after two hits.
      if (i == 1 && hits < 2) break;
      const float x = WARNING_XS[i];
      canvas.draw_line({x - WARNING_HALF, WARNING_Y}, {x + WARNING_HALF, WARNING_Y}, WARNING, 3);
    }
  }
  if (hits >= MAX_HITS) {
    for (float f : {0.0f, 0.5f, 1.0f}) {
      const Vec2 at = CHANNEL.lerp(CORE, f) + Vec2{0, CHANNEL_DROP};
      if (revealed) {
        art.piece(canvas, "boss_sap_channel", at, 1.35f);
      } else {
        art.piece(canvas, "crown_sweet_branch", at, 0.6f);
      }
    }
    if (seed) art.piece(canvas, "boss_seed_projectile", *seed);
    if (healed) {
      art.piece(canvas, "boss_healing_sprout", CORE + HEALED_SPROUT);
    } else if (sprout_age >= 0.0) {
      art.piece(canvas, "boss_healing_sprout", sprout_point() + SPROUT_LIFT);
    }
  }
  if (healed) {
    for (int i = 0; i < FLOWERS; ++i) {
      const auto fi = static_cast<float>(i);
      art.piece(canvas, "candy_flowers", {CORE.x - 36.0f + 9.0f * fi, 75.0f + 10.0f * std::sin(1.7f * fi)}, 0.15f + 0.3f * d);
    }
  }
  for (int i = 0; i < MAX_HITS; ++i) {
    // Pips darken from the left: after one hit, the pip at index 0 is dark and the rest stay
    // bright.
    canvas.draw_circle({CORE.x - PIP_STEP + PIP_STEP * static_cast<float>(i), PIP_Y}, PIP_RADIUS, i >= hits ? PIP_LEFT : PIP_HIT);
  }
}

}  // namespace noralune
