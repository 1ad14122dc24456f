/*
 * Runs a table of puzzles and a dragon fight on top of the stage runtime. Set-up happens once, on
 * the first tick, press or charge, and pairs the rows in `puzzles` with the records in `states` by
 * index, so the two must keep the same length and order. Presses and charges mostly set flags,
 * routes and counts in a State; the fixed-rate tick turns these into moving props and finishes the
 * puzzles that depend on time or place, and both end in solve(). The dragon uses two rows of the
 * same table: a latch opens her armour, and a stack of loads must be full before a landing on the
 * core counts. A lost life puts unsolved work and a living dragon back to the start.
 */
#include "src/runtime/stages/world6_cocoa.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_frp_ai.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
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

constexpr Color LIT = Color::rgba8(0xb9, 0xff, 0xdf);
constexpr Color DARK_SEAL = Color::rgba8(0x53, 0x44, 0x54);
constexpr Color FITTED = Color::rgba8(0xc3, 0xff, 0xe7);
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color BREATH_PUFF{0.94f, 0.7f, 0.43f, 0.42f};
constexpr int BREATH_PUFFS = 7;
constexpr float BREATH_PUFF_STEP = 15.0f;
constexpr float BREATH_PUFF_Y = 16.0f;
constexpr float BREATH_PUFF_RADIUS = 10.0f;
constexpr Vec2 STACKED_AT{-4, -14};   // a stacked enemy's picture, from its ring
constexpr Vec2 STACKED_SIZE{32, 32};
constexpr float ROPE_WIDTH = 3.0f;
constexpr float ROPE_REACH = 2.0f;    // beyond each end
constexpr float CORE_DIM = 0.45f;

// A row whose basis is not listed here is switched off by check(), so a new mechanism needs an
// entry as well as its branch in use_station().
constexpr std::array<std::string_view, 13> BASES{"scale", "shape", "battery", "gear",  "tram",   "cart_brake", "chest",
                                                 "sorting", "bucket", "sluice", "flow_routing", "boss_latch", "boss_cycle"};
// These four share one branch of use_station(): the item is fitted at the station, with an
// optional cover and wrong pan.
constexpr std::array<std::string_view, 4> FITTING{"scale", "shape", "battery", "gear"};
// With the fitting group, the bases whose `item` has to be a carriable item; check() refuses the
// row otherwise.
constexpr std::array<std::string_view, 3> CARRIED_ITEM{"chest", "sorting", "sluice"};

template <size_t N>
bool among(const std::array<std::string_view, N>& list, std::string_view v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// A node queued for deletion can still be reached through a pointer, but counts as gone.
bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

// Where the prop is now. It reads through the sprite, so the caller must have checked that there
// is one; home_centre() needs none.
Vec2 centre_of(const PropEntry& prop) { return prop.sprite->position + prop.size / 2; }

Vec2 home_centre(const PropEntry& prop) { return prop.home + prop.size / 2; }

// Null for an unknown id, which lets callers pass optional row fields straight in: tint() on a row
// without a `motor` does nothing.
eng::Sprite2D* sprite_of(StageRuntime& g, const std::string& id) {
  auto prop = g.props.find(id);
  return prop != g.props.end() ? prop->second.sprite : nullptr;
}

void tint(StageRuntime& g, const std::string& id, Color c) {
  if (eng::Sprite2D* s = sprite_of(g, id)) s->modulate = c;
}

}  // namespace

ModuleRequirements World6Cocoa::requirements() const {
  return {.tables = {{EXTENSION, "puzzles", {"id", "basis", "item"}}}};
}

std::string World6Cocoa::action_label(std::string_view /*kind*/) { return ACTION; }

std::shared_ptr<eng::Texture> World6Cocoa::rope_texture() { return g ? g->asset("rope") : nullptr; }

// --- Set-up ------------------------------------------------------------------------------------------

void World6Cocoa::setup() {
  // Every later call ends here, which is why interact(), charge() and tick() can all call this
  // first.
  if (initialized || !g) return;
  initialized = true;
  // The whole table must be in place before the checks below, since check() looks up `requires`
  // among all rows, later ones included.
  puzzles = T::rows(*g, EXTENSION);
  g->data.solids = g->grounds;
  states.assign(puzzles.size(), State{});
  for (size_t p = 0; p < puzzles.size(); ++p) {
    states[p].loaded = V::flag(puzzles[p].get("loaded"));
    const std::string why = check(puzzles[p]);
    if (why.empty()) continue;
    // A faulty row is marked, not removed: erasing it would shift the indexes that tie `puzzles`
    // to `states`.
    states[p].disabled = true;
    T::disable(EXTENSION, T::text(puzzles[p], "id"), why);
  }
  // The fight starts with the core hidden and the seals dark; open_boss() shows the core again.
  if (g->props.count("boss_core")) {
    tint_seals();
    if (eng::Sprite2D* core = sprite_of(*g, "boss_core")) core->visible = false;
  }
}

