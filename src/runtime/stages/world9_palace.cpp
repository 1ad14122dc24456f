/*
 * Runs the palace's puzzles and its dragon fight on top of the shared puzzle table and boss rules
 * of SorbetPeaks. Set-up loads the table, gives each puzzle a fresh PalaceState and switches off
 * those whose lists the later code could not index. A press goes from interact() through press(),
 * which either solves the puzzle at once or changes a setting; tick() then moves the props to
 * match that setting and judges the puzzles that need time or motion. A death or a reset press
 * sends a puzzle back through clear_puzzle(). Drawing works from the same state, so beams and
 * stars follow the conditions that solve.
 */
#include "src/runtime/stages/world9_palace.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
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
constexpr Color WATERED = Color::rgba8(0x9a, 0xff, 0xd0);
constexpr Color MIRROR_TURNED = Color::rgba8(0xe6, 0xc2, 0xff);
constexpr Color FILTERS[3] = {Color::rgba8(0xa8, 0xea, 0xfa), Color::rgba8(0xff, 0x9e, 0xdc), Color::rgba8(0xff, 0xe5, 0xa0)};
constexpr Color LAMP_LIT = Color::rgba8(0xa7, 0xff, 0xd2);
constexpr Color LAMP_DARK{0.3f, 0.25f, 0.4f, 1};
constexpr Color BEAM = Color::rgba8(0xff, 0xe8, 0xae);
constexpr Color FILTER_BEAM = Color::rgba8(0xff, 0x9e, 0xdc);
constexpr Color WATER_LINE = Color::rgba8(0xff, 0xa8, 0xdf);
constexpr Color STAR_LIT = Color::rgba8(0xff, 0xf5, 0xa0);
constexpr Color STAR_DARK = Color::rgba8(0x5b, 0x4a, 0x78);
constexpr const char* ACTION_LABEL = "Düzeneği kullan / yeniden dene";

// The platform's full travel in pixels; it swings between its home and this height above it.
constexpr float BOSS_RISE = 140.0f;
constexpr double LIFT_RATE = 1.5;
constexpr Vec2 SCALE_SEAT{61, 35};
constexpr Vec2 SLOT_SEAT{6, 4};
// Shares of the flower's watering per second: a dry flower is full after 2.5 s of water, and a
// full one is dry again after 5 s without.
constexpr double WATERING = 0.4;
constexpr double DRYING = 0.2;
// The float rises 28 px per sluice level at 40 px/s, so one level takes 0.7 s; FLOAT_REST is how
// near the level it must be to count as arrived.
constexpr float FLOAT_STEP = 28.0f;
constexpr float FLOAT_SPEED = 40.0f;
constexpr float FLOAT_REST = 2.0f;
constexpr Vec2 FLOAT_SEAT{6, -14};
constexpr float TELESCOPE_TURN = -0.13f;
// A share of the plate's width to each side of its centre: on a 20 px plate the hero counts within
// 9 px.
constexpr float PLATE_REACH = 0.45f;
constexpr float PLATE_HEIGHT = 10.0f;

// The comet.
constexpr float CUP_SWING = 50.0f;
constexpr double CUP_RATE = 1.5;
// How far the chute carries the comet from its home, and its speed on leaving. Both vectors point
// almost the same way, so the comet leaves along the line it slid down.
constexpr Vec2 CHUTE_DROP{140, 58};
constexpr Vec2 CHUTE_SPEED{215, 89};
constexpr Vec2 RELEASE_SPEED{100, 0};
constexpr float COMET_GRAVITY = 260.0f;
constexpr float STEER_SPEED = 300.0f;
// The steered comet's left edge aims 12 px into the cup; with COMET_HALF added, its centre settles
// 18 px from the cup's left edge.
constexpr float CUP_AIM = 12.0f;
constexpr float COMET_HALF = 6.0f;
constexpr float GOAL_REACH = 20.0f;

// The boss's shots.
constexpr double PERIOD_PER_HIT = 0.65;
constexpr float SPEED_PER_HIT = 24.0f;
constexpr Vec2 SHOT_FROM{610, 208};
constexpr float SHOT_REACH_X = 12.0f;
constexpr float SHOT_REACH_Y = 15.0f;
constexpr float SHOT_AIM = 8.0f;
constexpr float SHOT_RANGE = 200.0f;
constexpr float SHOT_GONE = 40.0f;
constexpr double SHOT_LIFE = 12.0;
constexpr float SHOT_SIZE = 14.0f;
constexpr double SHOT_BLINK = 14.0;

constexpr float CABLE_WIDTH = 2.0f;
constexpr Vec2 CABLE_AT{0.5f, 0.7f};
constexpr float BEAM_AT = 0.4f;
constexpr Vec2 FILTER_AT{15, 18};
constexpr float WATER_Y = 7.0f;

