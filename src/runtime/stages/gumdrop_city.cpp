/*
 * Runs the puzzles, moving props and extra drawing of a stage on top of the runtime `g`. tick()
 * eases each enabled mechanism toward what a few state fields ask for (pan slot, route, mirror
 * states, valve, tap, water index), places the props to match and reports results with g->complete
 * or g->mechanism. interact() and charge() mostly just change those fields, so the effect of a
 * press shows from the next tick on. The draw functions read the same fields and the sprite
 * positions that the ticks left behind, and change no puzzle state.
 */
#include "src/runtime/stages/gumdrop_city.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/text_style.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/files.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/ui/control.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/gumdrop_labels.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Rect2;
using eng::Variant;
using V = LayoutValues;

namespace {

// The five gates and the puzzles that open them.
struct GateRow {
  std::string_view puzzle;
  std::string_view gate;
};
// tick_gates walks this table each tick and skips a row whose gate has no prop. It also knows
// "scale_gate" by name, because that gate slides up while the others fade.
constexpr GateRow GATES[] = {{"scale", "scale_gate"},
                             {"mirrors", "mirror_gate"},
                             {"shape", "shape_gate"},
                             {"irrigation", "vine_gate"},
                             {"sluice", "sluice_gate"}};

// Art keys by prefix: the folder under game_assets/ that holds them.
struct ArtFolder {
  std::string_view prefix;
  std::string_view folder;
};
// The prefix is cut from the file name and the first match wins: "k1b_rope" becomes
// game_assets/ch4_2_v3b_k1/rope.png, and "3c_k3_moon" becomes game_assets/ch4_2_v3c/k3_moon.png.
constexpr ArtFolder ART_FOLDERS[] = {{"k1b_", "ch4_2_v3b_k1"},
                                     {"3c_", "ch4_2_v3c"},
                                     {"3d_", "ch4_2_v3d"},
                                     {"1B_", "ch4_2_region_bg_1b/props"}};
// mapped_path swaps this key for CANAL_WATER, so both names lead to the same picture file.
constexpr std::string_view OLD_CANAL_WATER = "3c_k5_water";
constexpr std::string_view CANAL_WATER = "3d_k5_canal_water";
constexpr std::string_view STEP_FOLDER = "game_assets/ch4_2_v3_step3/";
constexpr std::string_view K1_FOLDER = "game_assets/ch4_2_v2/k1/";

constexpr std::array<std::string_view, 3> LEAVES{"leaf0", "leaf1", "leaf2"};
constexpr std::string_view ORNAMENT_SPINNERS[] = {"fan", "waterwheel", "counter_pulley"};
constexpr double FAN_SPIN = 0.7;
constexpr double WHEEL_SPIN = 0.35;
constexpr std::string_view BOAT_ART = "3d_k5_boat_open";
constexpr std::string_view DROP_ART = "3c_k4_water_balloon";

constexpr Vec2 BEAM_PIVOT{80, 11};
constexpr Vec2 CARAMEL_CORRECTION{0, -3};
constexpr Vec2 WEIGHT_ON_PAN{30, 33};
constexpr Vec2 PAN_TARGET_RAISE{0, -3};
constexpr Vec2 WHEEL_FOOT{21, 2};
constexpr float WHEEL_STAND = 4.0f;
constexpr float WHEEL_REACH = 22.0f;
constexpr float ELEVATOR_STAND = 4.0f;
constexpr float ELEVATOR_INSET = 2.0f;
constexpr Vec2 MIRROR_CENTRE{29, 28};
constexpr Vec2 EMITTER_AT{26, 30};
constexpr Vec2 RECEIVER_AT{26, 26};
constexpr Color MIRROR_OFF_LINE{0.86f, 0.9f, 1.0f, 1.0f};
constexpr float BEAM_MISS = 130.0f;
constexpr float BEAM_TO_RECEIVER = 200.0f;
constexpr float BEAM_PAST = 140.0f;
constexpr float VINE_WIDTH = 138.0f;
constexpr float VINE_HEIGHT = 142.0f;
constexpr float VINE_MIN = 0.15f;
constexpr Vec2 PLANTER_LIVE_AT{0, -12};
constexpr float BUCKET_DROP = 54.0f;
constexpr float LIFT_RISE = 72.0f;
constexpr float SLUICE_KEY_BASE = 272.0f;
constexpr Vec2 BRIDGE_PIVOT{8, 33};
constexpr Vec2 KEY_CENTRE{8, 12};
constexpr Vec2 SLUICE_KEY_CENTRE{12, 18};
constexpr float WATER_KEY_LEVEL = 205.0f;
constexpr float WATER_KEY_SLACK = 2.0f;

// Drawing.
constexpr float FONT_SIZE = 8.0f;
constexpr Color BEAM_COLOUR = Color::rgba8(0xff, 0xe3, 0x90);
constexpr Color PRISM_LIGHT = Color::rgba8(0xff, 0xf0, 0xb5);
constexpr Color PRISM_GLOW = Color::rgba8(0x82, 0xf0, 0xe2);
constexpr Color CANDY_TINTS[] = {Color{1, 1, 1, 1}, Color::rgba8(0xa8, 0xf6, 0xc2), Color::rgba8(0xff, 0xf0, 0x9a),
                                 Color::rgba8(0xbf, 0xa9, 0xf5)};
constexpr Vec2 DROP_SIZE{3, 4};
constexpr float CANAL_TILE = 192.0f;
constexpr float CANAL_Y = 180.0f;
constexpr float CANAL_HEIGHT = 80.0f;
constexpr float CANAL_DRIFT = 2.2f;
constexpr float SOURCE_RATIO = 4.0f;  // the water pictures are drawn at a quarter of their pixels
constexpr float GAP_WATER_Y = 246.0f;
constexpr float GAP_WATER_HEIGHT = 64.0f;
// The source heights are the drawn heights times SOURCE_RATIO, 64 x 4 = 256 here and 80 x 4 = 320
// below. Change them together, or the water is stretched.
constexpr float GAP_SOURCE_HEIGHT = 256.0f;
constexpr float CANAL_SOURCE_HEIGHT = 320.0f;
constexpr float SLUICE_WATER_FLOOR = 224.0f;
constexpr float SLUICE_WATER_ALPHA = 0.65f;
constexpr Vec2 GEAR_SIZE{36, 36};

float toward(float from, float to, double delta) { return static_cast<float>(eng::move_toward(from, to, delta)); }

// The mirror segment's hit by the ray o + t·d (0 ≤ t ≤ reach), if any.
bool hit_segment(Vec2 o, Vec2 d, float reach, Vec2 centre, Vec2 along, Vec2& hit) {
  // Solves o + r·t = a + s·u, where t and u are fractions from 0 to 1, of the reach and along the
  // mirror from its end a. A ray from (0,0) to the right with reach 100 meets an upright mirror
  // centred on (50,0) at t = 0.5 and u = 0.5, so the hit is (50,0).
  const Vec2 a = centre - along * GumdropCity::MIRROR_HALF;
  const Vec2 s = along * (2 * GumdropCity::MIRROR_HALF);
  const Vec2 r = d * reach;
  const float den = r.x * s.y - r.y * s.x;
  // The cross product is near zero when ray and mirror are parallel; leaving here avoids dividing
  // by it.
  if (std::abs(den) < 1e-6f) return false;
  const Vec2 ao = a - o;
  const float t = (ao.x * s.y - ao.y * s.x) / den;
  const float u = (ao.x * r.y - ao.y * r.x) / den;
  if (t < 0 || t > 1 || u < 0 || u > 1) return false;
  hit = o + r * t;
  return true;
}

// Turns v about the origin by a radians; a quarter turn takes (1,0) to (0,1). The bridge relies on
// this being the same sense as the sprites' own rotation.
Vec2 rotate(Vec2 v, float a) { return {v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)}; }

}  // namespace

