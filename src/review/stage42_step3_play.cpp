// The full-stage prototype at play: its keys, the fixed-rate update with its rules in order,
// the puzzles and balloon mechanics, the interaction targets, resets, warps and the finish.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/player.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {

namespace {

// Turns key presses and the heroine's position into changes of the puzzle state. Keys act at once
// through interact or set flags that the fixed-rate rules read. The rules move their machines a
// step toward a goal, place the props from that state and report through complete or mechanism,
// which ignore repeats, so a rule may report on every update. Order matters where one rule reads
// what another has just written, as with `charging` or the sluice water level. The per-frame
// process watches for the finish, whose `ended` flag halts the fixed-rate rules until a reset.
constexpr float ART_SCALE = 0.25f;
constexpr int BLOWING_FRAME = 14;
constexpr Vec2 BALLOON_BESIDE{18, -36};
constexpr Vec2 ABOVE_HEAD{6, 65};
constexpr float TILT_PER_UNIT = 0.06f;
constexpr float TILT_RATE = 0.3f;
constexpr float PAN_SWING = 26.0f;
constexpr float GATE_RISE = 60.0f;
constexpr float GATE_SPEED = 35.0f;
constexpr float FOOT_SLACK = 4.0f;
constexpr float AWNING_LIFT = 10.0f;
constexpr float AWNING_EDGE = 6.0f;
constexpr float TRAM_BRAKE = 4.0f;
constexpr float ELEVATOR_SPEED = 24.0f;
constexpr float ELEVATOR_DOWN = 204.0f;
constexpr float ELEVATOR_UP = 128.0f;
constexpr float VINE_RATE = 0.45f;
constexpr float WATERING_RATE = 0.25f;
constexpr float BUCKET_RATE = 0.16f;
constexpr float SLUICE_SPEED = 22.0f;
constexpr float WATER_LEVELS[] = {252.0f, 205.0f, 160.0f};
constexpr const char* GATES[][2] = {{"scale", "scale_gate"},
                                    {"mirrors", "mirror_gate"},
                                    {"shape", "shape_gate"},
                                    {"irrigation", "vine_gate"},
                                    {"sluice", "sluice_gate"}};
const eng::Color WATER_TINT = eng::Color::hex("#8de6f2");
constexpr eng::Color DRY_TINT{0.55f, 0.42f, 0.5f, 1.0f};
constexpr eng::Color WHITE{1, 1, 1, 1};

// Moves by at most `by` and lands exactly on the goal, without overshoot. Rules that wait for a
// full value, such as `watered >= 1.0f`, rely on that exact landing.
float toward(float from, float to, float by) {
  if (std::abs(to - from) <= by) return to;
  return from + (to > from ? by : -by);
}

}  // namespace

// Positions off the stage count as the end regions: x -5 gives -1 and becomes 0, x 19200 gives 5
// and becomes 4.
int Stage42Step3::region_at(float x) { return std::clamp(static_cast<int>(std::floor(x / ZONE)), 0, REGIONS - 1); }

int Stage42Step3::screen_at(float x) {
  return std::clamp(static_cast<int>(std::floor(x / SCREEN_WIDTH)), 0, STAGE_SCREENS - 1);
}

// --- Keys ----------------------------------------------------------------------------------------

void Stage42Step3::unhandled_input(eng::InputEvent& ev) {
  if (ev.type != eng::InputEventType::Key) return;
  const int key = review::layout_key(ev);
  // A key repeat comes as pressed with echo set and is no new press, so holding E does not restart
  // action_time and holding Space gives one jump edge.
  const bool press = ev.pressed && !ev.echo;
  if (key == eng::Key::SPACE || key == eng::Key::W || key == eng::Key::UP) {
    review_controls->held = ev.pressed;
    if (press) review_controls->edge = true;
  } else if (key == eng::Key::E || key == eng::Key::X) {
    if (press) {
      action_held = true;
      action_time = 0.0;
    } else if (!ev.pressed) {
      // action_time grows only in the fixed-rate update, so a tap between two updates counts as 0
      // s. A reset in mid-press clears action_held, and the release then does nothing.
      if (action_held && action_time < SHORT_PRESS) interact();
      action_held = false;
    }
  } else if (key == eng::Key::R && press) {
    const eng::Input& input = get_tree()->service<eng::Input>();
    const bool shift =
        ev.shift || input.is_physical_key_pressed(eng::Key::LEFT_SHIFT) || input.is_physical_key_pressed(eng::Key::RIGHT_SHIFT);
    if (shift) {
      restart_run();
    } else {
      reset_player();
    }
  } else if (key >= eng::Key::NUM_1 && key <= eng::Key::NUM_5 && press) {
    warp_zone(key - eng::Key::NUM_1);
  } else {
    return;
  }
  ev.handled = true;
}

