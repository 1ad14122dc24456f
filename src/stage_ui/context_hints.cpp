/*
 * Turns the state of the running stage into at most one hint card per physics step. A step first
 * compares counters and flags of the game, the heroine and the forest with remembered values and
 * records shown skills in Prefs; then the choose functions walk a chain of tests in which the
 * first match wins, and a match tied to a place also moves `anchor`. The id left in `current`
 * links the later phases: the layout looks up its entry and writes `panel_rect` and the labels,
 * and drawing reads them back. Entering the tree must come first, since it makes the labels and
 * takes the counts that learning compares with.
 */
#include "src/stage_ui/context_hints.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/renderer.hpp"
#include "engine/text/font.hpp"
#include "engine/ui/label.hpp"
#include "src/app/pad_glyphs.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_layout.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/celebration_exit.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/sour_platform.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

constexpr int WORLD_2 = 1;  // chapters count from 0
constexpr int WORLD_3 = 2;
constexpr int WORLD_4 = 3;

// Unpacks 0xRRGGBB into channels of 0 to 1: 0x301628 gives 48/255, 22/255 and 40/255. Alpha is a
// separate argument because the number has no place for it.
constexpr Color rgb(uint32_t v, float a = 1.0f) {
  return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
          static_cast<float>(v & 0xff) / 255.0f, a};
}

constexpr float TEXT_SIZE = 11.0f;
constexpr float GESTURE_SIZE = 10.0f;
constexpr Color INK = rgb(0x301628);
constexpr Color CARD_FILL = rgb(0xfff1dc);
constexpr Color CARD_BORDER = rgb(0x4c2746);
constexpr Color CARD_SHADOW = rgb(0x8b527d, 0x80 / 255.0f);
constexpr Color CAP_FILL = rgb(0xb7e8ce);
constexpr Color CAP_BORDER = rgb(0x744563);
constexpr Color BUBBLE_FILL = rgb(0xf9b2d5);
constexpr Color BUBBLE_SHINE = rgb(0xfff2dc);
constexpr Color BAR_TRACK = rgb(0xe6bdd0);
constexpr Color BAR_HOLD = rgb(0xe975ae);
constexpr Color BAR_DONE = rgb(0xa3d8bd);

// substr cuts the count to what is there, so a text shorter than the prefix compares unequal
// instead of failing.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// An enemy queued for deletion still exists for a moment, so the null test alone would let a card
// point at it.
bool alive(const Enemy* e) { return e && !e->is_queued_for_deletion(); }

// Gestures with a hold in them get a moving bar in draw; the others get a full one.
bool holding_gesture(std::string_view gesture) { return gesture == "hold" || gesture == "hold_tap" || gesture == "tap_hold"; }

eng::StyleBoxFlat box(Color fill, Color border, float border_width, float radius) {
  eng::StyleBoxFlat b;
  b.bg_color = fill;
  b.border_color = border;
  b.set_border_width_all(border_width);
  b.corner_radius = {radius, radius, radius, radius};
  b.corner_detail = 1;  // corners cut, not rounded
  return b;
}

}  // namespace

// The result points into the static catalogue and stays valid. An empty id matches no entry, which
// is how the layout and drawing notice that there is no card.
const HintEntry* ContextHints::entry(std::string_view id) {
  for (const HintEntry& e : CATALOG) {
    if (e.id == id) return &e;
  }
  return nullptr;
}

// Starts from the kind itself, lets the prefix and name rules replace it, and passes only ids the
// catalogue knows. "rail_x" becomes "rail"; "lift_x" must become "seedlift", because "lift" is a
// different hint, of stage 4-1.
std::string ContextHints::mechanism_id(std::string_view kind) {
  std::string_view id = kind;
  if (starts_with(kind, "weight")) id = "weight";
  if (starts_with(kind, "anchor")) id = "anchor";
  if (starts_with(kind, "loom")) id = "loom";
  if (starts_with(kind, "rail_")) id = "rail";
  if (starts_with(kind, "lift_")) id = "seedlift";
  if (kind == "crown") id = "yellow";
  if (kind == "heart") id = "key";
  if (kind == "exposure") id = "boss";
  if (kind == "dawn") id = "heal";
  return entry(id) ? std::string(id) : std::string();
}