ModuleRequirements GumdropCity::requirements() const { return {.records = {"boat"}}; }

// --- Helpers --------------------------------------------------------------------------------------

PropEntry* GumdropCity::prop(std::string_view id) const {
  // An entry without a sprite counts as missing, so callers may use `sprite` on a non-null result
  // unchecked. The body, barrier, visual and clip can still be null and need their own test.
  auto found = g->props.find(id);
  return found != g->props.end() && found->second.sprite ? &found->second : nullptr;
}

bool GumdropCity::solved(std::string_view group) const { return g->solved.count(group) > 0; }

bool GumdropCity::carrying(std::string_view item) const { return g->carried == item; }

bool GumdropCity::standing_at(float y, float reach) const {
  // Tests the height only, and only while she is on the floor; callers add their own horizontal
  // limits.
  const Player* hero = g->player.get();
  return hero && hero->is_on_floor() && std::abs(hero->position.y - y) <= reach;
}

// Tests p against the view rectangle widened by m on each side. The draw code uses it to skip
// effects that are out of sight.
bool GumdropCity::near(Vec2 p, float m) const { return g->view_rect().grow(m).has_point(p); }

void GumdropCity::rope(eng::Canvas& canvas, Vec2 a, Vec2 b) const { g->market_rope(canvas, a, b); }

void GumdropCity::text(eng::Canvas& canvas, Vec2 at, std::string_view s, std::string_view colour) const {
  Prefs* prefs = Prefs::instance();
  // A point at or below FAR_POINT on either axis is taken as having no place on the stage, and
  // nothing is drawn for it.
  if (!prefs || at.x <= StageRuntime::FAR_POINT.x || at.y <= StageRuntime::FAR_POINT.y) return;
  eng::TextStyle style;
  style.size = FONT_SIZE;
  style.color = Color::hex(colour);
  canvas.draw_text(prefs->font, at, s, style);
}

// No balloon gives the full BRIDGE_OPEN angle, one gives half of it and two give 0, which is
// level. A third would tilt the bridge the other way, so charge() caps the count at 2.
float GumdropCity::bridge_angle(int balloons) { return BRIDGE_OPEN * (1.0f - 0.5f * static_cast<float>(balloons)); }

// --- tick -----------------------------------------------------------------------------------------

void GumdropCity::tick(double dt) {
  if (!g) return;
  if (g->enabled("scale")) tick_scale(dt);
  // Runs without an enabled() test because the gates of disabled puzzles must be opened too. It
  // comes before the mirror, irrigation and sluice steps, so a puzzle completed by one of those
  // reaches its gate on the next tick.
  tick_gates(dt);
  if (g->enabled("tram")) tick_tram(dt);
  if (g->enabled("battery")) tick_elevator(dt);
  if (g->enabled("mirrors")) {
    // The beam is traced afresh each tick, so a turned mirror shows at once. complete() is called
    // again on each tick while the receiver is lit and has to bear repeats.
    trace_beam();
    if (receiver_lit) g->complete("mirrors");
  }
  if (g->enabled("vine")) tick_vine(dt);
  if (g->enabled("irrigation")) tick_irrigation(dt);
  if (g->enabled("bucket")) tick_bucket(dt);
  if (g->enabled("sluice")) tick_sluice(dt);
  if (g->enabled("bridge")) tick_bridge();
  if (g->enabled("gear") && solved("gear")) tick_crane();
  tick_ornaments();
  // Comes after tick_sluice, so that the reach test sees the floating key where it is in this
  // tick.
  tick_keys();
}