// Why a row cannot be played, or empty. Only what would leave the puzzle dead is checked.
std::string World6Cocoa::check(const Dictionary& row) const {
  // Gives the first fault found. Other methods lean on these tests and index without looking
  // again, so loosening one here means guarding the place that uses the field.
  const std::string id = T::text(row, "id");
  const std::string basis = T::text(row, "basis");
  auto prop = [&](const char* field) { return T::names_prop(*g, row, field); };
  if (id.empty()) return "no id";
  if (!among(BASES, basis)) return "unknown basis \"" + basis + "\"";
  const std::string requires_id = T::text(row, "requires");
  if (!requires_id.empty() && index_of(requires_id) < 0) return "it requires \"" + requires_id + "\", which is no puzzle of the table";
  if (!prop("station")) return "its station is no prop";
  // A typing slip in `item` would otherwise leave a station waiting for something she cannot pick
  // up.
  if ((among(FITTING, basis) || among(CARRIED_ITEM, basis)) && !g->items.count(T::text(row, "item"))) return "its item cannot be carried";
  if ((basis == "tram" || basis == "cart_brake") && !prop("cart")) return "its cart is no prop";
  if (basis == "cart_brake" && !prop("plate")) return "its plate is no prop";
  if (basis == "sorting") {
    if (!g->items.count(T::text(row, "other_item"))) return "its second item cannot be carried";
    const std::vector<std::string> bins = T::texts(row, "bins");
    // use_station() reads bins[0] and bins[1] directly, and takes the home of the chosen one.
    if (bins.size() != 2 || !g->props.count(bins[0]) || !g->props.count(bins[1])) return "it needs two bin props";
  }
  if (basis == "bucket" && !prop("bucket")) return "its bucket is no prop";
  if (basis == "sluice") {
    const Variant levels = row.get("levels");
    // One height for each value of `level`, which runs 0, 1, 2 and is used as the index in
    // tick_entry().
    if (!levels.is_array() || levels.as_array().size() != 3) return "it needs three float `levels`";
    for (const Variant& v : levels.as_array()) {
      if (!V::number(v)) return "its float `levels` are no numbers";
    }
    if (!prop("float") || !prop("lock")) return "its float or lock is no prop";
  }
  if (basis == "flow_routing") {
    if (T::texts(row, "gauges").size() != 3) return "it needs three gauges";
    // The -1 makes an absent number fail the test. The value becomes an index into the three
    // amounts in tick_flow(), so 3 or 1.5 must not get through.
    const double vat = V::real(row.get("connected_vat"), -1);
    if (vat != 0 && vat != 1 && vat != 2) return "its `connected_vat` is not 0, 1 or 2";
  }
  // tick_boss() measures from this x how near she must come for the fight to run.
  if (basis == "boss_cycle" && !V::number(row.get("x"))) return "the dragon's stack needs an `x`";
  return {};
}

Dictionary World6Cocoa::definition(std::string_view puzzle_id) const {
  const int p = index_of(puzzle_id);
  return p >= 0 ? puzzles[static_cast<size_t>(p)] : Dictionary();
}

int World6Cocoa::index_of(std::string_view puzzle_id) const { return T::index_of(puzzles, puzzle_id); }

// -1 stands both for a target of no puzzle and for one whose row is switched off, so callers treat
// the two alike.
int World6Cocoa::entry_of(const InteractionTarget& target) const {
  const int p = index_of(V::string(target.entry.get("puzzle")));
  return p >= 0 && !states[static_cast<size_t>(p)].disabled ? p : -1;
}

// Asks the prerequisite's own State; a row that names no prerequisite is ready from the start.
bool World6Cocoa::ready_for(size_t p) const {
  const std::string needed = T::text(puzzles[p], "requires");
  if (needed.empty()) return true;
  const int q = index_of(needed);
  return q >= 0 && states[static_cast<size_t>(q)].solved;
}

bool World6Cocoa::dragon_lives() const { return g && g->props.count("boss_core") && boss_hp > 0; }

// --- Targets -----------------------------------------------------------------------------------------

bool World6Cocoa::target_available(const InteractionTarget& target) {
  // Offering does not set up by itself: before the first tick, press or charge no target is
  // available.
  if (!initialized) return false;
  const int found = entry_of(target);
  if (found < 0) return false;
  const size_t p = static_cast<size_t>(found);
  if (!ready_for(p)) return false;
  const std::string basis = T::text(puzzles[p], "basis");
  // Two kinds stay in use after they are solved: the latch must open the armour again for each
  // further hit, and the bucket can still be switched on and off.
  if (states[p].solved && basis != "boss_latch" && basis != "bucket") return false;
  const bool first = target.id == T::text(puzzles[p], "item");
  // Anything that is not one of the row's two items is a station or control and needs no further
  // test.
  if (!first && target.id != T::text(puzzles[p], "other_item")) return true;
  auto item = g->items.find(target.id);
  const eng::Sprite2D* sprite = sprite_of(*g, target.id);
  if ((item != g->items.end() && item->second.used) || (sprite && !sprite->visible)) return false;
  // The sluice's item can be reached only with the float at its middle level.
  if (basis == "sluice" && states[p].level != 1) return false;
  // An item lying in a bin comes back through a press on the bin; taking it directly would leave
  // its name in the slot.
  if (basis == "sorting" && std::find(states[p].bins.begin(), states[p].bins.end(), target.id) != states[p].bins.end()) return false;
  return true;
}

void World6Cocoa::return_item(const std::string& prop) {
  if (prop.empty()) return;
  auto sprite = g->props.find(prop);
  auto item = g->items.find(prop);
  // Used for items in her hands and for items in bins, so the sprite goes home whether or not it
  // is the one she carries.
  if (sprite != g->props.end() && item != g->items.end() && sprite->second.sprite) sprite->second.sprite->position = item->second.home;
  // This has to stay the last step: interact() passes `g->carried` itself as `prop`, and clearing
  // it empties `prop` too. An item coming back from a bin leaves whatever else she holds alone.
  if (g->carried == prop) g->carried.clear();
}

