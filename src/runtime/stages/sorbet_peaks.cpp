/*
 * Runs a table of puzzles whose `basis` text picks the mechanism. The table is loaded and checked
 * once, on the first press, charge or update that finds a runtime, and entries that fail are
 * switched off through their state. Presses start or steer a mechanism, `tick` moves it, and
 * either path may end in `solve`, which records the result and opens the gate. Progress sits in
 * one PuzzleState per id; carried items, water, solved ids and prop positions are shared through
 * the runtime `g`.
 */
#include "src/runtime/stages/sorbet_peaks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_player.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_sounds.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage43_enemy.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Array;
using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr Color DELIVERED = Color::rgba8(0xc3, 0xff, 0xe7);
constexpr Color GAUGE_DARK{0.35f, 0.35f, 0.4f, 1};
constexpr const char* NOTE_SOUND = "collect";

// Lifts, grips and latches.
constexpr float LIFT_RISE = 92.0f;
constexpr float BOSS_LIFT_RISE = 125.0f;
constexpr double LIFT_RATE = 1.5;
constexpr float GRIP_GROWTH = 18.0f;
constexpr float GRIP_AXIS = 0.2f;
constexpr float CLIMB_SPEED = -80.0f;
constexpr double CLIMB_BREATH = 5.0;
constexpr float LATCH_REACH = 24.0f;

// The sled, the shield and its wind.
constexpr double SLED_DRAG = 3.0;
constexpr float SHIELD_REACH = 100.0f;
constexpr float SHIELD_SPEED = 72.0f;
constexpr float SHIELD_TRAVEL = 200.0f;
constexpr float SHIELD_SOLVE = 190.0f;
// Wider than SHIELD_REACH, so a heroine left of the shield and near enough to push it is also out
// of the wind.
constexpr float LEE = 116.0f;
constexpr float WIND_FROM = 65.0f;
constexpr float WIND_TO = 255.0f;
constexpr float WIND_PUSH = 205.0f;
constexpr float WIND_DRIFT = 22.0f;
constexpr float BRIDGE_Y = 224.0f;
constexpr Vec2 BRIDGE_SIZE{88, 48};
constexpr Vec2 BRIDGE_CENTRE{44, -24};

// The melt, the bucket and the wind notes.
constexpr float ICE_FADE = 0.65f;
constexpr float BUCKET_RISE = 64.0f;
constexpr float BUCKET_RATE = 20.0f;
constexpr float BUCKET_DROP = 0.45f;
constexpr float SAIL_PITCH[3] = {0.75f, 1.0f, 1.25f};

}  // namespace

ModuleRequirements SorbetPeaks::requirements() const {
  return {.tables = {{std::string(table_key()), "puzzles", {"id", "basis", "item", "gate"}}}};
}

std::string_view SorbetPeaks::table_key() const { return "stage5"; }

// `std::fmod` keeps the sign of `x`, so a negative remainder is moved up by `d`: -1 with d = 5
// gives 4. `d` must be above zero.
double SorbetPeaks::wrap(double x, double d) {
  const double r = std::fmod(x, d);
  return r < 0 ? r + d : r;
}

// --- Set-up and the table ------------------------------------------------------------------------------

void SorbetPeaks::ensure_setup() {
  if (initialized || !g) return;
  setup();
}

void SorbetPeaks::setup() {
  load_table();
  note_audio = g->create_child<eng::AudioPlayer>("NoteAudio");
  note_audio->bus = "Effects";
  note_audio->stream = g->get_tree()->service<StageSounds>().effect(NOTE_SOUND);
}

// The states must exist before the checks, since `state` hands out a throwaway record for an
// unknown id and a `disabled` set on that would be lost. The boss comes last because `check_boss`
// reads those flags. Two entries with one id share one state, so the fault found in the second
// switches off both.
void SorbetPeaks::load_table() {
  initialized = true;
  puzzles.clear();
  states.clear();
  const Dictionary ext = g->document.get("extensions").as_dictionary().get(Variant(table_key())).as_dictionary();
  for (const Variant& v : ext.get("puzzles").as_array()) {
    if (v.is_dictionary()) puzzles.push_back(v.as_dictionary());
  }
  g->data.solids = g->grounds;
  for (const Dictionary& p : puzzles) states.try_emplace(text(p, "id"));
  for (const Dictionary& p : puzzles) {
    const std::string fault = check_entry(p);
    if (fault.empty()) continue;
    const std::string id = text(p, "id");
    eng::print_line("[CONTENT] " + std::string(table_key()) + " puzzle \"" + id + "\": " + fault + "; the puzzle is switched off");
    state(id).disabled = true;
  }
  has_boss = prop(BOSS_CORE) && check_boss();
}