// --- Operations ----------------------------------------------------------------------------------

void Stage42Step3::complete(std::string_view id) {
  // Rules call this on every update once their condition holds; this test keeps it to one log line
  // and 50 points per puzzle.
  if (solved.contains(id)) return;
  solved.emplace(id);
  score += 50;
  const std::string line = "SOLVED " + std::string(id);
  events.push(line);
  eng::print_line(line);
}

void Stage42Step3::mechanism(std::string_view id) {
  if (mechanisms.contains(id)) return;
  mechanisms.emplace(id);
  const std::string line = "MECHANIC " + std::string(id);
  events.push(line);
  eng::print_line(line);
}

void Stage42Step3::consume(std::string_view id) {
  // Marking the item used takes it out of nearest_target's choices; hiding the picture alone would
  // leave it there to be picked up again.
  if (auto it = items.find(id); it != items.end()) it->second.used = true;
  if (PropEntry* entry = prop(id)) entry->sprite->visible = false;
  carried.clear();
}

bool Stage42Step3::everything_done() const {
  for (const char* id : PUZZLES) {
    if (!is_solved(id)) return false;
  }
  for (const char* id : MECHANICS) {
    if (!is_counted(id)) return false;
  }
  return true;
}

Vec2 Stage42Step3::body_point() const {
  const Player* hero = player.get();
  return hero ? hero->position - Vec2(0, BODY_RISE) : Vec2();
}

const InteractionTarget* Stage42Step3::nearest_target() const {
  const Vec2 body = body_point();
  const InteractionTarget* best = nullptr;
  // Starting at the reach and comparing with < shuts out a target at exactly 43 px and gives a tie
  // to the one made earlier.
  float best_distance = TARGET_REACH;
  for (const InteractionTarget& t : targets) {
    Vec2 p = t.p;
    if (t.kind == "pickup") {
      auto item = items.find(t.id);
      // With something in hand, pickups are passed over, so a nearby socket or pan is chosen
      // instead of a second item.
      if ((item != items.end() && item->second.used) || !carried.empty()) continue;
      if (t.id == "weight" && is_solved("scale")) continue;
      // Items move, so the distance is taken to the middle of the picture where it is now, not to
      // the recorded point.
      if (const PropEntry* entry = prop(t.id)) p = entry->sprite->position + entry->size * 0.5f;
    }
    const float d = p.distance_to(body);
    if (d < best_distance) {
      best = &t;
      best_distance = d;
    }
  }
  return best;
}

BalloonGadget* Stage42Step3::nearest_gadget() {
  return const_cast<BalloonGadget*>(std::as_const(*this).nearest_gadget());
}

const BalloonGadget* Stage42Step3::nearest_gadget() const {
  const Vec2 body = body_point();
  const BalloonGadget* best = nullptr;
  float best_distance = GADGET_REACH;
  for (const BalloonGadget& g : gadgets) {
    // The wheel's recorded point is its place at the start of the line; the tram's travel has to
    // be added.
    const Vec2 p = g.kind == "wheel" ? g.p + Vec2(tram_distance, 0) : g.p;
    const float d = p.distance_to(body);
    if (d < best_distance) {
      best = &g;
      best_distance = d;
    }
  }
  return best;
}

void Stage42Step3::interact() {
  if (!initialized || finished) return;
  const InteractionTarget* t = nearest_target();
  // With no target in reach the item goes back to its home, not to her feet. If a target is in
  // reach but wants something else, the item stays in hand.
  if (!t) {
    if (!carried.empty()) {
      if (PropEntry* entry = prop(carried)) entry->sprite->position = items[carried].home;
      carried.clear();
    }
    return;
  }
  interact_with(*t);
}

