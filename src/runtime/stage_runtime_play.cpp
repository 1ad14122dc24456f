// The layout stage runtime at play: its fixed-rate and per-frame updates, the objectives, props
// and interaction targets, chests, respawn and hits, and the stage host services it offers the
// heroine, the enemies, the hazards and the stage module.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_sounds.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/review_controls.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_background_regions.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr double SHORT_PRESS = 0.25;
constexpr float FAR_COORDINATE = -10000.0f;  // points beyond this are far points: nothing drawn
constexpr float ROPE_THICKNESS = 2.0f;
constexpr Vec2 VIEW_SIZE{480, 270};
constexpr Vec2 ATTACK_BOX{70, 60};
constexpr float CAPTURE_RAISE = 15.0f;       // capture distance from the heroine's position - (0, 15)
constexpr float CAPTURE_EYE = 20.0f;         // the sight line starts at her body_point(20)
constexpr float SHIFT_STANDING = 3.0f;       // a heroine this close to a prop's top stands on it
constexpr float SPAWN_STEP = 24.0f;          // a lamp respawns this far right of its foot
constexpr float SPAWN_INSET = 10.0f;         // and this far inside its ground

bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

bool listed(const std::vector<std::string>& ids, std::string_view id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// --- The updates ---------------------------------------------------------------------------------------

void StageRuntime::physics_process(double dt) {
  if (!initialized || frozen || ended) return;
  phase += dt;
  if (action_held) action_time += dt;
  puzzle->tick(dt);
}

void StageRuntime::process(double dt) {
  if (classic_pending_) {
    if (get_tree()->frame_count() > classic_frame_) finish_classic();
    return;
  }
  if (ended && music && music->playing()) music->stop();
  if (!initialized || frozen) return;
  world_clock += dt;
  update_view(dt);
  water_motion += dt;
  canal_drawer->queue_redraw();
  puzzle->visual_tick(dt);
  refresh_regional_background();
}

void StageRuntime::update_view(double dt) {
  if (!initialized) return;
  terrain_drawer->queue_redraw();
  trim_drawer->queue_redraw();
  effects_drawer->queue_redraw();
  if (dt == 0.0) background->apply_scroll();
}

void StageRuntime::refresh_regional_background() {
  if (regional_background && background) regional_background->update_scroll(background->scroll_x);
}

void StageRuntime::draw_effects(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_effects(canvas);
}

void StageRuntime::draw_market_effects(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_market_effects(canvas);
}

void StageRuntime::draw_canal(eng::Canvas& canvas) {
  if (puzzle) puzzle->draw_canal(canvas);
}

void StageRuntime::market_rope(eng::Canvas& canvas, Vec2 a, Vec2 b) {
  if (a.x < FAR_COORDINATE || a.y < FAR_COORDINATE || b.x < FAR_COORDINATE || b.y < FAR_COORDINATE || !puzzle) return;
  std::shared_ptr<eng::Texture> rope = puzzle->rope_texture();
  if (!rope) return;
  canvas.push_transform(eng::Transform2D::from_parts(a, (b - a).angle(), {1, 1}));
  canvas.draw_texture_rect(rope, Rect2{0, -ROPE_THICKNESS / 2, a.distance_to(b), ROPE_THICKNESS});
  canvas.pop_transform();
}

// --- Objectives ----------------------------------------------------------------------------------------------

bool StageRuntime::enabled(std::string_view group) const {
  auto found = enabled_groups.find(group);
  return found != enabled_groups.end() && found->second;
}

bool StageRuntime::entry_enabled(std::string_view id, std::string_view field) const {
  for (const RuleGroup& group : rule_groups) {
    if (enabled(group.id)) continue;
    const std::vector<std::string>& ids = field == "targets" ? group.targets : group.gadgets;
    if (listed(ids, id)) return false;
  }
  return true;
}

std::vector<std::string> StageRuntime::active_counters(std::string_view category) const {
  std::vector<std::string> counters;
  for (const RuleGroup& group : rule_groups) {
    if (group.category == category && enabled(group.id) && !listed(counters, group.counter)) counters.push_back(group.counter);
  }
  return counters;
}

int StageRuntime::done_count(std::string_view category) const {
  const auto& done = category == "balloon" ? mechanisms : solved;
  int count = 0;
  for (const std::string& counter : active_counters(category)) count += done.count(counter) ? 1 : 0;
  return count;
}

bool StageRuntime::objectives_met() const {
  return done_count("puzzle") == static_cast<int>(active_counters("puzzle").size()) &&
         done_count("balloon") == static_cast<int>(active_counters("balloon").size());
}

void StageRuntime::complete(std::string_view id) {
  if (!enabled(id) || solved.count(id)) return;
  solved.emplace(id);
  score += PUZZLE_POINTS;
  events.push_back(Dictionary{{"puzzle", std::string(id)}, {"time", world_clock}});
  eng::print_line("SOLVED " + std::string(id));
}

void StageRuntime::mechanism(std::string_view id) {
  if (!listed(active_counters("balloon"), id) || mechanisms.count(id)) return;
  mechanisms.emplace(id);
  events.push_back(Dictionary{{"mechanic", std::string(id)}, {"time", world_clock}});
  eng::print_line("MECHANIC " + std::string(id));
}

// --- Props and targets --------------------------------------------------------------------------------------

Vec2 StageRuntime::body_point() const {
  const Player* hero = player.get();
  return hero ? hero->position - Vec2{0, BODY_RAISE} : FAR_POINT;
}

const InteractionTarget* StageRuntime::nearest_target() {
  const Vec2 from = body_point();
  const InteractionTarget* best = nullptr;
  float best_distance = TARGET_REACH;
  for (const InteractionTarget& t : targets) {
    Vec2 at = t.p;
    if (t.kind == "pickup") {
      auto item = items.find(t.id);
      if (!carried.empty() || (item != items.end() && item->second.used)) continue;
      auto prop = props.find(t.id);
      if (prop == props.end()) prop = props.find(t.owner);
      if (prop != props.end() && prop->second.sprite) at = prop->second.sprite->position + prop->second.size / 2;
    }
    if (puzzle && !puzzle->target_available(t)) continue;
    const float d = from.distance_to(at);
    if (d < best_distance) {
      best_distance = d;
      best = &t;
    }
  }
  return best;
}

BalloonGadget* StageRuntime::nearest_gadget() {
  const Vec2 from = body_point();
  BalloonGadget* best = nullptr;
  float best_distance = GADGET_REACH;
  for (BalloonGadget& g : gadgets) {
    const Vec2 at = puzzle ? puzzle->gadget_point(g, g.p) : g.p;
    const float d = from.distance_to(at);
    if (d < best_distance) {
      best_distance = d;
      best = &g;
    }
  }
  return best;
}

void StageRuntime::interact() {
  const InteractionTarget* target = nearest_target();
  if (target && target->kind == "chest") {
    open_chest(*target);
    return;
  }
  if (puzzle) puzzle->interact();
}

void StageRuntime::shift(std::string_view prop_id, Vec2 p) {
  auto found = props.find(prop_id);
  if (found == props.end() || !found->second.sprite) return;
  PropEntry& prop = found->second;
  const Vec2 old = prop.sprite->position;
  if (prop.body) {
    Player* hero = player.get();
    const bool standing = hero && hero->is_on_floor() && std::abs(hero->position.y - (old.y + prop.top)) <= SHIFT_STANDING &&
                          hero->position.x > old.x && hero->position.x < old.x + prop.size.x;
    if (standing) hero->position += p - old;
    prop.body->position = p + Vec2{2.0f, prop.top};
  }
  prop.sprite->position = p;
}

void StageRuntime::enable_top(std::string_view prop_id, bool on) {
  auto found = props.find(prop_id);
  if (found == props.end() || !found->second.body) return;
  found->second.body->set_collision_layer(on ? 1u : 0u);
}

void StageRuntime::consume(std::string_view prop_id) {
  if (auto item = items.find(prop_id); item != items.end()) item->second.used = true;
  if (auto prop = props.find(prop_id); prop != props.end() && prop->second.sprite) prop->second.sprite->visible = false;
  carried.clear();
}

bool StageRuntime::open_chest(const InteractionTarget& chest) {
  const Variant* record = records.find(Variant(chest.owner));
  Array lock{Variant("key")};
  if (record && record->as_dictionary().get("links").is_array()) lock = record->as_dictionary().get("links").as_array();
  if (!lock.empty() && !records.has(lock[0])) return false;  // locked by a key that does not exist: never opens
  const bool unlocked = lock.empty() || inventory.count(lock[0].to_string());
  if (!unlocked || opened_chests.count(chest.id)) return false;
  opened_chests.insert(chest.id);
  for (const RuleGroup& group : rule_groups) {
    if (group.category == "puzzle" && enabled(group.id) && listed(group.targets, chest.id)) complete(group.counter);
  }
  if (auto prop = props.find(chest.owner); prop != props.end() && prop->second.sprite) {
    if (std::shared_ptr<eng::Texture> open = asset("chest_open")) prop->second.sprite->set_texture(open);
    prop->second.sprite->position = prop->second.home - Vec2{0, CHEST_LIFT * ratio_of(chest.owner).y};
  }
  reward_notice = CHEST_NOTICE;
  reward_timer = CHEST_NOTICE_SECONDS;
  sfx("bubble");
  return true;
}

// --- Respawn and hits ------------------------------------------------------------------------------------------

int StageRuntime::clamp_start(int k) const {
  const int count = static_cast<int>(layout.get("player_start").as_array().size());
  return std::clamp(k, 0, std::max(0, count - 1));
}

Dictionary StageRuntime::start_record(int k) const {
  const Array starts = layout.get("player_start").as_array();
  if (starts.empty()) return {};
  return starts[static_cast<size_t>(clamp_start(k))].as_dictionary();
}

Vec2 StageRuntime::checkpoint_spawn(const Dictionary& lamp) const {
  auto prop = props.find(lamp.get("id").to_string());
  if (prop != props.end()) {
    const Vec2 foot = prop->second.home + Vec2{prop->second.size.x / 2, prop->second.size.y};
    for (const Rect2& ground : grounds) {
      if (foot.x < ground.position.x || foot.x > ground.end().x) continue;
      const float x = std::clamp(foot.x + SPAWN_STEP, ground.position.x + SPAWN_INSET, ground.end().x - SPAWN_INSET);
      return {x, ground.position.y};
    }
  }
  const Dictionary start = start_record(checkpoint);
  return {V::coord(start.get("x")), V::coord(start.get("y"))};
}

void StageRuntime::reset_player() {
  if (!initialized) return;
  // 1. Hands, water, the run's end and every press.
  if (!carried.empty()) {
    auto prop = props.find(carried);
    auto item = items.find(carried);
    if (prop != props.end() && item != items.end() && prop->second.sprite) prop->second.sprite->position = item->second.home;
    carried.clear();
  }
  water_carried = false;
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
  if (Enemy* held = held_enemy.get(); live(held)) {
    held->caught = false;
    held->position = held->home;
  }
  held_enemy.reset();
  // 3. The start entry of the respawn region, or the lamp.
  const Dictionary start = start_record(checkpoint);
  Vec2 spot{V::coord(start.get("x")), V::coord(start.get("y"))};
  active_start = clamp_start(checkpoint);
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
  const int start = clamp_start(k);
  active_start = checkpoint = start;
  last_checkpoint_id.clear();
  reset_player();
  events.push_back(Dictionary{{"debug_warp", start + 1}});
}

void StageRuntime::damage(bool fall) {
  Player* hero = player.get();
  if (ended || !hero) return;
  if (!fall && hero->invincible > 0.0) return;
  --health;
  ++deaths;
  sfx("hurt");
  reset_player();
  hero->invincible = HIT_INVINCIBILITY;
  if (health > 0) return;
  if (hosted) {
    end_run(false);
  } else {
    health = LIVES;
    reward_notice = LIVES_NOTICE;
    reward_timer = LIVES_NOTICE_SECONDS;
  }
}

void StageRuntime::end_run(bool /*success*/) {
  ended = finished = true;
  if (controls) controls->clear();
  if (Player* hero = player.get()) hero->velocity = {};
}

// --- Stage host services --------------------------------------------------------------------------------------

void StageRuntime::sfx(std::string_view kind) {
  if (!sounds[0]) return;
  // Round robin over the pool: effects started close together do not cut each other off.
  eng::AudioPlayer* player_for = sounds[static_cast<size_t>(sound_index) % sounds.size()];
  sound_index = (sound_index + 1) % SOUND_PLAYERS;
  player_for->stop();
  player_for->stream = get_tree()->service<StageSounds>().effect(kind);
  if (player_for->stream) player_for->play();
}

void StageRuntime::burst(Vec2 /*pos*/) { sfx("pop"); }

Enemy* StageRuntime::capture_target() {
  Player* hero = player.get();
  if (!hero) return nullptr;
  const Vec2 from = hero->position - Vec2{0, CAPTURE_RAISE};
  eng::PhysicsWorld2D& space = get_tree()->service<eng::PhysicsWorld2D>();
  Enemy* best = nullptr;
  float best_distance = CAPTURE_REACH;
  for (const eng::Weak<Enemy>& entry : enemies) {
    Enemy* e = entry.get();
    if (!live(e) || e->caught || e->thrown || !e->is_visible_in_tree() || !e->city_catchable()) continue;
    if (auto* layout_enemy = dynamic_cast<StageEnemy*>(e); layout_enemy && layout_enemy->in_stack) continue;
    if ((e->position.x - hero->position.x) * hero->facing <= -CAPTURE_BEHIND) continue;
    const float d = from.distance_to(e->position);
    if (d >= best_distance) continue;
    if (space.cast_ray(hero->body_point(CAPTURE_EYE), e->position, eng::QueryFilter{1, {}})) continue;
    best_distance = d;
    best = e;
  }
  return best;
}

bool StageRuntime::capture() {
  Enemy* target = capture_target();
  Player* hero = player.get();
  if (!target || !hero) return false;
  ++hero->captures;
  if (!target->rewarded) score += CAPTURE_POINTS;
  target->rewarded = true;
  target->caught = true;
  held_enemy = target;
  sfx("bubble");
  return true;
}

bool StageRuntime::throw_enemy() {
  Enemy* held = held_enemy.get();
  Player* hero = player.get();
  if (!live(held) || !hero) {
    held_enemy.reset();
    return false;
  }
  held->caught = false;
  held->thrown = true;
  held->shot_velocity = {hero->facing * THROW_VELOCITY.x, THROW_VELOCITY.y};
  held_enemy.reset();
  sfx("pop");
  return true;
}

int64_t StageRuntime::candy_balance() const {
  return candy_start + static_cast<int64_t>(collected.size()) + reward_candies;
}

bool StageRuntime::city_safe(bool /*include_grip*/) const {
  const Player* hero = player.get();
  return (hero && hero->invincible > 0.0) || frozen || ended;
}

Rect2 StageRuntime::city_visible_rect() const { return {{background ? background->scroll_x : 0.0f, 0.0f}, VIEW_SIZE}; }

bool StageRuntime::city_attack_visible(Vec2 pos) const {
  return city_visible_rect().encloses(Rect2{pos - ATTACK_BOX / 2, ATTACK_BOX});
}

Vec2 StageRuntime::salt_target(Vec2 source) const {
  const Player* hero = player.get();
  if (!hero) return NO_POINT;
  const Vec2 point{hero->position.x, SALT_GROUND};
  if (std::abs(point.x - source.x) >= SALT_TARGET_REACH || !city_visible_rect().has_point(point)) return NO_POINT;
  return point;
}

void StageRuntime::salt_trail(Vec2 /*source*/, std::optional<Vec2> target) {
  if (target) salt_patches.push_back({*target, world_clock + SALT_LIFE});
}

bool StageRuntime::gum_salted(Vec2 point) const {
  return std::any_of(salt_patches.begin(), salt_patches.end(), [&](const LayoutSaltPatch& patch) {
    return patch.expires > world_clock && std::abs(patch.p.x - point.x) < SALT_REACH;
  });
}

void StageRuntime::add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source) {
  auto hazard = std::make_unique<CityHazard>();
  hazard->game = this;
  hazard->position = pos;
  hazard->velocity = velocity;
  hazard->kind = std::string(kind);
  hazard->life = life;
  hazard->source = source;
  world->add_child(std::move(hazard));
}

}  // namespace noralune