// Lists the keys a basis needs and the kind of thing each must name; a trailing `true` marks a key
// that may be absent. An unknown basis has no rules of its own and is tested only for the shared
// keys that `check_entry` adds.
std::vector<SorbetPeaks::KeyRule> SorbetPeaks::key_rules(std::string_view basis) const {
  using K = KeyKind;
  if (basis == "scale" || basis == "shape" || basis == "battery" || basis == "battery_gate" || basis == "gear") {
    return {{"item", K::Item}, {"station", K::Prop}, {"wrong_pan", K::Target, true}, {"cover", K::Target, true}};
  }
  if (basis == "ski_friction") return {{"sled", K::Prop}, {"reset", K::Target}, {"plate", K::Prop}};
  if (basis == "wind_occlusion") return {{"shield", K::Prop}, {"wheels", K::Prop}, {"reset", K::Target}};
  if (basis == "thermal_melt") {
    return {{"boiler", K::Target}, {"station", K::Prop}, {"gauge", K::Prop}, {"ice", K::Prop}, {"reward", K::Prop}};
  }
  if (basis == "wind_sequence") return {{"sails", K::ThreeProps}};
  if (basis == "bucket") return {{"item", K::Item}, {"lock", K::Target}, {"bucket", K::Prop}, {"platform", K::Prop}};
  if (basis == "latch" || basis == "boss_latch") return {{"station", K::Prop}};
  if (basis == "boss_cycle") return {{"rings", K::ThreeProps}, {"platform", K::Prop}, {"x", K::Number}};
  return {};
}

std::string SorbetPeaks::check_entry(const Dictionary& p) const {
  auto is_prop = [&](const std::string& id) { return prop(id) != nullptr; };
  auto is_item = [&](const std::string& id) { return is_prop(id) && g->items.count(id); };
  auto is_target = [&](const std::string& id) {
    return std::any_of(g->targets.begin(), g->targets.end(), [&](const InteractionTarget& t) { return t.id == id; });
  };
  auto is_puzzle = [&](const std::string& id) { return !definition(id).empty(); };
  auto all_of = [](const std::vector<std::string>& ids, size_t n, auto test) {
    return ids.size() == n && std::all_of(ids.begin(), ids.end(), test);
  };
  const std::string id = text(p, "id");
  if (id.empty()) return "no id";
  // `definition` returns the first entry with an id, so a different address means that this one is
  // a repeat.
  if (&definition(id) != &p) return "a second entry with this id";
  std::vector<KeyRule> rules = key_rules(text(p, "basis"));
  rules.push_back({"requires", KeyKind::Puzzle, true});
  rules.push_back({"lift_requires", KeyKind::Puzzle, true});
  rules.push_back({"platform", KeyKind::Prop, true});
  rules.push_back({"grip", KeyKind::Prop, true});
  for (const KeyRule& rule : rules) {
    const Variant value = p.get(Variant(rule.key));
    if (rule.optional && (value.is_nil() || (value.is_string() && value.as_string().empty()))) continue;
    const std::string one = value.is_string() ? value.as_string() : std::string();
    const std::vector<std::string> many = texts(p, rule.key);
    bool ok = false;
    switch (rule.kind) {
      case KeyKind::Prop: ok = is_prop(one); break;
      case KeyKind::Item: ok = is_item(one); break;
      case KeyKind::Target: ok = is_target(one); break;
      case KeyKind::Puzzle: ok = is_puzzle(one); break;
      case KeyKind::ThreeProps: ok = all_of(many, 3, is_prop); break;
      case KeyKind::TwoProps: ok = all_of(many, 2, is_prop); break;
      case KeyKind::TwoItems: ok = all_of(many, 2, is_item); break;
      case KeyKind::TwoTargets: ok = all_of(many, 2, is_target); break;
      case KeyKind::Number: ok = V::number(value); break;
      case KeyKind::Span: ok = V::pair(value); break;
    }
    if (!ok) return "`" + std::string(rule.key) + "` does not name what its mechanism needs";
  }
  return {};
}

