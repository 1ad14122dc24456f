// The layout stage runtime's progress and the end of a run: region checkpoints and lamps, the
// reward particles of lamps and chests, chests, respawn and warps, hits and lives, the finish
// line, the run's end with `run_finished`, and the run result.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/canvas/point_light_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "src/classic/art.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/lamp_shading.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/review_controls.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

// Puts her beside the lamp and not inside it; checkpoint_spawn() then pulls the spot back if the
// ground ends too soon.
constexpr float SPAWN_STEP = 24.0f;   // a lamp respawns this far right of its foot
constexpr float SPAWN_INSET = 10.0f;  // and this far inside its ground
constexpr float GATE_REACH = 40.0f;   // the finish line stands this far before the gate
constexpr eng::Color LAMP_LIGHT = eng::Color::rgba8(0xa8, 0xff, 0xc0);
constexpr Vec2 CHEST_SPILL{0.5f, 0.1f};    // chest candies start here, in parts of its drawn size
constexpr float CHEST_CANDY_SPREAD = 14.0f;
constexpr float CHEST_CANDY_RISE = -90.0f;
constexpr float CHEST_CANDY_FAN = 8.0f;

bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

// The number before or after the hyphen of a "W-S" stage id, or nothing.
std::optional<int> stage_number(std::string_view id, bool second) {
  // Splits at the first hyphen: "2-3" gives 2 or 3. Without a hyphen there is no number, and
  // run_result() then reports -1, from 0 less 1.
  const size_t dash = id.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view part = second ? id.substr(dash + 1) : id.substr(0, dash);
  int n = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
  // The whole part has to be digits that fit an int: "3b", "3-1" and an empty part are refused and
  // not read as far as they go.
  if (ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
  return n;
}

// A white disc at half alpha in its centre, fading to clear at its edge.
std::shared_ptr<eng::Texture> lamp_glow() {
  const int size = StageRuntime::LAMP_LIGHT_SIZE;
  eng::Image glow(size, size);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Measured from the pixel's centre, in parts of the radius: about 0 in the middle and 1 at
      // the middle of each side. In the corners it reaches about 1.4, which is why the alpha is
      // clamped.
      const float d = Vec2(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r).length() / r;
      glow.set_pixel(x, y, eng::Color(1, 1, 1, StageRuntime::LAMP_LIGHT_ALPHA * std::clamp(1.0f - d, 0.0f, 1.0f)));
    }
  }
  return std::make_shared<eng::Texture>(std::move(glow), eng::TextureOptions{eng::TextureFilter::Linear});
}

}  // namespace

// --- Region checkpoints, lamps and reward particles -------------------------------------------------------

void StageRuntime::tick_rewards(double dt) {
  // Runs in each fixed step: counts down the notice, settles the respawn point from her region and
  // the lamps she touches, then moves the particles.
  Player* hero = player.get();
  if (!hero) return;
  reward_timer = std::max(0.0, reward_timer - dt);
  // In a region without a lamp its start entry is the respawn point as soon as she is in it.
  const int region = region_at(hero->position.x);
  const bool region_has_lamp = std::any_of(checkpoints.begin(), checkpoints.end(), [&](const Dictionary& lamp) {
    return lamp.get("checkpoint_index").to_int() == region;
  });
  // Done once on entering such a region. A region that has a lamp changes nothing until the lamp
  // is touched, so until then she still respawns at the earlier point.
  if (!region_has_lamp && checkpoint != region) {
    checkpoint = region;
    // Without this, reset_player() would prefer the last lamp and send her back to an earlier
    // region.
    last_checkpoint_id.clear();
  }
  const Rect2 box{hero->position + HEROINE_BOX_CORNER, HEROINE_BOX_SIZE};
  for (size_t i = 0; i < checkpoints.size(); ++i) {
    auto prop = props.find(checkpoints[i].get("id").to_string());
    if (prop == props.end()) continue;
    // The lamp's home and size are used, widened by a margin, so the touch area does not depend on
    // its sprite. This is true in each step she stands there, and activate_lamp() copes with the
    // repeats.
    if (Rect2{prop->second.home, prop->second.size}.grow(LAMP_TOUCH_GROWTH).intersects(box)) activate_lamp(checkpoints[i]);
  }
  tick_particles(dt);
}

