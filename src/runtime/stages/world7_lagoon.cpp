/*
 * Runs the lagoon stage's puzzles. A press changes a small state kept per puzzle, and the update
 * turns that state into positions, rotations, tints and timers. Both branch on the row's `basis`
 * text, so a mechanism is spread over a rule in `key_rules`, a branch in `press` and usually one
 * in `tick_puzzle`. Solving happens in the press when the state already allows it, otherwise in a
 * later update. The `protection` countdown belongs to the stage, not to one puzzle, so a bubble
 * taken at one ring also counts at another. Presses and updates run `ensure_setup` first and stop
 * if there is no runtime `g`.
 */
#include "src/runtime/stages/world7_lagoon.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color CLAMPED = Color::rgba8(0xaf, 0xff, 0xe6);
constexpr Color BLOOM = Color::rgba8(0xec, 0x78, 0xae);
constexpr Color DIVING_GAUGE{0.4f, 0.4f, 0.5f, 1};
constexpr Color PROTECTION_BUBBLE{1, 1, 1, 0.65f};
constexpr Vec2 PROTECTION_AT{-30, -56};
constexpr Vec2 PROTECTION_SIZE{60, 60};
constexpr const char* ACTION_LABEL = "Düzeneği kullan";

constexpr float COVER_REACH = 23.0f;
constexpr float LATCH_REACH = 24.0f;
// At 22 units a second the platform stands 66 units up when `BUCKET_DELAY` ends at 3 s, and
// reaches the full 68 just after, so the cover starts to count almost at the top.
constexpr float BUCKET_RISE = 68.0f;
constexpr float BUCKET_RATE = 22.0f;
constexpr float BUCKET_DROP = 0.3f;
// Negative because y grows downward: level 2 puts the float 48 units above its home.
constexpr float SLUICE_STEP = -24.0f;
constexpr double WOBBLE_RATE = 3.0;
// The decay rate is 0.2 a second with no clamp, 1.3 with one and 2.4 with both.
constexpr double DAMPING_BASE = 0.2;
constexpr double DAMPING_PER_CLAMP = 1.1;
// This floor lies below `SETTLED` and the unclamped one above it, so only a platform with both
// clamps can calm down for its whole swing.
constexpr double WOBBLE_FLOOR = 0.4;
constexpr double WOBBLE_UNCLAMPED = 5.0;
constexpr float NEEDLE_TURN = 0.08f;
constexpr float BUOY_STEP = 8.0f;
constexpr float BUOY_SCALE = 0.25f;
constexpr float LOAD_TILT = 0.09f;
// From dry, the plant needs about 2.9 s of water; from full it dries out in 4 s.
constexpr double WATERING = 0.35;
constexpr double DRYING = 0.25;
constexpr float SHUTTER_CLOSED = -0.9f;
constexpr float FLOW_TURNED = -0.6f;
constexpr float CURRENT_PUSH = 180.0f;
constexpr float CURRENT_DRIFT = 24.0f;
constexpr double CURRENT_DRAIN = 2.0;  // on top of the one second a second
constexpr float SURFACE_STEP = 36.0f;  // where a heroine without protection comes back, right of `x`

bool one_of(std::string_view basis, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), basis) != set.end();
}

