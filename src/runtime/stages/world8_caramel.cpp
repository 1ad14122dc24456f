/*
 * Runs the caramel stage's puzzles on a `CaramelState` kept per puzzle id; the shared `state` is
 * used here for its disabled switch. Setup records sprite scales, loads the table, switches off
 * rows that later code could not index, and creates the boss cycle only when its parts are there.
 * Presses mostly flip flags, which the update turns into pressure, temperature, heights and
 * visuals. Several puzzles are solved by picking up their reward, so `target_available` guards the
 * solution by deciding when the reward is on offer. Boss calls are passed to `ifrit`, which is
 * null without a boss, so each use tests it first.
 */
#include "src/runtime/stages/world8_caramel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/log.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr Color LIT = Color::rgba8(0xb9, 0xff, 0xdf);
constexpr Color WHITE{1, 1, 1, 1};
// Indexed by the sluice level. The middle entry is the same green as `LIT` and marks level 1,
// where the reward can be taken.
constexpr Color SLUICE_LEVELS[3] = {Color::rgba8(0xff, 0xbc, 0x85), Color::rgba8(0xb9, 0xff, 0xdf), Color::rgba8(0xfa, 0x99, 0x8d)};
constexpr Color CAST_SOLID = Color::rgba8(0xb9, 0xd0, 0xc3);
constexpr Color SEAL_DARK = Color::rgba8(0x5b, 0x45, 0x4e);
// Serves as the scale of a prop that was not recorded, and as the unit in which `follow_scaled`
// measures target offsets.
constexpr Vec2 REFERENCE_SCALE{0.25f, 0.25f};

// Lifts and latches.
constexpr float LIFT_RISE = 92.0f;
// Fed to a cosine: the lift is at its top after about 2.1 s and home again after about 4.2 s.
constexpr double LIFT_RATE = 1.5;
constexpr float BOSS_RISE = 125.0f;
// The full 125 units take 2 s up, and slightly less down at the sinking rate.
constexpr float BOSS_RISE_RATE = 62.5f;
constexpr float BOSS_SINK_RATE = 64.0f;
constexpr float BUCKET_RISE = 64.0f;
constexpr float BUCKET_RATE = 20.0f;
constexpr float COUNTERWEIGHT = 0.45f;
constexpr float LATCH_REACH = 24.0f;

// Steam, cooling and casting.
constexpr double PRESSURE_MAX = 0.7;
// From empty with the inlet open, pressure passes the flow mark of 0.2 after about 0.44 s and the
// venting mark of 0.6 after about 1.33 s.
constexpr double PRESSURE_RISE = 0.45;
constexpr double PRESSURE_FALL = 0.4;
constexpr double VENT_AT = 0.6;
constexpr double FLOW_ABOVE = 0.2;
// Filling takes about 3.3 s of steady flow. Emptying runs at half that speed, so a short break in
// the flow costs little.
constexpr double BELLOWS_FILL = 0.3;
constexpr double BELLOWS_EMPTY = 0.15;
constexpr double REHEAT_RATE = 0.3;
constexpr double CASTING_COOL = 0.18;
constexpr double POUR_RATE = 0.3;
constexpr double CAST_COOL_RATE = 0.24;

// The rope links.
constexpr float CHAIN_FLOOR = 220.0f;
constexpr float CHAIN_DROP = 0.75f;
constexpr Vec2 LATCH_CHAIN_FROM{10, 0};
constexpr Vec2 VALVE_AT{0, -4};
constexpr Vec2 VALVE_SIZE{5, 8};

bool one_of(std::string_view basis, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), basis) != set.end();
}

// The size is tested before the elements, because the sluice later reads an entry by its level, 0
// to 2, without another check.
bool three_numbers(const Variant& v) {
  if (!v.is_array() || v.as_array().size() != 3) return false;
  const eng::Array a = v.as_array();
  return std::all_of(a.begin(), a.end(), [](const Variant& e) { return V::number(e); });
}

}  // namespace

std::string_view World8Caramel::table_key() const { return "stage8"; }

// --- Set-up and the table ------------------------------------------------------------------------------