void World6Cocoa::solve(size_t p) {
  State& s = states[p];
  // Makes repeated calls harmless, which tick_entry() relies on: a full bucket calls this on every
  // tick.
  if (s.solved) return;
  s.solved = true;
  // The latch can come through here more than once, because a lost life clears its `solved` flag
  // in tick().
  T::complete(*g, T::text(puzzles[p], "id"), BOSS_LATCH, latch_paid);
  if (auto gate = g->props.find(T::text(puzzles[p], "gate")); gate != g->props.end()) {
    // Layer 0 takes the barrier out of every collision layer; hiding the sprite alone would leave
    // an unseen wall.
    if (gate->second.barrier) gate->second.barrier->set_collision_layer(0);
    if (gate->second.sprite) gate->second.sprite->visible = false;
  }
  g->sfx("bubble");
}

void World6Cocoa::interact() {
  if (!g) return;
  setup();
  const InteractionTarget* target = g->nearest_target();
  if (!target) {
    // A press with no target in reach puts down what she carries, and the item goes home, not to
    // the floor.
    return_item(g->carried);
    return;
  }
  const int found = entry_of(*target);
  if (found < 0) return;
  const size_t p = static_cast<size_t>(found);
  const std::string id = target->id;
  if (id == T::text(puzzles[p], "item") || id == T::text(puzzles[p], "other_item")) {
    // Whatever she already holds goes home first, so she carries one item at a time and none is
    // left hanging where she swapped it.
    return_item(g->carried);
    g->carried = id;
    g->sfx("collect");
    return;
  }
  use_station(p, id);
}

void World6Cocoa::open_chest_prop(const std::string& prop) {
  auto entry = g->props.find(prop);
  g->opened_chests.insert(prop);
  if (entry == g->props.end() || !entry->second.sprite) return;
  if (auto open = g->asset("chest_open")) entry->second.sprite->set_texture(open);
  // Counted from home, not from the present place, so a second call would not raise the prop
  // further. The rise applies even when the open picture is missing.
  entry->second.sprite->position = entry->second.home - Vec2{0, OPENED_RISE};
}

void World6Cocoa::use_station(size_t p, const std::string& target_id) {
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  const std::string item = T::text(row, "item");
  // True for the row's first item only; the second one matters in the sorting branch, which looks
  // at `carried` itself.
  const bool holding = !item.empty() && g->carried == item;
  // Fitting happens in up to two steps. The item at the station is used up and sets `active`;
  // without `cover_required` that already solves the row, with it a press on the cover must
  // follow. The cover pressed too early does nothing, and the wrong pan sends the item home.
  if (among(FITTING, basis)) {
    if (target_id == T::text(row, "wrong_pan")) {
      if (holding) return_item(item);
    } else if (target_id == T::text(row, "cover")) {
      if (s.active) solve(p);
    } else if (holding) {
      g->consume(item);
      s.active = true;
      tint(*g, T::text(row, "station"), FITTED);
      tint(*g, T::text(row, "motor"), FITTED);
      if (!V::flag(row.get("cover_required"))) solve(p);
    }
  } else if (basis == "tram" || basis == "cart_brake") {
    if (target_id == T::text(row, "reset")) {
      reset_cart(p);
    } else if (basis == "tram") {
      // Flips between 0 and 1. Route 1 is the long rail, the one whose end solves the tram in
      // tick_cart(), and the flipped station picture shows it.
      s.route = 1 - s.route;
      if (eng::Sprite2D* station = sprite_of(*g, T::text(row, "station"))) station->set_flip_h(s.route == 1);
    } else if (target_id == T::text(row, "cart")) {
      // Set, not added: pushing again restores full speed but cannot build up more.
      s.velocity = CART_PUSH;
    } else {
      // Any other target of a cart_brake row is the brake. It stops the cart wherever it is, then
      // solves only if the cart is loaded and its centre lies within PLATE_REACH of the plate's
      // home centre. Stopped short, the cart can be pushed on; stopped too far, it needs the
      // reset, since nothing drives it back.
      s.velocity = 0.0f;
      auto cart = g->props.find(T::text(row, "cart"));
      auto plate = g->props.find(T::text(row, "plate"));
      if (s.loaded && cart != g->props.end() && plate != g->props.end() && cart->second.sprite &&
          std::abs(centre_of(cart->second).x - home_centre(plate->second).x) <= PLATE_REACH) {
        solve(p);
      }
    }
  } else if (basis == "chest") {
    // Without the right item nothing changes, so the reward below is tied to using that item up.
    if (!holding) return;
    g->consume(item);
    open_chest_prop(T::text(row, "station"));
    g->reward_candies += CHEST_CANDIES;
    g->score += CHEST_POINTS;
    solve(p);
  } else if (basis == "sorting") {
    const std::vector<std::string> bins = T::texts(row, "bins");
    const std::string other = T::text(row, "other_item");
    for (size_t b = 0; b < 2; ++b) {
      if (target_id != bins[b]) continue;
      // A full bin gives its item back and leaves her hands as they were; an empty one takes what
      // she carries if it is one of the row's two items. Both ways end the press, so only a press
      // elsewhere in the row reaches the comparison below.
      if (!s.bins[b].empty()) {
        return_item(s.bins[b]);
        s.bins[b].clear();
      } else if (!g->carried.empty() && (g->carried == item || g->carried == other)) {
        s.bins[b] = g->carried;
        if (eng::Sprite2D* sprite = sprite_of(*g, g->carried)) sprite->position = g->props[bins[b]].home + BIN_SLOT;
        g->carried.clear();
      }
      return;
    }
    // Order counts: `item` belongs in the first bin and `other_item` in the second. Swapped, or
    // with one bin empty, both go home and she starts again.
    if (s.bins[0] == item && s.bins[1] == other) {
      g->consume(item);
      g->consume(other);
      // The names are dropped once the items are used up, so no later step can send them home.
      s.bins = {};
      solve(p);
      return;
    }
    for (std::string& slot : s.bins) {
      return_item(slot);
      slot.clear();
    }
    g->sfx("pop");
  } else if (basis == "bucket") {
    // Only the switch; tick_entry() does the filling and draining, and solves the row when the
    // bucket is full.
    s.active = !s.active;
  } else if (basis == "sluice") {
    if (target_id == T::text(row, "lock")) {
      // The lock needs the item in hand; every other target of the row moves the float on by one
      // level, 0, 1, 2 and back to 0.
      if (!holding) return;
      g->consume(item);
      open_chest_prop(target_id);
      solve(p);
      if (eng::Sprite2D* reward = sprite_of(*g, T::text(row, "reward"))) reward->visible = true;
    } else {
      s.level = (s.level + 1) % 3;
    }
  } else if (basis == "flow_routing") {
    if (target_id == T::text(row, "drain")) {
      // Empties all three vats and stops the flow but keeps the route, so the next press still
      // moves on to the following vat.
      s.amounts = {};
      s.active = false;
    } else {
      // The route advances before the flow starts: from route 0 the first press fills vat 1. What
      // earlier vats hold stays in them.
      s.route = (s.route + 1) % 3;
      s.active = true;
      if (eng::Sprite2D* station = sprite_of(*g, T::text(row, "station"))) station->set_flip_h(s.route == 2);
    }
  } else if (basis == "boss_latch") {
    open_boss();
  } else if (basis == "boss_cycle") {
    // The stack takes loads only while the armour is up.
    if (boss_window <= 0.0) return;
    // A held enemy goes first, and if it is refused the press ends there: carried water is not
    // used in its place.
    if (EnemyStack::held(*g)) {
      insert_enemy(p);
    } else if (g->water_carried && s.count < STACK_LOADS) {
      g->water_carried = false;
      // Water raises `count` but adds nothing to the stack's members, so the two may differ and
      // fullness must be read from `count`.
      ++s.count;
      light_stack_ring(p, s.count);
      if (s.count >= STACK_LOADS) s.active = true;
      // The boss platform's rise is timed by `elapsed`, so it starts from zero with the last load.
      s.elapsed = 0.0;
      s.lowering = false;
      g->sfx("bubble");
    }
  }
}

