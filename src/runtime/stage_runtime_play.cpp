// The layout stage runtime at play: its fixed-rate and per-frame updates, its own input, gadget
// charging, awnings, the carried prop and the candies, the objectives, props and interaction
// targets, capture and throw, and the stage host services it offers the heroine, the enemies,
// the hazards and the stage module. Lamps, chests, respawn, hits and the end of the run are in
// stage_runtime_progress.cpp.
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/physics_world_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/enemy_ai.hpp"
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

// Scale of a fully charged bubble. While a gadget fills, the drawn scale runs from 35% of this,
// 0.0875, up to 0.25.
constexpr float BUBBLE_SCALE = 0.25f;
constexpr eng::Color WATER_BUBBLE = eng::Color::rgba8(0x8d, 0xe6, 0xf2);
constexpr Vec2 VIEW_SIZE{480, 270};
// The whole box, centred on an attack's position, has to lie inside the view. With a 270 high
// view, an attack at y 30 to 240 qualifies; one at y 20 sticks out at the top and does not.
constexpr Vec2 ATTACK_BOX{70, 60};
constexpr float CAPTURE_RAISE = 15.0f;       // capture distance from the heroine's position - (0, 15)
constexpr float CAPTURE_EYE = 20.0f;         // the sight line starts at her body_point(20)
constexpr float SHIFT_STANDING = 3.0f;       // a heroine this close to a prop's top stands on it

// A node waiting in the deletion queue still has a valid pointer, so a null test alone would let
// doomed enemies be caught, thrown or counted.
bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