void World8Caramel::setup() {
  // The scales are recorded while the sprites are still as laid out. The update multiplies these
  // values by a fill amount; taking the live scale instead would shrink a sprite further at each
  // step.
  authored_.clear();
  for (const auto& [id, entry] : g->props) {
    if (entry.sprite) authored_[id] = entry.sprite->scale;
  }
  load_table();
  cstates_.clear();
  // Each row gets a state, even one switched off below, so a lookup by a known id does not land on
  // the spare one.
  for (const Dictionary& p : puzzles) cstates_[text(p, "id")] = initial_state();
  // The checks the key rules cannot express.
  for (const Dictionary& p : puzzles) {
    const std::string id = text(p, "id");
    if (state(id).disabled) continue;
    const std::string basis = text(p, "basis");
    std::string fault;
    // `tick_puzzle` uses the level as an index into this array, so a shorter one would be read
    // past its end.
    if (basis == "sluice" && !three_numbers(p.get("level_offsets"))) fault = "`level_offsets` is not three numbers";
    const std::vector<std::string> pipes = texts(p, "pipes");
    if (basis == "steam_routing" && std::any_of(pipes.begin(), pipes.end(), [&](const std::string& s) { return !prop(s); })) {
      fault = "`pipes` does not name props";
    }
    const std::vector<std::string> rings = texts(p, "rings");
    if (basis == "latch" && std::any_of(rings.begin(), rings.end(), [&](const std::string& s) { return !prop(s); })) {
      fault = "`rings` does not name props";
    }
    if (basis == "boss_cycle") {
      for (const std::string& source : texts(p, "source_ids")) {
        const bool gadget = std::any_of(g->gadgets.begin(), g->gadgets.end(), [&](const BalloonGadget& b) { return b.id == source; });
        // When several sources are wrong, the last one is the one reported.
        if (!gadget) fault = "`source_ids` names \"" + source + "\", which is not a gadget";
      }
    }
    if (fault.empty()) continue;
    eng::print_line("[CONTENT] stage8 puzzle \"" + id + "\": " + fault + "; the puzzle is switched off");
    // Only this row is switched off; the rest of the stage goes on.
    state(id).disabled = true;
  }
  // The loop above may just have switched the cycle off, so the boss is judged again, and
  // `check_boss` then fails on the disabled row and logs it.
  if (has_boss && state(BOSS_CYCLE).disabled) has_boss = check_boss();
  // Dropped before the early return, so setting up again without a boss does not leave an old
  // cycle running.
  ifrit.reset();
  if (!has_boss) return;
  ifrit = std::make_unique<IfritCycle>(*this);
  // From here to the pose, the boss is given its sleeping look: core hidden, seals dark, body
  // idle.
  if (eng::Sprite2D* core = sprite(BOSS_CORE)) core->visible = false;
  for (const std::string& seal : texts(definition(BOSS_CYCLE), "seals")) tint(seal, SEAL_DARK);
  ifrit->set_pose("idle");
  check_arena();
}

// Gathers the names of the parts it finds wanting, so one log line tells the whole story. A row
// counts as missing when its basis is wrong or when it is disabled.
bool World8Caramel::check_boss() {
  std::string missing;
  if (!prop("boss_body")) missing = "boss_body";
  const std::pair<const char*, const char*> boss_puzzles[] = {{BOSS_LATCH, "boss_latch"}, {BOSS_CYCLE, "boss_cycle"}};
  for (const auto& [puzzle_id, basis] : boss_puzzles) {
    if (text(definition(puzzle_id), "basis") != basis || state(puzzle_id).disabled) missing += std::string(missing.empty() ? "" : ", ") + puzzle_id;
  }
  if (missing.empty()) return true;
  eng::print_line("[CONTENT] the fire spirit lacks " + missing + "; it stays asleep");
  return false;
}

// Only warns. The arena's edges are constants while the core's place comes from the layout, so
// moving the core alone pulls the two apart; the boss still runs.
void World8Caramel::check_arena() {
  const Vec2 core = home_centre(BOSS_CORE);
  if (core.x >= IfritCycle::ARENA_LEFT && core.x <= IfritCycle::ARENA_RIGHT) return;
  eng::print_line("[CONTENT] the fire spirit's arena stands at x 30200 to 30650 on ground 224, but boss_core is at x " +
                  std::to_string(static_cast<int>(core.x)) + "; its attacks fall outside the boss's place");
}

