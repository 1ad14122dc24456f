// The classic stage host while its stage runs: the fixed-rate update (world time, the stage
// timer, candies, lamps and breath refills, the gate, particles), hits on the heroine with their
// respawn, toasts, sounds and bursts, and the end of the stage with its run result.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/io/json.hpp"
#include "engine/math/math_util.hpp"
#include "engine/os/os.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_sounds.hpp"
#include "src/forest/forest_hooks.hpp"

namespace noralune {

namespace {

// How the timed effects "haste" and "world_slow" scale world time and the heroine's time.
struct TimeRates {
  bool haste;
  bool world_slow;
  // Scales dt for world_clock, city_tick and the particles; elapsed, the stage timer, candies and
  // lamps run on the unscaled dt.
  double world;
  double player;
};
// One row for each pair of flags. The rates are not products: haste with world_slow gives 1.0, not
// 1.25 * 0.5 = 0.625.
constexpr TimeRates TIME_RATES[] = {
    {false, false, 1.0, 1.0},
    {true, false, 1.25, 1.25},
    {false, true, 0.5, 1.0},
    {true, true, 1.0, 1.0},
};

// A null economy counts as having neither effect, which picks the first row with both rates at
// 1.0.
const TimeRates& time_rates(const CityEconomy* economy) {
  const bool haste = economy && economy->has("haste");
  const bool slow = economy && economy->has("world_slow");
  for (const TimeRates& row : TIME_RATES) {
    if (row.haste == haste && row.world_slow == slow) return row;
  }
  return TIME_RATES[0];
}

// Seconds of invulnerability after each kind of save.
constexpr double SHIELD_POP_GRACE = 0.6;
constexpr double ECONOMY_SHIELD_GRACE = 1.2;
constexpr double RESPAWN_GRACE = 1.5;
constexpr double SOFT_FALL_GRACE = 0.8;

// Stage 1-1: the first fall short of this x is forgiven, landing the heroine here.
constexpr float FIRST_RESCUE_LIMIT = 815.0f;
constexpr Vec2 FIRST_RESCUE_POINT{560, 224};

// A lamp's respawn point stands this far above it.
constexpr Vec2 LAMP_RAISE{0, 3};
// A point names a lamp of `checkpoints` within this distance.
constexpr float LAMP_MATCH = 4.0f;
// The time share of the completion bonus: 600 points, 3 fewer per stage second.
constexpr int TIME_BONUS = 600;
constexpr int HEART_BONUS = 150;
// Handheld builds buzz for these sounds.
constexpr int VIBRATION_MS = 35;

void learn_hint(std::string_view id) {
  if (Prefs* prefs = Prefs::instance()) prefs->learn_hint(id);
}

// The heroine's body point: 22 units from her feet along her up direction.
Vec2 body_point_of(const Player& p) { return p.position + p.up_dir() * Game::BODY_HEIGHT; }

}  // namespace

// --- The fixed-rate update -----------------------------------------------------------------------

void Game::physics_process(double dt) {
  if (ended || is_queued_for_deletion()) return;
  elapsed += dt;
  toast_time = std::max(0.0, toast_time - dt);
  step_timer(dt);
  if (ended) return;  // the time-out took the last heart
  world_clock += dt * world_rate();
  if (economy) economy->tick(dt);
  step_camera(dt);
  visible_step_ = 0;  // the camera moved: the visible rect is taken again
  step_backdrops();
  Player* p = player.get();
  // Grows only while she stands on a floor, so a leap past a lamp that ends in a fall does not
  // unlock that lamp in respawn_point.
  if (p && p->is_on_floor()) furthest_x = std::max(furthest_x, p->position.x);
  age_gum_bridges(dt);
  step_candies(dt);
  if (Levels::forest_world(chapter) && p && p->window_open() && !p->is_on_floor()) window_distance += std::abs(p->velocity.x) * dt;
  step_lamps(dt);
  // Runs after candies and lamps, so what she picks up on the tick she reaches the gate is already
  // in the result that complete() emits.
  step_gate();
  if (ended) return;  // the gate completed the stage: the host may be on its way out
  if (city_stage()) city_tick(dt * world_rate());
  step_particles(dt);
  queue_redraw();
}

void Game::step_timer(double dt) {
  if (ended || (get_tree() && get_tree()->is_paused())) return;
  const double step = dt * (economy && economy->has("timer_slow") ? 0.5 : 1.0);
  time_left = std::max(0.0, time_left - step);
  if (time_left <= TIMER_ALARM) {
    // Rounding up gives one value per whole second: 9.01 to 10.0 all read 10. timer_warning
    // remembers the last value, so a second is handled once, and the sound plays only at multiples
    // of 5, zero included.
    const int warning = static_cast<int>(std::ceil(time_left));
    if (warning != timer_warning) {
      timer_warning = warning;
      if (warning % 5 == 0) sfx("jump");
    }
  }
  if (time_left <= 0.0) {
    ++timeouts;
    // The count and the fresh clock are set before damage(), because damage() may emit the result.
    // A run ended by a time-out therefore reports START_TIME as its time_left.
    time_left = START_TIME;
    timer_warning = -1;
    // Passing fall as true rules out the saves meant for enemy hits, and timeout as true gets past
    // invincibility and the first rescue, so a time-out costs a heart.
    damage(true, true);
    if (!ended) toast("timer_out");
  }
}

void Game::step_candies(double dt) {
  Player* p = player.get();
  if (!p) return;
  const Vec2 body = body_point_of(*p);
  const bool magnet = economy_enabled() && economy && economy->has("magnet");
  // Walks from the back so that erasing entry i does not shift the entries still to be visited.
  // The decrement inside the test also handles an empty list without the unsigned index wrapping
  // into the loop.
  for (size_t i = collectibles.size(); i-- > 0;) {
    Candy& candy = collectibles[i];
    // A hidden candy can be neither pulled by the magnet nor collected until ForestHooks::inside
    // accepts its position.
    if (is_forest() && candy.hidden && !ForestHooks::inside(*this, candy.pos, 8.0f)) continue;
    if (magnet && candy.pos.distance_to(body) <= MAGNET_REACH) {
      const Vec2 old = candy.pos;
      candy.pos = candy.pos.move_toward(body, static_cast<float>(MAGNET_SPEED * dt));
      // hidden_candies is matched by exact position, so the entry must move with the candy;
      // otherwise the next pull would no longer find it.
      auto listed = std::find(data.hidden_candies.begin(), data.hidden_candies.end(), old);
      if (listed != data.hidden_candies.end()) *listed = candy.pos;
    }
    if (candy.pos.distance_to(body) > CANDY_REACH) continue;
    // The pop reads the candy through a reference into collectibles, so it has to come before the
    // erase.
    get_tree()->service<CandyArt>().pop(*this, candy.pos, candy.colour);
    collectibles.erase(collectibles.begin() + static_cast<std::ptrdiff_t>(i));
    ++candy_count;
    score += CANDY_SCORE;
    sfx("collect");
    if (candy_count % HEART_EVERY == 0) {
      ++health;
      burst(body);
      sfx("bubble");
    }
  }
}

void Game::step_lamps(double dt) {
  Player* p = player.get();
  if (!p) return;
  // The lamp in question: the last of `checkpoints` she stands at, else the stage's `checkpoint`.
  Vec2 lamp = data.checkpoint;
  for (Vec2 entry : data.checkpoints) {
    if (p->position.distance_to(entry) <= LAMP_REACH) lamp = entry;
  }
  // Leaving a lamp does not reset checkpoint_breath, so time already spent at lamps carries over
  // to the next visit.
  if (p->position.distance_to(lamp) > LAMP_REACH) return;
  if (is_forest() && !ForestHooks::lamp_enabled(*this, lamp)) return;

  const Vec2 respawn = lamp - LAMP_RAISE;
  // Adding LAMP_RAISE turns the stored respawn point back into its lamp position for the lookup.
  // The respawn point never moves to a lower order here: with the third lamp lit, touching the
  // second changes nothing, though its breath refill still counts.
  if ((!checkpoint_reached || checkpoint != respawn) && lamp_order(lamp) >= lamp_order(checkpoint + LAMP_RAISE)) {
    checkpoint_reached = true;
    checkpoint = respawn;
    toast("checkpoint");
    burst(checkpoint);
    if (std::find(visited_lamps.begin(), visited_lamps.end(), lamp) == visited_lamps.end()) visited_lamps.push_back(lamp);
  }
  // The refill counts every second spent at a lamp, lit now, earlier, or never.
  checkpoint_breath += dt;
  if (checkpoint_breath > REFILL_SECONDS) {
    p->breath = 100.0;
    checkpoint_breath = 0.0;
    ++checkpoint_refills;
  }
}

// Orders start at 1, and 0 means the point matches no listed lamp, so each listed lamp ranks above
// an unlisted respawn point.
int Game::lamp_order(Vec2 point) const {
  for (size_t i = 0; i < data.checkpoints.size(); ++i) {
    if (data.checkpoints[i].distance_to(point) <= LAMP_MATCH) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Moves the respawn point forward to the highest-ordered lamp she has passed on foot, even if she
// never touched it. With lamps at x 1000, 2000 and 3000, the first one lit and furthest_x at 2400,
// the second is chosen. If no later lamp qualifies, the checkpoint stays as it is.
void Game::respawn_point() {
  int best = lamp_order(checkpoint + LAMP_RAISE);
  std::optional<Vec2> chosen;
  for (size_t i = 0; i < data.checkpoints.size(); ++i) {
    const Vec2 lamp = data.checkpoints[i];
    const int order = static_cast<int>(i) + 1;
    if (lamp.x > furthest_x || order <= best) continue;
    if (is_forest() && !ForestHooks::lamp_enabled(*this, lamp)) continue;
    best = order;
    chosen = lamp;
  }
  if (!chosen) return;
  checkpoint = *chosen - LAMP_RAISE;
  checkpoint_reached = true;
}

void Game::step_gate() {
  Player* p = player.get();
  if (!p || p->position.distance_to(data.gate) > GATE_REACH) return;
  if (Levels::finale_stage(chapter, stage) && !ForestHooks::boss_defeated(*this)) return;
  if (Levels::oven_world(chapter) && !p->wings) {
    // Runs on each tick she stands at the gate without wings, which keeps the toast time topped up
    // until she leaves.
    toast("need_wings");
    return;
  }
  // When the hook returns true, the stage is not completed on this tick.
  if (Levels::canopy_stage(chapter, stage) && ForestHooks::enter_exit_gate(*this)) return;
  complete();
}

void Game::step_particles(double dt) {
  const double step = dt * world_rate();
  for (Particle& particle : particles) {
    particle.life -= step;
    particle.position += particle.velocity * static_cast<float>(step);
  }
  std::erase_if(particles, [](const Particle& particle) { return particle.life <= 0.0; });
}

// --- Hits and the end ----------------------------------------------------------------------------

void Game::damage(bool fall) { damage(fall, false); }

// The order of the tests decides what a hit costs: invincibility first, then the free saves, then
// the economy shield, and only then a heart. Each save returns early, so it leaves no damage
// record and triggers no respawn.
void Game::damage(bool fall, bool timeout) {
  Player* p = player.get();
  if (ended) return;
  if (p && p->invincible > 0.0 && !timeout) return;

  // Saves that cost nothing.
  if (p && Levels::first_forest_stage(chapter, stage) && fall && !timeout && ForestHooks::first_rescue(*this) && p->position.x < FIRST_RESCUE_LIMIT) {
    ForestHooks::end_first_rescue(*this);
    soft_fall(FIRST_RESCUE_POINT);
    // soft_fall leaves the window as it is, so it is closed here.
    p->close_window();
    return;
  }
  if (is_forest() && !fall && ForestHooks::safe(*this)) return;
  if (city_stage() && !fall && city_safe()) return;
  if (p && !fall && p->shielded()) {
    learn_hint("shield");
    p->pop();
    p->bubbling = false;
    p->bubble_size = 0.0;
    p->close_window();
    p->invincible = SHIELD_POP_GRACE;
    return;
  }
  // Comes before the economy shield test, so the forest's transient state is reset even when that
  // shield absorbs the hit.
  if (is_forest()) ForestHooks::reset_transient(*this);
  if (!fall && !timeout && economy_enabled() && economy && economy->shield > 0) {
    // One hit uses up the whole shield, whatever its amount.
    economy->shield = 0;
    sfx("pop");
    if (p) {
      burst(body_point_of(*p));
      p->invincible = ECONOMY_SHIELD_GRACE;
    }
    return;
  }

  // The hit.
  --health;
  sfx("hurt");
  if (fall) {
    if (economy) economy->effects.clear();
    if (p) p->balloon_time = 0.0;
  }
  if (p) {
    p->extra_jump_used = false;
    p->glide_left = Player::GLIDE_TIME;
  }
  // Must run before the position is set from checkpoint further down. Stage 4-1 skips it and keeps
  // the last lamp she lit.
  if (!city_stage()) respawn_point();
  clear_city_hazards();

  // Taken before the respawn moves her, so the record holds the place of the hit.
  DamageRecord record{p ? p->position : Vec2{}, fall, elapsed};
  damage_history.push_back(record);
  if (Prefs* prefs = Prefs::instance(); prefs && prefs->qa) {
    eng::print_line("DAMAGE " + eng::to_json(record.to_dictionary(), {.sort_keys = true}));
  }

  if (health <= 0) {
    // Set before the signal goes out, so a listener that calls back into damage() or complete()
    // gets an immediate return.
    ended = true;
    if (controls) controls->clear();
    if (music) music->stop();
    // The listener may take the host out of the tree: nothing is touched after this.
    finished.emit(false, result());
    return;
  }

  // Respawn at the respawn point.
  if (p) {
    p->track.reset();
    if (p->sprite) p->sprite->rotation = 0.0f;
  }
  clear_city_bubbles();
  if (p) {
    p->invincible = RESPAWN_GRACE;
    p->position = checkpoint;
    p->velocity = {};
    p->breath = 100.0;
    p->bubbling = false;
    p->bubble_size = 0.0;
    p->close_window();
  }
  // An enemy in her hands is lost with the hit; one already queued for deletion is not queued
  // again.
  if (Enemy* held = carried.get(); held && !held->is_queued_for_deletion()) held->queue_free();
  carried.reset();
  if (controls) controls->clear();
  restock();
}

// Puts her back without taking a heart, writing a damage record or restocking.
void Game::soft_fall(Vec2 back) {
  if (ended) return;
  if (Player* p = player.get()) {
    p->track.reset();
    if (p->sprite) p->sprite->rotation = 0.0f;
    p->position = back;
    p->velocity = {};
    p->invincible = SOFT_FALL_GRACE;
    p->breath = 100.0;
  }
  burst(back);
  sfx("pop");
  toast("splash");
  if (Enemy* held = carried.get(); held && !held->is_queued_for_deletion()) held->queue_free();
  carried.reset();
  clear_city_bubbles();
}

void Game::complete() {
  if (ended) return;
  learn_hint("gate");
  ended = true;
  // With 2 hearts after 100.5 seconds this adds 300 + (600 - 301) = 599. From 200 seconds on, the
  // time share is zero and never negative.
  score += static_cast<int64_t>(health) * HEART_BONUS +
           std::max(0, TIME_BONUS - static_cast<int>(std::floor(elapsed * 3.0)));
  if (controls) controls->clear();
  if (music) music->stop();
  // The listener may take the host out of the tree: nothing is touched after this.
  finished.emit(true, result());
}

eng::Dictionary Game::result() const {
  const Player* p = player.get();
  const int64_t total = static_cast<int64_t>(data.candies.size());
  const int hearts = std::max(0, health);
  // One star is given in any case, one for at least half the candies and one for two or more
  // hearts. Doubling the count avoids integer division: 5 of 11 gives 10 >= 11, no star. A stage
  // without candies earns the candy star.
  const int stars = 1 + (candy_count * 2 >= total ? 1 : 0) + (hearts >= 2 ? 1 : 0);
  eng::Array damage_list;
  for (const DamageRecord& record : damage_history) damage_list.push_back(record.to_dictionary());
  eng::Array purchase_list;
  if (economy) {
    for (const PurchaseRecord& purchase : economy->purchases) purchase_list.push_back(purchase.to_dictionary());
  }
  eng::Dictionary r;
  r["chapter"] = chapter;
  r["stage"] = stage;
  r["score"] = score;
  r["candies"] = candy_count;
  r["total_candies"] = total;
  r["stars"] = stars;
  r["seconds"] = elapsed;
  r["health"] = hearts;
  r["captures"] = p ? p->captures : 0;
  r["recipes"] = recipes_cooked;
  r["window_distance"] = window_distance;
  r["wind_distance"] = p ? p->wind_distance : 0.0;
  r["perfect_pops"] = p ? p->pop_boosts : 0;
  r["damage"] = damage_list;
  r["gum_climbs"] = p ? p->gum_climbs : 0;
  r["ceiling_distance"] = p ? p->ceiling_distance : 0.0;
  r["wall_distance"] = p ? p->wall_distance : 0.0;
  r["corner_turns"] = p ? p->corner_turns : 0;
  r["lifts"] = lifts_ridden;
  r["bubble_shots"] = bubble_shots;
  r["bubble_hits"] = bubble_hits;
  r["bubble_pops"] = bubble_pops;
  r["salt_dries"] = salt_dries;
  r["balance"] = candy_balance();
  r["spent"] = economy ? economy->spent : int64_t{0};
  r["purchases"] = purchase_list;
  r["time_left"] = time_left;
  r["timeouts"] = timeouts;
  r["forest_solved"] = ForestHooks::solved(*this);
  r["forest_events"] = ForestHooks::events(*this);
  r["spring_bounces"] = ForestHooks::spring_bounces(*this);
  r["flow_ride_ticks"] = ForestHooks::flow_ride_ticks(*this);
  return r;
}

// --- Time, toasts, sounds and bursts -------------------------------------------------------------

double Game::world_rate() const { return time_rates(economy.get()).world; }

double Game::player_time_rate() const { return time_rates(economy.get()).player; }

double Game::legacy_player_speed() const { return 1.0; }

void Game::toast(std::string_view key) {
  // Candy Forest and stage 4-1 keep their screens clear: only the time-out speaks there.
  if ((is_forest() || city_stage()) && key != "timer_out") return;
  Prefs* prefs = Prefs::instance();
  // Without Prefs the raw key is shown as the text.
  toast_text = prefs ? prefs->text(key) : std::string(key);
  toast_time = TOAST_SECONDS;
}

void Game::sfx(std::string_view key) {
  if (!effects[0]) return;
  // The players are used in turn, so a new sound cuts off the one started EFFECT_PLAYERS calls
  // earlier rather than the latest.
  eng::AudioPlayer* player_now = effects[static_cast<size_t>(effect_index % EFFECT_PLAYERS)];
  ++effect_index;
  eng::SceneTree* tree = get_tree();
  if (!tree) return;
  player_now->stop();
  player_now->stream = tree->service<StageSounds>().effect(key);
  if (player_now->stream) player_now->play();
  if ((key == "hurt" || key == "cook") && tree->os().has_feature("mobile")) {
    Prefs* prefs = Prefs::instance();
    // Vibration counts as on when there is no Prefs or no stored setting.
    if (!prefs || prefs->settings.get("vibration", true).to_bool(true)) {
      tree->service<eng::Input>().vibrate_handheld(VIBRATION_MS);
    }
  }
}

void Game::burst(Vec2 pos) {
  for (int k = 0; k < BURST_PARTICLES; ++k) {
    // Directions are 45 degrees apart: k = 0 points along +x and k = 2 along +y.
    const double angle = eng::deg_to_rad(45.0 * k);
    const Vec2 direction{static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    particles.push_back({pos, direction * BURST_SPEED, PARTICLE_LIFE});
  }
}

}  // namespace noralune