// `t` is not clamped here; the caller passes a charge already held between 0 and 1.
Color lerp(Color a, Color b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

std::string_view World7Lagoon::table_key() const { return "stage7"; }

void World7Lagoon::setup() { load_table(); }

// Tells the table loader which keys a row of this basis carries and what kind of thing each names.
// The press and tick code reads the keys by these same names, so the two must change together.
std::vector<SorbetPeaks::KeyRule> World7Lagoon::key_rules(std::string_view basis) const {
  using K = KeyKind;
  std::vector<KeyRule> rules;
  if (one_of(basis, {"scale", "shape", "chest"})) {
    rules = {{"item", K::Item}, {"station", K::Prop}, {"wrong_pan", K::Target, true}};
  } else if (one_of(basis, {"battery", "gear"})) {
    rules = {{"item", K::Item}, {"station", K::Prop}, {"platform", K::Prop}, {"cover", K::Prop}, {"wrong_pan", K::Target, true}};
  } else if (basis == "bucket") {
    rules = {{"bucket", K::Prop}, {"platform", K::Prop}, {"cover", K::Prop}};
  } else if (basis == "sluice") {
    rules = {{"item", K::Item}, {"lock", K::Target}, {"float", K::Prop}};
  } else if (basis == "jelly_damping") {
    // The position of a socket in its list is also the index of its clamp flag, so both lists have
    // to stay at two.
    rules = {{"clamps", K::TwoItems}, {"sockets", K::TwoProps}, {"platform", K::Prop}, {"needle", K::Prop}};
  } else if (basis == "jelly_buoyancy") {
    // `press` reads the two pumps by index without looking at the list's size, so a row needs both
    // names.
    rules = {{"pumps", K::TwoTargets}, {"buoys", K::TwoProps}, {"load", K::Prop}, {"gauge", K::Prop}};
  } else if (basis == "diving_bubble") {
    rules = {{"station", K::Target}, {"ring", K::Target}, {"zone", K::Span}, {"x", K::Number}, {"gauge", K::Prop}};
  } else if (basis == "irrigation") {
    rules = {{"plant", K::Prop}, {"live", K::Prop}};
  } else if (basis == "current_diverter") {
    rules = {{"shutters", K::TwoProps}, {"flows", K::TwoProps}, {"ring", K::Target}, {"zone", K::Span}, {"x", K::Number}};
  } else if (basis == "boss_latch") {
    rules = {{"station", K::Prop}, {"grip", K::Prop}};
  } else if (basis == "boss_cycle") {
    rules = {{"rings", K::ThreeProps}, {"platform", K::Prop}, {"x", K::Number}};
  }
  // Added for each basis, since `interact` looks for the reset target before it looks at the
  // basis.
  rules.push_back({"reset", K::Target, true});
  return rules;
}

// --- Items and resets --------------------------------------------------------------------------------------

void World7Lagoon::reset_item(std::string_view item) {
  // An empty name is normal here: `interact` passes on whatever is carried, even when her hands
  // are empty.
  if (item.empty() || !g) return;
  auto carry = g->items.find(item);
  if (carry == g->items.end()) return;
  // `target_available` refuses an item that is used or hidden, so the flag and the sprite must
  // both be restored before it can be picked up again.
  carry->second.used = false;
  if (eng::Sprite2D* s = sprite(item)) {
    s->visible = true;
    s->position = carry->second.home;
  }
  if (g->carried == item) g->carried.clear();
}

// Serves both the reset target and a death. It clears the fields of any basis alike and then
// undoes what only some of them have on screen. The solved mark is not touched, which is why
// `tick` skips solved rows itself.
void World7Lagoon::reset_local(const Dictionary& p) {
  PuzzleState& s = state(text(p, "id"));
  s.active = false;
  s.elapsed = 0.0;
  s.level = 0;
  s.left = 0;
  // The sides start unequal, so the load hangs tilted and an untouched puzzle cannot count as
  // balanced. One press on the first pump makes it 1 and 1.
  s.right = 1;
  s.phase = 0.0;
  s.amplitude = 10.0;
  s.balanced = 0.0;
  s.progress = 0;
  s.charge = 0.0;
  const std::string basis = text(p, "basis");
  if (basis == "jelly_damping") {
    s.clamps = {false, false};
    for (const std::string& clamp : texts(p, "clamps")) reset_item(clamp);
    for (const std::string& socket : texts(p, "sockets")) tint(socket, WHITE);
  }
  if (basis == "sluice") reset_item(text(p, "item"));
  const std::string platform = text(p, "platform");
  if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home);
  // The countdown is shared, so resetting one of these puzzles also ends protection gained at
  // another.
  if (basis == "diving_bubble" || basis == "current_diverter") protection = 0.0;
}

// --- Offering targets and presses --------------------------------------------------------------------------

bool World7Lagoon::target_available(const InteractionTarget& t) {
  if (!offerable(t)) return false;
  // An item already used up or not on screen is not offered, whatever its puzzle says.
  if (auto item = g->items.find(t.id); item != g->items.end()) {
    const eng::Sprite2D* s = sprite(t.id);
    if (item->second.used || (s && !s->visible)) return false;
  }
  const Dictionary& p = puzzle_of(t);
  // The sluice item can be taken only at the middle level, one 24-unit step above its home; at 0
  // and 2 it is out of reach.
  if (text(p, "basis") == "sluice" && t.id == text(p, "item")) return state(text(p, "id")).level == 1;
  return true;
}