// Lists the keys that the press and tick code reads for each basis. There is no reset target among
// them: an unfinished puzzle goes back to its start on a death.
std::vector<SorbetPeaks::KeyRule> World8Caramel::key_rules(std::string_view basis) const {
  using K = KeyKind;
  std::vector<KeyRule> rules;
  if (one_of(basis, {"scale", "shape", "battery_gate", "chest", "gear"})) {
    rules = {{"item", K::Item}, {"station", K::Prop}, {"wrong_pan", K::Target, true}, {"cover", K::Target, true}};
    // These extra keys carry what differs between the item puzzles: a scale and a chest show a
    // picture of their own once solved, and a gear hands out a reward.
    if (basis == "scale") rules.push_back({"placed_weight", K::Prop});
    if (basis == "chest") rules.push_back({"open_visual", K::Prop});
    if (basis == "gear") rules.push_back({"reward", K::Item});
  } else if (basis == "bucket") {
    rules = {{"bucket", K::Prop}, {"platform", K::Prop}, {"reward", K::Item}};
  } else if (basis == "sluice") {
    rules = {{"station", K::Prop}, {"reward", K::Item}};
  } else if (basis == "steam_routing") {
    rules = {{"inlet", K::Target}, {"steam", K::Prop}, {"flow_steam", K::Prop}, {"bellows", K::Prop}, {"gauge", K::Prop}};
  } else if (basis == "thermal_cooling") {
    rules = {{"reheat", K::Target}, {"casting", K::Prop}, {"gauge", K::Prop}};
  } else if (basis == "caramel_casting") {
    rules = {{"station", K::Prop}, {"flow", K::Prop}, {"reward", K::Item}, {"gauge", K::Prop}};
  } else if (basis == "steam_sequence") {
    rules = {{"valves", K::ThreeProps}, {"plumes", K::ThreeProps}};
  } else if (basis == "latch") {
    rules = {{"receiver", K::Target}, {"station", K::Prop}, {"required", K::Number}, {"reward", K::Item, true}};
  } else if (basis == "boss_latch") {
    rules = {{"station", K::Prop}};
  } else if (basis == "boss_cycle") {
    rules = {{"rings", K::ThreeProps}, {"platform", K::Prop}, {"source_ids", K::ThreeProps}, {"seals", K::ThreeProps}};
  }
  return rules;
}

CaramelState& World8Caramel::cstate(std::string_view puzzle_id) {
  auto found = cstates_.find(puzzle_id);
  if (found != cstates_.end()) return found->second;
  // An unknown id gets a spare state, made fresh at each such lookup, so the caller may write to
  // it without touching a real puzzle.
  inert_ = initial_state();
  return inert_;
}

Vec2 World8Caramel::authored_scale(std::string_view prop_id) const {
  auto found = authored_.find(prop_id);
  return found != authored_.end() ? found->second : REFERENCE_SCALE;
}

// Restores the scale and tint as well as the place, because casting stretches and colours its
// reward while it fills.
void World8Caramel::home_item(const std::string& item) {
  auto carry = g->items.find(item);
  if (item.empty() || carry == g->items.end()) return;
  carry->second.used = false;
  if (eng::Sprite2D* s = sprite(item)) {
    s->visible = true;
    s->position = carry->second.home;
    s->scale = authored_scale(item);
    s->modulate = WHITE;
  }
  if (g->carried == item) g->carried.clear();
}

// --- Offering targets and presses ---------------------------------------------------------------------------

bool World8Caramel::target_available(const InteractionTarget& t) {
  if (!initialized) return false;
  const Dictionary& p = puzzle_of(t);
  const std::string puzzle_id = text(p, "id");
  // A target that belongs to no puzzle is not offered, nor one whose puzzle is switched off or not
  // yet ready.
  if (p.empty() || state(puzzle_id).disabled || !ready_for(p)) return false;
  const std::string basis = text(p, "basis");
  // Fixed targets go quiet once their puzzle is solved, except the boss latch, which stays on
  // offer.
  if (t.kind != "pickup") return !is_solved(puzzle_id) || basis == "boss_latch";
  auto item = g->items.find(t.id);
  const eng::Sprite2D* s = sprite(t.id);
  if ((item != g->items.end() && item->second.used) || (s && !s->visible)) return false;
  // Anything but the reward can be taken freely. The reward has to wait for its mechanism, since
  // for most bases taking it solves the puzzle.
  if (t.id != text(p, "reward")) return true;
  const CaramelState& st = cstate(puzzle_id);
  if (basis == "bucket") return st.active && st.elapsed >= BUCKET_DELAY;
  if (basis == "sluice") return st.level == 1;
  if (basis == "gear") return st.active && st.elapsed >= GEAR_DELAY;
  // A casting can be taken only when full, cooled and with the stream shut off.
  if (basis == "caramel_casting") return st.solid && !st.pouring;
  // The latch works the other way round: its reward appears after solving, so taking it must not
  // be what solves it.
  if (basis == "latch") return st.active && is_solved(puzzle_id);
  return true;
}

void World8Caramel::put_back() { return_carried(); }