// The respawn point is set before the visited test, so going back to an old lamp makes it the
// current one again. The light, sound, event and notice come with the first visit only.
void StageRuntime::activate_lamp(const Dictionary& lamp) {
  const std::string id = lamp.get("id").to_string();
  checkpoint = static_cast<int>(lamp.get("checkpoint_index").to_int());
  last_checkpoint_id = id;
  if (visited_lamps.count(id)) return;
  visited_lamps.insert(id);
  events.push_back(Dictionary{{"checkpoint", checkpoint + 1}});
  sfx("bubble");
  light_lamp(lamp);
  reward_notice = LAMP_NOTICE;
  reward_timer = LAMP_NOTICE_SECONDS;
}

// Gives an empty image when no pixels can be had, which light_lamp() takes as a sign to keep the
// unlit picture.
eng::Image StageRuntime::unlit_pixels(const eng::Texture& unlit) const {
  if (unlit.has_pixels()) return unlit.image();
  // Drawn pictures keep only the driver's copy: the file is read again.
  if (unlit.source_path().empty()) return {};
  auto image = eng::Image::load(get_tree()->os().files(), unlit.source_path());
  if (!image) {
    eng::log_warning("lamp picture " + unlit.source_path() + " cannot be read again: " + image.error());
    return {};
  }
  return std::move(*image);
}

// The light and the sparkles are added even when the lit picture could not be made, so a visited
// lamp can still be told from the others.
void StageRuntime::light_lamp(const Dictionary& lamp) {
  auto found = props.find(lamp.get("id").to_string());
  if (found == props.end() || !found->second.sprite) return;
  PropEntry& prop = found->second;
  // The lit picture is a copy of its own: other lamps share the unlit one.
  if (const std::shared_ptr<eng::Texture> unlit = prop.sprite->texture()) {
    const eng::Image pixels = unlit_pixels(*unlit);
    if (!pixels.empty()) prop.sprite->set_texture(std::make_shared<eng::Texture>(LampShading::lit(pixels), unlit->options()));
  }
  // Built for the first lamp and then shared by all later ones, since the glow is the same for
  // each.
  if (!lamp_glow_) lamp_glow_ = lamp_glow();
  auto* light = world->create_child<eng::PointLight2D>("LampLight");
  light->set_texture(lamp_glow_);
  light->set_color(LAMP_LIGHT);
  light->set_energy(LAMP_LIGHT_ENERGY);
  light->position = prop.home + Vec2{prop.size.x / 2, LAMP_LIGHT_DROP};
  light->z_index = prop.sprite->z_index;
  std::shared_ptr<eng::Texture> sparkle = asset("checkpoint_effect");
  for (int i = 0; i < LAMP_SPARKLES; ++i) {
    // Steps of a quarter of pi, 45 degrees, so eight sparkles make a full circle. Number 2 is at
    // 90 degrees and flies along (0, 1).
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
    add_particle(sparkle, light->position, {SPARKLE_SCALE, SPARKLE_SCALE}, Vec2{std::cos(angle), std::sin(angle)} * SPARKLE_SPEED, false);
  }
}

// The world owns the sprite, and the particle list only points to it. tick_particles() must
// therefore drop the entry in the same step in which it frees the sprite.
void StageRuntime::add_particle(std::shared_ptr<eng::Texture> texture, Vec2 at, Vec2 scale, Vec2 velocity, bool candy) {
  auto* sprite = world->create_child<eng::Sprite2D>(candy ? "ChestCandy" : "Sparkle");
  sprite->set_texture(std::move(texture));
  sprite->position = at;
  sprite->scale = scale;
  sprite->z_index = PARTICLE_Z;
  reward_particles.push_back({sprite, velocity, 0.0, candy});
}

