/*
 * Runs a stage's puzzles and its clock boss from a table in which each row names a basis, and that
 * basis picks the rule. setup loads the rows once and keeps one state per row under the same
 * index; rows that cannot be played are switched off, not removed. Player actions arrive through
 * interact, time through tick, and both can end in solve, which completes a row and opens its
 * gate. The boss joins two rows: the latch opens a timed window, and a charged stack is needed to
 * hit the core in it.
 */
#include "src/runtime/stages/clockwork_roofs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/ui/label.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/puzzle_table.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;
using T = PuzzleTable;

namespace {

constexpr Color RING_LIT = Color::rgba8(0xf4, 0xa9, 0xd1);
constexpr Color FIST_WARNING = Color::rgba8(0xff, 0x9a, 0x95);
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color SALT = Color::rgba8(0xe3, 0xf8, 0xff);
constexpr Color LIGHT_BEAM = Color::rgba8(0xff, 0xed, 0xab);
constexpr Color PROMPT_COLOUR = Color::rgba8(0xff, 0xf0, 0xcc);
constexpr Color PROMPT_SHADOW = Color::rgba8(0x30, 0x23, 0x3f);
constexpr Vec2 PROMPT_AT{8, 270};
constexpr float PROMPT_FONT_SIZE = 8.0f;
constexpr float PROMPT_RAISE = 13.0f;
constexpr Vec2 MIRROR_POINT{10, 14};
constexpr float BEAM_LEAD = 50.0f;
constexpr int SALT_SQUARES = 15;

// A new basis needs an entry here or check disables its rows, and a rule of its own in use_target,
// which compares the names again. The lists below sort the bases by trait: a moving platform,
// enemies as input, an item that cannot be picked up, an item that must exist.
constexpr std::array<std::string_view, 13> BASES{"gear",   "battery", "scale",       "chest", "battery_gate",
                                                 "shape",  "sluice",  "bucket",      "mirrors", "bubble_lift",
                                                 "latch",  "boss_cycle", "boss_latch"};
constexpr std::array<std::string_view, 6> PLATFORM_BASES{"gear", "battery", "bucket", "bubble_lift", "latch", "boss_cycle"};
constexpr std::array<std::string_view, 3> STACK_BASES{"bubble_lift", "latch", "boss_cycle"};
constexpr std::array<std::string_view, 6> ITEM_FREE_BASES{"bubble_lift", "latch", "boss_latch", "boss_cycle", "bucket", "mirrors"};
constexpr std::array<std::string_view, 7> ITEM_BASES{"gear", "battery", "scale", "chest", "battery_gate", "shape", "sluice"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

Vec2 centre_of(const PropEntry& prop) { return prop.sprite->position + prop.size / 2; }

Rect2 rect_of(const PropEntry& prop) { return {prop.sprite->position, prop.size}; }

}  // namespace

ModuleRequirements ClockworkRoofs::requirements() const {
  return {.tables = {{EXTENSION, "puzzles", {"id", "basis", "title", "item", "station"}}}};
}

// --- Set-up ------------------------------------------------------------------------------------------

void ClockworkRoofs::setup() {
  // interact and tick both call this, so the flag makes later calls cheap and keeps states from
  // being wiped. Without g the flag stays clear and a later call can still do the work.
  if (initialized || !g) return;
  initialized = true;
  // 1. The table; the enemies' support test reads the grounds.
  puzzles = T::rows(*g, EXTENSION);
  g->data.solids = g->grounds;
  // 2. One state per row; a row that cannot be played is disabled.
  states.assign(puzzles.size(), State{});
  for (size_t p = 0; p < puzzles.size(); ++p) {
    const std::string why = check(puzzles[p]);
    if (why.empty()) continue;
    states[p].disabled = true;
    T::disable(EXTENSION, T::text(puzzles[p], "id"), why);
  }
  // 3. The prompt on its own layer (direct mode only).
  auto* layer = g->add_child(std::make_unique<eng::CanvasLayer>("ModulePrompt", PROMPT_LAYER));
  prompt = layer->create_child<eng::Label>("Prompt");
  if (Prefs* prefs = Prefs::instance()) prompt->add_theme_font_override("font", prefs->font);
  prompt->add_theme_font_size_override("font_size", PROMPT_FONT_SIZE);
  prompt->add_theme_color_override("font_color", PROMPT_COLOUR);
  prompt->add_theme_color_override("font_shadow_color", PROMPT_SHADOW);
  prompt->add_theme_constant_override("shadow_offset_x", 1);
  prompt->add_theme_constant_override("shadow_offset_y", 1);
  prompt->mouse_filter = eng::MouseFilter::Ignore;
  prompt->set_position(PROMPT_AT);
  prompt->visible = g->dev_text();
  // 4.
  if (auto core = g->props.find("boss_core"); core != g->props.end() && core->second.sprite) core->second.sprite->visible = false;
}

// Why a row cannot be played, or empty. Only what would leave the puzzle dead is checked.
std::string ClockworkRoofs::check(const Dictionary& row) const {
  // Tests run from general to particular and the first failure is the reason given. The basis is
  // settled early because it decides which of the later props are needed.
  const std::string id = T::text(row, "id");
  const std::string basis = T::text(row, "basis");
  if (id.empty()) return "no id";
  if (!among(BASES, basis)) return "unknown basis \"" + basis + "\"";
  if (!T::names_prop(*g, row, "station")) return "its station is no prop";
  if (among(ITEM_BASES, basis) && !T::names_prop(*g, row, "item")) return "its item is no prop";
  if (among(ITEM_BASES, basis) && !g->items.count(T::text(row, "item"))) return "its item cannot be carried";
  if (among(PLATFORM_BASES, basis) && basis != "boss_cycle" && !T::names_prop(*g, row, "platform")) return "its platform is no prop";
  if (basis == "bucket" && !T::names_prop(*g, row, "bucket")) return "its bucket is no prop";
  if (basis == "mirrors" && !T::names_prop(*g, row, "mirror2")) return "its second mirror is no prop";
  // With a limit of 0 insert_enemy would call the empty stack full at once, since 0 >= 0, and the
  // row could never become active.
  if (among(STACK_BASES, basis) && V::real(row.get("required")) < 1) return "its stack needs no enemy (required below 1)";
  if (basis == "boss_cycle" && !T::names_prop(*g, row, "platform")) return "its platform is no prop";
  return {};
}

Dictionary ClockworkRoofs::definition(std::string_view puzzle_id) const {
  const int p = index_of(puzzle_id);
  return p >= 0 ? puzzles[static_cast<size_t>(p)] : Dictionary();
}

int ClockworkRoofs::index_of(std::string_view puzzle_id) const { return T::index_of(puzzles, puzzle_id); }

// --- Targets -----------------------------------------------------------------------------------------

std::string ClockworkRoofs::action_label(std::string_view /*kind*/) { return ACTION; }

bool ClockworkRoofs::target_available(const InteractionTarget& target) {
  if (!initialized) return false;
  const int found = index_of(V::string(target.entry.get("puzzle")));
  if (found < 0) return false;
  const size_t p = static_cast<size_t>(found);
  if (states[p].disabled) return false;
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  // The boss latch stays usable after it is solved, because each hit on the core needs a new
  // window.
  if (solved(p) && basis != "boss_latch") return false;
  const std::string item = T::text(row, "item");
  // Stations, second mirrors and decoys are open as long as the row is unsolved; the tests below
  // concern only the item itself, which must be unused, not in hand and, for a sluice, at level 1.
  if (item.empty() || target.id != item) return true;
  if (among(ITEM_FREE_BASES, basis)) return false;
  auto carry = g->items.find(item);
  if ((carry != g->items.end() && carry->second.used) || g->carried == item) return false;
  if (basis == "sluice" && states[p].level != 1) return false;
  return true;
}

void ClockworkRoofs::return_carried() {
  if (g->carried.empty()) return;
  auto prop = g->props.find(g->carried);
  auto item = g->items.find(g->carried);
  if (prop != g->props.end() && item != g->items.end() && prop->second.sprite) prop->second.sprite->position = item->second.home;
  g->carried.clear();
}

void ClockworkRoofs::interact() {
  if (!g) return;
  setup();
  const InteractionTarget* target = g->nearest_target();
  if (!target) {
    return_carried();
    return;
  }
  const std::string id = target->id;
  use_target(id);
}

void ClockworkRoofs::use_target(std::string_view target_id) {
  // 2. The first row that names the target handles it.
  int found = -1;
  for (size_t p = 0; p < puzzles.size() && found < 0; ++p) {
    for (const char* field : {"item", "station", "mirror2", "wrong_pan"}) {
      const std::string named = T::text(puzzles[p], field);
      if (!named.empty() && named == target_id) {
        found = static_cast<int>(p);
        break;
      }
    }
  }
  if (found < 0) return;
  const size_t p = static_cast<size_t>(found);
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  const std::string item = T::text(row, "item");
  // 3.
  if (s.disabled || (solved(p) && basis != "boss_latch")) return;
  // 4. The decoy sends the item home.
  if (target_id == T::text(row, "wrong_pan")) {
    if (!item.empty() && g->carried == item) return_carried();
    return;
  }
  // 5. Picking up the item.
  if (!item.empty() && target_id == item) {
    if (basis == "sluice" && s.level != 1) return;
    g->carried = item;
    g->sfx("collect");
    return;
  }
  // 6. The station's rule.
  const bool holding = !item.empty() && g->carried == item;
  // These six share one rule: bring the row's own item. active also starts the platform of gear
  // and battery in tick_entry; for the other four it moves nothing.
  if (basis == "gear" || basis == "battery" || basis == "scale" || basis == "chest" || basis == "battery_gate" || basis == "shape") {
    if (!holding) return;
    g->consume(item);
    s.active = true;
    solve(p);
  } else if (basis == "sluice") {
    // Bringing the item ends the puzzle at any level; without it, each press steps 0, 1, 2 and
    // back to 0. Only level 1 lets the item be picked up.
    if (holding) {
      g->consume(item);
      solve(p);
      return;
    }
    s.level = (s.level + 1) % 3;
    place_item_target(p);
  } else if (basis == "bucket") {
    // A second press must not restart the clock. tick_entry sinks the bucket from here and solves
    // the row when BUCKET_SECONDS have passed.
    if (s.active) return;
    s.active = true;
    s.elapsed = 0.0;
  } else if (basis == "mirrors") {
    const std::string mirror(target_id);
    // A mirror not yet turned counts as 0 and four presses bring it round. The angle is 45 degrees
    // times turn - 1: turn 1 gives 0, 2 gives 45, 3 gives 90 and 0 gives -45.
    const int turn = (s.turns[mirror] + 1) % 4;
    s.turns[mirror] = turn;
    if (auto prop = g->props.find(mirror); prop != g->props.end() && prop->second.sprite) {
      prop->second.sprite->rotation = static_cast<float>((turn - 1) * std::numbers::pi / 4);
    }
    // From the start that is one press on the station and two on the second mirror, in either
    // order; a press too many takes three more to undo.
    if (s.turns[T::text(row, "station")] == 1 && s.turns[T::text(row, "mirror2")] == 2) solve(p);
  } else if (among(STACK_BASES, basis)) {
    insert_enemy(p);
  } else if (basis == "boss_latch") {
    open_boss(p);
  }
}

// The sluice item stands lower at level 1 and higher otherwise; its target follows its centre.
void ClockworkRoofs::place_item_target(size_t p) {
  const std::string item = T::text(puzzles[p], "item");
  auto prop = g->props.find(item);
  auto carry = g->items.find(item);
  if (prop == g->props.end() || carry == g->items.end() || !prop->second.sprite || g->carried == item) return;
  prop->second.sprite->position = carry->second.home + (states[p].level == 1 ? SLUICE_LOW : SLUICE_HIGH);
  for (InteractionTarget& t : g->targets) {
    if (t.id == item) t.p = centre_of(prop->second);
  }
}

// --- Stacks and solving ------------------------------------------------------------------------------

void ClockworkRoofs::insert_enemy(size_t p) {
  State& s = states[p];
  const std::string id = T::text(puzzles[p], "id");
  StageEnemy* enemy = EnemyStack::held(*g);
  const int required = static_cast<int>(V::real(puzzles[p].get("required")));
  if (!enemy) {
    if (g->held_enemy.get()) EnemyStack::refuse(id, nullptr, "the held enemy is no layout enemy");
    return;
  }
  if (s.count >= required) {
    EnemyStack::refuse(id, enemy, "the stack is full");
    return;
  }
  if (V::real(enemy->spec.get("weight")) < 1) {
    EnemyStack::refuse(id, enemy, "its weight is below 1");
    return;
  }
  s.stack.take(*g, *enemy);
  ++s.count;
  const std::vector<std::string> rings = T::texts(puzzles[p], "rings");
  // Rings light in order: the second enemy, with count now 2, lights rings[1]. A row may list
  // fewer rings than enemies; the enemies beyond the list light none.
  if (static_cast<size_t>(s.count) <= rings.size()) {
    if (auto ring = g->props.find(rings[static_cast<size_t>(s.count) - 1]); ring != g->props.end() && ring->second.sprite) {
      ring->second.sprite->modulate = RING_LIT;
    }
  }
  g->sfx("bubble");
  if (s.count < required) return;
  s.active = true;
  // A lift is done once its stack is full. A latch row is now charged and waits for her to reach
  // the station in tick_entry, and boss_cycle waits for hit_core.
  if (T::text(puzzles[p], "basis") == "bubble_lift") solve(p);
}

void ClockworkRoofs::solve(size_t p) {
  State& s = states[p];
  // Callers may repeat this each tick, as the bucket does, so the flag lets a row complete once.
  // reset_boss clears it for the boss latch, which can then come through again; latch_paid is not
  // cleared there.
  if (s.solved) return;
  s.solved = true;
  T::complete(*g, T::text(puzzles[p], "id"), BOSS_LATCH, latch_paid);
  if (auto gate = g->props.find(T::text(puzzles[p], "gate")); gate != g->props.end()) {
    if (gate->second.barrier) gate->second.barrier->set_collision_layer(0);
    if (gate->second.sprite) gate->second.sprite->position = gate->second.home - Vec2{0, GATE_RISE};
  }
  g->sfx("bubble");
}

void ClockworkRoofs::reset_stack(size_t p) {
  State& s = states[p];
  // Clearing active also stops the platform's swing in tick_entry and makes hit_core refuse until
  // the stack is full again. The enemies go back last, after the count and rings are cleared.
  s.count = 0;
  s.active = false;
  for (const std::string& ring : T::texts(puzzles[p], "rings")) {
    if (auto prop = g->props.find(ring); prop != g->props.end() && prop->second.sprite) prop->second.sprite->modulate = WHITE;
  }
  s.stack.give_back(*g, T::text(puzzles[p], "id"), false);
}

// --- The clock boss ------------------------------------------------------------------------------------

float ClockworkRoofs::arena_start() const {
  const eng::Array regions = g->document.get("regions").as_array();
  // A layout without the arena region gets a start as far right as the far point lies left, so the
  // position tests in tick_boss keep the boss asleep.
  if (regions.size() <= static_cast<size_t>(ARENA_REGION)) return StageRuntime::FAR_POINT.x * -1.0f;
  return V::coord(regions[ARENA_REGION].as_dictionary().get("start"));
}

void ClockworkRoofs::open_boss(size_t p) {
  // tick_entry calls this on every tick she stands at the latch. Without the window test the time
  // would be refilled each tick and never run out; as it is, staying there reopens the window only
  // after it closes.
  if (boss_hp <= 0 || boss_window > 0.0) return;
  boss_window = BOSS_WINDOW;
  boss_phase = 0.0;
  if (auto armor = g->props.find("boss_head_armor"); armor != g->props.end() && armor->second.sprite) {
    armor->second.sprite->position = armor->second.home - Vec2{0, ARMOR_OPEN_RISE};
  }
  if (auto core = g->props.find("boss_core"); core != g->props.end() && core->second.sprite) core->second.sprite->visible = true;
  for (const char* fist : {"boss_fist_left", "boss_fist_right"}) {
    if (auto f = g->props.find(fist); f != g->props.end() && f->second.sprite) {
      g->shift(fist, f->second.home);
      f->second.sprite->modulate = WHITE;
    }
  }
  solve(p);
}

void ClockworkRoofs::hit_core() {
  const int stack = index_of(BOSS_STACK);
  // A landing counts only inside a window and with the stack charged, so the enemies must be
  // delivered before the core can lose a point.
  if (stack < 0 || boss_window <= 0.0 || boss_hp <= 0 || !states[static_cast<size_t>(stack)].active) return;
  const size_t p = static_cast<size_t>(stack);
  --boss_hp;
  boss_window = 0.0;
  if (auto core = g->props.find("boss_core"); core != g->props.end() && core->second.sprite) core->second.sprite->visible = false;
  if (Player* hero = g->player.get()) {
    if (auto platform = g->props.find(T::text(puzzles[p], "platform")); platform != g->props.end()) {
      hero->position = platform->second.home + HIT_THROW_AT;
    }
    hero->velocity = HIT_THROW;
    hero->invincible = StageRuntime::HIT_INVINCIBILITY;
  }
  // Each hit costs the whole charge: the enemies come back and must be stacked again for the next
  // one.
  reset_stack(p);
  g->sfx("pop");
  auto armor = g->props.find("boss_head_armor");
  if (boss_hp <= 0) {
    solve(p);
    if (armor != g->props.end() && armor->second.sprite) armor->second.sprite->visible = false;
  } else if (armor != g->props.end() && armor->second.sprite) {
    armor->second.sprite->position = armor->second.home;
  }
}

void ClockworkRoofs::reset_boss() {
  boss_hp = BOSS_HP;
  boss_window = 0.0;
  // The run's set and the row's own flag are cleared together: with the flag left on, solve would
  // return early at the next opening.
  g->solved.erase(std::string(BOSS_LATCH));
  if (const int latch = index_of(BOSS_LATCH); latch >= 0) states[static_cast<size_t>(latch)].solved = false;
  if (auto core = g->props.find("boss_core"); core != g->props.end() && core->second.sprite) core->second.sprite->visible = false;
  if (auto armor = g->props.find("boss_head_armor"); armor != g->props.end() && armor->second.sprite) {
    armor->second.sprite->position = armor->second.home;
    armor->second.sprite->visible = true;
  }
}

float ClockworkRoofs::fist_drop(double phase) {
  // Three stages: still at the top up to FIST_WARN, falling until FIST_DROP is reached and held
  // there, then rising until 0. With a drop of 60 and a fall speed of 300, the bottom would be
  // reached 0.2 seconds after the warning.
  if (phase < FIST_WARN) return 0.0f;
  if (phase < FIST_SLAM_END) return std::min(FIST_DROP, FIST_FALL_SPEED * static_cast<float>(phase - FIST_WARN));
  return std::max(0.0f, FIST_DROP - FIST_RISE_SPEED * static_cast<float>(phase - FIST_SLAM_END));
}

void ClockworkRoofs::tick_boss(double dt) {
  Player* hero = g->player.get();
  if (!hero || boss_hp <= 0 || index_of(BOSS_LATCH) < 0 || hero->position.x < arena_start()) return;
  auto core = g->props.find("boss_core");
  if (boss_window > 0.0) {
    boss_window = std::max(0.0, boss_window - dt);
    if (core != g->props.end() && core->second.sprite) {
      const Vec2 c = centre_of(core->second);
      // y grows downward, so a positive velocity means she is falling: touching the core while
      // rising or standing does nothing. CORE_REACH is measured from the centre to each side.
      if (hero->velocity.y > 0 && std::abs(hero->position.x - c.x) <= CORE_REACH.x && std::abs(hero->position.y - c.y) <= CORE_REACH.y) {
        hit_core();
        return;
      }
    }
    if (boss_window > 0.0) return;
    // The window ran out without a hit. The boss keeps its points and the stack stays charged, so
    // opening the latch again is enough for another try.
    if (core != g->props.end() && core->second.sprite) core->second.sprite->visible = false;
    if (auto armor = g->props.find("boss_head_armor"); armor != g->props.end() && armor->second.sprite) {
      armor->second.sprite->position = armor->second.home;
    }
    return;
  }
  boss_phase = std::fmod(boss_phase + dt, FIST_CYCLE);
  const float drop = fist_drop(boss_phase);
  const Vec2 body = g->body_point();
  bool hurt = false;
  for (const char* fist : {"boss_fist_left", "boss_fist_right"}) {
    auto f = g->props.find(fist);
    if (f == g->props.end() || !f->second.sprite) continue;
    g->shift(fist, f->second.home + Vec2{0, drop});
    f->second.sprite->modulate = boss_phase < FIST_WARN ? FIST_WARNING : WHITE;
    if (fists_hurt(boss_phase) && rect_of(f->second).grow(FIST_GROWTH).has_point(body)) hurt = true;
  }
  if (hurt) g->damage();
}

// --- The fixed-rate update -------------------------------------------------------------------------------

void ClockworkRoofs::tick(double dt) {
  if (!g) return;
  setup();
  Player* hero = g->player.get();
  if (!hero) return;
  // 2. A lost life empties the unsolved stacks; in the arena it restores a living boss.
  if (g->deaths != deaths_seen) {
    deaths_seen = g->deaths;
    for (size_t p = 0; p < puzzles.size(); ++p) {
      if (!states[p].disabled && !solved(p) && among(STACK_BASES, T::text(puzzles[p], "basis"))) reset_stack(p);
    }
    if (boss_hp > 0 && index_of(BOSS_STACK) >= 0 && hero->position.x >= arena_start()) reset_boss();
  }
  // 3.
  for (size_t p = 0; p < puzzles.size(); ++p) {
    if (!states[p].disabled) tick_entry(p, dt);
  }
  // 4.
  if (prompt) {
    prompt->set_position({PROMPT_AT.x, StageRuntime::VIEW_HEIGHT - PROMPT_RAISE});
    prompt->set_text(prompt_text());
  }
  // 5.
  if (index_of(BOSS_STACK) >= 0) tick_boss(dt);
}

void ClockworkRoofs::tick_entry(size_t p, double dt) {
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  Player* hero = g->player.get();
  s.elapsed += dt;
  if (s.active && among(PLATFORM_BASES, basis)) {
    const std::string platform = T::text(row, "platform");
    if (auto prop = g->props.find(platform); prop != g->props.end()) {
      const float rise = basis == "boss_cycle" ? BOSS_PLATFORM_RISE : PLATFORM_RISE;
      // The swing runs smoothly between 0 and the full rise: an angle of 0 gives 0, a quarter turn
      // half, a half turn all of it. It goes on after the row is solved.
      const float up = static_cast<float>(0.5 - 0.5 * std::cos(SWING_RATE * s.elapsed)) * rise;
      g->shift(platform, prop->second.home - Vec2{0, up});
    }
  }
  if (basis == "bucket" && s.active) {
    const std::string bucket = T::text(row, "bucket");
    if (auto prop = g->props.find(bucket); prop != g->props.end() && prop->second.sprite) {
      prop->second.sprite->position = prop->second.home + Vec2{0, std::min(BUCKET_SINK, BUCKET_SINK_SPEED * static_cast<float>(s.elapsed))};
    }
    if (s.elapsed >= BUCKET_SECONDS) solve(p);
  }
  // A latch needs a charged stack and fires once. The boss latch has neither condition, since it
  // must open again; open_boss decides whether it may.
  if ((basis == "latch" && s.active && !solved(p)) || basis == "boss_latch") {
    if (auto station = g->props.find(T::text(row, "station")); station != g->props.end() && station->second.sprite &&
                                                                 g->body_point().distance_to(centre_of(station->second)) <= LATCH_REACH) {
      if (basis == "latch") {
        solve(p);
      } else {
        open_boss(p);
      }
    }
  }
  // The gum wall: pushing against it with breath left, away from salt, she climbs.
  auto wall = g->props.find(T::text(row, "id") + "_gum");
  // The wall is optional and found by name: a row "roof" looks for "roof_gum". Climbing does not
  // depend on the row being solved.
  if (wall == g->props.end() || !wall->second.sprite || !g->controls) return;
  if (!rect_of(wall->second).grow(GUM_GROWTH).has_point(g->body_point())) return;
  if (std::abs(g->controls->axis()) <= GUM_PUSH || hero->breath <= 0.0 || g->gum_salted(hero->position)) return;
  hero->velocity.y = GUM_CLIMB;
  // Holding on costs GUM_BREATH a second, and at 0 the test above ends the climb.
  hero->breath = std::max(0.0, hero->breath - GUM_BREATH * dt);
}

std::string ClockworkRoofs::prompt_text() {
  const int stack = index_of(BOSS_STACK);
  if (stack >= 0 && index_of(BOSS_LATCH) >= 0) {
    auto platform = g->props.find(T::text(puzzles[static_cast<size_t>(stack)], "platform"));
    const Player* hero = g->player.get();
    // The boss text comes before any target's title. Distance is sideways only and from the
    // platform's home, so its swing does not switch the text.
    if (platform != g->props.end() && hero && std::abs(hero->position.x - platform->second.home.x) <= BOSS_PROMPT_REACH) {
      char text[160];
      std::snprintf(text, sizeof text, BOSS_PROMPT, std::max(0, boss_hp));
      return text;
    }
  }
  const InteractionTarget* target = g->nearest_target();
  if (!target) return {};
  return T::text(definition(V::string(target->entry.get("puzzle"))), "title") + PROMPT_TAIL;
}

// --- Drawing -------------------------------------------------------------------------------------------------

void ClockworkRoofs::visual_tick(double dt) {
  if (!initialized || !g) return;
  for (auto& [id, prop] : g->props) {
    if (!prop.sprite) continue;
    const std::string& key = prop.art;
    // Goes by the art name of every prop, not by the table: art with "gear" in it turns, but
    // "gear_socket" stays still.
    const bool spins = (key.find("gear") != std::string::npos || key.find("fan") != std::string::npos ||
                        key.find("wheel") != std::string::npos) && key.find("socket") == std::string::npos;
    if (!spins) continue;
    // Turning about the middle needs a centred sprite, whose position is then the centre; home is
    // the top-left corner, hence the added half size.
    prop.sprite->set_centered(true);
    prop.sprite->position = prop.home + prop.size / 2;
    prop.sprite->rotation += static_cast<float>(SPIN_RATE * dt);
  }
}

void ClockworkRoofs::draw_effects(eng::Canvas& canvas) {
  if (!g) return;
  for (const LayoutSaltPatch& patch : g->salt_patches) {
    if (patch.expires <= g->world_clock) continue;
    for (int i = 0; i < SALT_SQUARES; ++i) {
      // The squares run from 45 left of the patch to 42 right of it: i = 0 starts at -45, i = 14
      // at 39. Their heights repeat in threes, 3, 5 and 7 above the point.
      canvas.draw_rect({patch.p + Vec2{6.0f * i - 45.0f, -3.0f - 2.0f * static_cast<float>(i % 3)}, {3, 3}}, SALT);
    }
  }
  if (!initialized) return;
  for (size_t p = 0; p < puzzles.size(); ++p) {
    if (states[p].disabled || T::text(puzzles[p], "basis") != "mirrors") continue;
    const std::string station = T::text(puzzles[p], "station");
    auto first = g->props.find(station);
    if (first == g->props.end() || !first->second.sprite) continue;
    const Vec2 a = first->second.sprite->position + MIRROR_POINT;
    canvas.draw_line(a - Vec2{BEAM_LEAD, 0}, a, LIGHT_BEAM, 2.0f);
    auto second = g->props.find(T::text(puzzles[p], "mirror2"));
    auto turn = states[p].turns.find(station);
    // The beam reaches the second mirror only when the first is at turn 1, the same value
    // use_target asks for. find is used so that drawing adds no entry for an unturned mirror.
    if (turn != states[p].turns.end() && turn->second == 1 && second != g->props.end() && second->second.sprite) {
      canvas.draw_line(a, second->second.sprite->position + MIRROR_POINT, LIGHT_BEAM, 2.0f);
    }
  }
}

}  // namespace noralune