void World8Caramel::interact() {
  ensure_setup();
  if (!g) return;
  const InteractionTarget* found = g->nearest_target();
  // A press with nothing in reach puts the carried item back.
  if (!found) {
    put_back();
    return;
  }
  const InteractionTarget t = *found;  // presses may change `targets`
  const Dictionary& p = puzzle_of(t);
  CaramelState& s = cstate(text(p, "id"));
  if (t.kind == "pickup") {
    g->carried = t.id;
    g->sfx("collect");
    // Picking up the reward is the solution itself, apart from the latch, which is solved by
    // reaching its station.
    if (t.id == text(p, "reward") && text(p, "basis") != "latch") solve(p);
    return;
  }
  press(t, p, s);
}

void World8Caramel::press(const InteractionTarget& t, const Dictionary& p, CaramelState& s) {
  const std::string basis = text(p, "basis");
  if (one_of(basis, {"scale", "shape", "chest", "battery_gate", "gear"})) {
    press_item_basis(t, p, s);
  } else if (basis == "bucket") {
    // A second press stops the bucket, and the next update puts the platform home at once, because
    // an inactive lift has a rise of 0.
    s.active = !s.active;
    s.elapsed = 0.0;
  } else if (basis == "sluice") {
    s.level = (s.level + 1) % 3;
  } else if (basis == "steam_routing") {
    // Any target other than the inlet works the outlet.
    if (t.id == text(p, "inlet")) {
      s.inlet = !s.inlet;
    } else {
      s.outlet = !s.outlet;
    }
  } else if (basis == "thermal_cooling") {
    if (t.id == text(p, "reheat")) {
      // Heating and cooling exclude each other; starting one stops the other. Switching to heat
      // while cooling does not judge the temperature.
      s.heating = !s.heating;
      s.cooling = false;
    } else {
      s.cooling = !s.cooling;
      s.heating = false;
      // The casting is judged only at the moment cooling is stopped by its own control. Outside
      // the band nothing is lost: reheat or cool further and try again.
      if (!s.cooling && s.temperature >= COOL_LOW && s.temperature <= COOL_HIGH) solve(p);
    }
  } else if (basis == "caramel_casting") {
    if (t.id == text(p, "station")) {
      s.pouring = !s.pouring;
    } else {
      s.cooling = !s.cooling;
    }
  } else if (basis == "steam_sequence") {
    press_valve(t, p, s);
  } else if (basis == "latch") {
    if (t.id == text(p, "receiver")) deposit(p);
  } else if (basis == "boss_latch") {
    open_boss();
  } else if (basis == "boss_cycle") {
    // The rings take a deposit only while the boss's window is open.
    if (boss_window > 0.0) deposit(p);
  }
}

void World8Caramel::press_item_basis(const InteractionTarget& t, const Dictionary& p, CaramelState& s) {
  const std::string basis = text(p, "basis");
  const std::string item = text(p, "item");
  if (t.id == text(p, "wrong_pan")) {
    put_back();
  } else if (t.id == text(p, "cover")) {
    // The cover counts only after the item has been placed.
    if (s.active) solve(p);
  } else if (!item.empty() && g->carried == item) {
    g->consume(item);
    s.active = true;
    s.elapsed = 0.0;
    const std::string station = text(p, "station");
    tint(station, LIT);
    // A scale and a chest have their own solved pictures, so only the other bases show the item
    // itself in the station.
    if (basis != "scale" && basis != "chest") {
      const PropEntry* seat = prop(station);
      const PropEntry* shown = prop(item);
      if (seat && shown) {
        shown->sprite->visible = true;
        // Half the size difference centres the item: a 20-wide item in a 40-wide seat sits 10 in
        // from its edge.
        shown->sprite->position = seat->home + (seat->size - shown->size) / 2;
      }
    }
    // A gear only starts the lift here; taking its reward, or pressing the cover, solves it.
    if (basis != "gear") solve(p);
  } else if (!g->carried.empty()) {
    put_back();
  }
}

// Each valve needs two presses, one to open it and one to close it within the allowed time. Valves
// 0, 1 and 2 in that order bring `progress` to 3 and solve the puzzle. Closing too early, touching
// another valve while one is open or opening one out of order starts the sequence again.
void World8Caramel::press_valve(const InteractionTarget& t, const Dictionary& p, CaramelState& s) {
  const std::vector<std::string> valves = texts(p, "valves");
  const auto at = std::find(valves.begin(), valves.end(), t.id);
  const int k = at == valves.end() ? -1 : static_cast<int>(at - valves.begin());
  // The test for `k >= 0` matters: a target that is not a valve gives -1, which is also the value
  // of `open` when no valve is open.
  if (k >= 0 && s.open == k) {
    if (s.open_time >= VALVE_EARLIEST && s.open_time <= VALVE_LATEST) {
      ++s.progress;
      s.open = -1;
      s.open_time = 0.0;
      g->sfx("bubble");
      if (s.progress >= 3) solve(p);
    } else {
      reset_sequence(p);
    }
  } else if (s.open >= 0 || k != s.progress) {
    reset_sequence(p);
  } else {
    s.open = k;
    s.open_time = 0.0;
  }
}