// Gathers the lacking pieces first, so that one line names them together. The two puzzles must
// have the expected basis and have passed `check_entry`; an absent one yields the empty record,
// whose basis does not match.
bool SorbetPeaks::check_boss() {
  std::string missing;
  for (const char* piece : {BOSS_ARMOR, BOSS_FIST_LEFT, BOSS_FIST_RIGHT}) {
    if (!prop(piece)) missing += std::string(missing.empty() ? "" : ", ") + piece;
  }
  const std::pair<const char*, const char*> boss_puzzles[] = {{BOSS_LATCH, "boss_latch"}, {BOSS_CYCLE, "boss_cycle"}};
  for (const auto& [puzzle_id, basis] : boss_puzzles) {
    const Dictionary& p = definition(puzzle_id);
    if (text(p, "basis") != basis || state(puzzle_id).disabled) missing += std::string(missing.empty() ? "" : ", ") + puzzle_id;
  }
  if (missing.empty()) return true;
  eng::print_line("[CONTENT] the boss lacks " + missing + "; she stays asleep");
  return false;
}

const Dictionary& SorbetPeaks::empty_record() {
  static const Dictionary EMPTY;
  return EMPTY;
}

const Dictionary& SorbetPeaks::definition(std::string_view puzzle_id) const {
  for (const Dictionary& p : puzzles) {
    if (p.get("id") == Variant(puzzle_id)) return p;
  }
  return empty_record();
}

// For an unknown id the shared `inert_` is wiped and handed out as disabled, so writes to it do
// not last. Do not keep that reference: the next unknown lookup resets it.
PuzzleState& SorbetPeaks::state(std::string_view puzzle_id) {
  auto found = states.find(puzzle_id);
  if (found != states.end()) return found->second;
  inert_ = PuzzleState{};
  inert_.disabled = true;
  return inert_;
}

// Either record is enough, so `requires` can name a puzzle that is marked solved only in its own
// state.
bool SorbetPeaks::is_solved(std::string_view puzzle_id) const {
  if (g && g->solved.count(puzzle_id)) return true;
  auto found = states.find(puzzle_id);
  return found != states.end() && found->second.solved;
}

bool SorbetPeaks::ready_for(const Dictionary& p) const {
  const std::string needed = text(p, "requires");
  return needed.empty() || is_solved(needed);
}

// --- Helpers ---------------------------------------------------------------------------------------------------

PropEntry* SorbetPeaks::prop(std::string_view prop_id) const {
  if (!g || prop_id.empty()) return nullptr;
  auto found = g->props.find(prop_id);
  // An entry without a sprite counts as absent, which is why callers use `entry->sprite` without a
  // test of their own.
  return found != g->props.end() && found->second.sprite ? &found->second : nullptr;
}

eng::Sprite2D* SorbetPeaks::sprite(std::string_view prop_id) const {
  PropEntry* entry = prop(prop_id);
  return entry ? entry->sprite : nullptr;
}

std::string SorbetPeaks::text(const Dictionary& p, std::string_view key) {
  const Variant v = p.get(Variant(key));
  return v.is_string() ? v.as_string() : std::string();
}

std::vector<std::string> SorbetPeaks::texts(const Dictionary& p, std::string_view key) {
  std::vector<std::string> out;
  const Variant v = p.get(Variant(key));
  if (!v.is_array()) return out;
  // An entry that is no text becomes an empty one instead of being dropped, so length and places
  // stay those of the document. A list of three with a number in it still has three, and the empty
  // one then fails the prop test in `check_entry`.
  for (const Variant& e : v.as_array()) out.push_back(e.is_string() ? e.as_string() : std::string());
  return out;
}