void World6Cocoa::reset_cart(size_t p) {
  State& s = states[p];
  // The wheel goes home with the cart because tick_cart() keeps it at the same distance from home
  // as the cart. A tram must then be charged again; the chosen route and the load stay as they
  // were.
  for (const char* part : {"cart", "wheel"}) {
    const std::string id = T::text(puzzles[p], part);
    if (auto prop = g->props.find(id); prop != g->props.end()) g->shift(id, prop->second.home);
  }
  s.velocity = 0.0f;
  s.active = false;
  s.charged = false;
  tint(*g, T::text(puzzles[p], "wheel"), WHITE);
}

void World6Cocoa::charge(std::string_view kind) {
  if (!g) return;
  setup();
  Player* hero = g->player.get();
  if (kind == "frp_lantern") {
    for (const eng::Weak<Enemy>& entry : g->enemies) {
      auto* e = dynamic_cast<CocoaFrpEnemy*>(entry.get());
      // live() comes first because the cast gives null for every other kind of enemy. Distance is
      // measured along x alone, so height does not matter, and without a heroine nothing is lit.
      if (!live(e) || e->design() != "e10" || !hero || std::abs(e->position.x - hero->position.x) > LANTERN_REACH) continue;
      if (CocoaFrpAi* a = e->cocoa_ai()) a->lit_seconds = LANTERN_SECONDS;
      e->visible = true;
    }
    g->sfx("bubble");
  } else if (kind == "cocoa_source") {
    // She carries one load of water at a time, and only while there is a dragon to feed.
    if (!dragon_lives() || g->water_carried) return;
    g->water_carried = true;
    g->sfx("bubble");
  } else if (kind == "tram_charge") {
    for (size_t p = 0; p < puzzles.size(); ++p) {
      // The charge is not tied to one target: every tram whose prerequisite is solved gets it.
      if (states[p].disabled || T::text(puzzles[p], "basis") != "tram" || !ready_for(p)) continue;
      states[p].charged = true;
      tint(*g, T::text(puzzles[p], "wheel"), LIT);
    }
  }
}

// --- The cave dragon -----------------------------------------------------------------------------------

void World6Cocoa::set_dragon_pose(std::string_view next) {
  // Kept even when no picture follows; tick_boss() compares against it and would otherwise ask
  // again on every tick.
  pose = std::string(next);
  const std::vector<std::string> frames =
      T::texts(g->document.get("extensions").as_dictionary().get(EXTENSION).as_dictionary(), "dragon_frames");
  const auto at = std::find(POSES.begin(), POSES.end(), next);
  // The document's `dragon_frames` must follow the order of POSES, since the place in one is the
  // index into the other. An unknown pose gets the index just past the end of POSES.
  const size_t index = static_cast<size_t>(at - POSES.begin());
  eng::Sprite2D* body = sprite_of(*g, "boss_body");
  if (!body || index >= frames.size()) return;
  if (auto picture = g->png(frames[index])) body->set_texture(picture);
}