void World8Caramel::reset_sequence(const Dictionary& p) {
  CaramelState& s = cstate(text(p, "id"));
  s.progress = 0;
  s.open = -1;
  s.open_time = 0.0;
  g->sfx("pop");
}

// The boss counts its deposits in `ifrit`; the rest of this method is for the latch alone.
void World8Caramel::deposit(const Dictionary& p) {
  if (text(p, "basis") == "boss_cycle") {
    if (ifrit) ifrit->deposit();
    return;
  }
  CaramelState& s = cstate(text(p, "id"));
  // Without a number in `required` the limit is 0, so the next test refuses the deposit and she
  // keeps her water.
  const int required = V::number(p.get("required")) ? static_cast<int>(p.get("required").to_real()) : 0;
  if (!g->water_carried || s.count >= required) return;
  g->water_carried = false;
  ++s.count;
  // Becomes true on the deposit that fills the count; the update then lets her solve the latch at
  // its station.
  s.active = s.count == required;
  s.elapsed = 0.0;
  const std::vector<std::string> rings = texts(p, "rings");
  // One ring lights per deposit. The test allows for a row that requires more deposits than it has
  // rings.
  if (s.count <= static_cast<int>(rings.size())) tint(rings[static_cast<size_t>(s.count - 1)], LIT);
  g->sfx("bubble");
}

void World8Caramel::charge(std::string_view kind) {
  ensure_setup();
  if (!g || kind != "caramel_source") return;
  // The boss cycle is asked first and may use the charge up; only if it declines does she receive
  // water to carry.
  if (ifrit && ifrit->charge()) return;
  if (g->water_carried) return;
  g->water_carried = true;
  g->sfx("bubble");
}

// --- The boss hands over to its cycle ---------------------------------------------------------------------

void World8Caramel::open_boss() {
  if (ifrit) ifrit->open();
}

void World8Caramel::reset_stack() {
  if (ifrit) ifrit->reset_stack();
}

void World8Caramel::close_armor() {
  if (ifrit) ifrit->close();
}

// Without a boss this is false, so a hit reports no effect.
bool World8Caramel::hit_core() { return ifrit && ifrit->hit(); }

void World8Caramel::tick_boss(double dt) {
  if (ifrit) ifrit->tick(dt);
}

// --- The physics update ---------------------------------------------------------------------------------------

void World8Caramel::tick(double dt) {
  ensure_setup();
  if (!g) return;
  // A death is handled before the puzzles move, so this update already runs on the restored
  // states.
  if (new_death()) after_death();
  for (const Dictionary& p : puzzles) {
    const std::string id = text(p, "id");
    if (!state(id).disabled) tick_puzzle(p, cstate(id), dt);
  }
  if (ifrit) tick_boss(dt);
}

void World8Caramel::after_death() {
  // The carried item goes home first, which also covers one belonging to a solved puzzle that the
  // loop below skips.
  put_back();
  g->water_carried = false;
  for (const Dictionary& p : puzzles) {
    const std::string id = text(p, "id");
    if (is_solved(id)) continue;
    // The whole state is replaced, so a field added to `CaramelState` is reset here without
    // further work as long as `initial_state` sets it.
    cstates_[id] = initial_state();
    home_item(text(p, "item"));
    home_item(text(p, "reward"));
    for (const std::string& ring : texts(p, "rings")) tint(ring, WHITE);
    if (one_of(text(p, "basis"), {"scale", "shape", "chest", "battery_gate", "gear"})) tint(text(p, "station"), WHITE);
  }
  // A beaten boss is left as it is.
  if (ifrit && boss_hp > 0) ifrit->death_reset();
}