bool one_of(std::string_view basis, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), basis) != set.end();
}

// Does not clamp t; the caller passes a heat already held between 0 and 1.
Color lerp(Color a, Color b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// Gives -1 for an id that is not in the list, which callers use as the test for "not one of ours".
int index_in(const std::vector<std::string>& list, const std::string& id) {
  const auto at = std::find(list.begin(), list.end(), id);
  return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

// Three whole numbers, each 0 to 2.
bool an_order(const Variant& v) {
  if (!v.is_array() || v.as_array().size() != 3) return false;
  const eng::Array a = v.as_array();
  return std::all_of(a.begin(), a.end(), [](const Variant& e) { return V::number(e) && e.to_real() >= 0 && e.to_real() <= 2; });
}

}  // namespace

std::string_view World9Palace::table_key() const { return "stage9"; }

// --- Set-up and the table ------------------------------------------------------------------------------

void World9Palace::setup() {
  // The table is loaded first because the states are keyed by the puzzle ids it holds. Clearing
  // pstates_ makes a repeated set-up start from initial states.
  load_table();
  pstates_.clear();
  for (const Dictionary& p : puzzles) pstates_[text(p, "id")] = PalaceState{};
  for (const Dictionary& p : puzzles) {
    const std::string id = text(p, "id");
    if (state(id).disabled) continue;
    const std::string basis = text(p, "basis");
    std::string fault;
    // choose() reads `order` by position without checking its length, so a malformed one has to be
    // caught here.
    if (one_of(basis, {"constellation_sequence", "constellation_steps"}) && !an_order(p.get("order"))) fault = "`order` is not three button numbers";
    const std::vector<std::string> cups = texts(p, "cups");
    // tick_comet() takes the second cup as the goal and reads cups[1] unchecked, hence the minimum
    // of two.
    if (one_of(basis, {"comet_chute", "comet_timing"}) &&
        (cups.size() < 2 || std::any_of(cups.begin(), cups.end(), [&](const std::string& c) { return !prop(c); }))) {
      fault = "`cups` does not name at least two props";
    }
    const std::vector<std::string> books = texts(p, "books");
    // Slots are compared with `books` and the books are sent home as carry items, so each name
    // must exist in g->items.
    if (basis == "atlas_order" && std::any_of(books.begin(), books.end(), [&](const std::string& b) { return !g->items.count(b); })) {
      fault = "`books` does not name carry items";
    }
    if (fault.empty()) continue;
    eng::print_line("[CONTENT] stage9 puzzle \"" + id + "\": " + fault + "; the puzzle is switched off");
    state(id).disabled = true;
  }
  // The loop above may have switched off the boss cycle after has_boss was set, so the boss is
  // checked again.
  if (has_boss && state(BOSS_CYCLE).disabled) has_boss = check_boss();
}

// Lists, per basis, the table keys that the press, tick and draw code reads, with the kind of
// thing each must name. A basis not listed here gets the `reset` rule alone. A new mechanism needs
// its row here as well as its branches in press() and tick_puzzle().
std::vector<SorbetPeaks::KeyRule> World9Palace::key_rules(std::string_view basis) const {
  using K = KeyKind;
  std::vector<KeyRule> rules;
  if (one_of(basis, {"scale", "shape", "gear", "battery_gate", "chest"})) {
    rules = {{"item", K::Item}, {"station", K::Prop}, {"wrong_pan", K::Target, true}};
  } else if (basis == "irrigation") {
    rules = {{"flower", K::Prop}, {"pipe", K::Prop}};
  } else if (basis == "sluice") {
    rules = {{"item", K::Item}, {"lock", K::Target}, {"float", K::Prop}};
  } else if (basis == "mirrors") {
    rules = {{"mirrors", K::TwoProps}, {"lamp", K::Prop}, {"receiver", K::Prop}};
  } else if (one_of(basis, {"comet_chute", "comet_timing"})) {
    rules = {{"release", K::Target}, {"station", K::Prop}, {"ball", K::Prop}};
  } else if (one_of(basis, {"constellation_sequence", "constellation_steps"})) {
    rules = {{"buttons", K::ThreeProps}};
  } else if (basis == "atlas_order") {
    rules = {{"slots", K::ThreeProps}, {"books", K::ThreeProps}};
  } else if (basis == "spectral_filter") {
    rules = {{"station", K::Prop}, {"lamp", K::Prop}, {"receiver", K::Prop}};
  } else if (basis == "telescope_alignment") {
    rules = {{"station", K::Prop}, {"map", K::Prop}};
  } else if (basis == "boss_latch") {
    rules = {{"station", K::Prop}};
  } else if (basis == "boss_cycle") {
    rules = {{"rings", K::ThreeProps}, {"platform", K::Prop}, {"x", K::Number}, {"phase_lamps", K::ThreeProps}};
  }
  rules.push_back({"reset", K::Target, true});
  return rules;
}

// An unknown id gets the shared inert_ state, wiped on each such call, so writes to it reach no
// real puzzle. Callers can therefore use the reference without a null test.
PalaceState& World9Palace::pstate(std::string_view puzzle_id) {
  auto found = pstates_.find(puzzle_id);
  if (found != pstates_.end()) return found->second;
  inert_ = PalaceState{};
  return inert_;
}

// Makes an item takeable again: unused, visible, at its home, and out of her hands if she holds
// it. An empty or unknown name is ignored, so puzzles without an item can call it too.
void World9Palace::home_item(const std::string& item) {
  auto carry = g->items.find(item);
  if (item.empty() || carry == g->items.end()) return;
  carry->second.used = false;
  if (eng::Sprite2D* s = sprite(item)) {
    s->visible = true;
    s->position = carry->second.home;
  }
  if (g->carried == item) g->carried.clear();
}

// Puts a puzzle back to its start. Only state, items, ball and button tints are reset here; the
// float, mirrors, flower and telescope follow on later ticks, since tick_puzzle() derives them
// from the angles and heat. The route is left alone because the next release sets it again.
void World9Palace::clear_puzzle(const Dictionary& p) {
  PalaceState& s = pstate(text(p, "id"));
  const std::array<std::string, 3> no_slots{};
  s.active = false;
  s.elapsed = 0.0;
  s.progress = 0;
  s.angle = 0;
  s.angles = {0, 0};
  s.heat = 0.0;
  s.flight = 0.0;
  s.released = false;
  home_item(text(p, "item"));
  const std::string ball = text(p, "ball");
  if (const PropEntry* entry = prop(ball)) entry->sprite->position = entry->home;
  s.velocity = {};
  const std::vector<std::string> books = texts(p, "books");
  if (!books.empty()) {
    // A book in her hand is put back before the loop sends each book home, whether it lay in a
    // slot or not.
    if (index_in(books, g->carried) >= 0) return_carried();
    for (const std::string& book : books) home_item(book);
    s.slots = no_slots;
  }
  for (const std::string& button : texts(p, "buttons")) tint(button, WHITE);
}

// Takes one button of the sequence. With the order 2, 0, 1, pressing 2 then 0 gives progress 2,
// and pressing 1 solves it. A wrong button drops progress to 0 and does not itself count as a new
// first step: 2, 2 leaves 0, so 2 must be pressed once more.
void World9Palace::choose(const Dictionary& p, int index) {
  PalaceState& s = pstate(text(p, "id"));
  const eng::Array order = p.get("order").as_array();
  if (s.progress < static_cast<int>(order.size()) && index == static_cast<int>(order[static_cast<size_t>(s.progress)].to_real())) {
    ++s.progress;
    g->sfx("collect");
  } else {
    s.progress = 0;
    g->sfx("pop");
  }
  const std::vector<std::string> buttons = texts(p, "buttons");
  for (size_t k = 0; k < buttons.size(); ++k) {
    bool lit = false;
    // A button is lit when it is among the first `progress` entries of the order, so a mistake
    // darkens them all in the same pass.
    for (int i = 0; i < s.progress; ++i) lit = lit || static_cast<int>(order[static_cast<size_t>(i)].to_real()) == static_cast<int>(k);
    tint(buttons[k], lit ? LIT : WHITE);
  }
  if (s.progress >= 3) solve(p);
}

// --- Offering targets and presses ---------------------------------------------------------------------------

bool World9Palace::target_available(const InteractionTarget& t) {
  if (!offerable(t)) return false;
  const Dictionary& p = puzzle_of(t);
  const std::string item = text(p, "item");
  if (!t.id.empty() && t.id == item) {
    auto carry = g->items.find(item);
    const eng::Sprite2D* s = sprite(item);
    if ((carry != g->items.end() && carry->second.used) || (s && !s->visible)) return false;
    if (text(p, "basis") != "sluice") return true;
    // The sluice's item is in reach only at level 1, and only once the float has come within 2 px
    // of 28 px above its home. Turning the valve is not enough by itself; at level 2 the float
    // rides too high.
    const PropEntry* floater = prop(text(p, "float"));
    return pstate(text(p, "id")).angle == 1 && floater &&
           std::abs(floater->sprite->position.y - (floater->home.y - FLOAT_STEP)) <= FLOAT_REST;
  }
  if (t.kind == "book") {
    auto carry = g->items.find(t.id);
    // A book standing in a slot is marked used and is not offered by itself; pressing its slot
    // takes it out.
    return carry == g->items.end() || !carry->second.used;
  }
  return true;
}

void World9Palace::interact() {
  ensure_setup();
  if (!g) return;
  const InteractionTarget* found = g->nearest_target();
  if (!found) {
    // Pressing with no target near is how she lets go of an item: it goes back home.
    return_carried();
    return;
  }
  const InteractionTarget t = *found;  // presses may change `targets`
  const Dictionary& p = puzzle_of(t);
  PalaceState& s = pstate(text(p, "id"));
  // The reset comes before the other cases so that it works for every basis and never reaches
  // press().
  if (!t.id.empty() && t.id == text(p, "reset")) {
    clear_puzzle(p);
    return;
  }
  if ((!t.id.empty() && t.id == text(p, "item")) || t.kind == "book") {
    // What she held before goes home rather than hanging where she last held it.
    if (g->carried != t.id) return_carried();
    g->carried = t.id;
    g->sfx("collect");
    return;
  }
  press(t, p, s);
}

// Handles a press on anything but a reset, an item or a book. Settings step 0, 1, 2 and back to 0,
// so an overshot one comes round again. "constellation_steps" has no branch because its plates are
// worked by standing on them, in tick_plates().
void World9Palace::press(const InteractionTarget& t, const Dictionary& p, PalaceState& s) {
  const std::string basis = text(p, "basis");
  if (one_of(basis, {"scale", "shape", "gear", "battery_gate", "chest"})) {
    press_item_basis(t, p, s);
  } else if (one_of(basis, {"irrigation", "spectral_filter", "telescope_alignment"})) {
    s.angle = (s.angle + 1) % 3;
  } else if (basis == "sluice") {
    if (t.id == text(p, "lock")) {
      const std::string item = text(p, "item");
      if (!item.empty() && g->carried == item) {
        g->consume(item);
        solve(p);
      }
    } else {
      s.angle = (s.angle + 1) % 3;
    }
  } else if (basis == "mirrors") {
    const int k = index_in(texts(p, "mirrors"), t.id);
    if (k >= 0) s.angles[static_cast<size_t>(k)] = (s.angles[static_cast<size_t>(k)] + 1) % 3;
  } else if (one_of(basis, {"comet_chute", "comet_timing"})) {
    if (t.id == text(p, "release")) {
      // `released` stays set after the landing, so a missed throw cannot be repeated until
      // clear_puzzle() runs.
      if (s.released) return;
      s.released = true;
      s.active = true;
      s.flight = 0.0;
      // The route is fixed at release; turning the station while the comet is in flight flips its
      // picture but does not redirect the comet.
      s.route = s.angle;
      s.velocity = RELEASE_SPEED;
    } else {
      s.angle = (s.angle + 1) % 2;
    }
  } else if (basis == "constellation_sequence") {
    const int k = index_in(texts(p, "buttons"), t.id);
    if (k >= 0) choose(p, k);
  } else if (basis == "atlas_order") {
    const int k = index_in(texts(p, "slots"), t.id);
    if (k >= 0) press_slot(k, p, s);
  } else if (basis == "boss_latch") {
    open_boss();
  } else if (basis == "boss_cycle") {
    feed_ring(p);
  }
}

void World9Palace::press_item_basis(const InteractionTarget& t, const Dictionary& p, PalaceState& s) {
  const std::string item = text(p, "item");
  // The wrong pan sends the item home without using it up, so the puzzle can still be solved.
  if (t.id == text(p, "wrong_pan")) {
    if (!item.empty() && g->carried == item) return_carried();
    return;
  }
  if (item.empty() || g->carried != item) return;
  g->consume(item);
  s.active = true;
  // `elapsed` has been counting since set-up, so it must restart here; otherwise the scale could
  // pass its delay on the very next tick.
  s.elapsed = 0.0;
  if (text(p, "basis") != "scale") {
    solve(p);
    return;
  }
  const PropEntry* station = prop(text(p, "station"));
  // Only the scale shows the item resting on its pan while the delay runs; the other bases were
  // solved above.
  if (eng::Sprite2D* shown = sprite(item); shown && station) {
    shown->visible = true;
    shown->position = station->home + SCALE_SEAT;
  }
}

// Puts a carried book into slot k or takes one out. A book already there goes home when another
// replaces it. The puzzle is solved when slot k holds books[k] for all three.
void World9Palace::press_slot(int k, const Dictionary& p, PalaceState& s) {
  const std::vector<std::string> slots = texts(p, "slots");
  const std::vector<std::string> books = texts(p, "books");
  std::string& held = s.slots[static_cast<size_t>(k)];
  if (index_in(books, g->carried) >= 0) {
    if (!held.empty()) home_item(held);
    held = g->carried;
    // Marking the book used stops target_available() from offering it while it stands in the slot.
    g->items[held].used = true;
    const PropEntry* slot = prop(slots[static_cast<size_t>(k)]);
    if (eng::Sprite2D* b = sprite(held); b && slot) b->position = slot->home + SLOT_SEAT;
    g->carried.clear();
  } else if (!held.empty()) {
    // `held` refers to the slot itself, so the name is copied before the slot is emptied.
    const std::string book = held;
    held.clear();
    g->items[book].used = false;
    if (g->carried.empty()) {
      g->carried = book;
    } else {
      // Reached when her hands hold something that is not one of these books: she keeps it and the
      // book goes home.
      home_item(book);
    }
  }
  if (books.size() == 3 && std::equal(books.begin(), books.end(), s.slots.begin())) solve(p);
}

void World9Palace::feed_ring(const Dictionary& p) {
  // The ring takes water only while the boss's window is open; at other times the press does
  // nothing.
  if (boss_window <= 0.0) return;
  fill_ring_with_water(p, state(text(p, "id")));
}

// --- The physics update ---------------------------------------------------------------------------------------

void World9Palace::tick(double dt) {
  ensure_setup();
  if (!g) return;
  // Solved puzzles keep their state through a death. The boss is restored only if it still has
  // health, so a beaten one stays beaten.
  if (new_death()) {
    for (const Dictionary& p : puzzles) {
      if (!is_solved(text(p, "id"))) clear_puzzle(p);
    }
    if (has_boss && boss_hp > 0) {
      restore_boss();
      shots.clear();
      attack_clock = 0.0;
      // The index -1 differs from the first computed index 0, so a shot starts on the first tick
      // the hero is in range again.
      attack_index = -1;
    }
  }
  std::string contact;
  for (const Dictionary& p : puzzles) {
    const std::string id = text(p, "id");
    if (!state(id).disabled) tick_puzzle(p, pstate(id), dt, contact);
  }
  // Stored after all puzzles have run, so each of them compared against last tick's plate.
  // Stepping off leaves it empty, and stepping back on the same plate counts as a new step.
  plate_contact = contact;
  // Targets follow their owners after the puzzles have moved the props, so the reach matches this
  // tick's positions.
  for (InteractionTarget& t : g->targets) {
    if (const eng::Sprite2D* owner = sprite(t.owner)) t.p = owner->position + t.offset;
  }
  if (has_boss) tick_boss(dt);
}

void World9Palace::tick_puzzle(const Dictionary& p, PalaceState& s, double dt, std::string& contact) {
  const std::string id = text(p, "id");
  const std::string basis = text(p, "basis");
  s.elapsed += dt;
  if (basis == "boss_cycle") {
    // The platform runs on the base PuzzleState, not on `s`, and is moved before the solved check
    // below. At elapsed 0 it is at home, after about 2.09 s it is 140 px up, and after about 4.19
    // s it is home again.
    PuzzleState& cycle = state(id);
    cycle.elapsed += dt;
    const std::string platform = text(p, "platform");
    const PropEntry* entry = prop(platform);
    if (cycle.active && entry) {
      g->shift(platform, entry->home - Vec2{0, BOSS_RISE * static_cast<float>(0.5 - 0.5 * std::cos(LIFT_RATE * cycle.elapsed))});
    }
  }
  // A solved puzzle stops being updated here, so its props stay as they were at that moment.
  if (!ready_for(p) || is_solved(id)) return;
  if (basis == "scale") {
    if (s.active && s.elapsed >= SCALE_DELAY) solve(p);
  } else if (basis == "irrigation") {
    // Only setting 1 waters; settings 0 and 2 dry the flower. The clamp keeps a long dry spell
    // from building up a debt below 0.
    s.heat = std::clamp(s.heat + (s.angle == 1 ? WATERING : -DRYING) * dt, 0.0, 1.0);
    tint(text(p, "flower"), lerp(WHITE, WATERED, static_cast<float>(s.heat)));
    if (s.heat >= 1.0) solve(p);
  } else if (basis == "sluice") {
    const std::string floater = text(p, "float");
    if (const PropEntry* entry = prop(floater)) {
      const float goal = entry->home.y - FLOAT_STEP * static_cast<float>(s.angle);
      const float y = entry->sprite->position.y;
      const float step = FLOAT_SPEED * static_cast<float>(dt);
      // The step is clamped on both sides, so the float lands on its level instead of
      // overshooting, whether it rises or sinks.
      g->shift(floater, {entry->home.x, y + std::clamp(goal - y, -step, step)});
      const std::string item = text(p, "item");
      auto carry = g->items.find(item);
      // The item rides on the float until she takes it; without this test it would be pulled out
      // of her hands each tick.
      if (eng::Sprite2D* it = sprite(item); it && carry != g->items.end() && !carry->second.used && g->carried != item) {
        it->position = entry->sprite->position + FLOAT_SEAT;
      }
    }
  } else if (basis == "mirrors") {
    const std::vector<std::string> mirrors = texts(p, "mirrors");
    for (size_t k = 0; k < mirrors.size() && k < 2; ++k) {
      if (eng::Sprite2D* m = sprite(mirrors[k])) {
        m->set_flip_h(s.angles[k] == 1);
        m->modulate = s.angles[k] == 2 ? MIRROR_TURNED : WHITE;
      }
    }
    // The first mirror must be flipped and the second turned to its third setting, the same pair
    // that completes the beam in draw_puzzle().
    if (s.angles[0] == 1 && s.angles[1] == 2) solve(p);
  } else if (one_of(basis, {"comet_chute", "comet_timing"})) {
    tick_comet(p, s, dt);
  } else if (basis == "constellation_steps") {
    tick_plates(p, contact);
  } else if (basis == "spectral_filter") {
    // `angle` indexes the three filter colours directly, which holds because press() keeps it
    // between 0 and 2.
    tint(text(p, "station"), FILTERS[s.angle]);
    if (s.angle == 1) solve(p);
  } else if (basis == "telescope_alignment") {
    if (const PropEntry* entry = prop(text(p, "station"))) {
      const float turn = TELESCOPE_TURN * static_cast<float>(s.angle);
      // The sprite turns about its position, so it is shifted by f minus the rotated f. That keeps
      // the bottom centre in place and the telescope swings on its foot.
      const Vec2 f{entry->size.x / 2, entry->size.y};
      entry->sprite->rotation = turn;
      entry->sprite->position = entry->home + f - f.rotated(turn);
    }
    if (s.angle == 2) solve(p);
  }
}

// Works the plates by standing on them. A plate counts once per visit: choose() runs only when the
// plate differs from last tick's contact, otherwise standing still would press it every tick and
// break the sequence.
void World9Palace::tick_plates(const Dictionary& p, std::string& contact) {
  const Player* hero = g->player.get();
  if (!hero) return;
  const std::vector<std::string> plates = texts(p, "buttons");
  for (size_t k = 0; k < plates.size(); ++k) {
    const PropEntry* plate = prop(plates[k]);
    if (!plate) continue;
    const float centre = plate->home.x + plate->size.x / 2;
    if (std::abs(hero->position.x - centre) >= PLATE_REACH * plate->size.x || std::abs(hero->position.y - GROUND) >= PLATE_HEIGHT) continue;
    contact = plates[k];
    if (contact != plate_contact) choose(p, static_cast<int>(k));
    return;
  }
}

void World9Palace::tick_comet(const Dictionary& p, PalaceState& s, double dt) {
  const std::vector<std::string> cups = texts(p, "cups");
  if (text(p, "basis") == "comet_timing") {
    // The cups swing up to 50 px to each side of home, also before the release, so the throw can
    // be timed. The offset is taken from home each tick and cannot drift.
    const float swing = CUP_SWING * static_cast<float>(std::sin(CUP_RATE * s.elapsed));
    for (const std::string& cup : cups) {
      if (const PropEntry* entry = prop(cup)) g->shift(cup, entry->home + Vec2{swing, 0});
    }
  }
  if (eng::Sprite2D* station = sprite(text(p, "station"))) station->set_flip_h(s.angle == 1);
  if (!s.active) return;
  s.flight += dt;
  const PropEntry* ball = prop(text(p, "ball"));
  if (!ball) return;
  eng::Sprite2D* comet = ball->sprite;
  if (s.flight <= CHUTE_TIME) {
    // u runs from 0 to 1 along the chute. Squaring it makes the comet start slowly: halfway
    // through the time it has covered a quarter of the drop. The velocity set here is what the
    // free flight starts with.
    const float u = static_cast<float>(s.flight / CHUTE_TIME);
    comet->position = ball->home + CHUTE_DROP * (u * u);
    s.velocity = CHUTE_SPEED * u;
  } else {
    s.velocity.y += COMET_GRAVITY * static_cast<float>(dt);
    comet->position += s.velocity * static_cast<float>(dt);
    const size_t route = static_cast<size_t>(s.route);
    // Only "comet_chute" steers toward the chosen cup, by at most 300 px/s; in "comet_timing" the
    // comet flies freely and the timing of the release decides.
    if (text(p, "basis") == "comet_chute" && route < cups.size()) {
      if (const eng::Sprite2D* cup = sprite(cups[route])) {
        const float goal = cup->position.x + CUP_AIM;
        const float most = STEER_SPEED * static_cast<float>(dt);
        comet->position.x += std::clamp(goal - comet->position.x, -most, most);
      }
    }
  }
  if (comet->position.y < LANDING_Y) return;
  s.active = false;
  // The second cup is always the goal, so route 0 leads to the wrong one. The comet's centre must
  // land less than 20 px from the centre of the cup where it stands now.
  const PropEntry* goal = prop(cups[1]);
  if (goal && std::abs(comet->position.x + COMET_HALF - (goal->sprite->position.x + goal->size.x / 2)) < GOAL_REACH) solve(p);
}

// --- The boss ---------------------------------------------------------------------------------------------------

void World9Palace::tick_boss(double dt) {
  // The base update runs first, so the arms are fitted to this tick's fist positions.
  SorbetPeaks::tick_boss(dt);
  const std::pair<const char*, const char*> arms[] = {{"boss_arm_left", BOSS_FIST_LEFT}, {"boss_arm_right", BOSS_FIST_RIGHT}};
  for (const auto& [arm_id, fist_id] : arms) {
    const PropEntry* arm = prop(arm_id);
    const PropEntry* fist = prop(fist_id);
    if (!arm || !fist || !arm->sprite->texture()) continue;
    const float image_height = static_cast<float>(arm->sprite->texture()->height());
    if (image_height <= 0) continue;
    // Stretches the arm to follow its fist down: a 40 px arm with its fist 20 px below home is
    // drawn 60 px tall. A fist above home does not shorten it.
    arm->sprite->scale.y = (arm->size.y + std::max(0.0f, fist->sprite->position.y - fist->home.y)) / image_height;
  }
  const std::vector<std::string> lamps = texts(definition(BOSS_CYCLE), "phase_lamps");
  for (size_t k = 0; k < lamps.size(); ++k) tint(lamps[k], static_cast<int>(k) < boss_hits ? LAMP_LIT : LAMP_DARK);
  if (boss_hp <= 0) {
    shots.clear();
  } else {
    tick_shots(dt);
  }
  // Comes last because the pose depends on the shots and the window as they stand after this tick.
  show_pose();
}

// Picks the pose by priority: beaten first, then resting while the window is closed and the hero
// is farther left than BOSS_WAKE, then attacking while a fist slams or a shot is still charging,
// and otherwise the plain awake pose.
std::string_view World9Palace::dragon_pose() const {
  if (boss_hp <= 0) return POSES[3];
  const Player* hero = g ? g->player.get() : nullptr;
  const float x = V::coord(definition(BOSS_CYCLE).get("x"));
  if (boss_window <= 0.0 && (!hero || hero->position.x < x - BOSS_WAKE)) return POSES[0];
  const bool slamming = boss_window <= 0.0 && fists_slamming();
  const bool charging = std::any_of(shots.begin(), shots.end(), [](const Shot& s) { return !s.fired; });
  return slamming || charging ? POSES[2] : POSES[1];
}

void World9Palace::show_pose() {
  const std::string_view next = dragon_pose();
  if (next == pose) return;
  // Remembered even if no picture is found below, so a missing frame is looked up once per change
  // of pose and not every tick.
  pose = std::string(next);
  eng::Sprite2D* body = sprite("boss_body");
  const Dictionary ext = g->document.get("extensions").as_dictionary().get(Variant(table_key())).as_dictionary();
  const std::vector<std::string> frames = texts(ext, "dragon_frames");
  // `dragon_frames` must list its pictures in the order of POSES, since the pose's position there
  // picks the frame.
  const size_t index = static_cast<size_t>(std::find(POSES.begin(), POSES.end(), next) - POSES.begin());
  if (!body || index >= frames.size()) return;
  if (std::shared_ptr<eng::Texture> picture = g->png(frames[index])) body->set_texture(picture);
}

void World9Palace::tick_shots(double dt) {
  const Player* hero = g->player.get();
  const float x = V::coord(definition(BOSS_CYCLE).get("x"));
  // Out of range the clock stops and shots already in the air freeze too; both go on when the hero
  // returns.
  if (!hero || hero->position.x < x - SHOT_RANGE) return;
  attack_clock += dt;
  const double period = SHOT_PERIOD - PERIOD_PER_HIT * boss_hits;
  // Each change of the period number starts one shot. A hit shortens the period and can change the
  // number at once: at 12 s, a period going from 3 to 2.35 s would move it from 4 to 5.
  const int n = static_cast<int>(std::floor(attack_clock / period));
  if (n != attack_index) {
    attack_index = n;
    shots.push_back(Shot{x + SHOT_FROM.x, SHOT_FROM.y, 0.0, false});
  }
  const float speed = SHOT_SPEED + SPEED_PER_HIT * static_cast<float>(boss_hits);
  for (Shot& shot : shots) {
    shot.age += dt;
    // A charging shot ages in place and cannot hurt; it moves left and hits only once SHOT_CHARGE
    // has passed.
    if (shot.age < SHOT_CHARGE) continue;
    shot.fired = true;
    shot.x -= speed * static_cast<float>(dt);
    if (std::abs(shot.x - hero->position.x) < SHOT_REACH_X && std::abs(shot.y - (hero->position.y - SHOT_AIM)) < SHOT_REACH_Y) g->damage();
  }
  // Shots are removed after the loop, since erasing inside it would invalidate the iteration.
  std::erase_if(shots, [&](const Shot& s) { return s.x <= x - SHOT_GONE || s.age >= SHOT_LIFE; });
}

// --- Drawing ----------------------------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> World9Palace::rope_texture() {
  if (!g) return nullptr;
  return g->png(asset_path("cable"));
}