Vec2 SorbetPeaks::home_centre(std::string_view prop_id) const {
  const PropEntry* entry = prop(prop_id);
  return entry ? entry->home + entry->size / 2 : StageRuntime::FAR_POINT;
}

Vec2 SorbetPeaks::sprite_centre(std::string_view prop_id) const {
  const PropEntry* entry = prop(prop_id);
  return entry ? entry->sprite->position + entry->size / 2 : StageRuntime::FAR_POINT;
}

bool SorbetPeaks::body_in(std::string_view prop_id, float grow) const {
  const PropEntry* entry = prop(prop_id);
  return entry && Rect2{entry->home, entry->size}.grow(grow).has_point(g->body_point());
}

// Sends the carried sprite home without marking the item used, so it can be picked up again. The
// hand is emptied even when the id has no item record.
void SorbetPeaks::return_carried() {
  if (g->carried.empty()) return;
  auto item = g->items.find(g->carried);
  if (eng::Sprite2D* s = sprite(g->carried); s && item != g->items.end()) s->position = item->second.home;
  g->carried.clear();
}

void SorbetPeaks::tint(std::string_view prop_id, Color colour) {
  if (eng::Sprite2D* s = sprite(prop_id)) s->modulate = colour;
}

// Targets keep an offset from their owner's sprite, so their points must be worked out again after
// a prop has moved, or they would stay at the old place.
void SorbetPeaks::follow_targets(const Dictionary& p) {
  const Variant id = p.get("id");
  for (InteractionTarget& t : g->targets) {
    if (t.entry.get("puzzle") != id) continue;
    if (eng::Sprite2D* owner = sprite(t.owner)) t.p = owner->position + t.offset;
  }
}

void SorbetPeaks::lift(std::string_view platform, const Dictionary& p, const PuzzleState& s) {
  const PropEntry* entry = prop(platform);
  if (!entry) return;
  const float rise = text(p, "basis") == "boss_cycle" ? BOSS_LIFT_RISE : LIFT_RISE;
  // A raised cosine between 0 and `rise`: 0 at elapsed 0, half (46 of 92) at about 1.05 s, full
  // height at about 2.09 s, then down again. The offset is taken from home, so rounding does not
  // add up over updates.
  const float y = rise * static_cast<float>(0.5 - 0.5 * std::cos(LIFT_RATE * s.elapsed));
  g->shift(platform, entry->home - Vec2{0, y});
}

// Works only while a direction is held inside the grip's home rectangle, grown by 18 units. It
// replaces the vertical speed (negative is up) and spends 5 breath per second, so half a second
// costs 2.5; with no breath left it does nothing.
void SorbetPeaks::climb(std::string_view grip, double dt) {
  Player* hero = g->player.get();
  if (!hero || !g->controls || !body_in(grip, GRIP_GROWTH)) return;
  if (std::abs(g->controls->axis()) <= GRIP_AXIS || hero->breath <= 0.0) return;
  hero->velocity.y = CLIMB_SPEED;
  hero->breath = std::max(0.0, hero->breath - CLIMB_BREATH * dt);
}

// Gives true once per change of the death counter, so a second caller in the same update would
// miss it. Several deaths between two calls count as one.
bool SorbetPeaks::new_death() {
  if (g->deaths == deaths_seen) return false;
  deaths_seen = g->deaths;
  return true;
}

// Skipped once the boss has no hp left, so a later death does not bring her back. The latch must
// be cleared in both records, since `is_solved` accepts either; `paid_` is kept, so `solve` can
// count the latch again without paying twice.
void SorbetPeaks::restore_boss() {
  if (!has_boss || boss_hp <= 0) return;
  boss_hp = BOSS_HP;
  boss_hits = 0;
  close_armor();
  g->solved.erase(std::string(BOSS_LATCH));
  state(BOSS_LATCH).solved = false;
}

// --- Offering targets and presses ---------------------------------------------------------------------------

const Dictionary& SorbetPeaks::puzzle_of(const InteractionTarget& t) const {
  const Variant id = t.entry.get("puzzle");
  return definition(id.is_string() ? std::string_view(id.as_string()) : std::string_view());
}