void World6Cocoa::open_boss() {
  // The rearm time matters because tick_entry() calls this on every tick she stands by the latch;
  // without it the armour would lift again as soon as it shut.
  if (!dragon_lives() || boss_window > 0.0 || boss_rearm > 0.0) return;
  boss_window = BOSS_WINDOW;
  if (eng::Sprite2D* core = sprite_of(*g, "boss_core")) {
    core->visible = true;
    // The blink near the end of the last window may have left the core dimmed.
    core->modulate = WHITE;
  }
  set_dragon_pose("awaken");
  if (const int latch = index_of(BOSS_LATCH); latch >= 0) solve(static_cast<size_t>(latch));
}

void World6Cocoa::light_stack_ring(size_t p, int position) {
  const std::vector<std::string> rings = T::texts(puzzles[p], "rings");
  // Positions count from 1: the second load lights rings[1]. A table with fewer rings than loads
  // just leaves the rest unlit.
  if (position >= 1 && static_cast<size_t>(position) <= rings.size()) tint(*g, rings[static_cast<size_t>(position) - 1], LIT);
}

void World6Cocoa::insert_enemy(size_t p) {
  State& s = states[p];
  const std::string id = T::text(puzzles[p], "id");
  StageEnemy* enemy = EnemyStack::held(*g);
  if (!enemy) return;
  if (s.count >= STACK_LOADS) {
    EnemyStack::refuse(id, enemy, "the stack holds three loads");
    return;
  }
  // A missing `stack_units` counts as 1, so only an enemy that states another size is refused.
  if (V::real(enemy->spec.get("stack_units"), 1) != 1) {
    EnemyStack::refuse(id, enemy, "its `stack_units` is not 1");
    return;
  }
  const std::vector<std::string> needs = T::texts(enemy->spec, "needs");
  // The enemy's `needs` list must contain its own `enemy_kind`; an empty list refuses it.
  if (std::find(needs.begin(), needs.end(), V::string(enemy->spec.get("enemy_kind"))) == needs.end()) {
    EnemyStack::refuse(id, enemy, "its `needs` lacks its own kind");
    return;
  }
  s.stack.take(*g, *enemy);
  // Heaviest first; a member that is gone sinks to the end.
  std::stable_sort(s.stack.members.begin(), s.stack.members.end(), [](const eng::Weak<StageEnemy>& a, const eng::Weak<StageEnemy>& b) {
    // Draw order follows this list, so the heaviest sits on the first ring. A gone member weighs
    // -1 and sorts behind any real weight. Weights 2, 5, 5 become 5, 5, 2, with the two fives in
    // the order they came.
    const double wa = a.get() ? V::real(a.get()->spec.get("weight")) : -1.0;
    const double wb = b.get() ? V::real(b.get()->spec.get("weight")) : -1.0;
    return wa > wb;
  });
  // Counted apart from the members, because water loads have none.
  ++s.count;
  if (s.count >= STACK_LOADS) s.active = true;
  s.elapsed = 0.0;
  s.lowering = false;
  light_stack_ring(p, s.count);
  g->sfx("bubble");
}

void World6Cocoa::reset_stack() {
  const int found = index_of(BOSS_STACK);
  if (found < 0) return;
  const size_t p = static_cast<size_t>(found);
  State& s = states[p];
  // Special enemies also run their own reset; plain ones get the plain restore alone.
  s.stack.give_back(*g, BOSS_STACK, true);
  s.count = 0;
  s.active = false;
  s.elapsed = 0.0;
  // The platform is not moved here: the flag lets tick_entry() lower it gradually from where it
  // stands.
  s.lowering = true;
  g->water_carried = false;
  for (const std::string& ring : T::texts(puzzles[p], "rings")) tint(*g, ring, WHITE);
}

void World6Cocoa::close_armor() {
  // Shared by a hit and by a lost life, so both leave the same state: core hidden, stack empty,
  // breath cycle at its start and a rearm time before the latch works again.
  boss_window = 0.0;
  boss_rearm = BOSS_REARM;
  if (eng::Sprite2D* core = sprite_of(*g, "boss_core")) core->visible = false;
  reset_stack();
  breath_live = false;
  breath_clock = 0.0;
  set_dragon_pose("idle");
}

void World6Cocoa::tint_seals() {
  const int found = index_of(BOSS_STACK);
  if (found < 0) return;
  const std::vector<std::string> seals = T::texts(puzzles[static_cast<size_t>(found)], "seals");
  // One seal for each hit: after the first, seal 0 is lit and the others stay dark.
  for (size_t i = 0; i < seals.size(); ++i) tint(*g, seals[i], static_cast<int>(i) < boss_hits ? LIT : DARK_SEAL);
}

void World6Cocoa::hit_core() {
  const int stack = index_of(BOSS_STACK);
  // Landing on an open core with an unfilled stack costs the dragon nothing.
  if (stack < 0 || !dragon_lives() || boss_window <= 0.0 || !states[static_cast<size_t>(stack)].active) return;
  --boss_hp;
  ++boss_hits;
  // Runs before the throw and the pose below: it zeroes the window, so the same landing cannot
  // count twice, and its "idle" pose would otherwise overwrite "defeated" on the last hit.
  close_armor();
  if (Player* hero = g->player.get()) {
    hero->velocity = HIT_THROW;
    hero->invincible = StageRuntime::HIT_INVINCIBILITY;
  }
  g->sfx("pop");
  tint_seals();
  if (boss_hp > 0) return;
  // From here dragon_lives() is false, so tick_boss() returns early and the defeated pose stays.
  solve(static_cast<size_t>(stack));
  set_dragon_pose("defeated");
}