// A chest candy first flies and falls, then homes in on the heroine after CANDY_HOMING_AGE.
// Sparkles fly straight on and vanish after SPARKLE_LIFE. Candies have no age limit and stay until
// they reach her.
void StageRuntime::tick_particles(double dt) {
  const Vec2 body = body_point();
  // Homing candies also take the heroine's own velocity: with the pull alone they would trail
  // 135 / 7 = 19 units behind a running heroine, outside the 17 that collect them, for good.
  const Player* hero = player.get();
  const Vec2 carry = hero ? hero->velocity : Vec2{};
  const float step = static_cast<float>(dt);
  // Survivors are moved to the front of the same list. `kept` never passes `i`, so no entry is
  // overwritten before it has been read, and their order stays as it was.
  size_t kept = 0;
  for (size_t i = 0; i < reward_particles.size(); ++i) {
    RewardParticle p = reward_particles[i];
    p.age += dt;
    const bool homing = p.candy && p.age > CANDY_HOMING_AGE;
    if (homing) {
      // The speed is replaced, not added to, so the pull fades as the candy closes in and it does
      // not circle her.
      p.velocity = (body - p.sprite->position) * CANDY_HOMING + carry;
    } else if (p.candy) {
      p.velocity.y += CANDY_FALL * step;
    }
    p.sprite->position += p.velocity * step;
    bool gone = false;
    // Only a homing candy can be taken; otherwise those thrown up beside her would be gone before
    // they were seen to fly.
    if (homing && p.sprite->position.distance_to(body) < CANDY_REACH) {
      score += CANDY_POINTS;
      // Kept apart from `collected`: these candies raise the balance but not the share of stage
      // candies that earns a star.
      ++reward_candies;
      sfx("collect");
      get_tree()->service<CandyArt>().pop(*world, p.sprite->position, "pink");
      gone = true;
    } else if (!p.candy && p.age > SPARKLE_LIFE) {
      gone = true;
    }
    if (gone) {
      p.sprite->queue_free();
    } else {
      reward_particles[kept++] = p;
    }
  }
  reward_particles.resize(kept);
}

// --- Chests -------------------------------------------------------------------------------------------------

bool StageRuntime::open_chest(const InteractionTarget& chest) {
  const Variant* record = records.find(Variant(chest.owner));
  // The lock is "key" unless the chest's record has a list of links, which replaces it. An empty
  // list means no lock. Only the first link is looked at.
  Array lock{Variant("key")};
  if (record && record->as_dictionary().get("links").is_array()) lock = record->as_dictionary().get("links").as_array();
  if (!lock.empty() && !records.has(lock[0])) return false;  // locked by a key that does not exist: never opens
  // The key must be in the inventory and is not taken out of it, so one key can open several
  // chests.
  const bool unlocked = lock.empty() || inventory.count(lock[0].to_string());
  if (!unlocked || opened_chests.count(chest.id)) return false;
  // Marked as opened before any reward is given, so a second press finds the chest done and spills
  // no more candies.
  opened_chests.insert(chest.id);
  // Each enabled puzzle group that lists this chest among its targets is completed; complete()
  // ignores one that is already solved.
  for (const RuleGroup& group : rule_groups) {
    if (group.category == "puzzle" && enabled(group.id) && std::find(group.targets.begin(), group.targets.end(), chest.id) != group.targets.end()) {
      complete(group.counter);
    }
  }
  if (auto prop = props.find(chest.owner); prop != props.end() && prop->second.sprite) {
    if (std::shared_ptr<eng::Texture> open = asset("chest_open")) prop->second.sprite->set_texture(open);
    // The lift is scaled by the chest's own drawing ratio, so the open picture sits right on
    // chests of any size. It starts from `home`, not from the sprite's present position.
    prop->second.sprite->position = prop->second.home - Vec2{0, CHEST_LIFT * ratio_of(chest.owner).y};
    spill_chest_candies(prop->second);
  }
  reward_notice = CHEST_NOTICE;
  reward_timer = CHEST_NOTICE_SECONDS;
  sfx("bubble");
  return true;
}

void StageRuntime::spill_chest_candies(const PropEntry& chest) {
  std::shared_ptr<eng::Texture> candy = get_tree()->service<Art>().texture("candy");
  // Wanted size over picture size, so the candy is drawn equally large whatever its texture
  // measures. Without a texture the scale is 1.
  const Vec2 scale = candy ? CHEST_CANDY_SIZE / candy->size() : Vec2{1, 1};
  const Vec2 from = chest.home + chest.size * CHEST_SPILL;
  for (int i = 0; i < CHEST_CANDIES; ++i) {
    // For ten candies this runs from -4.5 to 4.5, a fan even on both sides. The first gets x -4.5
    // * 14 = -63 and y -90 - 4.5 * 8 = -126, the fifth -7 and -94, so the outer ones are thrown
    // higher.
    const float spread = static_cast<float>(i) - 4.5f;
    add_particle(candy, from, scale, {spread * CHEST_CANDY_SPREAD, CHEST_CANDY_RISE - std::abs(spread) * CHEST_CANDY_FAN}, true);
  }
}