bool SorbetPeaks::offerable(const InteractionTarget& t) {
  if (!initialized) return false;
  const Dictionary& p = puzzle_of(t);
  const std::string puzzle_id = text(p, "id");
  if (p.empty() || state(puzzle_id).disabled || !ready_for(p)) return false;
  // A solved puzzle stops offering its targets, except the boss latch, whose press calls
  // `open_boss` again.
  return !is_solved(puzzle_id) || text(p, "basis") == "boss_latch";
}

bool SorbetPeaks::target_available(const InteractionTarget& t) {
  if (!offerable(t)) return false;
  const Dictionary& p = puzzle_of(t);
  const std::string puzzle_id = text(p, "id");
  // Only the item has extra conditions: it must be unused and its sprite visible, and a bucket's
  // item can be taken only once the bucket has run for BUCKET_ITEM_DELAY seconds.
  if (!t.id.empty() && t.id == text(p, "item")) {
    auto item = g->items.find(t.id);
    const eng::Sprite2D* s = sprite(t.id);
    if ((item != g->items.end() && item->second.used) || (s && !s->visible)) return false;
    if (text(p, "basis") == "bucket") {
      const PuzzleState& st = state(puzzle_id);
      return st.active && st.elapsed >= BUCKET_ITEM_DELAY;
    }
  }
  return true;
}

void SorbetPeaks::interact() {
  ensure_setup();
  if (!g) return;
  const InteractionTarget* found = g->nearest_target();
  if (!found) {
    return_carried();
    return;
  }
  const InteractionTarget t = *found;  // presses may change `targets`
  const std::string puzzle_id = t.entry.get("puzzle").as_string();
  const Dictionary& p = definition(puzzle_id);
  PuzzleState& s = state(puzzle_id);
  if (t.id == text(p, "item")) {
    g->carried = t.id;
    g->sfx("collect");
    return;
  }
  press(t, p, s);
}

void SorbetPeaks::press(const InteractionTarget& t, const Dictionary& p, PuzzleState& s) {
  const std::string basis = text(p, "basis");
  if (basis == "scale" || basis == "shape" || basis == "battery" || basis == "battery_gate" || basis == "gear") {
    if (t.id == text(p, "wrong_pan")) {
      return_carried();
    } else if (t.id == text(p, "cover")) {
      // The cover counts only after the item was delivered, which is what `active` records here;
      // the same flag lets `tick_puzzle` move the puzzle's platform.
      if (s.active) solve(p);
    } else if (!g->carried.empty() && g->carried == text(p, "item")) {
      g->consume(g->carried);
      s.active = true;
      tint(text(p, "station"), DELIVERED);
      if (!V::flag(p.get("cover_required"))) solve(p);
    }
  } else if (basis == "ski_friction") {
    if (t.id == text(p, "reset")) {
      reset_sled(p);
    } else if (t.id == text(p, "sled")) {
      s.velocity = SLED_PUSH;
    } else {
      s.velocity = 0.0;
      const float sled_x = sprite_centre(text(p, "sled")).x;
      const float plate_x = home_centre(text(p, "plate")).x;
      if (std::abs(sled_x - plate_x) < SLED_BRAKE_REACH) solve(p);
    }
  } else if (basis == "wind_occlusion") {
    const std::string shield = text(p, "shield");
    if (t.id == text(p, "reset")) {
      if (const PropEntry* entry = prop(shield)) g->shift(shield, entry->home);
      if (const PropEntry* entry = prop(shield); entry && entry->barrier) entry->barrier->position = entry->sprite->position;
      s.moving = false;
    } else if (t.id == shield) {
      s.moving = !s.moving;
    } else if (const PropEntry* entry = prop(shield); entry && sheltered(p) && entry->sprite->position.x >= entry->home.x + SHIELD_SOLVE) {
      solve(p);
      s.moving = false;
    }
  } else if (basis == "thermal_melt") {
    if (t.id == text(p, "boiler")) {
      s.fuel = !s.fuel;
    } else {
      // Settings run from 0 to 3 and wrap. Only setting 2 heats the ice, so from 0 two presses aim
      // the heater and a third turns it away.
      s.angle = (s.angle + 1) % 4;
      if (eng::Sprite2D* heater = sprite(text(p, "station"))) heater->set_flip_h(s.angle == 2);
    }
  } else if (basis == "wind_sequence") {
    const std::vector<std::string> sails = texts(p, "sails");
    const auto at = std::find(sails.begin(), sails.end(), t.id);
    const int i = at == sails.end() ? -1 : static_cast<int>(at - sails.begin());
    // A sail counts only in its turn. After sails 0 and 1, pressing 0 again sets progress to 0 but
    // is not taken as a new first step, so 0 must be pressed once more. A target outside the list
    // gives -1, which never matches.
    if (i == s.progress) {
      ++s.progress;
      if (note_audio) {
        note_audio->pitch_scale = SAIL_PITCH[i];
        if (note_audio->stream) note_audio->play();
      }
    } else {
      s.progress = 0;
      g->sfx("pop");
    }
    for (size_t k = 0; k < sails.size(); ++k) tint(sails[k], static_cast<int>(k) < s.progress ? RING_LIT : PLAIN);
    if (s.progress >= 3) solve(p);
  } else if (basis == "bucket") {
    if (t.id == text(p, "lock")) {
      if (!g->carried.empty() && g->carried == text(p, "item")) {
        g->consume(g->carried);
        solve(p);
      }
    } else if (!s.active) {
      s.active = true;
      // The clock has run since set-up; without this reset the rise and the item delay could be
      // over the moment the bucket starts.
      s.elapsed = 0.0;
    }
  } else if (basis == "boss_latch") {
    open_boss();
  } else if (basis == "boss_cycle") {
    press_ring(p, s);
  }
}