void Stage42Step3::interact_with(const InteractionTarget& t) {
  const std::string& kind = t.kind;
  if (kind == "pickup") {
    carried = t.id;
    if (t.id == "weight") scale_slot = -1;
  } else if (kind == "pan") {
    // scale_slot is -1 unless the weight lies on a pan, and then it is that pan's number. After
    // the solve neither branch runs, so the weight stays where it balances.
    const int pan = static_cast<int>(t.arg);
    if (carried == "weight" && !is_solved("scale")) {
      scale_slot = pan;
      carried.clear();
    } else if (carried.empty() && scale_slot == pan && !is_solved("scale")) {
      carried = "weight";
      scale_slot = -1;
    }
  } else if (kind == "chest") {
    if (inventory.contains("key") && !is_solved("chest")) {
      complete("chest");
      if (PropEntry* chest = prop("chest")) {
        chest->sprite->set_texture(asset("chest_open"));
        shift("chest", {chest->sprite->position.x, 188});
      }
      score += 100;
    }
  } else if (kind == "switch") {
    // Throwing the switch solves nothing by itself; update_tram completes it once the tram is more
    // than 200 px along on route 1.
    route = 1 - route;
    if (PropEntry* entry = prop("switch")) entry->sprite->set_flip_h(route == 1);
  } else if (kind == "battery_socket") {
    if (carried == "battery") {
      consume("battery");
      complete("battery");
    } else if (is_solved("battery")) {
      elevator_return = true;
    }
  } else if (kind == "mirror") {
    const size_t i = static_cast<size_t>(std::clamp<int64_t>(t.arg, 0, 1));
    // State 1 is the middle turn that passes the beam on. From the starting states 0 and 2, mirror
    // 0 needs one press and mirror 1 needs two (2, 0, 1).
    mirror_states[i] = (mirror_states[i] + 1) % 3;
  } else if (kind == "shape") {
    if (carried == "moon") {
      consume("moon");
      complete("shape");
    }
  } else if (kind == "vine") {
    if (water_carried) {
      water_carried = false;
      inventory.emplace("vine_watered");
    }
  } else if (kind == "valve") {
    valve = 1 - valve;
  } else if (kind == "tap") {
    tap = !tap;
  } else if (kind == "sluice") {
    water_index = (water_index + 1) % 3;
  } else if (kind == "sluice_gate") {
    if (inventory.contains("sluice_key")) complete("sluice");
  } else if (kind == "gear_socket") {
    if (carried == "gear") {
      consume("gear");
      complete("gear");
    }
  } else if (kind == "recall_tram") {
    tram_distance = 0.0f;
    tram_speed = 0.0f;
  }
}

void Stage42Step3::reset_player() {
  if (!initialized) {
    K1GroundStep2C::reset_player();
    return;
  }
  // What she carries is given up, while solved puzzles, score and collected candies stay as they
  // are.
  if (!carried.empty()) {
    if (PropEntry* entry = prop(carried)) entry->sprite->position = items[carried].home;
    carried.clear();
  }
  water_carried = false;
  finished = false;
  ended = false;
  controls->clear();
  action_held = false;
  bubble_latched = false;
  if (Player* hero = player.get()) {
    // Checkpoint 2 puts her at 3840 * 2 + 100 = 7780 and the scroll at 7780 - 240 = 7540. The five
    // restart points lie on islands; a changed pit table must keep floor under them.
    hero->position = {ZONE * static_cast<float>(checkpoint) + 100.0f, GROUND_Y};
    hero->velocity = {};
    // Clearing both timers keeps a jump asked for before the reset from firing after it.
    hero->coyote = 0.0;
    hero->jump_buffer = 0.0;
    background->scroll_x = std::clamp(hero->position.x - SCREEN_WIDTH * 0.5f, 0.0f, STAGE_LAST_SCROLL);
  }
  background->apply_scroll();
  background->camera->reset_smoothing();
}

void Stage42Step3::warp_zone(int region) {
  checkpoint = std::clamp(region, 0, REGIONS - 1);
  reset_player();
}

void Stage42Step3::restart_run() {
  eng::SceneTree* tree = get_tree();
  if (!tree) return;
  if (tree->current_scene() != this) {
    eng::log_warning("Shift+R: the prototype is not the running scene; nothing to reload");
    return;
  }
  if (eng::Status reloaded = tree->reload_current_scene(); !reloaded) eng::log_warning("Shift+R: " + reloaded.error());
}