// scale_slot is 0 for the left pan, 1 for the right and -1 when the weight is on neither. Left
// minus right is then 4, 0 or 2, so the scale balances only with the weight on the right.
void GumdropCity::tick_scale(double dt) {
  // The left pan holds 3 units, the right 1, the weight 2.
  const float difference = 2.0f + (scale_slot == 0 ? 2.0f : 0.0f) - (scale_slot == 1 ? 2.0f : 0.0f);
  tilt = toward(tilt, difference * TILT_PER_UNIT, TILT_RATE * dt);
  if (PropEntry* beam_prop = prop("beam")) {
    beam_prop->sprite->set_centered(true);
    beam_prop->sprite->position = g->local_point("beam", BEAM_PIVOT);
    // A positive tilt means the left side is heavier. The negative rotation lowers the beam's left
    // end, matching pan0, which moves down by the same tilt while pan1 moves up.
    beam_prop->sprite->rotation = -tilt;
  }
  if (prop("pan0")) g->shift("pan0", g->local_point("pan0", {0, tilt * PAN_TRAVEL}));
  if (prop("pan1")) g->shift("pan1", g->local_point("pan1", {0, -tilt * PAN_TRAVEL}));
  if (PropEntry* caramel = prop("caramel")) caramel->sprite->position = g->attached("caramel", "pan0", CARAMEL_CORRECTION);
  if (PropEntry* sugar = prop("sugar1")) sugar->sprite->position = g->attached("sugar1", "pan1");
  PropEntry* weight = prop("weight");
  // Looked up after the pans have been shifted, so the weight sits on its pan's position of this
  // tick. With slot -1 there is no holder and the weight's position is left alone.
  PropEntry* holder = scale_slot == 0 ? prop("pan0") : scale_slot == 1 ? prop("pan1") : nullptr;
  if (weight && holder) weight->sprite->position = holder->sprite->position + WEIGHT_ON_PAN;
  // Timed from the weights and not from the tilt, so the clock starts as soon as the weight is on
  // the right pan, even if the beam still swings. Taking the weight off sets it back to zero.
  balance_time = std::abs(difference) <= 0.01f ? balance_time + dt : 0.0;
  if (balance_time > BALANCE_SECONDS) g->complete("scale");
  // The interaction points ride with the pans; without this they would stay behind while the pans
  // rise and sink.
  for (InteractionTarget& t : g->targets) {
    if (t.kind != "pan") continue;
    if (PropEntry* pan = prop(t.arg == 0 ? "pan0" : "pan1")) t.p = pan->sprite->position + g->scaled_offset(t.owner, t.offset) + PAN_TARGET_RAISE;
  }
}

void GumdropCity::tick_gates(double dt) {
  for (const GateRow& row : GATES) {
    PropEntry* gate = prop(row.gate);
    if (!gate) continue;
    const bool done = solved(row.puzzle);
    // A disabled puzzle's gate stops blocking, so it cannot shut her out. Its picture stays as it
    // is, since the lift and the fade below depend on `done` alone.
    const bool open = done || !g->enabled(row.puzzle);
    if (gate->barrier) gate->barrier->set_collision_layer(open ? 0u : 1u);
    if (row.gate == "scale_gate") {
      gate_lift = toward(gate_lift, done ? GATE_LIFT : 0.0f, GATE_SPEED * dt);
      gate->sprite->position = g->base(row.gate) - Vec2{0, gate_lift};
      // The visual is placed relative to its clip, so the clip's position is taken off the
      // sprite's.
      if (gate->visual && gate->clip) gate->visual->position = gate->sprite->position - gate->clip->position();
    } else if (done) {
      gate->sprite->modulate.a = SOLVED_GATE_ALPHA;
      if (gate->visual) gate->visual->modulate.a = SOLVED_GATE_ALPHA;
    }
  }
}

void GumdropCity::tick_tram(double dt) {
  PropEntry* wheel = prop("tram_wheel");
  if (wheel) {
    wheel->sprite->visible = tram_ready;
    g->enable_top("tram_wheel", tram_ready);
    const Player* hero = g->player.get();
    // The wheel was last moved at the end of the previous tick, so the contact point already
    // includes the distance travelled so far.
    const Vec2 foot = wheel->sprite->position + WHEEL_FOOT;
    if (tram_ready && hero && standing_at(foot.y, WHEEL_STAND) && std::abs(hero->position.x - foot.x) <= WHEEL_REACH) {
      // The speed is set, not added to, so standing on the wheel gives a steady push. Once she
      // steps off, the braking below lets the tram coast to a stop.
      tram_speed = TRAM_PUSH;
      g->mechanism("tram");
    }
  }
  tram_speed = std::max(0.0f, tram_speed - TRAM_BRAKE * static_cast<float>(dt));
  // The route picks the stop at which the tram is held. The switch counts as solved when the tram
  // has actually passed SWITCH_SOLVED_PAST on route 1; moving the lever alone is not enough.
  tram_distance = std::min(route == 1 ? THROUGH_END : DEAD_END, tram_distance + tram_speed * static_cast<float>(dt));
  if (route == 1 && tram_distance > SWITCH_SOLVED_PAST) g->complete("switch");
  for (const char* id : {"tram", "tram_wheel"}) {
    if (prop(id)) g->shift(id, g->local_point(id, {tram_distance, 0}));
  }
}

void GumdropCity::tick_elevator(double dt) {
  PropEntry* elevator = prop("elevator");
  if (!elevator) return;
  if (solved("battery")) {
    // Without the battery the elevator stays where it is. With it, the elevator heads for the top
    // unless interact() has called it back by setting elevator_return.
    elevator_y = toward(elevator_y, elevator_return ? ELEVATOR_BOTTOM : ELEVATOR_TOP, ELEVATOR_SPEED * dt);
    const Player* hero = g->player.get();
    // The call back ends only when the elevator is at the bottom and she stands on it, at least
    // ELEVATOR_INSET in from either end. It therefore waits for her, then rises. The home x serves
    // for the test because the elevator moves only up and down.
    if (elevator_return && elevator_y >= ELEVATOR_BOTTOM && hero &&
        standing_at(g->local_point("elevator", {0, 2}).y, ELEVATOR_STAND) &&
        hero->position.x > elevator->home.x + ELEVATOR_INSET && hero->position.x < elevator->home.x + elevator->size.x - ELEVATOR_INSET) {
      elevator_return = false;
    }
  }
  // The offset is measured from the bottom, so at ELEVATOR_BOTTOM the elevator is at its layout
  // place.
  g->shift("elevator", g->local_point("elevator", {0, elevator_y - ELEVATOR_BOTTOM}));
}