ContextHints::ContextHints() : eng::Control("ContextHints") { mouse_filter = eng::MouseFilter::Ignore; }

// Without Prefs nothing counts as learned, so hints keep being offered.
bool ContextHints::learned(std::string_view id) const {
  const Prefs* prefs = Prefs::instance();
  return prefs && prefs->learned_hints.has(id);
}

// observe calls this on every step in which a condition holds, so it often gets ids already
// learned. The empty id that mechanism_id may return stops here.
void ContextHints::learn(std::string_view id) {
  if (!entry(id)) return;
  if (Prefs* prefs = Prefs::instance()) prefs->learn_hint(id);
}

// The anchor moves only on success, so callers can try one place after another without a failed
// offer shifting the card. A distance exactly at the limit still counts.
std::string ContextHints::offer(std::string_view id, Vec2 point, float distance) {
  if (learned(id) || !game || !StageHost::alive(game->player)) return {};
  if (game->player->position.distance_to(point) > distance) return {};
  anchor = point;
  return std::string(id);
}

// --- Creation and the device ------------------------------------------------------------------

void ContextHints::enter_tree() {
  set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  mouse_filter = eng::MouseFilter::Ignore;
  set_physics_process_priority(PRIORITY);
  // The first device is settled in rising order of weight: the keyboard default, a connected pad,
  // visible touch controls, and last a device stored in Prefs, which overrides the others.
  const Controls* touch = game ? game->touch_controls() : nullptr;
  const std::vector<int> pads = get_tree()->service<eng::Input>().get_connected_joypads();
  if (touch && touch->touch_visible()) {
    device = "touch";
  } else if (!pads.empty()) {
    device = "gamepad";
    device_id = pads.front();
  }
  if (const Prefs* prefs = Prefs::instance(); prefs && !prefs->hint_input_device.empty()) {
    device = prefs->hint_input_device;
    device_id = prefs->hint_input_id;
  }
  // The labels are made once; entering the tree again keeps the existing pair, while the counts
  // below are taken anew.
  if (!text_label) {
    text_label = add_child(std::make_unique<eng::Label>("HintText"));
    gesture_label = add_child(std::make_unique<eng::Label>("HintGesture"));
    for (eng::Label* label : {text_label, gesture_label}) {
      if (const Prefs* prefs = Prefs::instance(); prefs && prefs->font) label->add_theme_font_override("font", prefs->font);
      label->add_theme_color_override("font_color", INK);
      label->set_autowrap(true);
      label->mouse_filter = eng::MouseFilter::Ignore;
    }
    text_label->add_theme_font_size_override("font_size", TEXT_SIZE);
    gesture_label->add_theme_font_size_override("font_size", GESTURE_SIZE);
  }
  if (game && StageHost::alive(game->player)) {
    baseline = {game->player->captures, game->candy_count, game->recipes_cooked};
  }
  last_damage = game ? game->damage_history.size() : 0;
}

void ContextHints::input(eng::InputEvent& ev) {
  using T = eng::InputEventType;
  // The stick must pass 0.35 of its travel, so small movements around rest do not take the card
  // away from the keyboard. Button releases do not count either.
  if ((ev.type == T::JoypadButton && ev.pressed) || (ev.type == T::JoypadMotion && std::abs(ev.axis_value) > 0.35f)) {
    device = "gamepad";
    device_id = ev.device;
  } else if (ev.type == T::Key && ev.pressed) {
    device = "keyboard";
  } else if (ev.type == T::ScreenTouch || ev.type == T::ScreenDrag) {
    // Touches change the device only while the on-screen controls are visible, since the card
    // would otherwise name buttons the player cannot see.
    const Controls* touch = game ? game->touch_controls() : nullptr;
    if (touch && touch->touch_visible()) device = "touch";
  }
}