// With three start entries, 7 becomes 2 and -1 becomes 0. With none the result is 0, and
// start_record() then returns an empty record.
int StageRuntime::clamp_start(int k) const {
  const int count = static_cast<int>(layout.get("player_start").as_array().size());
  return std::clamp(k, 0, std::max(0, count - 1));
}

Dictionary StageRuntime::start_record(int k) const {
  const Array starts = layout.get("player_start").as_array();
  if (starts.empty()) return {};
  return starts[static_cast<size_t>(clamp_start(k))].as_dictionary();
}

// Finds the first ground whose width spans the lamp's foot, compared sideways only, and places her
// on its top edge. Without a prop or such a ground the region's start entry is used.
Vec2 StageRuntime::checkpoint_spawn(const Dictionary& lamp) const {
  auto prop = props.find(lamp.get("id").to_string());
  if (prop != props.end()) {
    const Vec2 foot = prop->second.home + Vec2{prop->second.size.x / 2, prop->second.size.y};
    for (const Rect2& ground : grounds) {
      if (foot.x < ground.position.x || foot.x > ground.end().x) continue;
      // On a ground from 0 to 110, a foot at 100 would give 124, which is brought back to 100 so
      // that she does not appear over the edge.
      const float x = std::clamp(foot.x + SPAWN_STEP, ground.position.x + SPAWN_INSET, ground.end().x - SPAWN_INSET);
      return {x, ground.position.y};
    }
  }
  const Dictionary start = start_record(checkpoint);
  return {V::coord(start.get("x")), V::coord(start.get("y"))};
}

// Puts the heroine back at the current checkpoint without undoing progress: lamps, chests,
// candies, score and solved puzzles are untouched. damage() and warp_zone() both rely on it.
void StageRuntime::reset_player() {
  if (!initialized) return;
  // 1. Hands, water, the run's end and every press.
  if (!carried.empty()) {
    auto prop = props.find(carried);
    auto item = items.find(carried);
    // The carried prop goes back to its item's home; left alone it would hang where she was hit.
    if (prop != props.end() && item != items.end() && prop->second.sprite) prop->second.sprite->position = item->second.home;
    carried.clear();
  }
  water_carried = false;
  // This also revives an ended run, so code that means to end one has to call end_run() after this
  // function and not before.
  finished = ended = false;
  if (controls) controls->clear();
  action_held = false;
  action_time = 0.0;
  bubble_latched = false;
  enemy_attack_held = false;
  combat_consumed = false;
  // 2. The heroine stops; a held enemy goes home.
  Player* hero = player.get();
  if (hero) {
    hero->velocity = {};
    hero->coyote = 0.0;
    hero->jump_buffer = 0.0;
  }
  // She loses the enemy without throwing it: it is freed from the bubble and put back at its home,
  // so it does not appear beside her at the respawn point.
  if (Enemy* held = held_enemy.get(); live(held)) {
    held->caught = false;
    held->position = held->home;
  }
  held_enemy.reset();
  // 3. The start entry of the respawn region, or the lamp.
  const Dictionary start = start_record(checkpoint);
  Vec2 spot{V::coord(start.get("x")), V::coord(start.get("y"))};
  active_start = clamp_start(checkpoint);
  // The lamp wins over the start entry. An empty id means that none has been touched since the
  // region's start or a warp was set.
  if (const Variant* lamp = records.find(Variant(last_checkpoint_id)); lamp && !last_checkpoint_id.empty()) {
    spot = checkpoint_spawn(lamp->as_dictionary());
  }
  if (hero) hero->position = spot;
  // 4. The camera, at once.
  start_camera_locked = last_checkpoint_id.empty();
  update_view(0.0);
  refresh_regional_background();
}