// Follows the light from the emitter over both mirrors to the receiver and keeps the corner points
// in `beam` for drawing. The planned path runs right, from mirror0 to mirror1, then right again;
// state 1 gives a mirror the normal that fits this path. The first miss ends the trace with the
// receiver unlit.
void GumdropCity::trace_beam() {
  beam.clear();
  receiver_lit = false;
  if (!g) return;
  // 1.
  const Vec2 c0 = g->local_point("mirror0", MIRROR_CENTRE);
  const Vec2 c1 = g->local_point("mirror1", MIRROR_CENTRE);
  Vec2 o = g->local_point("light_emitter", EMITTER_AT);
  Vec2 d{1, 0};
  beam.push_back(o);
  // 2.
  const Vec2 between = (c1 - c0).normalized();
  const Vec2 centres[2] = {c0, c1};
  for (int i = 0; i < 2; ++i) {
    const Vec2 incoming = i == 0 ? Vec2{1, 0} : between;
    const Vec2 outgoing = i == 0 ? between : Vec2{1, 0};
    // The difference of the incoming and outgoing directions is the normal that reflects one into
    // the other: (1,0) into (0,-1) needs (1,1) made unit length. States 0 and 2 turn it by one
    // MIRROR_STEP either way, which turns the reflected ray by twice that angle.
    const Vec2 normal = rotate((incoming - outgoing).normalized(), static_cast<float>(mirror_states[static_cast<size_t>(i)] - 1) * MIRROR_STEP);
    const char* mirror_id = i == 0 ? "mirror0" : "mirror1";
    if (PropEntry* mirror = prop(mirror_id)) {
      mirror->sprite->modulate = mirror_states[static_cast<size_t>(i)] == 1 ? Color{1, 1, 1, 1} : MIRROR_OFF_LINE;
    }
    Vec2 hit;
    if (!hit_segment(o, d, BEAM_REACH, centres[i], Vec2{-normal.y, normal.x}, hit)) {
      beam.push_back(o + d * BEAM_MISS);
      return;
    }
    beam.push_back(hit);
    // Reflects d about the unit normal, d - 2(d·n)n. Normalizing again keeps rounding from
    // changing the lengths that are later multiplied by d.
    d = (d - normal * (2 * d.dot(normal))).normalized();
    o = hit + d * 0.01f;
  }
  // 3.
  const Vec2 r = g->local_point("receiver", RECEIVER_AT);
  const Vec2 seg = d * BEAM_TO_RECEIVER;
  // Finds the point of the outgoing segment nearest to the receiver. From (0,0) going right, with
  // the receiver at (50,3), t is 50 x 200 / 40000 = 0.25, the point is (50,0) and the distance 3.
  // The clamp keeps the point on the segment, and the dot product below rejects a receiver behind
  // the ray.
  const float t = std::clamp((r - o).dot(seg) / seg.length_squared(), 0.0f, 1.0f);
  receiver_lit = (o + seg * t).distance_to(r) < RECEIVER_REACH && d.dot(r - o) > 0;
  beam.push_back(receiver_lit ? r : o + d * BEAM_PAST);
}

void GumdropCity::tick_vine(double dt) {
  // interact() leaves "vine_watered" in the inventory, so one load of water is enough for the
  // whole growth.
  if (g->inventory.count("vine_watered")) vine_growth = std::min(1.0, vine_growth + VINE_RATE * dt);
  const float growth = static_cast<float>(vine_growth);
  if (PropEntry* vine = prop("vine")) {
    const float s = std::max(VINE_MIN, growth);
    const Variant record = g->records.get("vine");
    vine->sprite->scale = V::vec(record.as_dictionary().get("scale"), {StageRuntime::REFERENCE_SCALE, StageRuntime::REFERENCE_SCALE}) * s;
    // Scaling works from the top left, so the offset keeps the foot of the vine in place and
    // centred. At s = 0.5 it is (34.5, 71), half the width and height that are missing, halved
    // again for x only.
    vine->sprite->position = g->local_point("vine", {(VINE_WIDTH - VINE_WIDTH * s) * 0.5f, VINE_HEIGHT - VINE_HEIGHT * s});
  }
  for (int i = 0; i < 3; ++i) {
    const std::string_view id = LEAVES[static_cast<size_t>(i)];
    // The leaves appear at one third, two thirds and full growth; the small allowance keeps
    // rounding from holding one back. The footing is switched together with the picture, so she
    // cannot stand on a hidden leaf.
    const bool shown = vine_growth >= (i + 1) / 3.0 - 1e-9;
    if (PropEntry* leaf = prop(id)) leaf->sprite->visible = shown;
    g->enable_top(id, shown);
  }
  if (vine_growth >= 1.0) g->mechanism("vine");
}

void GumdropCity::tick_irrigation(double dt) {
  // Closing the valve lets the water run back at the same rate. The planter turns live above 0.8,
  // but the puzzle is complete only at 1.0.
  watered = eng::move_toward(watered, valve == 1 ? 1.0 : 0.0, WATER_RATE * dt);
  if (PropEntry* planter = prop("dry_planter")) {
    const bool live = watered > 0.8;
    if (auto picture = g->asset(live ? "3c_k4_planter_live" : "3c_k4_planter_dry")) planter->sprite->set_texture(picture);
    g->shift("dry_planter", g->local_point("dry_planter", live ? PLANTER_LIVE_AT : Vec2{}));
  }
  if (watered >= 1.0) g->complete("irrigation");
}