// --- Per frame -----------------------------------------------------------------------------------

void Stage42Step3::process(double dt) {
  if (!initialized) return;
  world_clock += dt;
  check_stage_finish();
  update_view(dt);
}

void Stage42Step3::check_stage_finish() {
  Player* hero = player.get();
  if (finished || !hero || hero->position.x <= EXIT_X || !everything_done()) return;
  finished = true;
  ended = true;
  controls->clear();
  hero->velocity = {};
}

// --- The fixed-rate update -------------------------------------------------------------------------

void Stage42Step3::physics_process(double dt) {
  if (!initialized || ended) return;
  physics_update(dt);
}

// Gates run early, so a puzzle solved by a later rule, such as the mirrors, opens its gate on the
// next update, while the scale's opens in the same one. take_keys follows update_sluice to measure
// against the key's new place.
void Stage42Step3::physics_update(double dt) {
  advance_clocks(dt);
  charge_balloons(dt);
  place_balloon_beside();
  place_carried();
  update_scale(dt);
  update_gates(dt);
  update_awnings();
  update_tram(dt);
  update_elevator(dt);
  update_mirrors();
  update_vine(dt);
  update_irrigation(dt);
  update_bucket(dt);
  update_sluice(dt);
  update_bridge();
  update_cargo();
  update_idle_motion();
  take_keys();
  collect_candies();
  update_checkpoint();
}

void Stage42Step3::advance_clocks(double dt) {
  phase += dt;
  if (action_held) action_time += dt;
}

bool Stage42Step3::holding() const {
  const eng::Input& input = get_tree()->service<eng::Input>();
  return input.is_physical_key_pressed(eng::Key::B) || input.is_physical_key_pressed(eng::Key::J) ||
         (action_held && action_time >= SHORT_PRESS);
}

void Stage42Step3::charge_balloons(double dt) {
  const bool hold = holding();
  BalloonGadget* g = nearest_gadget();
  charging = hold ? g : nullptr;
  if (!hold) {
    bubble_latched = false;
    // Letting go empties every gadget, so a charge cannot be built up over several holds. Filling
    // takes 1 / 0.72, about 1.4 s, after a first 0.25 s when E or X is used.
    for (BalloonGadget& each : gadgets) each.charge = 0.0;
    return;
  }
  // The latch allows one balloon per hold. `charging` is already set by then, so the balloon
  // beside her still shows after the filling.
  if (!g || bubble_latched) return;
  g->charge = std::min(1.0, g->charge + CHARGE_RATE * dt);
  if (g->charge < 1.0) return;
  g->active = true;
  g->charge = 0.0;
  bubble_latched = true;
  balloon_filled(*g);
}

void Stage42Step3::balloon_filled(BalloonGadget& g) {
  if (g.kind == "wheel") {
    tram_ready = true;
  } else if (g.kind == "prism") {
    mechanism("prism");
    if (PropEntry* balloon = prop("prism_balloon")) balloon->sprite->visible = true;
    for (const char* id : {"crystal0", "crystal1", "crystal2", "bonus_crystal"}) enable_top(id, true);
  } else if (g.kind == "water") {
    water_carried = true;
  } else if (g.kind == "bridge") {
    bridge_balloons = std::min(2, bridge_balloons + 1);
  }
}

void Stage42Step3::place_balloon_beside() {
  Player* hero = player.get();
  if (!hero || !suspended_bubble) return;
  suspended_bubble->visible = water_carried || charging;
  suspended_bubble->position = hero->position + BALLOON_BESIDE;
  suspended_bubble->modulate = water_carried ? WATER_TINT : WHITE;
  if (charging) {
    const float s = ART_SCALE * (0.35f + 0.65f * static_cast<float>(charging->charge));
    suspended_bubble->scale = {s, s};
    if (hero->actor) hero->actor->set_frame(BLOWING_FRAME);
  } else {
    suspended_bubble->scale = {ART_SCALE, ART_SCALE};
  }
}