// Rings react only while `boss_window` is above zero. An enemy is tried first, so carried water is
// kept when `insert_enemy` succeeds.
void SorbetPeaks::press_ring(const Dictionary& p, PuzzleState& s) {
  if (boss_window <= 0.0) return;
  if (insert_enemy(p)) return;
  fill_ring_with_water(p, s);
}

// One carried water fills one ring, and a fourth is refused before the water is spent. The count
// goes up first because `light_ring` tints ring `count - 1`: the first water makes it 1 and lights
// ring 0.
void SorbetPeaks::fill_ring_with_water(const Dictionary& p, PuzzleState& s) {
  if (!g->water_carried || s.count >= 3) return;
  g->water_carried = false;
  ++s.count;
  light_ring(p, s);
}

void SorbetPeaks::light_ring(const Dictionary& p, const PuzzleState& s) {
  const std::vector<std::string> rings = texts(p, "rings");
  if (s.count >= 1 && s.count <= static_cast<int>(rings.size())) tint(rings[static_cast<size_t>(s.count - 1)], RING_LIT);
  // The third ring makes the cycle active, which lets `tick_puzzle` raise its platform.
  state(text(p, "id")).active = s.count >= 3;
  g->sfx("bubble");
}

void SorbetPeaks::solve(const Dictionary& p) {
  const std::string id = text(p, "id");
  PuzzleState& s = state(id);
  // A plain latch calls this on each update while the heroine stands near it, so a solved puzzle
  // must leave here before its gate and sound are worked again.
  if (g->solved.count(id) || s.solved) return;
  s.solved = true;
  // A latch worked again after a death counts for the objective again, but pays only once a run.
  if (paid_.count(id)) {
    if (g->enabled(id)) g->solved.insert(id);
  } else {
    g->complete(id);
    if (g->solved.count(id)) paid_.insert(id);
  }
  if (text(p, "basis") == "wind_occlusion") lay_bridge(p);
  if (PropEntry* gate = prop(text(p, "gate"))) {
    if (gate->barrier) gate->barrier->set_collision_layer(0);
    gate->sprite->visible = false;
  }
  g->sfx("bubble");
}