// --- Each step ---------------------------------------------------------------------------------

bool ContextHints::cards_allowed() const {
  // Without Prefs the cards are on. `game` is read without a test, so the caller must have checked
  // it, as physics_process does.
  const Prefs* prefs = Prefs::instance();
  const bool hints_on = !prefs || prefs->settings.get("hints", true).to_bool(true);
  const bool shop_open = game->economy && game->economy->active_shop();
  return hints_on && !game->ended && !shop_open;
}

void ContextHints::physics_process(double dt) {
  if (!game || !StageHost::alive(game->player)) return;
  // Runs before the check below, so skills are learned even while cards are hidden, and before
  // choose, so a skill shown in this step no longer gets its card.
  observe(dt);
  if (!cards_allowed()) {
    current.clear();
    visible = false;
    return;
  }
  age += dt;
  current = choose();
  visible = !current.empty();
  // Starts at 0 each step, which draw takes as "not being done" and answers with the idle sweep.
  // The prefix test covers "bubble_jump" too. For jump hints 0.4 s of floating fills the bar, so
  // 0.1 s gives 0.25.
  progress = 0.0;
  if (const HintEntry* e = entry(current); e && game->controls) {
    const Player& p = *game->player.get();
    if (starts_with(e->control, "bubble") && game->controls->bubble_held()) progress = p.bubble_size;
    if (e->control == "jump" && game->controls->jump_held()) progress = std::clamp(float_time / 0.4, 0.0, 1.0);
  }
  layout_card();
  queue_redraw();
}

// --- Learning by playing ---------------------------------------------------------------------------

void ContextHints::observe(double dt) {
  const Game& g = *game;
  const Player& p = *g.player.get();
  const bool jump_held = g.controls && g.controls->jump_held();
  auto learn_if = [this](std::string_view id, bool shown) {
    if (shown) learn(id);
  };
  // Candies, captures and recipes are compared with the baseline taken on entry: entering with 5
  // candies, the hint is learned at 6. The other conditions look at the present state or at plain
  // counts.
  learn_if("inflate", p.bubble_size >= 0.3);
  learn_if("collect", g.candy_count > baseline.candies);
  learn_if("capture", p.captures > baseline.captures);
  learn_if("cook", g.recipes_cooked > baseline.recipes);
  learn_if("checkpoint", g.checkpoint_refills > 0);
  observe_breath(p);
  learn_if("glide", p.gliding);
  learn_if("wings", p.wings && jump_held && p.velocity.y < 0);
  learn_if("wind", p.wind_distance > 20);
  learn_if("pop", p.pop_boosts > 0);
  const bool float_world = g.chapter == WORLD_2 || g.chapter == WORLD_3;
  // y grows downwards, so a positive speed means she is sinking; the rise of a jump does not count
  // as floating.
  const bool floating = p.bubbling && p.bubble_size >= 0.3 && !p.is_on_floor() && p.velocity.y > 0;
  // One step without floating sets the time back to 0, so the 0.4 s must be unbroken. The time
  // runs in every world because the progress bar uses it; only the learning is limited to two
  // worlds.
  float_time = floating ? float_time + dt : 0.0;
  learn_if("float", float_world && float_time > 0.4);
  learn_if("wall", p.wall_distance > 12);
  learn_if("ceiling", p.ceiling_distance > 12);
  learn_if("corner", p.corner_turns > 0);
  // Needs the change from attached to free with jump held and breath left, so coming off a track
  // with no breath teaches nothing. `last_attached` must be updated after this test, or the change
  // would never be seen.
  learn_if("detach", last_attached && !p.attached() && jump_held && p.breath > 0);
  last_attached = p.attached();
  learn_if("lift", g.lifts_ridden > 0);
  learn_if("shop", g.economy && g.economy->active_shop());
  if (g.is_forest() && g.forest) observe_forest(p);
}