void World7Lagoon::interact() {
  ensure_setup();
  if (!g) return;
  const InteractionTarget* found = g->nearest_target();
  if (!found) {
    // A copy, because `reset_item` takes a view of the name and clears `g->carried` itself. The
    // clear after it also covers a carried name that is not in the item table.
    const std::string carried = g->carried;
    reset_item(carried);
    g->carried.clear();
    return;
  }
  const InteractionTarget t = *found;
  const Dictionary& p = puzzle_of(t);
  PuzzleState& s = state(text(p, "id"));
  // Checked before items and the basis, so a reset works the same for any puzzle. The empty test
  // keeps a target without an id from matching an empty `reset` text.
  if (!t.id.empty() && t.id == text(p, "reset")) {
    reset_local(p);
    return;
  }
  if (g->items.count(t.id)) {
    g->carried = t.id;
    g->sfx("collect");
    return;
  }
  press(t, p, s);
}

// The order of the branches decides what a press means: wrong pan, then cover, then a running
// lift's station, and only then placing the item. A shape or chest is solved on placing; a scale
// waits `SCALE_DELAY` in the update; a battery or gear starts a lift and is solved at its cover.
void World7Lagoon::press_item_basis(const InteractionTarget& t, const Dictionary& p, PuzzleState& s) {
  const std::string basis = text(p, "basis");
  const std::string item = text(p, "item");
  if (t.id == text(p, "wrong_pan")) {
    if (g->carried == item) reset_item(item);
  } else if (t.id == text(p, "cover")) {
    if (s.active) solve(p);
  } else if ((basis == "battery" || basis == "gear") && s.active && t.id == text(p, "station")) {
    // A press at the station while the lift is active starts it over: the clock goes to zero and
    // the platform goes home in the same step.
    s.elapsed = 0.0;
    const std::string platform = text(p, "platform");
    if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home);
  } else if (!g->carried.empty() && g->carried == item) {
    g->consume(item);
    s.active = true;
    s.elapsed = 0.0;
    if (basis == "chest") {
      if (eng::Sprite2D* chest = sprite(text(p, "station"))) chest->set_texture(g->asset("chest_open"));
    }
    if (basis == "shape" || basis == "chest") solve(p);
  }
}