void GumdropCity::tick_bucket(double dt) {
  // One fill value drives both sides: at 0.5 the bucket is offset 27 down and the lift 36 up.
  // Turning the tap off empties the bucket and brings both back.
  bucket_fill = eng::move_toward(bucket_fill, tap ? 1.0 : 0.0, BUCKET_RATE * dt);
  const float fill = static_cast<float>(bucket_fill);
  if (prop("bucket")) g->shift("bucket", g->local_point("bucket", {0, fill * BUCKET_DROP}));
  if (prop("planter_lift")) g->shift("planter_lift", g->local_point("planter_lift", {0, -fill * LIFT_RISE}));
  if (bucket_fill >= 1.0) g->complete("bucket");
}

void GumdropCity::tick_sluice(double dt) {
  water_y = toward(water_y, WATER_LEVELS[static_cast<size_t>(std::clamp(water_index, 0, 2))], WATER_SPEED * dt);
  // The key floats with the water. At level 272 it is at its layout place, and at level 205 its
  // offset is -67, upward.
  if (PropEntry* key = prop("sluice_key")) key->sprite->position = g->local_point("sluice_key", {0, water_y - SLUICE_KEY_BASE});
}

void GumdropCity::tick_bridge() {
  const float a = bridge_angle(bridge_balloons);
  if (PropEntry* bridge = prop("bridge_left")) {
    // The body's offset from the layout position is taken once, before the first turn. Later the
    // body has been moved and rotated, and measuring again would add up the error.
    if (bridge->body && !bridge_body_known_) {
      bridge_body_offset_ = bridge->body->position - g->base("bridge_left");
      bridge_body_known_ = true;
    }
    const Vec2 pivot = BRIDGE_PIVOT;
    // Shifts the sprite so that the pivot stays put while the sprite turns about its own origin. A
    // quarter turn takes (8,33) to (-33,8), so the offset is (41,25) and the pivot is at (8,33)
    // again. The body's offset is turned by the same angle to stay aligned.
    bridge->sprite->position = g->local_point("bridge_left", pivot - rotate(pivot, a));
    bridge->sprite->rotation = a;
    if (bridge->body) {
      bridge->body->position = bridge->sprite->position + rotate(bridge_body_offset_, a);
      bridge->body->rotation = a;
    }
  }
  if (PropEntry* b1 = prop("bridge_b1")) b1->sprite->visible = bridge_balloons >= 1;
  if (PropEntry* b2 = prop("bridge_b2")) b2->sprite->visible = bridge_balloons >= 2;
  if (bridge_balloons >= 2) g->mechanism("bridge");
}

void GumdropCity::tick_crane() {
  if (!prop("cargo")) return;
  const float p = static_cast<float>(0.45 * g->phase);
  // The cargo goes round a closed loop, 45 to either side and between 40 above its layout place
  // and level with it. One round takes about 14 units of phase.
  g->shift("cargo", g->local_point("cargo", {45 * std::sin(p), -20 - 20 * std::cos(p)}));
}

void GumdropCity::tick_ornaments() {
  // The poses come from the running phase and the home values, not from the previous pose, so no
  // error builds up.
  const double phase = g->phase;
  for (std::string_view id : ORNAMENT_SPINNERS) {
    PropEntry* spinner = prop(id);
    if (!spinner) continue;
    spinner->sprite->set_centered(true);
    // A centred sprite is placed by its middle, hence half the size on top of the home position.
    spinner->sprite->position = spinner->home + spinner->size / 2;
    spinner->sprite->rotation = static_cast<float>(phase * (id == "fan" ? FAN_SPIN : WHEEL_SPIN));
  }
  if (PropEntry* jar = prop("jar_fall")) jar->sprite->rotation = 0.0f;
  if (PropEntry* prism = prop("prism")) prism->sprite->modulate.a = static_cast<float>(0.85 + 0.15 * std::sin(3 * phase));
  if (PropEntry* bell = prop("bell")) bell->sprite->rotation = static_cast<float>(0.12 * std::sin(2 * phase));
  if (PropEntry* basket = prop("basket")) basket->sprite->rotation = static_cast<float>(0.07 * std::sin(phase));
  if (PropEntry* cakes = prop("cakes")) {
    const Dictionary record = g->records.get("cakes").as_dictionary();
    const float scale_x = V::vec(record.get("scale"), {StageRuntime::REFERENCE_SCALE, StageRuntime::REFERENCE_SCALE}).x;
    // The width swings between 0.88 and 1.0 of the recorded scale. Starting from the record
    // matters: multiplying the sprite's current scale would shrink it further each tick.
    cakes->sprite->scale.x = scale_x * static_cast<float>(0.94 + 0.06 * std::cos(phase));
  }
  if (PropEntry* boat = prop("boat")) boat->sprite->position.x = boat->home.x + static_cast<float>(45 * std::sin(0.25 * phase));
}

void GumdropCity::tick_keys() {
  const Vec2 body = g->body_point();
  // Once the id is in the inventory the test is skipped, so each key is taken, and its event sent,
  // one time.
  if (g->enabled("chest") && !g->inventory.count("key")) {
    PropEntry* key = prop("key");
    if (key && body.distance_to(key->sprite->position + KEY_CENTRE) <= KEY_REACH) {
      g->inventory.emplace("key");
      key->sprite->visible = false;
      g->events.push_back(Dictionary{{"key", true}});
    }
  }
  if (g->enabled("sluice") && !g->inventory.count("sluice_key")) {
    PropEntry* key = prop("sluice_key");
    // The key can be reached only while the water stands between 203 and 207, so she has to bring
    // the water to that height first.
    if (key && std::abs(water_y - WATER_KEY_LEVEL) <= WATER_KEY_SLACK &&
        body.distance_to(key->sprite->position + SLUICE_KEY_CENTRE) <= SLUICE_KEY_REACH) {
      g->inventory.emplace("sluice_key");
      key->sprite->visible = false;
      g->events.push_back(Dictionary{{"sluice_key", true}});
    }
  }
}