std::string World9Palace::action_label(std::string_view /*kind*/) { return ACTION_LABEL; }

void World9Palace::draw_effects(eng::Canvas& canvas) {
  if (!initialized || !g) return;
  draw_cable(canvas);
  for (const Dictionary& p : puzzles) {
    if (!state(text(p, "id")).disabled) draw_puzzle(canvas, p, pstate(text(p, "id")));
  }
  std::shared_ptr<eng::Texture> core = g->png(asset_path("boss_core"));
  if (!core) return;
  for (const Shot& shot : shots) {
    // A charging shot blinks pink with an opacity between 0.05 and 0.65; a fired one is drawn in
    // full.
    const Color c = shot.fired ? WHITE : Color{1, 0.5f, 0.7f, static_cast<float>(0.35 + 0.3 * std::sin(SHOT_BLINK * shot.age))};
    canvas.draw_texture_rect(core, Rect2{Vec2{shot.x - SHOT_SIZE / 2, shot.y - SHOT_SIZE / 2}, Vec2{SHOT_SIZE, SHOT_SIZE}}, c);
  }
}

void World9Palace::draw_cable(eng::Canvas& canvas) {
  std::shared_ptr<eng::Texture> cable = rope_texture();
  if (!cable) return;
  const Dictionary ext = g->document.get("extensions").as_dictionary().get(Variant(table_key())).as_dictionary();
  for (const Variant& v : ext.get("ropes").as_array()) {
    if (!v.is_dictionary()) continue;
    const PropEntry* a = prop(text(v.as_dictionary(), "a"));
    const PropEntry* b = prop(text(v.as_dictionary(), "b"));
    if (!a || !b) continue;
    const Vec2 from = a->sprite->position + a->size * CABLE_AT;
    const Vec2 to = b->sprite->position + b->size * CABLE_AT;
    // The cable is drawn down the local y axis, so a quarter turn is taken off the angle. With b
    // straight below a, the angle is a quarter turn and the rotation comes out as 0.
    canvas.push_transform(eng::Transform2D::from_parts(from, (to - from).angle() - std::numbers::pi_v<float> / 2, {1, 1}));
    canvas.draw_texture_rect(cable, Rect2{-CABLE_WIDTH / 2, 0, CABLE_WIDTH, from.distance_to(to)});
    canvas.pop_transform();
  }
}