void Stage42Step3::place_carried() {
  Player* hero = player.get();
  if (carried.empty() || !hero) return;
  if (PropEntry* entry = prop(carried)) entry->sprite->position = hero->position - ABOVE_HEAD;
}

void Stage42Step3::update_scale(double dt) {
  // Pan 0 is 2 heavier by itself, so the goal tilt is 0.12 with no weight placed, 0.24 with it on
  // pan 0 and 0 with it on pan 1.
  const int difference = 2 + (scale_slot == 0 ? 2 : 0) - (scale_slot == 1 ? 2 : 0);
  tilt = toward(tilt, TILT_PER_UNIT * static_cast<float>(difference), TILT_RATE * static_cast<float>(dt));
  if (PropEntry* beam_prop = prop("beam")) beam_prop->sprite->rotation = tilt;
  shift("pan0", {1095, 164 + PAN_SWING * tilt});
  shift("pan1", {1151, 164 - PAN_SWING * tilt});
  const PropEntry* pan0 = prop("pan0");
  const PropEntry* pan1 = prop("pan1");
  if (pan0 && pan1) {
    shift("caramel", pan0->sprite->position + Vec2(6, 4));
    shift("sugar1", pan1->sprite->position + Vec2(4, 10));
    if (scale_slot >= 0) shift("weight", (scale_slot == 0 ? pan0 : pan1)->sprite->position + Vec2(17, 10));
  }
  if (difference == 0) {
    // The clock starts with the right placement, not with a level beam. From a tilt of 0.12 the
    // beam needs 0.12 / 0.3 = 0.4 s, so it is level before the 0.5 s are up.
    balance_time += dt;
  } else {
    balance_time = 0.0;
  }
  if (balance_time > LEVEL_TIME) complete("scale");
}

void Stage42Step3::update_gates(double dt) {
  for (const auto& [puzzle, gate_id] : GATES) {
    PropEntry* cage = prop(gate_id);
    if (!cage) continue;
    const bool open = is_solved(puzzle);
    // The way is free at once on solving; the picture takes 60 / 35, about 1.7 s, to rise.
    if (cage->barrier) cage->barrier->set_collision_layer(open ? 0u : 1u);
    const float goal = open ? cage->home.y - GATE_RISE : cage->home.y;
    cage->sprite->position.y = toward(cage->sprite->position.y, goal, GATE_SPEED * static_cast<float>(dt));
  }
}

bool Stage42Step3::stands_at(float y, float dy, float x0, float x1) const {
  const Player* hero = player.get();
  return hero && hero->is_on_floor() && std::abs(hero->position.y - y) <= dy && hero->position.x > x0 &&
         hero->position.x < x1;
}

void Stage42Step3::update_awnings() {
  for (const BalloonGadget& g : gadgets) {
    if (g.kind != "awning") continue;
    PropEntry* awning = prop(g.id);
    if (!awning) continue;
    // The lift is counted from home, so repeated updates do not add it up. The shift comes before
    // the landing test, which reads the new height.
    shift(g.id, awning->home - Vec2(0, g.active ? AWNING_LIFT : 0.0f));
    if (PropEntry* bubble = prop(g.id + "_bubble")) bubble->sprite->visible = g.active;
    const Vec2 at = awning->sprite->position;
    if (g.active && stands_at(at.y + awning->top, FOOT_SLACK, at.x + AWNING_EDGE, at.x + awning->size.x - AWNING_EDGE)) {
      Player* hero = player.get();
      hero->velocity.y = BOUNCE_SPEED;
      // Clearing these keeps a buffered jump from replacing the bounce.
      hero->coyote = 0.0;
      hero->jump_buffer = 0.0;
      mechanism("awning");
    }
  }
}