// --- interact, charge and the lookups ------------------------------------------------------------

void GumdropCity::interact() {
  if (!g || !g->initialized || g->ended) return;
  const InteractionTarget* nearest = g->nearest_target();
  if (!nearest) {
    StageModule::interact();  // a carried item goes home, the hands are empty
    return;
  }
  // A copy, so that the target stays valid whatever the calls below do to the runtime's target
  // list.
  const InteractionTarget t = *nearest;
  if (t.kind == "pickup") {
    g->carried = t.id;
    g->events.push_back(Dictionary{{"picked", t.id}});
    if (t.id == "weight") scale_slot = -1;
  } else if (t.kind == "pan") {
    // A solved scale is locked. Otherwise the weight goes on the pan if she carries it, or back
    // into her empty hands if it lies on this very pan.
    if (solved("scale")) return;
    if (carrying("weight")) {
      scale_slot = static_cast<int>(t.arg);
      g->carried.clear();
      g->events.push_back(Dictionary{{"weight_pan", t.arg}});
    } else if (g->carried.empty() && scale_slot == t.arg) {
      g->carried = "weight";
      scale_slot = -1;
    }
  } else if (t.kind == "switch") {
    route = 1 - route;
    if (PropEntry* lever = prop("switch")) lever->sprite->set_flip_h(route == 1);
  } else if (t.kind == "battery_socket") {
    if (carrying("battery")) {
      g->consume("battery");
      g->complete("battery");
    } else if (solved("battery")) {
      // With the battery already in place, the socket serves to call the elevator back down.
      elevator_return = true;
    }
  } else if (t.kind == "mirror") {
    const size_t i = t.arg == 1 ? 1 : 0;
    // Steps through 0, 1, 2 and back to 0; trace_beam treats 1 as the aligned state.
    mirror_states[i] = (mirror_states[i] + 1) % 3;
  } else if (t.kind == "shape") {
    if (carrying("moon")) {
      g->consume("moon");
      g->complete("shape");
    }
  } else if (t.kind == "vine") {
    if (g->water_carried) {
      // The water is used up here, and tick_vine takes over from the inventory entry.
      g->water_carried = false;
      g->inventory.emplace("vine_watered");
    }
  } else if (t.kind == "valve") {
    valve = 1 - valve;
  } else if (t.kind == "tap") {
    tap = !tap;
  } else if (t.kind == "sluice") {
    water_index = (water_index + 1) % 3;
  } else if (t.kind == "sluice_gate") {
    if (g->inventory.count("sluice_key")) g->complete("sluice");
  } else if (t.kind == "gear_socket") {
    if (carrying("gear")) {
      g->consume("gear");
      g->complete("gear");
    }
  } else if (t.kind == "recall_tram") {
    tram_distance = 0.0f;
    tram_speed = 0.0f;
  }
}

// Applies what a filled balloon does to its gadget. The wheel stays ready for good, since nothing
// here clears tram_ready, and the water is held until the vine takes it.
void GumdropCity::charge(std::string_view kind) {
  if (!g) return;
  if (kind == "wheel") {
    tram_ready = true;
  } else if (kind == "prism") {
    g->mechanism("prism");
    if (PropEntry* balloon = prop("prism_balloon")) balloon->sprite->visible = true;
    for (const char* id : {"crystal0", "crystal1", "crystal2", "bonus_crystal"}) g->enable_top(id, true);
  } else if (kind == "water") {
    g->water_carried = true;
  } else if (kind == "bridge") {
    bridge_balloons = std::min(2, bridge_balloons + 1);
  }
}

Vec2 GumdropCity::gadget_point(const BalloonGadget& gadget, Vec2 p) {
  // The wheel travels with the tram, so its gadget point is moved by the same distance.
  return gadget.kind == "wheel" ? p + Vec2{tram_distance, 0} : p;
}

bool GumdropCity::target_available(const InteractionTarget& target) {
  // tick_scale keeps running after the solution, so taking the weight away then would tip the beam
  // again.
  return !(g && target.kind == "pickup" && target.id == "weight" && solved("scale"));
}

std::string GumdropCity::mapped_path(std::string_view key) {
  if (!LayoutValidator::art_key(key)) return {};
  if (key == OLD_CANAL_WATER) key = CANAL_WATER;
  for (const ArtFolder& row : ART_FOLDERS) {
    if (key.substr(0, row.prefix.size()) == row.prefix) {
      return "game_assets/" + std::string(row.folder) + "/" + std::string(key.substr(row.prefix.size())) + ".png";
    }
  }
  return std::string(STEP_FOLDER) + std::string(key) + ".png";
}

std::string GumdropCity::asset_path(std::string_view key) {
  // The runtime's asset() has refused keys that are no plain name; mapped_path refuses them again.
  std::string path = mapped_path(key);
  // A path from the folder table is returned without looking for the file. The step path is also
  // returned unchecked when there is no runtime or scene tree to ask.
  if (path.empty() || path.rfind(STEP_FOLDER, 0) != 0 || !g || !g->get_tree()) return path;
  // A key outside the folder map: the step folder when the package holds it, else the k1 folder.
  if (g->get_tree()->service<ContentPaths>().files().file_exists(ContentPaths::packaged(path))) return path;
  return std::string(K1_FOLDER) + std::string(key) + ".png";
}

std::shared_ptr<eng::Texture> GumdropCity::bubble_texture() { return g ? g->asset(DROP_ART) : nullptr; }

std::shared_ptr<eng::Texture> GumdropCity::rope_texture() { return g ? g->asset("k1b_rope") : nullptr; }

std::string GumdropCity::item_label(std::string_view prop_id) {
  // An item without a label shows its id, while an action without one gives an empty string.
  return std::string(gumdrop_labels::item(prop_id).value_or(prop_id));
}