// Sets positions and visibility again at each step from the state and the solved mark, so a press
// or a death only has to change the state.
void World8Caramel::tick_puzzle(const Dictionary& p, CaramelState& s, double dt) {
  const std::string id = text(p, "id");
  const std::string basis = text(p, "basis");
  const bool solved = is_solved(id);
  s.elapsed += dt;
  if (basis == "scale") {
    if (eng::Sprite2D* weight = sprite(text(p, "placed_weight"))) weight->visible = solved;
  } else if (basis == "chest") {
    if (eng::Sprite2D* open = sprite(text(p, "open_visual"))) open->visible = solved;
    if (eng::Sprite2D* station = sprite(text(p, "station"))) station->visible = !solved;
  }
  tick_platform(p, s, dt);
  const bool ready = ready_for(p);
  const std::string grip = text(p, "grip");
  // The boss latch's grip can be climbed at any time once ready, other grips only while their
  // mechanism is active.
  if (ready && !grip.empty() && (basis == "boss_latch" || s.active)) climb(grip, dt);
  if (ready && (basis == "latch" || basis == "boss_latch")) {
    if (g->body_point().distance_to(home_centre(text(p, "station"))) < LATCH_REACH) {
      if (basis == "boss_latch") {
        open_boss();
      } else if (s.active) {
        solve(p);
      }
    }
  }
  if (basis == "sluice") {
    const std::string reward = text(p, "reward");
    auto carry = g->items.find(reward);
    eng::Sprite2D* r = sprite(reward);
    // The reward follows the water only while it lies in place. The station's tint is under the
    // same test, so it keeps its last colour once the reward is taken.
    if (r && carry != g->items.end() && !carry->second.used && g->carried != reward) {
      const eng::Array offsets = p.get("level_offsets").as_array();
      r->position = carry->second.home + Vec2{0, V::coord(offsets[static_cast<size_t>(s.level)])};
      tint(text(p, "station"), SLUICE_LEVELS[s.level]);
    }
  }
  if (basis == "steam_routing") tick_steam(p, s, dt);
  // Cooling and casting stop when solved, which freezes the gauge and the piece as they were.
  if (!solved && basis == "thermal_cooling") tick_cooling(p, s, dt);
  if (!solved && basis == "caramel_casting") tick_casting(p, s, dt);
  if (basis == "steam_sequence") tick_sequence(p, s, dt);
  // Kept last, so targets are placed by where the sprites stand after this step.
  follow_scaled(p);
}

void World8Caramel::tick_platform(const Dictionary& p, CaramelState& s, double dt) {
  const std::string platform = text(p, "platform");
  const PropEntry* entry = prop(platform);
  if (!entry) return;
  const std::string basis = text(p, "basis");
  float rise = 0.0f;
  if (basis == "boss_cycle") {
    if (s.active) {
      rise = std::min(BOSS_RISE, BOSS_RISE_RATE * static_cast<float>(s.elapsed));
    } else if (s.lowering) {
      // Sinking goes on from the height the platform has now, not from the clock, so it can begin
      // at any point of the rise. From 125 up, a step of 0.1 s leaves 118.6.
      rise = std::max(0.0f, (entry->home.y - entry->sprite->position.y) - BOSS_SINK_RATE * static_cast<float>(dt));
    }
  } else if (basis == "bucket") {
    if (s.active) rise = std::min(BUCKET_RISE, BUCKET_RATE * static_cast<float>(s.elapsed));
  } else if (s.active) {
    // The cosine starts and ends each trip gently and keeps the lift going up and down while
    // active: 0 at the start, 92 after about 2.1 s, 0 after about 4.2 s.
    rise = LIFT_RISE * static_cast<float>(0.5 - 0.5 * std::cos(LIFT_RATE * s.elapsed));
  }
  // Also done with a rise of 0, which is what brings a stopped lift home.
  g->shift(platform, entry->home - Vec2{0, rise});
  if (basis != "bucket") return;
  if (const PropEntry* weight = prop(text(p, "bucket"))) weight->sprite->position = weight->home + Vec2{0, COUNTERWEIGHT * rise};
  // The reward travels up with the platform only where the row asks for it, and only until it is
  // taken.
  if (!V::flag(p.get("reward_on_lift"))) return;
  const std::string reward = text(p, "reward");
  auto carry = g->items.find(reward);
  if (eng::Sprite2D* r = sprite(reward); r && carry != g->items.end() && !carry->second.used && g->carried != reward) {
    r->position = carry->second.home - Vec2{0, rise};
  }
}