// Only the sprite is turned; the barrier keeps its angle and gets a lying rectangle instead. Size
// 88 by 48 with centre (44, -24) spans x 0 to 88 and y -48 to 0 from its position, so at y 224 the
// top is at 176.
void SorbetPeaks::lay_bridge(const Dictionary& p) {
  PropEntry* shield = prop(text(p, "shield"));
  if (!shield) return;
  shield->sprite->position.y = BRIDGE_Y;
  shield->sprite->rotation = -std::numbers::pi_v<float> / 2;
  if (!shield->barrier) return;
  shield->barrier->position = shield->sprite->position;
  eng::BodyShape bridge;
  bridge.kind = eng::ShapeKind::Rectangle;
  bridge.size = BRIDGE_SIZE;
  bridge.position = BRIDGE_CENTRE;
  if (shield->barrier->shape_count() > 0) {
    shield->barrier->set_shape(0, bridge);
  } else {
    shield->barrier->add_shape(bridge);
  }
}

void SorbetPeaks::reset_sled(const Dictionary& p) {
  state(text(p, "id")).velocity = 0.0;
  const std::string sled = text(p, "sled");
  if (const PropEntry* entry = prop(sled)) g->shift(sled, entry->home);
}

bool SorbetPeaks::sheltered(const Dictionary& p) const {
  const eng::Sprite2D* shield = sprite(text(p, "shield"));
  const Player* hero = g->player.get();
  if (!shield || !hero) return false;
  // The lee is a strip on the left: with the shield at x 1000 the heroine is sheltered between 884
  // and 1000, both ends excluded.
  return hero->position.x > shield->position.x - LEE && hero->position.x < shield->position.x;
}

void SorbetPeaks::charge(std::string_view kind) {
  ensure_setup();
  if (kind != "crown_source" || boss_hp <= 0 || g->water_carried) return;
  g->water_carried = true;
  g->sfx("bubble");
}

// --- The physics update ---------------------------------------------------------------------------------------

void SorbetPeaks::tick(double dt) {
  ensure_setup();
  if (!g) return;
  // A death is handled before the puzzles move, so unsolved sleds and the boss enter this update
  // already restored. Solved sleds stay where they are.
  if (new_death()) {
    for (const Dictionary& p : puzzles) {
      PuzzleState& s = state(text(p, "id"));
      s.moving = false;
      if (text(p, "basis") == "ski_friction" && !is_solved(text(p, "id")) && !s.disabled) reset_sled(p);
    }
    restore_boss();
  }
  for (const Dictionary& p : puzzles) {
    PuzzleState& s = state(text(p, "id"));
    if (!s.disabled) tick_puzzle(p, s, dt);
  }
  if (has_boss) tick_boss(dt);
}

void SorbetPeaks::tick_puzzle(const Dictionary& p, PuzzleState& s, double dt) {
  const std::string id = text(p, "id");
  const std::string basis = text(p, "basis");
  const bool solved = is_solved(id);
  s.elapsed += dt;
  // Lifts.
  const std::string platform = text(p, "platform");
  // A bucket's platform is left out because `tick_bucket` places it, and the two would overwrite
  // each other. Other platforms move once the puzzle is active or the one in `lift_requires` is
  // solved.
  if (!platform.empty() && basis != "bucket") {
    const std::string lift_needs = text(p, "lift_requires");
    if (s.active || (!lift_needs.empty() && is_solved(lift_needs))) lift(platform, p, s);
  }
  const bool ready = ready_for(p);
  if (ready && !text(p, "grip").empty()) climb(text(p, "grip"), dt);
  if (ready && (basis == "latch" || basis == "boss_latch")) {
    if (g->body_point().distance_to(home_centre(text(p, "station"))) < LATCH_REACH) {
      if (basis == "latch") {
        solve(p);
      } else {
        open_boss();
      }
    }
  }
  if (!solved && basis == "ski_friction") tick_sled(p, s, dt);
  if (!solved && basis == "wind_occlusion") tick_shield(p, s, dt);
  if (!solved && basis == "thermal_melt") tick_melt(p, s, dt);
  if (s.active && basis == "bucket") tick_bucket(p, s);
  // Comes last, so the targets take the places the props were moved to in this update.
  follow_targets(p);
}