void World7Lagoon::press(const InteractionTarget& t, const Dictionary& p, PuzzleState& s) {
  const std::string basis = text(p, "basis");
  if (one_of(basis, {"scale", "shape", "battery", "gear", "chest"})) {
    press_item_basis(t, p, s);
  } else if (basis == "bucket") {
    if (t.id == text(p, "cover")) {
      // The same wait as in `tick_covers`, so pressing the cover gives no advantage over touching
      // it.
      if (s.active && s.elapsed >= BUCKET_DELAY) solve(p);
    } else {
      s.active = true;
      s.elapsed = 0.0;
    }
  } else if (basis == "sluice") {
    if (t.id == text(p, "lock")) {
      if (!g->carried.empty() && g->carried == text(p, "item")) {
        g->consume(g->carried);
        solve(p);
      }
    } else {
      // Any target but the lock steps the level 0, 1, 2 and back to 0, so an overshoot is mended
      // by going round again.
      s.level = (s.level + 1) % 3;
    }
  } else if (basis == "jelly_damping") {
    const std::vector<std::string> sockets = texts(p, "sockets");
    const std::vector<std::string> clamps = texts(p, "clamps");
    const auto at = std::find(sockets.begin(), sockets.end(), t.id);
    if (at != sockets.end()) {
      // Either clamp fits either socket; only a filled socket or a carried thing that is not one
      // of this row's clamps is refused.
      const size_t k = static_cast<size_t>(at - sockets.begin());
      const bool holds_clamp = std::find(clamps.begin(), clamps.end(), g->carried) != clamps.end();
      if (!holds_clamp || s.clamps[k]) return;
      // The name is copied before `consume`, as it is still needed to show the clamp sitting in
      // its socket.
      const std::string clamp = g->carried;
      g->consume(clamp);
      s.clamps[k] = true;
      tint(sockets[k], CLAMPED);
      if (eng::Sprite2D* c = sprite(clamp)) {
        c->visible = true;
        c->position = prop(sockets[k])->home;
      }
    } else if (s.clamps[0] && s.clamps[1] && std::abs(std::sin(s.phase) * s.amplitude) < SETTLED) {
      // The test takes the momentary displacement, not the amplitude. With both clamps in,
      // amplitude 5 and phase 0.2 give about 0.99, below 1.2, so a press as the platform crosses
      // the middle already counts.
      s.active = true;
      solve(p);
    }
  } else if (basis == "jelly_buoyancy") {
    const std::vector<std::string> pumps = texts(p, "pumps");
    if (t.id == pumps[0]) {
      // Settings run from 0 to 3 and wrap, so a pump pressed too often comes round again.
      s.left = (s.left + 1) % 4;
    } else if (t.id == pumps[1]) {
      s.right = (s.right + 1) % 4;
    } else if (s.left == s.right && s.left >= 1 && s.balanced >= BALANCE_HOLD) {
      // Equal settings of 0 do not count, and `balanced` must have reached half a second, so a
      // press right after the last pump stroke does nothing.
      solve(p);
    }
  } else if (basis == "diving_bubble") {
    if (t.id == text(p, "station")) {
      s.level = (s.level + 1) % 3;
    } else if (t.id == text(p, "ring")) {
      // The ring refills the protection to its full 12 s, but only while the station stands at
      // level 1.
      if (s.level == 1) protection = PROTECTION;
    } else if (protection > 0.0) {
      solve(p);
    }
  } else if (basis == "irrigation") {
    s.angle = (s.angle + 1) % 2;
  } else if (basis == "current_diverter") {
    const std::vector<std::string> shutters = texts(p, "shutters");
    const auto at = std::find(shutters.begin(), shutters.end(), t.id);
    if (t.id == text(p, "ring")) {
      protection = PROTECTION;
    } else if (at != shutters.end()) {
      // Shutters must be closed in list order, and a wrong one reopens them both. First then
      // second gives 1, then 2; first pressed twice gives 1, then 0, because index 0 no longer
      // equals the progress.
      s.progress = static_cast<int>(at - shutters.begin()) == s.progress ? s.progress + 1 : 0;
    } else if (s.progress == 2 && protection > 0.0) {
      solve(p);
    }
  } else if (basis == "boss_latch") {
    open_boss();
  } else if (basis == "boss_cycle") {
    press_ring(p, s);
  }
}

void World7Lagoon::charge(std::string_view kind) {
  ensure_setup();
  // Water is given one load at a time, and only while the boss has health left.
  if (!g || kind != "lagoon_source" || boss_hp <= 0 || g->water_carried) return;
  g->water_carried = true;
  g->sfx("bubble");
}

// --- The physics update ---------------------------------------------------------------------------------------

void World7Lagoon::tick(double dt) {
  ensure_setup();
  if (!g) return;
  if (new_death()) {
    // Cleared here and not only in `reset_local`, so it is gone even when no diving or current
    // puzzle is left to reset.
    protection = 0.0;
    for (const Dictionary& p : puzzles) {
      const std::string basis = text(p, "basis");
      const bool resets = one_of(basis, {"jelly_damping", "jelly_buoyancy", "diving_bubble", "current_diverter", "sluice"});
      if (resets && !is_solved(text(p, "id")) && !state(text(p, "id")).disabled) reset_local(p);
    }
    restore_boss();
  }
  // Counts down once per update and before the puzzles, so `tick_deep_water` tests the value that
  // holds for this step.
  protection = std::max(0.0, protection - dt);
  for (const Dictionary& p : puzzles) {
    PuzzleState& s = state(text(p, "id"));
    if (!s.disabled) tick_puzzle(p, s, dt);
  }
  if (has_boss) tick_boss(dt);
}