bool listed(const std::vector<std::string>& ids, std::string_view id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// --- The updates ---------------------------------------------------------------------------------------

void StageRuntime::physics_process(double dt) {
  // One fixed step. Combat runs first because it decides whether the held button is left over for
  // charging. Everything below the guard stands still while the stage is frozen or the run has
  // ended, including `phase`, which drives the spinning parts and the candy shimmer.
  if (!initialized || frozen || ended) return;
  Player* hero = player.get();
  if (!hero) return;
  phase += dt;
  if (action_held) action_time += dt;
  prune_logs();
  const bool hold = combat_and_hold(dt);
  BalloonGadget* gadget = nearest_gadget();
  const bool near_gadget = gadget != nullptr;
  // Copied before charge_gadgets runs: `gadget` points into `gadgets`, which the module may change
  // in that call, so the pointer must not be read afterwards.
  const double charge = gadget ? gadget->charge : 0.0;
  charge_gadgets(hold, gadget, dt);  // may call the module, which may change `gadgets`
  // Read after charge_gadgets on purpose. In the step that fills a gadget the latch has just been
  // set, so this is false and the bubble is drawn at full size instead of jumping back to a small
  // one.
  const bool charging = hold && near_gadget && !bubble_latched;
  // The charge from before this step is advanced once more here, which gives the same value
  // charge_gadgets stored. A charge of -1 means that nothing is filling.
  place_suspended_bubble(hold && near_gadget, charging ? charge_after(charge, dt) : -1.0);
  place_carried_prop();
  spring_awnings();
  puzzle->tick(dt);
  spin_components();
  tick_candies();
  tick_rewards(dt);
}

// Returns whether this step may charge a gadget. An attack acts only in the step where it begins:
// `enemy_attack_held` remembers the previous step, and `combat_consumed` keeps a press that caught
// or threw something from charging until it is let go. Pressing B next to an enemy captures it and
// charges nothing while B stays down; releasing B and pressing again throws it.
bool StageRuntime::combat_and_hold(double /*dt*/) {
  eng::SceneTree& tree = *get_tree();
  const eng::Input& in = tree.service<eng::Input>();
  Player* hero = player.get();
  // 2. Hold: B or J, the bubble action where the presentation lets it charge gadgets, or a long
  // action press. 3. Attack: a hold, pad Y or F.
  const bool bubble_action = capture_gadgets && tree.service<eng::InputMap>().has_action("bubble") && in.is_action_pressed("bubble");
  // A long action press becomes a hold only once `action_time` reaches SHORT_PRESS, so its attack
  // edge comes at that moment and not when the button goes down.
  bool hold = bubble_action || in.is_physical_key_pressed(eng::Key::B) || in.is_physical_key_pressed(eng::Key::J) ||
              (action_held && action_time >= SHORT_PRESS);
  // Pad Y and F attack without being a hold, so they capture and throw but never fill a gadget.
  const bool attack = hold || joy_attack || in.is_physical_key_pressed(eng::Key::F);
  // 4-5. The edge of the attack throws what she holds, else captures; that press charges nothing.
  if (attack && !enemy_attack_held) combat_consumed = live(held_enemy.get()) ? throw_enemy() : capture();
  // Stored after the edge test above; stored before it, no press would ever count as new.
  enemy_attack_held = attack;
  if (!attack) combat_consumed = false;
  if (combat_consumed) hold = false;
  // 6. Out of breath while the suspended bubble shows: her bubble bursts.
  if (hero->breath <= 0.0 && hero->bubble_cooldown <= 0.0 && suspended_bubble->visible) hero->exhaust_bubble();
  // 7.
  return hold && hero->bubble_available();
}

// The cap at 1 is what charge_gadgets tests for "full". The drawn bubble goes through the same
// function, so picture and stored charge agree.
double StageRuntime::charge_after(double charge, double dt) { return std::min(1.0, charge + dt * GADGET_FILL_RATE); }

// Letting go empties all gadgets, so a partial charge does not survive a release. Walking from one
// gadget to another with the button held leaves the first one's charge in place until then. A full
// gadget becomes active and sets the latch, so each further charge needs a new press.
void StageRuntime::charge_gadgets(bool hold, BalloonGadget* gadget, double dt) {
  if (!hold) {
    bubble_latched = false;
    for (BalloonGadget& g : gadgets) g.charge = 0.0;
    return;
  }
  if (!gadget || bubble_latched) return;
  gadget->charge = charge_after(gadget->charge, dt);
  if (gadget->charge < 1.0) return;
  gadget->active = true;
  gadget->charge = 0.0;
  bubble_latched = true;
  // The kind is copied and the gadget's state is finished before the module is called, because the
  // call may change `gadgets` and leave the pointer dangling.
  const std::string kind = gadget->kind;
  puzzle->charge(kind);
}

// Carried water takes precedence over a gadget: it shows the bubble anywhere and gives it the
// module's picture and the water tint. Texture, tint and scale are set again in each step that
// shows the bubble, so nothing stays behind from the other case.
void StageRuntime::place_suspended_bubble(bool at_gadget, double charge) {
  Player* hero = player.get();
  const bool shows = hero->bubble_available() && (water_carried || at_gadget);
  suspended_bubble->visible = shows;
  if (!shows) return;
  suspended_bubble->position = hero->position + BUBBLE_AT;
  if (water_carried) {
    suspended_bubble->set_texture(puzzle->bubble_texture());
    suspended_bubble->modulate = WATER_BUBBLE;
  } else {
    suspended_bubble->set_texture(asset("bubble"));
    suspended_bubble->modulate = eng::Color(1, 1, 1, 1);
  }
  // A negative charge draws the full scale. Half charged gives 0.25 * (0.35 + 0.65 * 0.5) = 0.169,
  // and a full charge 0.25.
  const float scale = charge >= 0.0 ? BUBBLE_SCALE * (0.35f + 0.65f * static_cast<float>(charge)) : BUBBLE_SCALE;
  suspended_bubble->scale = {scale, scale};
}

// The prop is set from the heroine's position in each step and not moved by a difference, so it
// cannot drift away from her. An empty id means empty hands.
void StageRuntime::place_carried_prop() {
  if (carried.empty()) return;
  auto prop = props.find(carried);
  if (prop != props.end() && prop->second.sprite) prop->second.sprite->position = player->position + CARRIED_AT;
}

// An awning gadget works only if it has a home in `k1_tents` and a prop with a sprite; others are
// passed over. Its position is worked out from that home in each step, so repeated calls do not
// raise it further, and an inactive awning returns to its home.
void StageRuntime::spring_awnings() {
  for (size_t i = 0; i < gadgets.size(); ++i) {
    if (gadgets[i].kind != "awning") continue;
    const std::string id = gadgets[i].id;
    const bool active = gadgets[i].active;
    auto home = k1_tents.find(id);
    auto prop = props.find(id);
    if (home == k1_tents.end() || prop == props.end() || !prop->second.sprite) continue;
    // Must come before the standing test below, which compares the heroine with the awning's new
    // position. shift() has already carried her along if she stood on it and it has a body.
    shift(id, active ? home->second - Vec2{0, AWNING_RISE} : home->second);
    if (auto bubble = props.find(id + "_bubble"); bubble != props.end() && bubble->second.sprite) {
      bubble->second.sprite->visible = active;
      if (active) bubble->second.sprite->position = attached(bubble->first, id, AWNING_BUBBLE_CORRECTION);
    }
    if (!active) continue;
    Player* hero = player.get();
    const eng::Sprite2D* awning = prop->second.sprite;
    // Standing on top takes three things: she is on a floor, her height is within AWNING_STAND of
    // the awning's top, and she is inside both ends by AWNING_INSET, so its very edge does not
    // launch her.
    const bool on_top = hero->is_on_floor() && std::abs(hero->position.y - (awning->position.y + prop->second.top)) <= AWNING_STAND &&
                        hero->position.x > awning->position.x + AWNING_INSET &&
                        hero->position.x < awning->position.x + prop->second.size.x - AWNING_INSET;
    if (!on_top) continue;
    hero->velocity.y = AWNING_LAUNCH;
    // Both jump timers are cleared along with the launch, so that a stored press or leftover grace
    // time does not turn into an ordinary jump in mid-launch.
    hero->coyote = 0.0;
    hero->jump_buffer = 0.0;
    // Called at each launch, but mechanism() records an id once and ignores it unless it is an
    // active balloon counter.
    mechanism("awning");
  }
}

// The angle is taken from the total `phase` and not added up step by step: a speed of 2 at phase 3
// gives 6, whatever the step lengths were.
void StageRuntime::spin_components() {
  for (const CompositeSprite& part : composite_sprites) part.sprite->rotation = static_cast<float>(phase * part.speed);
}

// `candies`, `candy_sprites` and `candy_styles` run in parallel, and `collected` holds indices
// into them. Reordering or removing entries in one of them during a run would mix up which candies
// are taken.
void StageRuntime::tick_candies() {
  CandyArt& art = get_tree()->service<CandyArt>();
  const Vec2 body = body_point();
  for (size_t i = 0; i < candies.size(); ++i) {
    if (collected.count(i)) continue;
    eng::Sprite2D* sprite = candy_sprites[i];
    // The candy's x shifts its place in the animation, so candies along a row do not all shimmer
    // in unison.
    const TextureRegion frame = art.frame(CandyArt::frame_index(phase, candies[i].x * CANDY_SHIMMER), candy_styles[i]);
    if (frame.valid()) sprite->set_region_rect(frame.region);
    if (candies[i].distance_to(body) >= CANDY_REACH) continue;
    // Being in the set is what stops a candy from being scored again in the next step;
    // candy_balance() and run_result() count the same set.
    collected.insert(i);
    sprite->visible = false;
    score += CANDY_POINTS;
    art.pop(*world, candies[i], candy_styles[i]);
    sfx("collect");
  }
}

void StageRuntime::prune_logs() {
  // A patch that ends exactly now is removed, which matches gum_salted(), where a patch counts
  // only while its expiry is later than the clock. The event log below drops its oldest entries
  // first.
  std::erase_if(salt_patches, [this](const LayoutSaltPatch& patch) { return patch.expires <= world_clock; });
  while (events.size() > MAX_EVENTS) events.remove_at(0);
}

void StageRuntime::process(double dt) {
  // While the classic setup is pending, nothing else in this update runs, and it is finished in a
  // later frame than the one noted in `classic_frame_`.
  if (classic_pending_) {
    if (get_tree()->frame_count() > classic_frame_) finish_classic();
    return;
  }
  // Placed before the frozen test, so that the music of an ended run stops even if the stage is
  // frozen.
  if (ended && music && music->playing()) music->stop();
  if (!initialized || frozen) return;
  // This clock times the salt patches, the events and the result's seconds. It stands still while
  // frozen, so a freeze does not use up a patch's life.
  world_clock += dt;
  if (!ended) {
    // The countdown, then the finish line; a time-out ends this update.
    if (hosted) {
      // Only a hosted stage runs against the clock. Since a time-out returns before the finish
      // test, reaching the gate in the very frame the time runs out still counts as a failed run.
      time_left = std::max(0.0, time_left - dt);
      if (time_left <= 0.0) {
        end_run(false);
        return;
      }
    }
    if (at_finish()) end_run(true);
  }
  // The view and the drawn effects go on after the run has ended, unlike the fixed step, which
  // stops.
  update_view(dt);
  water_motion += dt;
  canal_drawer->queue_redraw();
  puzzle->visual_tick(dt);
  refresh_regional_background();
}

// --- Input ---------------------------------------------------------------------------------------------------

void StageRuntime::unhandled_input(eng::InputEvent& ev) {
  if (!initialized) return;
  const eng::InputMap& map = get_tree()->service<eng::InputMap>();
  // Key repeats are excluded, so holding the pause key asks for one pause. The test comes before
  // the key handling below, so a key bound to pause does not also act in the stage.
  if (hosted && ev.pressed && !ev.echo && map.has_action("pause") && map.is_action_pressed(ev, "pause")) {
    pause_requested.emit();
    ev.handled = true;
    return;
  }
  if (ev.type == eng::InputEventType::JoypadButton) {
    // Press and release are both passed on, since the length of a press matters for the jump and
    // the action. Pad buttons are treated as having no repeats, so each press is a fresh one.
    if (ev.button == eng::JoyButton::A) press_jump(ev.pressed, ev.pressed);
    if (ev.button == eng::JoyButton::X) press_action(ev.pressed);
    if (ev.button == eng::JoyButton::Y) joy_attack = ev.pressed;
    return;
  }
  if (ev.type != eng::InputEventType::Key) return;
  const int key = ev.physical_key;
  if (key == eng::Key::SPACE || key == eng::Key::W || key == eng::Key::UP) {
    // A repeat keeps the jump held but is not fresh; otherwise holding the key would jump again
    // and again.
    press_jump(ev.pressed, ev.pressed && !ev.echo);
    return;
  }
  // Repeats must not get past this point: press_action() sets `action_time` back to 0 on each
  // press it is given, so a held E would never last long enough to count as a hold.
  if (ev.echo) return;
  if (key == eng::Key::E || key == eng::Key::X) {
    press_action(ev.pressed);
  } else if (key == eng::Key::R && ev.pressed && developer_aids()) {
    // Shift+R reloads the scene only when the stage runs on its own. In a hosted stage it falls
    // through to the plain reset at the checkpoint.
    if (ev.shift && !hosted) {
      restart_run();
    } else {
      reset_player();
    }
  } else if (key >= eng::Key::NUM_1 && key <= eng::Key::NUM_5 && ev.pressed && developer_aids()) {
    // Keys 1 to 5 become 0 to 4; warp_zone() brings a number beyond the last start entry back into
    // range.
    warp_zone(key - eng::Key::NUM_1);
  }
}

// `held` follows the button, while `edge` is only ever set here. A release does not take it back,
// so a quick press and release between two fixed steps is not lost.
void StageRuntime::press_jump(bool pressed, bool fresh) {
  if (!input_object) return;
  input_object->held = pressed;
  if (fresh) input_object->edge = true;
}

// The length of a press decides its meaning: press_action() starts the timer and physics_process
// advances it. A tap interacts on release, while a longer press has already served as a hold in
// combat_and_hold.
void StageRuntime::press_action(bool pressed) {
  if (pressed) {
    action_held = true;
    action_time = 0.0;
    return;
  }
  // A release before 0.25 s is a tap; a longer press was a hold.
  const bool tap = action_held && action_time < SHORT_PRESS;
  // Cleared after `tap` has been worked out from it. If a respawn cleared the flag during the
  // press, the later release is no tap and interacts with nothing.
  action_held = false;
  if (tap) interact();
}

// --- Objectives ----------------------------------------------------------------------------------------------

bool StageRuntime::enabled(std::string_view group) const {
  // A group missing from the map counts as disabled, the same as one set to false.
  auto found = enabled_groups.find(group);
  return found != enabled_groups.end() && found->second;
}

// One disabled group that lists the id is enough to switch it off, even if an enabled group lists
// it too. An id that no group lists stays on. Any field name other than "targets" searches the
// gadget lists.
bool StageRuntime::entry_enabled(std::string_view id, std::string_view field) const {
  for (const RuleGroup& group : rule_groups) {
    if (enabled(group.id)) continue;
    const std::vector<std::string>& ids = field == "targets" ? group.targets : group.gadgets;
    if (listed(ids, id)) return false;
  }
  return true;
}

// Groups may share a counter, and it is listed once: two enabled groups with counter "a" and one
// with "b" make two objectives, not three.
std::vector<std::string> StageRuntime::active_counters(std::string_view category) const {
  std::vector<std::string> counters;
  for (const RuleGroup& group : rule_groups) {
    if (group.category == category && enabled(group.id) && !listed(counters, group.counter)) counters.push_back(group.counter);
  }
  return counters;
}

// Balloon objectives are looked up in `mechanisms`, any other category in `solved`. Finished ids
// whose groups are disabled do not count, because the loop starts from the active counters.
int StageRuntime::done_count(std::string_view category) const {
  const auto& done = category == "balloon" ? mechanisms : solved;
  int count = 0;
  for (const std::string& counter : active_counters(category)) count += done.count(counter) ? 1 : 0;
  return count;
}

// A category without enabled groups is met at once, as 0 equals 0, so a stage without objectives
// asks only that the gate be reached.
bool StageRuntime::objectives_met() const {
  return done_count("puzzle") == static_cast<int>(active_counters("puzzle").size()) &&
         done_count("balloon") == static_cast<int>(active_counters("balloon").size());
}

// Points and the event come with the first solve only. The id must be a key of `enabled_groups` to
// be accepted, and it counts towards the objectives where it is also a counter, since that is what
// done_count() looks for.
void StageRuntime::complete(std::string_view id) {
  if (!enabled(id) || solved.count(id)) return;
  solved.emplace(id);
  score += PUZZLE_POINTS;
  events.push_back(Dictionary{{"puzzle", std::string(id)}, {"time", world_clock}});
  eng::print_line("SOLVED " + std::string(id));
}

// Unlike complete(), this checks the id against the active balloon counters, and it gives no
// points.
void StageRuntime::mechanism(std::string_view id) {
  if (!listed(active_counters("balloon"), id) || mechanisms.count(id)) return;
  mechanisms.emplace(id);
  events.push_back(Dictionary{{"mechanic", std::string(id)}, {"time", world_clock}});
  eng::print_line("MECHANIC " + std::string(id));
}

// --- Props and targets --------------------------------------------------------------------------------------

Vec2 StageRuntime::body_point() const {
  // Without a heroine a fixed point stands in, so the distance tests that start here need no null
  // check of their own.
  const Player* hero = player.get();
  return hero ? hero->position - Vec2{0, BODY_RAISE} : FAR_POINT;
}

// The search starts with the reach as the distance to beat, so a target exactly at TARGET_REACH is
// out, and of two equally near ones the earlier wins. The result points into `targets` and is good
// only while that list is unchanged.
const InteractionTarget* StageRuntime::nearest_target() {
  const Vec2 from = body_point();
  const InteractionTarget* best = nullptr;
  float best_distance = TARGET_REACH;
  for (const InteractionTarget& t : targets) {
    Vec2 at = t.p;
    if (t.kind == "pickup") {
      auto item = items.find(t.id);
      if (!carried.empty() || (item != items.end() && item->second.used)) continue;
      // A pickup may have been moved since the layout was read, so it is measured at the centre of
      // its sprite, found by its own id or else its owner's. Without a sprite the layout point is
      // used.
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

// Active gadgets are found too, so they can be charged again. The module may move the point that
// is measured. The result points into `gadgets` and must not outlive a change to it.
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
  // A chest in reach takes the press even when it stays shut, so the module does not hear of a
  // press beside a locked or already opened chest.
  if (target && target->kind == "chest") {
    open_chest(*target);
    return;
  }
  if (puzzle) puzzle->interact();
}

// Moves the sprite and its body together, and the heroine with them if she stands on the prop.
// With the prop at (100, 200), top 8 and width 40, a heroine at (110, 207) is 1 from the top and
// so stands on it; a move to (100, 180) takes her to (110, 187), still 1 from the top.
void StageRuntime::shift(std::string_view prop_id, Vec2 p) {
  auto found = props.find(prop_id);
  if (found == props.end() || !found->second.sprite) return;
  PropEntry& prop = found->second;
  const Vec2 old = prop.sprite->position;
  if (prop.body) {
    Player* hero = player.get();
    // Tested against the old position, before anything moves; against the new one a rise of more
    // than 3 units would leave her behind.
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
  // On layer 0 the body stays in place but no longer collides by layer. It still follows the prop
  // through shift(), so it is in the right spot when switched on again.
  found->second.body->set_collision_layer(on ? 1u : 0u);
}

// The used mark keeps nearest_target() from offering the item again. The prop is hidden and not
// removed, so lookups by its id still succeed.
void StageRuntime::consume(std::string_view prop_id) {
  if (auto item = items.find(prop_id); item != items.end()) item->second.used = true;
  if (auto prop = props.find(prop_id); prop != props.end() && prop->second.sprite) prop->second.sprite->visible = false;
  carried.clear();
}

// --- Stage host services --------------------------------------------------------------------------------------

void StageRuntime::sfx(std::string_view kind) {
  // An empty first slot means there is no pool of players, and the stage is silent.
  if (!sounds[0]) return;
  // Round robin over the pool: effects started close together do not cut each other off.
  eng::AudioPlayer* player_for = sounds[static_cast<size_t>(sound_index) % sounds.size()];
  sound_index = (sound_index + 1) % SOUND_PLAYERS;
  // The slot is the one used longest ago, so a sound is cut off only when more effects overlap
  // than there are players.
  player_for->stop();
  player_for->stream = get_tree()->service<StageSounds>().effect(kind);
  if (player_for->stream) player_for->play();
}

void StageRuntime::burst(Vec2 /*pos*/) { sfx("pop"); }

// Picks the nearest enemy in reach that is free, visible, catchable, not part of a stack, not too
// far behind her and in plain sight.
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
    // Multiplying by `facing` makes distances ahead positive. Facing left (-1), an enemy 10 to her
    // right gives -10 and is kept only if CAPTURE_BEHIND is more than 10.
    if ((e->position.x - hero->position.x) * hero->facing <= -CAPTURE_BEHIND) continue;
    const float d = from.distance_to(e->position);
    if (d >= best_distance) continue;
    // The ray comes last, so it is cast only for an enemy that would become the new best. Anything
    // it hits on the way hides the enemy.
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
  // An enemy pays its points once. Caught again after a throw it still adds to `captures`, but not
  // to the score.
  if (!target->rewarded) score += CAPTURE_POINTS;
  target->rewarded = true;
  target->caught = true;
  held_enemy = target;
  if (auto* layout_enemy = dynamic_cast<StageEnemy*>(target)) layout_enemy->on_captured();
  sfx("bubble");
  return true;
}

// The held enemy may have been removed in the meantime; the handle is then cleared and nothing is
// thrown. Otherwise the enemy goes from caught to thrown, with only the sideways speed mirrored by
// her facing.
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

// Counts the enemies attacking right now. Caught, thrown and hidden ones are left out, as are
// those without an AI.
int StageRuntime::city_attackers() const {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const eng::Weak<Enemy>& entry) {
    const Enemy* e = entry.get();
    return live(e) && !e->caught && !e->thrown && e->ai && e->is_visible_in_tree() && is_attacking(e->ai->state);
  }));
}