eng::Rect2 World6Cocoa::breath_rect() const {
  const eng::Sprite2D* body = g ? sprite_of(*g, "boss_body") : nullptr;
  // Without a body the band is placed at the far point, away from the stage.
  const Vec2 at = body ? body->position : StageRuntime::FAR_POINT;
  return {at + BREATH_AT, BREATH_SIZE};
}

void World6Cocoa::tick_boss(double dt) {
  // Comes before the tests below, so the rearm time also runs out while she is away from the
  // fight.
  boss_rearm = std::max(0.0, boss_rearm - dt);
  Player* hero = g->player.get();
  const int stack = index_of(BOSS_STACK);
  if (!hero || !dragon_lives() || stack < 0) return;
  const float fight_x = V::coord(puzzles[static_cast<size_t>(stack)].get("x"));
  // Far from the fight nothing runs unless the armour is open: walking away does not stop that
  // countdown.
  if (hero->position.x < fight_x - FIGHT_REACH && boss_window <= 0.0) return;
  // 3. The breath cycle and the pose.
  breath_clock = std::fmod(breath_clock + dt, BREATH_CYCLE);
  breath_live = breath_at(breath_clock);
  // Breath wins over the other poses; an open armour or the lead-in before the breath shows
  // "awaken", the rest "idle". The picture is set only on a change, not on every tick.
  const char* next = breath_live ? "breath" : (breath_clock < BREATH_FROM || boss_window > 0.0) ? "awaken" : "idle";
  if (pose != next) set_dragon_pose(next);
  // 4. The breath band.
  if (breath_live && breath_rect().has_point(g->body_point()) && !g->city_safe()) {
    g->damage();
    return;
  }
  // 5. The open armour.
  if (boss_window <= 0.0) return;
  boss_window = std::max(0.0, boss_window - dt);
  auto core = g->props.find("boss_core");
  if (core != g->props.end() && core->second.sprite) {
    // The parity of the whole part switches six times a second: 0.5 s left gives 3, odd and
    // bright; 0.4 s gives 2.4, so 2, even and dim.
    const bool dim = boss_window <= CORE_BLINK_FROM && static_cast<int>(6 * boss_window) % 2 == 0;
    core->second.sprite->modulate = Color(1, 1, 1, dim ? CORE_DIM : 1.0f);
    const Vec2 c = centre_of(core->second);
    // She has to be falling, so walking past or jumping up through the core is no hit. The limits
    // themselves still count.
    if (hero->velocity.y > 0 && std::abs(hero->position.x - c.x) <= CORE_REACH.x && std::abs(hero->position.y - c.y) <= CORE_REACH.y) {
      hit_core();
      return;
    }
  }
  if (boss_window <= 0.0) close_armor();
}

// --- The fixed-rate update -------------------------------------------------------------------------------

void World6Cocoa::tick(double dt) {
  if (!g) return;
  setup();
  // tick_entry() and tick_cart() use the heroine without testing for her and depend on this line.
  if (!g->player.get()) return;
  // 2. A lost life.
  if (g->deaths != deaths_seen) {
    deaths_seen = g->deaths;
    for (size_t p = 0; p < puzzles.size(); ++p) {
      State& s = states[p];
      const std::string basis = T::text(puzzles[p], "basis");
      // Solved puzzles survive a lost life.
      if (s.disabled || s.solved) continue;
      if (basis == "tram" || basis == "cart_brake") reset_cart(p);
      if (basis == "sorting") {
        // Items left in bins go home, or they would stay out of reach behind their slots.
        for (std::string& slot : s.bins) {
          return_item(slot);
          slot.clear();
        }
      }
      if (basis == "flow_routing") {
        s.active = false;
        s.amounts = {};
      }
    }
    if (dragon_lives()) {
      boss_hp = BOSS_HP;
      boss_hits = 0;
      close_armor();
      // The latch is recorded as solved in two places, the runtime and its State, and both are
      // cleared so that she has to work it again.
      g->solved.erase(std::string(BOSS_LATCH));
      if (const int latch = index_of(BOSS_LATCH); latch >= 0) states[static_cast<size_t>(latch)].solved = false;
      breath_clock = 0.0;
      // After `boss_hits` is back at 0, so that every seal turns dark.
      tint_seals();
    }
  }
  // 3.
  for (size_t p = 0; p < puzzles.size(); ++p) {
    if (!states[p].disabled) tick_entry(p, dt);
  }
  // 4.
  if (g->props.count("boss_core")) tick_boss(dt);
}