// The clock runs for each enabled puzzle, solved or not; presses set it to zero, which makes it
// the time since the last start.
void World7Lagoon::tick_puzzle(const Dictionary& p, PuzzleState& s, double dt) {
  const std::string basis = text(p, "basis");
  const bool solved = is_solved(text(p, "id"));
  s.elapsed += dt;
  if (basis == "scale" && s.active && s.elapsed >= SCALE_DELAY) solve(p);
  if (one_of(basis, {"battery", "gear", "boss_cycle"}) && s.active) lift(text(p, "platform"), p, s);
  tick_covers(p, s);
  if (basis == "bucket" && s.active) {
    // After 2 s the platform is 44 units up and the bucket has sunk 13.2.
    const float rise = std::min(BUCKET_RISE, BUCKET_RATE * static_cast<float>(s.elapsed));
    const std::string platform = text(p, "platform");
    if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home - Vec2{0, rise});
    if (const PropEntry* bucket = prop(text(p, "bucket"))) bucket->sprite->position = bucket->home + Vec2{0, BUCKET_DROP * rise};
  }
  if (basis == "sluice") {
    const Vec2 d{0, SLUICE_STEP * static_cast<float>(s.level)};
    if (const PropEntry* f = prop(text(p, "float"))) f->sprite->position = f->home + d;
    const std::string item = text(p, "item");
    auto carry = g->items.find(item);
    // The item rides with the water only while it lies in place. Without these tests the sluice
    // would pull it back out of her hands.
    if (eng::Sprite2D* i = sprite(item); i && carry != g->items.end() && !carry->second.used && g->carried != item) {
      i->position = carry->second.home + d;
    }
  }
  if (basis == "jelly_damping" && !solved) tick_jelly(p, s, dt);
  if (basis == "jelly_buoyancy") tick_buoys(p, s, dt);
  if (basis == "diving_bubble") tint(text(p, "gauge"), DIVING_GAUGE);
  if (basis == "irrigation" && !solved) tick_irrigation(p, s, dt);
  if (one_of(basis, {"diving_bubble", "current_diverter"}) && !solved) tick_deep_water(p, s, dt);
  if (basis == "boss_latch") {
    climb(text(p, "grip"), dt);
    // Coming within reach of the station opens the boss just as a press does.
    if (g->body_point().distance_to(home_centre(text(p, "station"))) < LATCH_REACH) open_boss();
  }
  // Kept last, after the sprites have been moved for this step.
  follow_targets(p);
}

void World7Lagoon::tick_covers(const Dictionary& p, PuzzleState& s) {
  const std::string basis = text(p, "basis");
  if (!one_of(basis, {"battery", "gear", "bucket"}) || !s.active) return;
  if (basis == "bucket" && s.elapsed < BUCKET_DELAY) return;
  const std::string cover = text(p, "cover");
  // Touching the cover is enough; `press` offers the same solution for a press on it.
  if (prop(cover) && g->body_point().distance_to(sprite_centre(cover)) < COVER_REACH) solve(p);
}

void World7Lagoon::tick_jelly(const Dictionary& p, PuzzleState& s, double dt) {
  s.phase += WOBBLE_RATE * dt;
  const int placed = (s.clamps[0] ? 1 : 0) + (s.clamps[1] ? 1 : 0);
  const double damping = DAMPING_BASE + DAMPING_PER_CLAMP * placed;
  // The exponential makes the decay independent of the step length: two half steps shrink the
  // swing as much as one whole step. With both clamps in, amplitude 5 falls below 1.2 in about 0.6
  // s.
  s.amplitude = std::max(WOBBLE_FLOOR, s.amplitude * std::exp(-damping * dt));
  // Applied after the decay, so a single clamp cannot bring the swing below 5 however long she
  // waits.
  if (placed < 2) s.amplitude = std::max(WOBBLE_UNCLAMPED, s.amplitude);
  const float d = static_cast<float>(std::sin(s.phase) * s.amplitude);
  const std::string platform = text(p, "platform");
  if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home + Vec2{0, d});
  if (eng::Sprite2D* needle = sprite(text(p, "needle"))) needle->rotation = NEEDLE_TURN * d;
}

void World7Lagoon::tick_buoys(const Dictionary& p, PuzzleState& s, double dt) {
  // Any pump press that makes the sides differ throws the held time away.
  s.balanced = s.left == s.right && s.left >= 1 ? s.balanced + dt : 0.0;
  const std::vector<std::string> buoys = texts(p, "buoys");
  const int settings[2] = {s.left, s.right};
  for (size_t k = 0; k < buoys.size() && k < 2; ++k) {
    PropEntry* buoy = prop(buoys[k]);
    if (!buoy) continue;
    const float a = static_cast<float>(settings[k]);
    buoy->sprite->position = buoy->home - Vec2{0, BUOY_STEP * a};
    // Setting 0 gives a scale of 0.175, setting 2 gives 0.25 and setting 3 about 0.29, so a fuller
    // buoy looks larger and floats higher.
    const float scale = BUOY_SCALE * (0.7f + 0.15f * a);
    buoy->sprite->scale = {scale, scale};
  }
  const float tilt = LOAD_TILT * static_cast<float>(s.right - s.left);
  for (const char* key : {"load", "gauge"}) {
    if (eng::Sprite2D* part = sprite(text(p, key))) part->rotation = tilt;
  }
}