void Stage42Step3::update_tram(double dt) {
  if (PropEntry* wheel = prop("tram_wheel")) {
    wheel->sprite->visible = tram_ready;
    enable_top("tram_wheel", tram_ready);
    const Vec2 at = wheel->sprite->position;
    if (tram_ready && stands_at(at.y + 2, FOOT_SLACK, at.x + 18 - 22, at.x + 18 + 22)) {
      tram_speed = TRAM_PUSH;
      mechanism("tram");
    }
  }
  // Standing on the wheel renews the 85 px/s on each update. Once she is off, braking by 4 px/s
  // each second lets the tram roll about 85 * 85 / (2 * 4) = 903 px, just enough for the 900 px
  // line.
  tram_speed = toward(tram_speed, 0.0f, TRAM_BRAKE * static_cast<float>(dt));
  // The cap holds the tram but not its speed, so throwing the switch at the dead end lets it roll
  // on while speed is left. The dead end at 180 lies short of the 200 needed below.
  tram_distance = std::min(route == 1 ? THROUGH_LINE : DEAD_END, tram_distance + tram_speed * static_cast<float>(dt));
  if (route == 1 && tram_distance > 200.0f) complete("switch");
  shift("tram", {4420 + tram_distance, 153});
  shift("tram_wheel", {4530 + tram_distance, 188});
}

void Stage42Step3::update_elevator(double dt) {
  if (is_solved("battery")) {
    elevator_y = toward(elevator_y, elevator_return ? ELEVATOR_DOWN : ELEVATOR_UP, ELEVATOR_SPEED * static_cast<float>(dt));
    // Once called down, the lift waits at the bottom until she stands on it, then goes up again.
    // The 76 px between the stops take about 3.2 s.
    if (elevator_return && elevator_y >= ELEVATOR_DOWN && stands_at(206, FOOT_SLACK, 6512, 6578)) {
      elevator_return = false;
    }
  }
  shift("elevator", {6510, elevator_y});
}

void Stage42Step3::update_mirrors() {
  trace_beam();
  if (receiver_lit) complete("mirrors");
}

void Stage42Step3::update_vine(double dt) {
  if (inventory.contains("vine_watered")) vine_growth = std::min(1.0f, vine_growth + VINE_RATE * static_cast<float>(dt));
  const float grown = std::max(0.08f, vine_growth);
  if (PropEntry* vine = prop("vine")) {
    vine->sprite->modulate.a = 0.3f + 0.7f * vine_growth;
    vine->sprite->scale.y = ART_SCALE * grown;
    // The height shrinks toward the top edge, so the top is lowered by the same share to keep the
    // foot on the ground: at 0.5 it is 224 - 54.5 = 169.5.
    vine->sprite->position.y = GROUND_Y - 109.0f * grown;
  }
  static constexpr const char* LEAVES[] = {"leaf0", "leaf1", "leaf2"};
  for (int i = 0; i < 3; ++i) {
    const char* id = LEAVES[i];
    // Leaves open at growth 1/3, 2/3 and 1, about 0.7, 1.5 and 2.2 s after watering.
    const bool on = vine_growth >= static_cast<float>(i + 1) / 3.0f;
    enable_top(id, on);
    if (PropEntry* leaf = prop(id)) leaf->sprite->modulate.a = on ? 1.0f : 0.22f;
  }
  if (vine_growth >= 1.0f) mechanism("vine");
}

void Stage42Step3::update_irrigation(double dt) {
  // Closing the valve drains at the same rate, so it has to stay open for the full 4 s from dry.
  // The planter already changes colour past 0.8, after 3.2 s.
  watered = toward(watered, valve == 1 ? 1.0f : 0.0f, WATERING_RATE * static_cast<float>(dt));
  if (PropEntry* planter = prop("dry_planter")) planter->sprite->modulate = watered > 0.8f ? WHITE : DRY_TINT;
  if (watered >= 1.0f) complete("irrigation");
}

void Stage42Step3::update_bucket(double dt) {
  bucket_fill = toward(bucket_fill, tap ? 1.0f : 0.0f, BUCKET_RATE * static_cast<float>(dt));
  // Bucket and lift move against each other: half full, the bucket is at 172 and the lift at 166.
  // Filling takes 6.25 s, and closing the tap reverses both.
  shift("bucket", {13680, 145 + 54 * bucket_fill});
  shift("planter_lift", {14070, 202 - 72 * bucket_fill});
  if (bucket_fill >= 1.0f) complete("bucket");
}

void Stage42Step3::update_sluice(double dt) {
  water_y = toward(water_y, WATER_LEVELS[std::clamp(water_index, 0, 2)], SLUICE_SPEED * static_cast<float>(dt));
  if (PropEntry* key = prop("sluice_key")) key->sprite->position = {16628, water_y - 16};
}