void World8Caramel::tick_steam(const Dictionary& p, CaramelState& s, double dt) {
  s.pressure = std::clamp(s.pressure + (s.inlet ? PRESSURE_RISE : -PRESSURE_FALL) * dt, 0.0, PRESSURE_MAX);
  // Venting and flowing exclude each other through the outlet: a closed one lets steam escape near
  // full pressure, an open one drives the bellows from a much lower pressure.
  const bool venting = s.inlet && !s.outlet && s.pressure >= VENT_AT;
  const bool flowing = s.inlet && s.outlet && s.pressure > FLOW_ABOVE;
  if (eng::Sprite2D* steam = sprite(text(p, "steam"))) steam->visible = venting;
  if (eng::Sprite2D* flow = sprite(text(p, "flow_steam"))) flow->visible = flowing;
  for (const std::string& pipe : texts(p, "pipes")) tint(pipe, flowing ? LIT : WHITE);
  s.bellows = std::clamp(s.bellows + (flowing ? BELLOWS_FILL : -BELLOWS_EMPTY) * dt, 0.0, 1.0);
  const std::string bellows = text(p, "bellows");
  if (const PropEntry* entry = prop(bellows)) {
    const float b = static_cast<float>(s.bellows);
    entry->sprite->scale.y = authored_scale(bellows).y * (0.7f + 0.3f * b);
    // The sprite is moved down by the height it loses, so its lower edge stays put: empty, it is
    // drawn at 0.7 of its height and starts 0.3 lower.
    entry->sprite->position.y = entry->home.y + entry->size.y * (0.3f - 0.3f * b);
  }
  const float g_b = 0.45f + 0.55f * static_cast<float>(s.bellows);
  // The gauge goes from red to white as green and blue rise from 0.45 to 1.
  tint(text(p, "gauge"), Color{1, g_b, g_b, 1});
  if (s.bellows >= 1.0) solve(p);
}

void World8Caramel::tick_cooling(const Dictionary& p, CaramelState& s, double dt) {
  // With neither flag set the temperature holds still, so she can stop and look without losing
  // heat.
  const double change = s.heating ? REHEAT_RATE : s.cooling ? -CASTING_COOL : 0.0;
  s.temperature = std::clamp(s.temperature + change * dt, 0.0, 1.0);
  const float t = static_cast<float>(s.temperature);
  tint(text(p, "casting"), Color{1, 0.5f + 0.5f * t, 0.55f + 0.3f * t, 1});
}

void World8Caramel::tick_casting(const Dictionary& p, CaramelState& s, double dt) {
  if (s.pouring) {
    s.fill = std::min(1.0, s.fill + POUR_RATE * dt);
    // The stream keeps the piece at full heat, so cooling switched on during the pour takes effect
    // only after it ends.
    s.temperature = 1.0;
  } else if (s.cooling) {
    s.temperature = std::max(0.0, s.temperature - CAST_COOL_RATE * dt);
  }
  // Worked out anew at each step, so pouring again makes a finished piece hot and unavailable
  // until it has cooled once more.
  s.solid = s.fill >= 1.0 && s.temperature <= SOLID_BELOW && !s.pouring;
  if (eng::Sprite2D* flow = sprite(text(p, "flow"))) flow->visible = s.pouring;
  const std::string reward = text(p, "reward");
  const PropEntry* entry = prop(reward);
  if (!entry) return;
  const float fill = static_cast<float>(s.fill);
  entry->sprite->visible = s.fill > 0.0;
  entry->sprite->modulate = s.solid ? CAST_SOLID : Color{1, 0.4f, 0.1f, 0.4f + 0.6f * fill};
  // The lower limit keeps an empty piece from being drawn at a scale of zero.
  entry->sprite->scale.y = authored_scale(reward).y * std::max(0.01f, fill);
  auto carry = g->items.find(reward);
  // The piece grows upward from its base: at a quarter full its top starts three quarters of its
  // height lower. Left alone while carried, so it does not jump out of her hands.
  if (g->carried != reward && carry != g->items.end()) entry->sprite->position.y = carry->second.home.y + entry->size.y * (1.0f - fill);
}

void World8Caramel::tick_sequence(const Dictionary& p, CaramelState& s, double dt) {
  if (s.open >= 0) {
    s.open_time += dt;
    // A valve left open too long resets the sequence without a press. This changes the same state
    // `s`, so the plume below goes out in this very step.
    if (s.open_time > VALVE_LATEST) reset_sequence(p);
  }
  const std::vector<std::string> valves = texts(p, "valves");
  const std::vector<std::string> plumes = texts(p, "plumes");
  for (size_t i = 0; i < plumes.size(); ++i) {
    if (eng::Sprite2D* plume = sprite(plumes[i])) plume->visible = s.open == static_cast<int>(i);
  }
  for (size_t i = 0; i < valves.size(); ++i) tint(valves[i], static_cast<int>(i) < s.progress ? LIT : WHITE);
}