void StageRuntime::warp_zone(int k) {
  // Start entries and regions share one numbering here, so the clamped number serves as the start
  // and as the checkpoint.
  const int start = clamp_start(k);
  active_start = checkpoint = start;
  // Cleared before the reset, which would otherwise put her at the last lamp and not at the chosen
  // start.
  last_checkpoint_id.clear();
  reset_player();
  events.push_back(Dictionary{{"debug_warp", start + 1}});
}

void StageRuntime::restart_run() {
  eng::SceneTree* tree = get_tree();
  if (hosted || !tree) return;
  // The reload replaces whatever scene is the running one, so it is refused when that is not this
  // stage.
  if (tree->current_scene() != this) {
    eng::log_warning("Shift+R: the stage is not the running scene; nothing to reload");
    return;
  }
  if (eng::Status reloaded = tree->reload_current_scene(); !reloaded) eng::log_warning("Shift+R: " + reloaded.error());
}

// --- Hits, lives and the end of the run -------------------------------------------------------------------

void StageRuntime::damage(bool fall) {
  Player* hero = player.get();
  if (ended || !hero) return;
  // Invincibility holds off hits but not falls: a heroine who has dropped out of the stage has to
  // be put back in any case.
  if (!fall && hero->invincible > 0.0) return;
  for (const eng::Weak<Enemy>& entry : enemies) {
    if (auto* enemy = dynamic_cast<StageEnemy*>(entry.get()); live(enemy)) enemy->reset_frp();
  }
  --health;
  ++deaths;
  sfx("hurt");
  // Must come before the test for the last life: reset_player() clears `ended`, and would undo an
  // end_run() called earlier.
  reset_player();
  hero->invincible = HIT_INVINCIBILITY;
  if (health > 0) return;
  // Only a hosted run is lost with the last life. A stage on its own refills the lives and goes
  // on, while `deaths` keeps counting.
  if (hosted) {
    end_run(false);
  } else {
    health = LIVES;
    reward_notice = LIVES_NOTICE;
    reward_timer = LIVES_NOTICE_SECONDS;
  }
}

bool StageRuntime::at_finish() const {
  const Player* hero = player.get();
  // With the gate at x 1000 the line is at 960, and she must be past it. The objectives are
  // checked last, so they are counted only once she is there.
  return gate && hero && hero->position.x > gate->position.x - GATE_REACH && objectives_met();
}

// Any ending stops the heroine and clears her input, but the result is sent only from a hosted
// stage and only once, even if a later reset and a second ending follow.
void StageRuntime::end_run(bool success) {
  ended = finished = true;
  if (controls) controls->clear();
  if (Player* hero = player.get()) hero->velocity = {};
  if (!hosted || run_reported) return;
  run_reported = true;
  const Dictionary result = run_result();
  // Deferred, so that listeners do not run in the middle of the update or hit that ended the run.
  // The result is copied in, so changes made until then do not alter it.
  call_deferred([this, success, result] { run_finished.emit(success, result); });
}

// Changes state as well as reporting it: the thieves give back their candies first, before
// anything is counted.
Dictionary StageRuntime::run_result() {
  for (const eng::Weak<Enemy>& entry : enemies) {
    if (auto* enemy = dynamic_cast<StageEnemy*>(entry.get()); live(enemy)) enemy->return_stolen();
  }
  const int64_t got = static_cast<int64_t>(collected.size());
  const int64_t total = static_cast<int64_t>(candies.size());
  int64_t stars = 1;
  // Whole numbers avoid rounding: of 9 candies, 5 earn the star (10 against 9) and 4 do not (8
  // against 9). A stage without candies gives none here, so its best is two stars.
  if (total > 0 && 2 * got >= total) ++stars;
  if (deaths == 0) ++stars;
  // A hosted stage id is "W-S"; the run result counts world and stage from 0.
  return Dictionary{{"chapter", stage_number(stage_id, false).value_or(0) - 1},
                    {"stage", stage_number(stage_id, true).value_or(0) - 1},
                    {"score", score},
                    {"candies", got},
                    {"total_candies", total},
                    {"stars", stars},
                    {"seconds", static_cast<int64_t>(std::trunc(world_clock))},
                    {"deaths", deaths},
                    {"balance", candy_balance()}};
}

}  // namespace noralune