void World9Palace::draw_puzzle(eng::Canvas& canvas, const Dictionary& p, const PalaceState& s) {
  const std::string basis = text(p, "basis");
  if (basis == "mirrors") {
    const std::vector<std::string> mirrors = texts(p, "mirrors");
    if (mirrors.size() != 2) return;
    const std::string ids[4] = {text(p, "lamp"), mirrors[0], mirrors[1], text(p, "receiver")};
    Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
      // If one of the four props is missing, no part of the beam is drawn.
      const PropEntry* e = prop(ids[i]);
      if (!e) return;
      points[i] = e->sprite->position + e->size * BEAM_AT;
    }
    canvas.draw_line(points[0], points[1], BEAM, 1.0f);
    // Each stretch of the beam needs the mirrors before it to be right, so the light shows how far
    // the solution has got.
    if (s.angles[0] == 1) canvas.draw_line(points[1], points[2], BEAM, 1.0f);
    if (s.angles[0] == 1 && s.angles[1] == 2) canvas.draw_line(points[2], points[3], BEAM, 1.0f);
  } else if (basis == "spectral_filter" && s.angle == 1) {
    const PropEntry* lamp = prop(text(p, "lamp"));
    const PropEntry* receiver = prop(text(p, "receiver"));
    if (lamp && receiver) canvas.draw_line(lamp->home + FILTER_AT, receiver->home + FILTER_AT, FILTER_BEAM, 2.0f);
  } else if (basis == "irrigation" && s.angle == 1) {
    if (const PropEntry* pipe = prop(text(p, "pipe"))) {
      canvas.draw_line(pipe->home + Vec2{0, WATER_Y}, pipe->home + Vec2{pipe->size.x, WATER_Y}, WATER_LINE, 2.0f);
    }
  } else if (basis == "telescope_alignment") {
    if (const PropEntry* map = prop(text(p, "map"))) {
      for (int k = 0; k < 3; ++k) canvas.draw_circle(map->home + Vec2{14.0f + 16.0f * k, 18}, 3.0f, s.angle == 2 ? STAR_LIT : STAR_DARK);
    }
  }
}

}  // namespace noralune