std::string GumdropCity::action_label(std::string_view kind) {
  return std::string(gumdrop_labels::action(kind).value_or(std::string_view()));
}

// --- Drawing --------------------------------------------------------------------------------------

void GumdropCity::drops(eng::Canvas& canvas, float x, float y0, float speed, float spacing, float span) {
  std::shared_ptr<eng::Texture> drop = g->asset(DROP_ART);
  if (!drop) return;
  for (int j = 0; j < 4; ++j) {
    // Four drops fall in a loop and wrap to the top. With y0 122, speed 26, spacing 11 and span
    // 110, at phase 4 the first is at 226, while the second has wrapped round to 127. The span
    // must not be zero, or fmod gives no number.
    const float y = y0 + std::fmod(speed * static_cast<float>(g->phase) + spacing * static_cast<float>(j), span);
    canvas.draw_texture_rect(drop, Rect2{Vec2{x, y}, DROP_SIZE});
  }
}

void GumdropCity::draw_effects(eng::Canvas& canvas) {
  if (!g || !g->initialized) return;
  const Rect2 view = g->view_rect();
  // The middle of the view decides which of the two sets of effects is drawn, so they do not
  // overlap.
  if (view.center().x < REGION_WIDTH) {
    draw_market_effects(canvas);
    return;
  }
  if (near(g->at("a0"), 200)) {
    rope(canvas, g->at("a1"), g->at("a2"));
    rope(canvas, g->at("a3"), g->at("a4"));
    rope(canvas, g->at("a5"), g->at("a6"));
  }
  if (g->dev_text() && near(g->at("a7"), 200)) text(canvas, g->at("a8"), route == 1 ? ROUTE_THROUGH : ROUTE_DEAD_END, "fff0cc");
  if (PropEntry* elevator = prop("elevator"); elevator && g->enabled("battery") && near(g->at("a9"), 100)) {
    rope(canvas, g->at("a10"), elevator->sprite->position + Vec2{42, 2});
  }
  // The beam is empty until trace_beam has run, and stays so when the mirrors are disabled.
  if (near(g->at("a11"), 200) && beam.size() >= 2) canvas.draw_polyline(beam, BEAM_COLOUR, 1.5f);
  if (g->mechanisms.count("prism") && near(g->at("a12"), 200)) {
    canvas.draw_line(g->at("a13"), g->at("a14"), PRISM_LIGHT, 1.0f);
    canvas.draw_line(g->at("a15"), g->at("a16"), PRISM_GLOW, 2.0f);
  }
  if (near(g->at("a17"), 180) && solved("shape")) {
    if (auto moon = g->asset("3c_k3_moon")) canvas.draw_texture_rect(moon, Rect2{MOON_AT, MOON_SIZE});
  }
  if (PropEntry* basket = prop("basket"); basket && near(g->at("a18"), 230)) {
    rope(canvas, g->at("a19"), basket->sprite->position + Vec2{28, 1});
  }
  if (g->enabled("bucket") && near(g->at("a20"), 230)) {
    PropEntry* bucket = prop("bucket");
    PropEntry* lift = prop("planter_lift");
    rope(canvas, g->at("a21"), g->at("a22"));
    if (bucket) rope(canvas, g->at("a21"), bucket->sprite->position + Vec2{24, 2});
    if (lift) {
      rope(canvas, g->at("a22"), lift->sprite->position + Vec2{10, 2});
      rope(canvas, g->at("a22"), lift->sprite->position + Vec2{74, 2});
    }
    // The span follows the sinking bucket, so the drops end near it; the minimum of 8 keeps it
    // above zero.
    if (tap && bucket) drops(canvas, BUCKET_DROPS_X, 122, 26, 11, std::max(8.0f, bucket->sprite->position.y - 107));
  }
  if (valve == 1 && near(g->at("a23"), 180)) drops(canvas, VALVE_DROPS_X, 184, 25, 4, 19);
  if (view.end().x > CANAL_FROM) draw_canal_gaps(canvas);
  // The water reaches from its surface down to 224, so at level 205 it is 19 high. From 224 on
  // nothing would be left to draw.
  if (water_y < SLUICE_WATER_FLOOR && near(g->at("a24"), 100)) {
    if (auto water = g->asset(OLD_CANAL_WATER)) {
      canvas.draw_texture_rect(water, Rect2{SLUICE_WATER_X, water_y, SLUICE_WATER_WIDTH, SLUICE_WATER_FLOOR - water_y},
                               Color{1, 1, 1, SLUICE_WATER_ALPHA});
    }
  }
  if (g->enabled("gear") && near(g->at("a25"), 180)) {
    if (PropEntry* cargo = prop("cargo")) rope(canvas, g->at("a26"), cargo->sprite->position + Vec2{29, 1});
    if (solved("gear")) {
      if (auto gear = g->asset("3c_k5_gear")) canvas.draw_texture_rect(gear, Rect2{GEAR_AT, GEAR_SIZE});
    }
  }
}

void GumdropCity::draw_canal_gaps(eng::Canvas& canvas) {
  const Rect2 view = g->view_rect();
  std::shared_ptr<eng::Texture> water = g->asset(OLD_CANAL_WATER);
  if (!water) return;
  // Takes the space between one ground's right end and the next one's start, so the grounds must
  // be listed from left to right. Writing i + 1 < size() keeps an empty list from wrapping the
  // unsigned count.
  for (size_t i = 0; i + 1 < g->grounds.size(); ++i) {
    const float start = g->grounds[i].end().x;
    const float end = g->grounds[i + 1].position.x;
    const float width = end - start;
    if (width <= 0 || start < CANAL_FROM || start >= view.end().x || end <= view.position.x) continue;
    canvas.draw_texture_region(water, Rect2{start, GAP_WATER_Y, width, GAP_WATER_HEIGHT},
                               Rect2{0, 0, SOURCE_RATIO * width, GAP_SOURCE_HEIGHT});
  }
}