void World7Lagoon::tick_irrigation(const Dictionary& p, PuzzleState& s, double dt) {
  s.charge = std::clamp(s.charge + (s.angle == 1 ? WATERING * dt : -DRYING * dt), 0.0, 1.0);
  eng::Sprite2D* plant = sprite(text(p, "plant"));
  if (plant) plant->modulate = lerp(WHITE, BLOOM, static_cast<float>(s.charge));
  // The clamp above lands on exactly 1.0, so comparing without a tolerance works.
  if (s.charge < 1.0) return;
  if (plant) plant->visible = false;
  if (eng::Sprite2D* live = sprite(text(p, "live"))) live->visible = true;
  solve(p);
}

void World7Lagoon::tick_deep_water(const Dictionary& p, PuzzleState& s, double dt) {
  Player* hero = g->player.get();
  if (!hero) return;
  const Vec2 zone = V::vec(p.get("zone"));
  // The two parts of `zone` are its left and right edge, not a point; standing exactly on an edge
  // is outside.
  const bool inside = hero->position.x > zone.x && hero->position.x < zone.y;
  if (text(p, "basis") == "current_diverter") {
    const std::vector<std::string> shutters = texts(p, "shutters");
    const std::vector<std::string> flows = texts(p, "flows");
    for (size_t k = 0; k < 2; ++k) {
      // `progress` is the number of shutters closed from the front of the list: at 1 only index 0
      // is turned.
      const bool closed = static_cast<int>(k) < s.progress;
      if (k < shutters.size()) {
        if (eng::Sprite2D* shutter = sprite(shutters[k])) shutter->rotation = closed ? SHUTTER_CLOSED : 0.0f;
      }
      if (k < flows.size()) {
        if (eng::Sprite2D* flow = sprite(flows[k])) flow->rotation = closed ? FLOW_TURNED : 0.0f;
      }
    }
    // Until both shutters are closed the current pushes her left, through the velocity and
    // directly through the position.
    if (inside && s.progress < 2) {
      hero->velocity.x -= CURRENT_PUSH * static_cast<float>(dt);
      hero->position.x -= CURRENT_DRIFT * static_cast<float>(dt);
      // Together with the countdown in `tick` this costs three seconds a second, so a full bubble
      // lasts 4 s in the current.
      protection = std::max(0.0, protection - CURRENT_DRAIN * dt);
    }
  }
  if (inside && protection <= 0.0) {
    hero->position = {V::coord(p.get("x")) + SURFACE_STEP, ZONE_GROUND};
    // The speed is cleared with the move, or the push gathered in the current would carry on at
    // the new place.
    hero->velocity = {};
  }
}

// --- Drawing ----------------------------------------------------------------------------------------------------

std::shared_ptr<eng::Texture> World7Lagoon::rope_texture() { return g ? g->png(asset_path("rope")) : nullptr; }

std::string World7Lagoon::action_label(std::string_view /*kind*/) { return ACTION_LABEL; }

void World7Lagoon::draw_effects(eng::Canvas& canvas) {
  // Drawing does not set the stage up; nothing appears until a press or an update has done so.
  if (!initialized || !g) return;
  draw_ropes(canvas);
  for (const Dictionary& p : puzzles) {
    if (text(p, "basis") != "diving_bubble" || state(text(p, "id")).disabled) continue;
    // Levels 0 to 2 are handed over as 1 to 3.
    draw_gauge(canvas, text(p, "gauge"), state(text(p, "id")).level + 1);
  }
  const Player* hero = g->player.get();
  if (protection <= 0.0 || !hero) return;
  if (std::shared_ptr<eng::Texture> bubble = g->asset("bubble")) {
    // The 60-unit square is centred across her position and reaches from 56 above it to 4 below.
    canvas.draw_texture_rect(bubble, Rect2{hero->position + PROTECTION_AT, PROTECTION_SIZE}, PROTECTION_BUBBLE);
  }
}

}  // namespace noralune