void SorbetPeaks::tick_sled(const Dictionary& p, PuzzleState& s, double dt) {
  const std::string sled = text(p, "sled");
  const PropEntry* entry = prop(sled);
  if (!entry) return;
  const float end = entry->home.x + SLED_TRAVEL;
  const float x = std::min(end, entry->sprite->position.x + static_cast<float>(s.velocity * dt));
  g->shift(sled, {x, entry->home.y});
  // Drag takes 3 off the speed per second and stops at zero. A speed of 30 lasts 10 s and carries
  // the sled about 150 units, unless the end of its travel stops it first.
  s.velocity = s.velocity > 0 ? std::max(0.0, s.velocity - SLED_DRAG * dt) : std::min(0.0, s.velocity + SLED_DRAG * dt);
  if (x >= end) s.velocity = 0.0;
}

void SorbetPeaks::tick_shield(const Dictionary& p, PuzzleState& s, double dt) {
  const std::string shield = text(p, "shield");
  PropEntry* entry = prop(shield);
  Player* hero = g->player.get();
  if (!entry || !hero) return;
  if (s.moving && std::abs(hero->position.x - entry->sprite->position.x) < SHIELD_REACH) {
    const float axis = g->controls ? g->controls->axis() : 0.0f;
    const float x = std::clamp(entry->sprite->position.x + axis * SHIELD_SPEED * static_cast<float>(dt), entry->home.x, entry->home.x + SHIELD_TRAVEL);
    g->shift(shield, {x, entry->home.y});
    if (entry->barrier) entry->barrier->position = entry->sprite->position;
    const std::string wheels = text(p, "wheels");
    if (const PropEntry* w = prop(wheels)) g->shift(wheels, w->home + (entry->sprite->position - entry->home));
  }
  const float hx = hero->position.x;
  // The wind blows from 65 units left of the shield's home to 255 right of it, whether or not the
  // shield is being pushed. The test follows the move, so the lee is that of the shield's new
  // place.
  if (hx > entry->home.x - WIND_FROM && hx < entry->home.x + WIND_TO && !sheltered(p)) {
    hero->velocity.x -= WIND_PUSH * static_cast<float>(dt);
    hero->position.x -= WIND_DRIFT * static_cast<float>(dt);
  }
}

void SorbetPeaks::tick_melt(const Dictionary& p, PuzzleState& s, double dt) {
  const bool heating = s.fuel && s.angle == 2;
  // Heat climbs only with the boiler burning and the heater at setting 2; otherwise it cools, so
  // stopping early loses progress. The clamp also keeps the fade below within its range.
  s.heat = std::clamp(s.heat + (heating ? MELT_RATE * dt : -COOL_RATE * dt), 0.0, 1.0);
  tint(text(p, "gauge"), GAUGE_DARK);
  eng::Sprite2D* ice = sprite(text(p, "ice"));
  // Alpha goes from 1 down to 0.35, with 0.675 at heat 0.5; the ice vanishes only when heat
  // reaches 1.
  if (ice) ice->modulate.a = 1.0f - ICE_FADE * static_cast<float>(s.heat);
  if (s.heat < 1.0) return;
  if (ice) ice->visible = false;
  if (eng::Sprite2D* reward = sprite(text(p, "reward"))) reward->visible = true;
  solve(p);
}

void SorbetPeaks::tick_bucket(const Dictionary& p, PuzzleState& s) {
  // At 20 units a second the full 64 is reached after 3.2 s; the bucket then hangs 28.8 lower, as
  // it sinks by 0.45 of the rise.
  const float rise = std::min(BUCKET_RISE, BUCKET_RATE * static_cast<float>(s.elapsed));
  if (const PropEntry* bucket = prop(text(p, "bucket"))) bucket->sprite->position = bucket->home + Vec2{0, BUCKET_DROP * rise};
  const std::string platform = text(p, "platform");
  if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home - Vec2{0, rise});
  const std::string item = text(p, "item");
  auto carry = g->items.find(item);
  // The item rides with the platform until it is picked up or used; without these tests each
  // update would pull it away from the heroine. After `return_carried` has sent it home, the next
  // update lifts it again.
  if (eng::Sprite2D* s_item = sprite(item); s_item && carry != g->items.end() && !carry->second.used && g->carried != item) {
    s_item->position = carry->second.home - Vec2{0, rise};
  }
}

}  // namespace noralune