void World6Cocoa::tick_entry(size_t p, double dt) {
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  Player* hero = g->player.get();
  s.elapsed += dt;
  // The platform.
  const std::string platform = T::text(row, "platform");
  // A bucket's platform follows its fill level further down, so it is left out here.
  if (auto prop = g->props.find(platform); prop != g->props.end() && prop->second.sprite && basis != "bucket") {
    const Vec2 home = prop->second.home;
    if (basis == "boss_cycle") {
      if (s.active) {
        // A straight rise that stops at full height: halfway through BOSS_PLATFORM_SECONDS it
        // stands at half of BOSS_PLATFORM_RISE.
        g->shift(platform, home - Vec2{0, static_cast<float>(std::min(1.0, s.elapsed / BOSS_PLATFORM_SECONDS)) * BOSS_PLATFORM_RISE});
      } else if (s.lowering) {
        // Larger y is lower, so the smaller value keeps the platform from sinking past home.
        const float y = std::min(home.y, prop->second.sprite->position.y + BOSS_PLATFORM_SINK * static_cast<float>(dt));
        g->shift(platform, {home.x, y});
        if (y >= home.y) s.lowering = false;
      }
    } else if (s.active) {
      // Swings smoothly between home and PLATFORM_RISE above it: 0 when the cosine is 1, the full
      // rise when it is -1.
      g->shift(platform, home - Vec2{0, static_cast<float>(0.5 - 0.5 * std::cos(SWING_RATE * s.elapsed)) * PLATFORM_RISE});
    }
  }
  const bool ready = ready_for(p);
  // The grip.
  if (auto grip = g->props.find(T::text(row, "grip")); ready && grip != g->props.end() && grip->second.sprite && g->controls) {
    const eng::Rect2 area = eng::Rect2{grip->second.sprite->position, grip->second.size}.grow(GRIP_GROWTH);
    // Either direction climbs, as long as the axis is pushed past GRIP_PUSH. Each tick of climbing
    // costs breath, and at 0 the grip no longer lifts her.
    if (area.has_point(g->body_point()) && std::abs(g->controls->axis()) > GRIP_PUSH && hero->breath > 0.0) {
      hero->velocity.y = GRIP_CLIMB;
      hero->breath = std::max(0.0, hero->breath - GRIP_BREATH * dt);
    }
  }
  // The dragon's latch.
  if (basis == "boss_latch" && ready) {
    // Coming close is enough to work the latch, without a press. This repeats on every tick she
    // stays, and open_boss() turns the extra calls away.
    if (auto station = g->props.find(T::text(row, "station")); station != g->props.end() &&
                                                               g->body_point().distance_to(home_centre(station->second)) <= LATCH_REACH) {
      open_boss();
    }
  }
  if ((basis == "tram" || basis == "cart_brake") && !s.solved) tick_cart(p, dt);
  if (basis == "bucket") {
    // Runs on after the row is solved, so switching the bucket off lets the platform come down
    // again. Platform and bucket move in opposite directions with the same fill.
    s.fill = std::clamp(s.fill + (s.active ? BUCKET_FILL : -BUCKET_DRAIN) * dt, 0.0, 1.0);
    if (auto prop = g->props.find(platform); prop != g->props.end()) {
      g->shift(platform, prop->second.home - Vec2{0, static_cast<float>(s.fill) * BUCKET_PLATFORM_RISE});
    }
    if (auto bucket = g->props.find(T::text(row, "bucket")); bucket != g->props.end() && bucket->second.sprite) {
      bucket->second.sprite->position = bucket->second.home + Vec2{0, static_cast<float>(s.fill) * BUCKET_SINK};
    }
    if (s.fill >= BUCKET_FULL) solve(p);
  }
  if (basis == "sluice") {
    const eng::Array levels = row.get("levels").as_array();
    // `levels` holds absolute heights, not distances from home; x stays that of the prop's home.
    const float y = V::coord(levels[static_cast<size_t>(s.level)]);
    const std::string float_id = T::text(row, "float");
    if (auto prop = g->props.find(float_id); prop != g->props.end()) g->shift(float_id, {prop->second.home.x, y});
    const std::string item = T::text(row, "item");
    auto carry = g->items.find(item);
    // The item rides on the float until she takes it. Without the `carried` test it would be
    // pulled out of her hands on every tick, and a used one would move with the float again.
    if (eng::Sprite2D* sprite = sprite_of(*g, item); sprite && carry != g->items.end() && !carry->second.used && g->carried != item) {
      sprite->position = {carry->second.home.x, y - SLUICE_ITEM_RAISE};
    }
  }
  if (basis == "flow_routing" && !s.solved) tick_flow(p, dt);
  // Last, so that targets and gadgets take the places their owners reached in this tick.
  follow_owners(p);
}

void World6Cocoa::tick_cart(size_t p, double dt) {
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  const std::string basis = T::text(row, "basis");
  const std::string cart_id = T::text(row, "cart");
  auto cart = g->props.find(cart_id);
  Player* hero = g->player.get();
  if (cart == g->props.end() || !cart->second.sprite) return;
  const PropEntry& c = cart->second;
  // Only a tram on route 0 gets the short rail.
  const float limit = c.home.x + ((basis == "cart_brake" || s.route == 1) ? LONG_RAIL : SHORT_RAIL);
  // A charged tram waits until she stands on it: near the step along x and near the cart's top in
  // height. `active` then blocks a second start.
  if (basis == "tram" && s.charged && !s.active) {
    const Vec2 step = c.sprite->position + TRAM_STEP_AT;
    if (std::abs(hero->position.x - step.x) <= TRAM_STEP_REACH.x && std::abs(hero->position.y - (c.sprite->position.y + c.top)) <= TRAM_STEP_REACH.y) {
      s.active = true;
      s.velocity = TRAM_SPEED;
    }
  }
  // Held at the end of the rail, so a long tick cannot carry the cart past it.
  const float x = std::min(limit, c.sprite->position.x + s.velocity * static_cast<float>(dt));
  g->shift(cart_id, {x, c.home.y});
  if (basis == "cart_brake") s.velocity = std::max(0.0f, s.velocity - CART_BRAKE_FADE * static_cast<float>(dt));
  if (x >= limit) {
    s.velocity = 0.0f;
    // At the end of the short rail the tram just stops. It is still `active`, so changing the
    // route does not start it again; it has to be reset and charged first.
    if (basis == "tram" && s.route == 1) solve(p);
  }
  const std::string wheel = T::text(row, "wheel");
  // The wheel gets the cart's displacement from home, read after the shift above, so the two do
  // not drift apart.
  if (auto w = g->props.find(wheel); w != g->props.end()) g->shift(wheel, w->second.home + (c.sprite->position - c.home));
}