void Stage42Step3::update_bridge() {
  shift("bridge_left", {15712, 236.0f - 20.0f * static_cast<float>(bridge_balloons)});
  // The body is set from the picture after the shift, so both take the new height: 236, 216 or 196
  // for 0, 1 or 2 balloons.
  if (PropEntry* left = prop("bridge_left"); left && left->body) left->body->position = left->sprite->position;
  if (PropEntry* b1 = prop("bridge_b1")) b1->sprite->visible = bridge_balloons >= 1;
  if (PropEntry* b2 = prop("bridge_b2")) b2->sprite->visible = bridge_balloons >= 2;
  if (bridge_balloons >= 2) mechanism("bridge");
}

void Stage42Step3::update_cargo() {
  if (!is_solved("gear")) return;
  // phase has run since the start, so the cargo joins its oval path wherever the clock puts it. A
  // round takes about 14 s, within x 18020 to 18220 and y 140 to 190.
  const float a = 0.45f * static_cast<float>(phase);
  shift("cargo", {18120 + 100 * std::sin(a), 165 - 25 * std::cos(a)});
}

void Stage42Step3::update_idle_motion() {
  const float t = static_cast<float>(phase);
  const auto turn = [this, t](const char* id, float rate) {
    PropEntry* entry = prop(id);
    if (!entry) return;
    // Centred and moved by half its size, the picture spins about its own middle and still covers
    // its home place; with the position left alone it would jump up and left.
    entry->sprite->set_centered(true);
    entry->sprite->position = entry->home + entry->size * 0.5f;
    entry->sprite->rotation = rate * t;
  };
  turn("wheel", 0.35f);
  turn("fan", 0.7f);
  turn("waterwheel", 0.35f);
  turn("counter_pulley", 0.35f);
  if (PropEntry* jar = prop("jar_fall")) jar->sprite->rotation = -0.3f + 0.06f * std::sin(t);
  if (PropEntry* prism = prop("prism")) prism->sprite->modulate.a = 0.85f + 0.15f * std::sin(3 * t);
  if (PropEntry* bell = prop("bell")) bell->sprite->rotation = 0.12f * std::sin(2 * t);
  if (PropEntry* basket = prop("basket")) basket->sprite->rotation = 0.07f * std::sin(t);
  if (PropEntry* cakes = prop("cakes")) cakes->sprite->scale.x = ART_SCALE * (0.94f + 0.06f * std::cos(t));
  if (PropEntry* boat = prop("boat")) boat->sprite->position.x = 15970 + 90 * std::sin(0.25f * t);
}

void Stage42Step3::take_keys() {
  const Vec2 body = body_point();
  PropEntry* key = prop("key");
  if (key && !inventory.contains("key") && body.distance_to(key->sprite->position + Vec2(8, 12)) <= KEY_REACH) {
    inventory.emplace("key");
    key->sprite->visible = false;
  }
  PropEntry* sluice_key = prop("sluice_key");
  // The key can be taken only with the water within 2 px of 205, the middle entry of WATER_LEVELS;
  // change both numbers together.
  if (sluice_key && !inventory.contains("sluice_key") && std::abs(water_y - 205.0f) <= 2.0f &&
      body.distance_to(sluice_key->sprite->position + Vec2(10, 14)) <= SLUICE_KEY_REACH) {
    inventory.emplace("sluice_key");
    sluice_key->sprite->visible = false;
  }
}

void Stage42Step3::collect_candies() {
  const Vec2 body = body_point();
  for (size_t i = 0; i < candies.size(); ++i) {
    // The index ties candies, candy_sprites and collected together, so both lists must keep the
    // same length and order.
    if (collected.contains(i) || candies[i].distance_to(body) > CANDY_REACH) continue;
    collected.insert(i);
    candy_sprites[i]->visible = false;
    score += 10;
  }
}

void Stage42Step3::update_checkpoint() {
  const Player* hero = player.get();
  if (!hero) return;
  // Taking off 100 moves the border to the region's restart point: x 3900 is still region 0, x
  // 3940 is region 1. Walking back does not lower the checkpoint; a warp can.
  const int region = std::clamp(static_cast<int>(std::floor((hero->position.x - 100.0f) / ZONE)), 0, REGIONS - 1);
  if (region > checkpoint) checkpoint = region;
}

}  // namespace noralune