void World8Caramel::follow_scaled(const Dictionary& p) {
  const Variant id = p.get("id");
  for (InteractionTarget& t : g->targets) {
    if (t.entry.get("puzzle") != id) continue;
    const eng::Sprite2D* owner = sprite(t.owner);
    if (!owner) continue;
    // Offsets are written for a sprite at scale 0.25; one laid out at 0.5 has its offsets doubled.
    // The recorded scale is used, not the live one, so the bellows' squashing does not shift its
    // target.
    const Vec2 ratio = authored_scale(t.owner) / REFERENCE_SCALE.x;
    t.p = owner->position + Vec2{t.offset.x * ratio.x, t.offset.y * ratio.y};
  }
}

// --- Drawing ----------------------------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> World8Caramel::rope_texture() {
  if (!g) return nullptr;
  return g->png(asset_path("chain"));
}

void World8Caramel::draw_chain(eng::Canvas& canvas, Vec2 start, Vec2 end) {
  std::shared_ptr<eng::Texture> chain = rope_texture();
  if (chain) draw_rope_piece(canvas, chain, start, end);
}

void World8Caramel::draw_effects(eng::Canvas& canvas) {
  if (!initialized || !g) return;
  // The boss is drawn first, so the chains and valves come over it.
  if (ifrit) ifrit->draw(canvas);
  draw_links(canvas);
  std::shared_ptr<eng::Texture> valve = g->png(asset_path("valve"));
  if (!valve) return;
  for (const Dictionary& p : puzzles) {
    const std::string basis = text(p, "basis");
    if (state(text(p, "id")).disabled || (basis != "thermal_cooling" && basis != "caramel_casting")) continue;
    const PropEntry* gauge = prop(text(p, "gauge"));
    if (!gauge) continue;
    const float t = static_cast<float>(cstate(text(p, "id")).temperature);
    // The valve slides along the gauge with the temperature. On a 45-wide gauge its own 5 are
    // taken off, so 0.5 puts it 20 in and 1.0 keeps it inside the right end.
    canvas.draw_texture_rect(valve, Rect2{gauge->sprite->position + Vec2{t * (gauge->size.x - VALVE_SIZE.x), 0} + VALVE_AT, VALVE_SIZE});
  }
}

void World8Caramel::draw_links(eng::Canvas& canvas) {
  const Dictionary ext = g->document.get("extensions").as_dictionary().get(Variant(table_key())).as_dictionary();
  auto is_boss = [](const std::string& id) { return id.rfind("boss_", 0) == 0; };
  for (const Variant& v : ext.get("ropes").as_array()) {
    if (!v.is_dictionary()) continue;
    const Dictionary link = v.as_dictionary();
    const std::string a = text(link, "a");
    const std::string b = text(link, "b");
    const PropEntry* pa = prop(a);
    const PropEntry* pb = prop(b);
    if (!pa || !pb) continue;
    // With a boss awake, the authored ropes on its parts are left out, except that the latch
    // station's chain is drawn to the core's present place. Without one they are drawn like any
    // other link.
    if (ifrit && (is_boss(a) || is_boss(b))) {
      if (a == std::string(BOSS_LATCH) + "_station" && sprite(BOSS_CORE)) {
        draw_chain(canvas, pa->sprite->position + LATCH_CHAIN_FROM, sprite(BOSS_CORE)->position);
      }
      continue;
    }
    const Variant ao = link.get("a_offset");
    const Variant bo = link.get("b_offset");
    // An end without an offset of its own hangs from the middle of the prop's upper edge.
    Vec2 start = pa->sprite->position + (V::pair(ao) ? V::vec(ao) : Vec2{pa->size.x / 2, 0});
    Vec2 end = pb->sprite->position + (V::pair(bo) ? V::vec(bo) : Vec2{pb->size.x / 2, 0});
    // One authored offset is enough to make the chain a straight piece between both ends.
    if (V::pair(ao) || V::pair(bo)) {
      draw_chain(canvas, start, end);
      continue;
    }
    // Otherwise the chain leaves each prop three quarters of the way down, drops to the floor
    // height and runs along it, in three pieces.
    start.y += CHAIN_DROP * pa->size.y;
    end.y += CHAIN_DROP * pb->size.y;
    draw_chain(canvas, start, {start.x, CHAIN_FLOOR});
    draw_chain(canvas, {start.x, CHAIN_FLOOR}, {end.x, CHAIN_FLOOR});
    draw_chain(canvas, {end.x, CHAIN_FLOOR}, end);
  }
}

}  // namespace noralune