void World6Cocoa::tick_flow(size_t p, double dt) {
  State& s = states[p];
  const Dictionary& row = puzzles[p];
  if (!s.active) return;
  // Only the vat on the current route fills; the others keep their amounts.
  double& amount = s.amounts[static_cast<size_t>(s.route)];
  amount = std::min(1.0, amount + VAT_FILL * dt);
  const std::vector<std::string> gauges = T::texts(row, "gauges");
  for (size_t i = 0; i < gauges.size() && i < s.amounts.size(); ++i) {
    const float a = static_cast<float>(s.amounts[i]);
    // From grey at 0 to yellow at 1: half full gives 0.7, 0.7, 0.4.
    tint(*g, gauges[i], Color(0.4f + 0.6f * a, 0.4f + 0.6f * a, 0.4f, 1.0f));
  }
  // check() has let through only 0, 1 or 2, so the index fits.
  const size_t vat = static_cast<size_t>(V::real(row.get("connected_vat")));
  // Filling another vat to the brim solves nothing, and the flow goes on until she changes the
  // route or drains it.
  if (s.amounts[vat] < 1.0) return;
  solve(p);
  s.active = false;
  if (auto piston = g->props.find(T::text(row, "piston")); piston != g->props.end() && piston->second.sprite) {
    piston->second.sprite->position = piston->second.home - Vec2{0, PISTON_RISE};
  }
}

// Targets and gadgets of the row follow their owners when props move.
void World6Cocoa::follow_owners(size_t p) {
  const std::string id = T::text(puzzles[p], "id");
  for (InteractionTarget& t : g->targets) {
    if (V::string(t.entry.get("puzzle")) != id) continue;
    // A target whose owner has no sprite keeps its last place.
    if (eng::Sprite2D* owner = sprite_of(*g, t.owner)) t.p = owner->position + g->scaled_offset(t.owner, t.offset);
  }
  for (BalloonGadget& gadget : g->gadgets) {
    if (V::string(gadget.entry.get("puzzle")) != id) continue;
    if (eng::Sprite2D* owner = sprite_of(*g, gadget.owner)) gadget.p = owner->position + g->scaled_offset(gadget.owner, gadget.offset);
  }
}

// --- Drawing -------------------------------------------------------------------------------------------------

void World6Cocoa::draw_effects(eng::Canvas& canvas) {
  if (!initialized || !g) return;
  if (g->props.count("boss_body")) {
    if (const int stack = index_of(BOSS_STACK); stack >= 0) {
      const State& s = states[static_cast<size_t>(stack)];
      const std::vector<std::string> rings = T::texts(puzzles[static_cast<size_t>(stack)], "rings");
      size_t slot = 0;
      for (const eng::Weak<StageEnemy>& member : s.stack.members) {
        StageEnemy* e = member.get();
        if (!live(e) || slot >= rings.size()) continue;
        // The slot moves on only for living members, so they close ranks from the first ring when
        // one is gone. Water loads have no picture here, just the lit ring.
        eng::Sprite2D* ring = sprite_of(*g, rings[slot++]);
        if (ring && e->frames.size() >= 4 && e->frames[3]) canvas.draw_texture_rect(e->frames[3], {ring->position + STACKED_AT, STACKED_SIZE});
      }
    }
    if (breath_live) {
      const Vec2 at = breath_rect().position;
      // Seven puffs 15 apart, so their centres span 90 from the band's left edge.
      for (int i = 0; i < BREATH_PUFFS; ++i) canvas.draw_circle(at + Vec2{BREATH_PUFF_STEP * i, BREATH_PUFF_Y}, BREATH_PUFF_RADIUS, BREATH_PUFF);
    }
  }
  const eng::Variant ropes = g->document.get("extensions").as_dictionary().get(EXTENSION).as_dictionary().get("ropes");
  if (!ropes.is_array()) return;
  std::shared_ptr<eng::Texture> art = rope_texture();
  for (const eng::Variant& v : ropes.as_array()) {
    const Dictionary rope = v.as_dictionary();
    // Without a valid offset the rope hangs from the middle of the prop's top edge; no value means
    // that the prop or its sprite is missing.
    auto end = [&](const char* prop, const char* offset) -> std::optional<Vec2> {
      auto entry = g->props.find(V::string(rope.get(prop)));
      if (entry == g->props.end() || !entry->second.sprite) return std::nullopt;
      const Vec2 from = entry->second.sprite->position;
      return V::pair(rope.get(offset)) ? from + V::vec(rope.get(offset)) : from + Vec2{entry->second.size.x / 2, 0};
    };
    const std::optional<Vec2> a = end("a", "a_offset");
    const std::optional<Vec2> b = end("b", "b_offset");
    // Ends that coincide are skipped as well, because the direction below divides by their
    // distance.
    if (!a || !b || a->distance_to(*b) <= 0.0f) continue;
    const Vec2 along = (*b - *a) / a->distance_to(*b);
    const Vec2 from = *a - along * ROPE_REACH;
    const Vec2 to = *b + along * ROPE_REACH;
    if (!art) {
      canvas.draw_line(from, to, Color::rgba8(0x8a, 0x5a, 0x3a), ROPE_WIDTH);
      continue;
    }
    // The picture is laid along local x, so the rope's own angle is the rotation. Ends at x = 0
    // and 100 on one height give a strip from -2 to 102, 104 long.
    canvas.push_transform(eng::Transform2D::from_parts(from, (to - from).angle(), {1, 1}));
    canvas.draw_texture_rect(art, Rect2{0, -ROPE_WIDTH / 2, from.distance_to(to), ROPE_WIDTH});
    canvas.pop_transform();
  }
}

}  // namespace noralune