// Two limits keep small swings from counting: falling below 65 arms the refill, and reaching 95
// without bubbling completes it. Going from 70 to 100 teaches nothing; from 60 to 95 does.
void ContextHints::observe_breath(const Player& p) {
  if (game->damage_history.size() != last_damage) {
    last_damage = game->damage_history.size();
    refill_pending = false;  // a hit does not count as a refill
  }
  // Comes after the damage test, so a hit that leaves breath below 65 arms the refill again in the
  // same step.
  if (p.breath < 65) refill_pending = true;
  if (refill_pending && !p.bubbling && p.breath >= 95) {
    learn("breath");
    refill_pending = false;
  }
}

void ContextHints::observe_forest(const Player& p) {
  const Game& g = *game;
  const ForestWorld& f = *g.forest;
  if (f.springs > 0) learn("spring");
  if (g.stage == 0 && f.flow_rides > 5) learn("flow");
  for (const SourPlatform* s : g.sour_bodies) {
    if (!s || !s->active) continue;
    const Rect2& r = s->rect;
    // She must stand on the platform: on a floor, with her position within 4 units of its top edge
    // and between its sides.
    if (p.is_on_floor() && std::abs(p.position.y - r.position.y) <= 4 && p.position.x >= r.position.x && p.position.x <= r.end().x) {
      learn("window");
    }
  }
  // Solve keys share the mapping of mechanism kinds; a key without a hint maps to an empty id,
  // which learn ignores.
  for (const auto& [key, solved] : f.solved) {
    if (solved) learn(mechanism_id(key));
  }
  if (auto* canopy = dynamic_cast<const ForestCanopyWorld*>(&f); canopy && g.data.water) {
    const Vec2 body = p.body_point();
    if (g.economy && g.economy->has("blue") && g.data.water->has_point(body) && f.inside(body, 10) && canopy->wet_age == 0) {
      learn("blue");
    }
  }
  observe_finale(p);
}

// --- Choosing the card -------------------------------------------------------------------------