void GumdropCity::draw_market_effects(eng::Canvas& canvas) {
  if (!g || !g->initialized) return;
  // 2. Ropes.
  rope(canvas, {27, 144}, {35, 147});
  rope(canvas, g->at("a27"), g->at("a28"));
  // Uses the same tilt offset as pan1 in tick_scale, so the rope's end moves with the pan.
  if (g->enabled("scale") && g->records.has(Variant("pan1"))) rope(canvas, g->local_point("pan1", {29, -1 - tilt * PAN_TRAVEL}), g->at("a29"));
  rope(canvas, g->at("a30"), g->at("a31"));
  for (const auto& [awning_id, home] : g->k1_tents) {
    PropEntry* awning = prop(awning_id);
    const Variant record = g->records.get(Variant(awning_id));
    if (!awning || !record.is_dictionary()) continue;
    const Vec2 ratio = g->ratio_of(awning_id);
    for (const Variant& c : record.as_dictionary().get("components").as_array()) {
      const Vec2 offset = V::vec(c.as_dictionary().get("offset"));
      // A component left of the awning's origin is tied to the left end, the others to the right
      // end. These points are in picture units and need the awning's ratio.
      const Vec2 end{offset.x < 0 ? 8.0f : 192.0f, 17.0f};
      rope(canvas, g->local_point(awning_id, offset + Vec2{12, 9}), awning->sprite->position + end * ratio);
    }
  }
  rope(canvas, g->at("a33"), g->at("a34"));
  // 3. Candy falls.
  if (std::shared_ptr<eng::Texture> candy = g->asset("k1b_candy")) {
    for (const char* source : {"a35", "a36"}) {
      const Vec2 s = g->at(source);
      if (s.x <= StageRuntime::FAR_POINT.x) continue;
      for (int j = 0; j < 4; ++j) {
        // The pieces are 16 apart and start again after falling 96. They drift left as they fall,
        // by 11 at a drop of 50. The index j also picks the tint, so CANDY_TINTS needs an entry
        // for each piece.
        const float drop = std::fmod(34 * static_cast<float>(g->phase) + 16 * static_cast<float>(j), 96.0f);
        canvas.draw_texture_rect(candy, Rect2{s.x - 10 - 0.22f * drop - 2 * static_cast<float>(j), s.y + drop, 9, 9},
                                 CANDY_TINTS[j]);
      }
    }
  }
  // 4. The pan labels.
  if (g->dev_text()) {
    text(canvas, g->at("a37"), "3", "fff1d4");
    text(canvas, g->at("a38"), scale_slot == 1 ? "1 + 2" : "1", "fff1d4");
  }
}

void GumdropCity::draw_canal(eng::Canvas& canvas) {
  if (!g || !g->initialized) return;
  const Rect2 view = g->view_rect();
  if (view.end().x < CANAL_FROM) return;
  // 2. The canal water in drifting tiles.
  if (std::shared_ptr<eng::Texture> water = g->asset(CANAL_WATER)) {
    // The drift is wrapped to one tile width. As it pushes the tiles right, the loop starts one
    // tile before `begin` to cover the strip that opens on the left.
    const float offset = std::fmod(CANAL_DRIFT * static_cast<float>(g->water_motion), CANAL_TILE);
    const float begin = std::max(CANAL_FROM, CANAL_TILE * std::floor(view.position.x / CANAL_TILE) - CANAL_TILE);
    const float stop = std::min(CANAL_TO, view.end().x + CANAL_TILE);
    for (float x = begin - CANAL_TILE; x < stop; x += CANAL_TILE) {
      const float left = std::max(CANAL_FROM, x + offset);
      const float right = std::min(CANAL_TO, x + offset + CANAL_TILE);
      if (right <= left) continue;
      // A tile cut by the canal's edge shows the matching part of the picture instead of being
      // squeezed: cut by 50 on the left, it reads from source x 200.
      canvas.draw_texture_region(water, Rect2{left, CANAL_Y, right - left, CANAL_HEIGHT},
                                 Rect2{SOURCE_RATIO * (left - x - offset), 0, SOURCE_RATIO * (right - left), CANAL_SOURCE_HEIGHT});
    }
  }
  // 3. The boat's rope.
  if (PropEntry* boat = prop("boat"); boat && near(BOAT_NEAR, 180)) rope(canvas, BOAT_ROPE_FROM, boat->sprite->position + Vec2{12, 72});
  // 4. Mooring ropes of the moored boats.
  for (const MooredBoat& boat : moored_boats()) {
    if (!near({boat.x, 200}, 160)) continue;
    const Vec2 at = boat.prop->sprite->position;
    rope(canvas, at + Vec2{10, 42}, {at.x - 14, 218});
  }
}

const std::vector<GumdropCity::MooredBoat>& GumdropCity::moored_boats() {
  if (boats_known_) return boats_;
  // Set before the scan, so a stage without moored boats is not searched again. The first call
  // must come after the props and the dressing log are filled, which the callers ensure by testing
  // `initialized`. The list keeps pointers into g->props, so those entries must stay in place.
  boats_known_ = true;
  for (const Variant& v : g->dressing_log) {
    const Dictionary row = v.as_dictionary();
    if (row.get("art") != Variant(BOAT_ART)) continue;
    if (PropEntry* moored = prop(row.get("id").to_string())) boats_.push_back({moored, static_cast<float>(V::real(row.get("x")))});
  }
  return boats_;
}

void GumdropCity::visual_tick(double /*dt*/) {
  if (!g || !g->initialized) return;
  for (const MooredBoat& boat : moored_boats()) {
    PropEntry& moored = *boat.prop;
    // Each boat bobs by 1.2 around its home height. Its home x shifts the wave, so boats at
    // different places do not rise together.
    moored.sprite->position.y = moored.home.y + static_cast<float>(1.2 * std::sin(1.1 * g->water_motion + moored.home.x));
  }
}

}  // namespace noralune