int64_t StageRuntime::candy_balance() const {
  // Candies a thief holds are still the heroine's: leaving mid-stage banks them too.
  int64_t stolen = 0;
  for (const eng::Weak<Enemy>& entry : enemies) {
    // The cast gives null for enemies of other types, which live() rejects, so the stolen count is
    // read only from a StageEnemy.
    if (const auto* enemy = dynamic_cast<const StageEnemy*>(entry.get()); live(enemy)) stolen += enemy->stolen_candies();
  }
  return candy_start + static_cast<int64_t>(collected.size()) + reward_candies + stolen;
}

// True while her invincibility lasts, and also whenever the stage is frozen or the run has ended.
// The grip argument makes no difference here.
bool StageRuntime::city_safe(bool /*include_grip*/) const {
  const Player* hero = player.get();
  return (hero && hero->invincible > 0.0) || frozen || ended;
}

Rect2 StageRuntime::city_visible_rect() const { return {{background ? background->scroll_x : 0.0f, 0.0f}, VIEW_SIZE}; }

bool StageRuntime::city_attack_visible(Vec2 pos) const {
  return city_visible_rect().encloses(Rect2{pos - ATTACK_BOX / 2, ATTACK_BOX});
}

// Aims at the salt ground line directly below or above the heroine. NO_POINT is returned if she is
// too far from the source sideways or that point is off screen.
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

// Only the sideways distance counts, because salt_target() puts its patches on one ground height.
bool StageRuntime::gum_salted(Vec2 point) const {
  return std::any_of(salt_patches.begin(), salt_patches.end(), [&](const LayoutSaltPatch& patch) {
    return patch.expires > world_clock && std::abs(patch.p.x - point.x) < SALT_REACH;
  });
}

void StageRuntime::add_city_hazard(Vec2 pos, Vec2 velocity, std::string_view kind, double life, Enemy* source) {
  auto hazard = std::make_unique<CityHazard>();
  // The fields are filled in before add_child hands the hazard over to the world, which owns it
  // from then on; the local pointer is empty afterwards.
  hazard->game = this;
  hazard->position = pos;
  hazard->velocity = velocity;
  hazard->kind = std::string(kind);
  hazard->life = life;
  hazard->source = source;
  world->add_child(std::move(hazard));
}

}  // namespace noralune