std::string ContextHints::choose() {
  const Game& g = *game;
  const Player& p = *g.player.get();
  // Default place for hints about the heroine herself, such as breath or throw; tests about a
  // place overwrite it when they match.
  anchor = p.position;
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(g.forest);
  // No card appears while the bottle scene is scripted or the exit gate is active, whatever the
  // tests below would find.
  if (canopy && ((canopy->bottle && canopy->bottle->scripted()) || (canopy->exit_gate && canopy->exit_gate->active))) return {};
  auto unlearned = [this](std::string_view id) { return learned(id) ? std::string() : std::string(id); };
  // The order of these tests is the priority: her own state comes first, then the chapter's
  // mechanisms and places, and loose candies last. Moving a test changes which card wins when
  // several fit.
  if (p.breath < 40 && !learned("breath")) return "breath";
  if (g.carried.valid() && !learned("throw")) return "throw";
  if (p.attached() && !learned("detach")) return "detach";
  if (p.wings && !learned("wings")) return "wings";
  for (const char* effect : {"double_jump", "glide"}) {
    if (g.economy && g.economy->has(effect) && !learned(effect)) return effect;
  }
  // Waits until "wind" is learned, so the two bubble lessons of this world come one after the
  // other.
  if (g.chapter == WORLD_3 && p.bubble_size >= 0.82 && learned("wind") && !learned("pop")) return "pop";
  if (g.chapter == WORLD_2 && g.near_oven() && g.jars.size() == 2 && !learned("cook")) {
    anchor = g.nearest_oven();
    return "cook";
  }
  if (g.is_forest() && g.forest) {
    if (std::string id = choose_forest(); !id.empty()) return id;
  }
  if (std::string id = choose_jump(); !id.empty()) return id;
  for (const auto& shop : g.data.shops) {
    if (std::string id = offer("shop", shop->pos, 110); !id.empty()) return id;
  }
  if (std::string id = choose_enemy(); !id.empty()) return id;
  if (Enemy* target = game->capture_target(); target && !learned("capture")) {
    anchor = target->position;
    return "capture";
  }
  if (g.chapter == WORLD_4) {
    if (std::string id = choose_city(); !id.empty()) return id;
  }
  if (g.chapter == WORLD_2 || g.chapter == WORLD_3) {
    // Measured to the hazard's left edge. With her at x 500, an edge at 620 is 120 ahead and fits;
    // one at 640 is 140 ahead and does not. The card stays at the heroine.
    for (const Rect2& h : g.data.hazards) {
      const float ahead = h.position.x - p.position.x;
      if (ahead >= -20 && ahead < 130) {
        if (std::string id = unlearned(g.chapter == WORLD_3 ? "wind" : "float"); !id.empty()) return id;
      }
    }
  }
  // The single checkpoint is a place for hints only when the list of checkpoints is empty.
  if (g.data.checkpoints.empty()) {
    if (std::string id = offer("checkpoint", g.data.checkpoint, 100); !id.empty()) return id;
  }
  for (const Vec2& lamp : g.data.checkpoints) {
    if (std::string id = offer("checkpoint", lamp, 100); !id.empty()) return id;
  }
  if (std::string id = offer("gate", g.data.gate, 150); !id.empty()) return id;
  for (const Candy& candy : g.collectibles) {
    if (std::string id = offer("collect", candy.pos, 105); !id.empty()) return id;
  }
  return {};
}

std::string ContextHints::choose_forest() {
  const Game& g = *game;
  const Player& p = *g.player.get();
  const ForestWorld& f = *g.forest;
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(&f);
  if (std::string id = choose_finale(); !id.empty()) return id;
  if (canopy && canopy->bottle) {
    if (std::string id = canopy->bottle->hint(); !id.empty()) return id;
  }
  // Mechanisms are tried in data order; one that is solved, has no hint, is already learned or is
  // too far away gives way to the next.
  for (const ForestMechanism& m : g.data.mechanisms) {
    if (f.is_solved(m.kind)) continue;
    if (canopy && m.kind == "valve" && canopy->valve_open) continue;
    if (canopy && m.kind == "bell" && !canopy->mechanism_reachable(m)) continue;
    const std::string id = mechanism_id(m.kind);
    if (id.empty()) continue;
    // The card points to where she should stand, if the data names such a spot. Once she carries
    // the key or heart, it moves to the lock, the next place to go.
    Vec2 point = m.stand.value_or(m.pos);
    if (m.lock && ((m.kind == "key" && f.carrying_key) || (m.kind == "heart" && heart_carried()))) point = *m.lock;
    if (canopy && m.kind == "iris" && p.position.distance_to(point) <= 150) {
      anchor = point;
      return "iris";  // learned or not
    }
    if (std::string offered = offer(id, point, 150); !offered.empty()) return offered;
  }
  if (canopy) {
    for (const VehicleState& v : canopy->vehicles) {
      if (v.started || v.done) continue;
      if (std::string id = offer(v.spec.kind == "rail" ? "rail" : "seedlift", v.pos, 140); !id.empty()) return id;
    }
    if (p.position.x > 6100 && p.position.x < 6690 && !learned("blue")) return "blue";
  }
  for (const SourPlatform* s : g.sour_bodies) {
    if (!s) continue;
    const Rect2& r = s->rect;
    const float ahead = r.position.x - p.position.x;
    if (ahead < -30 || ahead > 160) continue;
    // Lessons build on each other: "inflate" first, then "window", then the platform's own
    // "spring" or "flow". With all of them learned, the id stays a learned one and offer returns
    // empty.
    std::string_view id = learned("inflate") ? "window" : "inflate";
    if (learned("window") && (s->spec.kind == "spring" || s->spec.kind == "flow")) id = s->spec.kind;
    if (std::string offered = offer(id, {r.position.x - 25, r.position.y}, 180); !offered.empty()) return offered;
  }
  return {};
}

// Looks for a ledge ahead to the right whose top is 8 to 90 units above her. At y 300 a top at 260
// is a rise of 40 and fits; one at 295 is a mere 5 and is passed over.
std::string ContextHints::choose_jump() {
  if (learned("jump")) return {};
  const Player& p = *game->player.get();
  for (const Rect2& r : game->data.solids) {
    const float ahead = r.position.x - p.position.x;
    const float rise = p.position.y - r.position.y;
    if (ahead > 0 && ahead < 90 && rise >= 8 && rise <= 90) {
      anchor = r.position;
      return "jump";
    }
  }
  return {};
}

// Only free enemies within 90 units count. World 4 offers "blue_catch" and needs the "blue"
// effect; the other worlds offer "shield", and only while the enemy's AI is attacking.
std::string ContextHints::choose_enemy() {
  const Game& g = *game;
  const Player& p = *g.player.get();
  for (const auto& weak : g.enemies) {
    const Enemy* e = weak.get();
    if (!alive(e) || e->caught || e->thrown || e->position.distance_to(p.position) > 90) continue;
    if (g.chapter == WORLD_4) {
      if (g.economy && g.economy->has("blue") && !learned("blue_catch")) {
        anchor = e->position;
        return "blue_catch";
      }
    } else if (e->ai && e->ai->state == AiState::Attack && !learned("shield")) {
      anchor = e->position;
      return "shield";
    }
  }
  return {};
}

std::string ContextHints::choose_city() {
  const Game& g = *game;
  const Player& p = *g.player.get();
  for (const GumTrack& t : g.data.tracks) {
    // A mainly vertical normal makes the track a "ceiling", otherwise a "wall": (0, 1) gives the
    // first, (1, 0) the second. The distance is taken to the track's first point, not its nearest
    // one.
    if (std::string id = offer(std::abs(t.normal.y) > 0.5f ? "ceiling" : "wall", t.points[0], 135); !id.empty()) return id;
  }
  // attached() has to be tested first, because the track is read right after it. An index of 0 or
  // more marks a neighbouring track, so there is a corner to turn.
  if (p.attached() && (p.track->next >= 0 || p.track->previous >= 0) && !learned("corner")) return "corner";
  for (const BubbleLift* lift : g.lifts) {
    if (lift && lift->spec.zone.grow(100).has_point(p.position) && !learned("lift")) {
      anchor = lift->position;
      return "lift";
    }
  }
  return {};
}

// --- Stage 1-3 ------------------------------------------------------------------------------------

const ForestFinaleWorld* ContextHints::finale() const { return dynamic_cast<const ForestFinaleWorld*>(game->forest); }

void ContextHints::observe_finale(const Player& /*p*/) {
  // The cast gives null in any other forest world, so nothing is learned there.
  const ForestFinaleWorld* f = finale();
  if (!f) return;
  if (f->anchor_left > 0) learn("anchor");
  if (f->boss && f->boss->hits > 0) learn("boss");
  if (f->boss && f->boss->healed) learn("heal");
}

// Applies only between x 16760 and 17500, both ends excluded, and while a boss exists. From the
// third hit on, the card changes from "boss" to "heal".
std::string ContextHints::choose_finale() {
  const ForestFinaleWorld* f = finale();
  const float x = game->player->position.x;
  if (!f || !f->boss || x <= 16760 || x >= 17500) return {};
  const char* id = f->boss->hits >= 3 ? "heal" : "boss";
  return learned(id) ? std::string() : std::string(id);
}

bool ContextHints::heart_carried() const {
  const ForestFinaleWorld* f = finale();
  return f && f->heart_carried;
}

// --- The key cap ---------------------------------------------------------------------------------

std::string ContextHints::key_label(std::string_view control) const {
  // Handled before the device tests, as the arrow is the same on all devices. "bubble_jump" joins
  // two calls of this method: with the fallback keys it reads "J", an arrow, "Space".
  if (control == "move") return "\u2194";
  if (control == "bubble_jump") return key_label("bubble") + " \u2192 " + key_label("jump");
  const bool jump = control == "jump";
  if (device == "touch") return jump ? "\u2191" : "\u25cf";
  if (device == "gamepad" && is_inside_tree()) {
    const PadGlyphs glyphs = PadGlyphs::of_pad(get_tree()->service<eng::Input>(), device_id);
    return jump ? glyphs.jump : glyphs.bubble;
  }
  if (is_inside_tree()) {
    // The first binding that is a key names the cap; bindings of other kinds are skipped. With no
    // key bound, or outside the tree, the fixed names below are used.
    for (const eng::InputBinding& b : get_tree()->service<eng::InputMap>().action_get_bindings(jump ? "jump" : "bubble")) {
      if (b.kind == eng::InputBinding::Kind::Key) return eng::physical_key_name(b.code);
    }
  }
  return jump ? "Space" : "J";
}

// --- The card ------------------------------------------------------------------------------------

float ContextHints::text_width(std::string_view text, float size) const {
  // Without a font the width is 0, and the card falls back to its least width.
  const Prefs* prefs = Prefs::instance();
  return prefs && prefs->font ? prefs->font->string_width(text, size) : 0.0f;
}

std::string ContextHints::gesture_text() const {
  const HintEntry* e = entry(current);
  const Prefs* prefs = Prefs::instance();
  return e && prefs ? prefs->text(std::string("hint_") + std::string(e->gesture)) : std::string();
}

void ContextHints::layout_card() {
  const HintEntry* e = entry(current);
  if (!e || !text_label) return;
  const eng::Node& view = view_of(*this);
  const Rect2 safe = ScreenLayout::safe_rect(view).grow(-6);
  const float top = ScreenLayout::hud_rect(view).end().y + 5;
  const Controls* touch = game->touch_controls();
  // Visible touch controls take 72 units at the bottom, so the card ends above them.
  const float lower = safe.end().y - (touch && touch->touch_visible() ? 72 : 4);
  const Prefs* prefs = Prefs::instance();
  const std::string text = prefs ? prefs->text("hint_" + current) : current;
  const std::string key = key_label(e->control);
  const std::string gesture = gesture_text();
  const float one_line = std::max(text_width(text, TEXT_SIZE), text_width(key + "  " + gesture, GESTURE_SIZE));
  // A text of 100 becomes 116 with its margins and is raised to 150; one of 300 is cut to 238 and
  // wraps. The safe area has the last word on narrow screens.
  const float width = std::min(std::clamp(one_line + 16, 150.0f, 238.0f), safe.size.x);
  text_label->set_text(text);
  // The width must be set before the lines are counted, since wrapping depends on it; the final
  // height follows once the card's size is known.
  text_label->set_size({width - 16, 0});
  const float text_height = static_cast<float>(text_label->get_line_count()) * text_label->get_line_height();
  const float height = std::max(46.0f, 34 + text_height);

  const eng::Renderer& renderer = get_tree()->service<eng::Renderer>();
  const Player& heroine = *game->player.get();
  const Vec2 actor = renderer.item_to_view_transform(heroine).xform({0, -48});
  // The anchor is a stage point while the card lives on the screen, so both it and the heroine are
  // converted to view coordinates before they are compared.
  const Vec2 point = renderer.item_to_view_transform(*game).xform(anchor);
  // std::clamp needs a lower bound no greater than the upper one; the inner max keeps that true
  // even when the card does not fit.
  auto clamp_x = [&](float x) { return std::clamp(x, safe.position.x, std::max(safe.position.x, safe.end().x - width)); };
  float x = clamp_x(point.x - width / 2);
  // The card sits 92 above the point, or higher if needed to stay 12 clear of her. With point.y
  // 300, actor.y 200 and height 46, the smaller of 208 and 142 wins. The top bound wins if the
  // space is too low.
  const float y = std::clamp(std::min(point.y - 92, actor.y - height - 12), top, std::max(top, lower - height));
  const Rect2 her{actor - Vec2{17, 3}, {34, 55}};
  // Clamping can push the card back over her. It then moves to the side with more room, 26 units
  // from her centre, and is clamped again.
  if (Rect2{{x, y}, {width, height}}.intersects(her)) {
    x = clamp_x(actor.x < safe.position.x + safe.size.x / 2 ? actor.x + 26 : actor.x - width - 26);
  }
  panel_rect = {{std::round(x), std::round(y)}, {std::ceil(width), std::ceil(height)}};
  text_label->set_position(panel_rect.position + Vec2{8, 26});
  text_label->set_size({width - 16, height - 30});
  // draw works out the same cap width from the same key; the two must agree, or the gesture word
  // runs into the cap.
  const float cap = text_width(key, GESTURE_SIZE) + 6;
  gesture_label->set_text(gesture);
  gesture_label->set_position(panel_rect.position + Vec2{11 + cap, 5});
  gesture_label->set_size({width - 19 - cap, 18});
}

void ContextHints::draw(eng::Canvas& canvas) {
  const HintEntry* e = entry(current);
  if (!e) return;
  const Rect2 card = panel_rect;
  eng::StyleBoxFlat face = box(CARD_FILL, CARD_BORDER, 2, 4);
  face.shadow_color = CARD_SHADOW;
  face.shadow_offset = {0, 2};
  face.shadow_size = 1;
  canvas.draw_style_box(face, card);
  const std::string key = key_label(e->control);
  const float cap = text_width(key, GESTURE_SIZE) + 6;
  canvas.draw_style_box(box(CAP_FILL, CAP_BORDER, 1, 2), {card.position + Vec2{5, 4}, {cap, 17}});
  // The round touch button is drawn as a shape instead of a glyph; the glyph's width still sizes
  // the cap. "bubble_jump" keeps its text.
  if (device == "touch" && e->control == "bubble") {
    const Vec2 c = card.position + Vec2{5 + cap / 2, 12};
    canvas.draw_circle(c, 5, BUBBLE_FILL);
    canvas.draw_arc(c, 5, 0.0f, 2.0f * 3.14159265f, 12, CAP_BORDER, 1.0f);
    canvas.draw_line(c + Vec2{-2, -3}, c + Vec2{0, -4}, BUBBLE_SHINE);
  } else if (const Prefs* prefs = Prefs::instance(); prefs && prefs->font) {
    eng::TextStyle style;
    style.size = GESTURE_SIZE;
    style.color = INK;
    canvas.draw_text(prefs->font, card.position + Vec2{8, 17}, key, style);
  }
  const Rect2 bar{card.position + Vec2{8, 23}, {card.size.x - 16, 2}};
  canvas.draw_rect(bar, BAR_TRACK);
  if (holding_gesture(e->gesture)) {
    // While nothing is being done, the bar sweeps from empty to full about every 1.43 s: at age 2
    // the product is 1.4, so the share is 0.4.
    const double share = progress > 0 ? progress : std::fmod(age * 0.7, 1.0);
    canvas.draw_rect({bar.position, {bar.size.x * static_cast<float>(share), bar.size.y}}, BAR_HOLD);
  } else {
    canvas.draw_rect(bar, BAR_DONE);
  }
}

}  // namespace noralune
