/*
 * Runs the boss fight as a timed cycle of tell, active and recover phases, sharing the window,
 * health, hit count and sprites with its host. An open window lets the heroine bring sources in
 * one at a time through charge() and deposit(); the third makes the cycle active, which stops the
 * attacks and lets a stomp on the core count. The tick finds that stomp and passes it to hit(),
 * and close() puts sources, rings and attack back after a hit, a timeout or a death. Attack boxes
 * are computed from the phase clock, so nothing moves them between ticks.
 */
#include "src/runtime/stages/ifrit_cycle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/world8_caramel.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;

namespace {

// The order matters: the index also picks the entry of TIMINGS, and later kinds join only as the
// boss loses health.
constexpr const char* KINDS[3] = {"rain", "pillar", "sweep"};
// A pose's index here is its index in the document's ifrit_frames list, so the two orders must
// agree.
constexpr const char* POSES[4] = {"idle", "awaken", "attack", "defeated"};
constexpr const char* BODY = "boss_body";
constexpr Color LIT = Color::rgba8(0xb9, 0xff, 0xdf);
constexpr Color WHITE{1, 1, 1, 1};
constexpr Color SEAL_LIT = Color::rgba8(0xff, 0xd9, 0x96);
constexpr Color SEAL_DARK = Color::rgba8(0x5b, 0x45, 0x4e);
constexpr Color DROP = Color::rgba8(0xe3, 0x8b, 0x39);
constexpr Color DROP_GLOW = Color::rgba8(0xff, 0xe6, 0xa8);
constexpr Color PILLAR_TINT = Color::rgba8(0xff, 0xd9, 0xa7);
constexpr Color SWEEP = Color::rgba8(0xe9, 0xa2, 0x4c);
constexpr float OPEN_TURN = -0.035f;
constexpr double SWEEP_SECOND_CUE = 0.35;
constexpr double CORE_BLINK_FROM = 4.0;
constexpr float CORE_REACH_X = 22.0f;
constexpr float CORE_ABOVE = 25.0f;
constexpr float CORE_BELOW = 2.0f;
constexpr Vec2 HIT_BOUNCE{-105, -230};
constexpr double HIT_INVINCIBILITY = 2.5;

// The hazards.
constexpr double DROP_STAGGER = 0.24;
constexpr double DROP_FALL = 0.4;
constexpr float DROP_TOP = 84.0f;
constexpr float DROP_SPEED = 350.0f;
constexpr Vec2 DROP_SIZE{20, 20};
constexpr Rect2 PILLAR{Vec2{30590, 162}, Vec2{24, 62}};
constexpr float SWEEP_FROM = 30530.0f;
constexpr float SWEEP_SPEED = 150.0f;
constexpr float SWEEP_Y = 183.0f;
constexpr Vec2 SWEEP_SIZE{30, 28};
// The zero size marks a drop that is not in the air; draw() skips it by that size.
constexpr Rect2 NOWHERE{Vec2{-1000, -1000}, Vec2{0, 0}};
constexpr float DROP_RADIUS = 10.0f;
constexpr float GLOW_RADIUS = 6.0f;
constexpr Vec2 GLOW_SHIFT{2, 2};
constexpr float PILLAR_GROW = 5.0f;
constexpr float SWEEP_CORNER = 10.0f;

}  // namespace

IfritCycle::IfritCycle(World8Caramel& host) : host_(host) {}

const Dictionary& IfritCycle::definition() const { return host_.definition(SorbetPeaks::BOSS_CYCLE); }

CaramelState& IfritCycle::cycle_state() { return host_.cstate(SorbetPeaks::BOSS_CYCLE); }

bool IfritCycle::is_used(const std::string& source) const { return std::find(used.begin(), used.end(), source) != used.end(); }

// At full health the result is 1, so only rain comes; after one hit it is 2 and after two hits 3,
// where the clamp holds it.
int IfritCycle::kinds_in_turn() const { return std::clamp(SorbetPeaks::BOSS_HP + 1 - host_.boss_hp, 1, 3); }

void IfritCycle::set_pose(std::string_view name) {
  const bool changed = pose != name;
  pose = std::string(name);
  eng::Sprite2D* body = host_.sprite(BODY);
  if (!body) return;
  // Set before the early return below, because the window can open or shut while the pose name
  // stays the same.
  body->rotation = host_.boss_window > 0.0 && pose != "defeated" ? OPEN_TURN : 0.0f;
  if (!changed && body->texture()) return;
  const Dictionary ext = host_.g->document.get("extensions").as_dictionary().get("stage8").as_dictionary();
  const std::vector<std::string> frames = World8Caramel::texts(ext, "ifrit_frames");
  const auto at = std::find(std::begin(POSES), std::end(POSES), pose);
  const size_t i = static_cast<size_t>(at - std::begin(POSES));
  if (frames.size() != 4 || i >= 4 || frames[i].empty()) return;
  if (std::shared_ptr<eng::Texture> picture = host_.g->png(frames[i])) body->set_texture(picture);
}

// Leaves attack_index alone, so an interrupted attack starts again from its tell with the same
// kind.
void IfritCycle::cancel_attack() {
  phase = "tell";
  clock = 0.0;
  spent.clear();
  cue_second = false;
  tell_started_ = false;
}

void IfritCycle::open() {
  if (host_.boss_hp <= 0 || host_.boss_window > 0.0 || recovery > 0.0) return;
  entered = true;
  host_.boss_window = WINDOW;
  if (eng::Sprite2D* core = host_.sprite(SorbetPeaks::BOSS_CORE)) {
    core->visible = true;
    core->modulate = WHITE;
  }
  set_pose("awaken");
  // Must be read before solve() is called on the latch; the sound here is only for a reopening.
  const bool again = host_.is_solved(SorbetPeaks::BOSS_LATCH);
  host_.solve(host_.definition(SorbetPeaks::BOSS_LATCH));
  if (again) host_.g->sfx("bubble");
}

// True means that the nearest gadget is one of this cycle's sources, even when nothing was picked
// up because she already carries something or the source is used.
bool IfritCycle::charge() {
  StageRuntime* g = host_.g;
  const BalloonGadget* gadget = g->nearest_gadget();
  if (!gadget) return false;
  const std::vector<std::string> sources = World8Caramel::texts(definition(), "source_ids");
  if (std::find(sources.begin(), sources.end(), gadget->id) == sources.end()) return false;
  if (carried.empty() && !g->water_carried && !is_used(gadget->id)) {
    carried = gadget->id;
    g->water_carried = true;
    g->sfx("bubble");
  }
  return true;
}

// Does nothing outside a window. Emptying carried on a burst bubble without adding to used leaves
// that source free to be charged again.
void IfritCycle::deposit() {
  StageRuntime* g = host_.g;
  if (host_.boss_window <= 0.0 || carried.empty() || is_used(carried)) return;
  if (!g->water_carried) {  // the bubble burst on the way
    carried.clear();
    return;
  }
  used.push_back(carried);
  if (eng::Sprite2D* source = host_.sprite(carried)) source->visible = false;
  carried.clear();
  g->water_carried = false;
  CaramelState& s = cycle_state();
  s.count = static_cast<int>(used.size());
  s.active = s.count >= 3;
  s.elapsed = 0.0;
  s.lowering = false;
  const std::vector<std::string> rings = World8Caramel::texts(definition(), "rings");
  // The count has already grown, so the first deposit lights rings[0] and the third rings[2]; a
  // shorter ring list just lights fewer.
  if (s.count <= static_cast<int>(rings.size())) host_.tint(rings[static_cast<size_t>(s.count - 1)], LIT);
  g->sfx("bubble");
  if (s.count >= 3) cancel_attack();
}

void IfritCycle::reset_stack() {
  used.clear();
  carried.clear();
  host_.g->water_carried = false;
  CaramelState& s = cycle_state();
  s.count = 0;
  s.active = false;
  s.elapsed = 0.0;
  s.lowering = true;
  for (const std::string& source : World8Caramel::texts(definition(), "source_ids")) {
    if (eng::Sprite2D* shown = host_.sprite(source)) shown->visible = true;
  }
  for (const std::string& ring : World8Caramel::texts(definition(), "rings")) host_.tint(ring, WHITE);
}

// The window is zeroed before set_pose(), which reads it to choose the tilt, so the body stands
// upright again. The recovery started here also makes open() refuse until it has run out.
void IfritCycle::close() {
  host_.boss_window = 0.0;
  if (eng::Sprite2D* core = host_.sprite(SorbetPeaks::BOSS_CORE)) core->visible = false;
  reset_stack();
  cancel_attack();
  recovery = RECOVERY;
  set_pose("idle");
}

// Seals light from the front of the list: with one hit only the first is lit, with none all are
// dark.
void IfritCycle::tint_seals() {
  const std::vector<std::string> seals = World8Caramel::texts(definition(), "seals");
  for (size_t i = 0; i < seals.size(); ++i) host_.tint(seals[i], static_cast<int>(i) < host_.boss_hits ? SEAL_LIT : SEAL_DARK);
}

bool IfritCycle::hit() {
  if (host_.boss_hp <= 0 || host_.boss_window <= 0.0 || !cycle_state().active) return false;
  --host_.boss_hp;
  ++host_.boss_hits;
  // Closing clears both the window and the active flag, so the same stomp cannot take a second
  // point on the next tick. It also sets the idle pose, which is why the defeated pose has to come
  // after it.
  close();
  attack_index = 0;
  if (Player* hero = host_.g->player.get()) {
    hero->velocity = HIT_BOUNCE;
    hero->invincible = HIT_INVINCIBILITY;
  }
  host_.g->sfx("pop");
  tint_seals();
  if (host_.boss_hp == 0) {
    host_.solve(definition());
    set_pose("defeated");
  }
  return true;
}

// The latch is cleared both in the runtime's solved set and in the host's own state, so that the
// two agree. Health and hits are restored before tint_seals() reads the hits.
void IfritCycle::death_reset() {
  host_.boss_hp = SorbetPeaks::BOSS_HP;
  host_.boss_hits = 0;
  close();
  host_.g->solved.erase(std::string(SorbetPeaks::BOSS_LATCH));
  host_.state(SorbetPeaks::BOSS_LATCH).solved = false;
  entered = false;
  intro = INTRO;
  attack_index = 0;
  tint_seals();
}

void IfritCycle::tick(double dt) {
  StageRuntime* g = host_.g;
  Player* hero = g->player.get();
  if (host_.boss_hp <= 0 || !hero) return;
  if (!entered) {
    if (hero->position.x < ARENA_LEFT) return;
    entered = true;
    set_pose("awaken");
  }
  // Recovery and the intro below run down side by side once she has entered, so the first attack
  // waits for the longer of the two, not for their sum.
  recovery = std::max(0.0, recovery - dt);
  if (host_.boss_window > 0.0) {
    host_.boss_window = std::max(0.0, host_.boss_window - dt);
    if (eng::Sprite2D* core = host_.sprite(SorbetPeaks::BOSS_CORE)) {
      const double w = host_.boss_window;
      // In the last four seconds the alpha swings between 0.3 and 1 with a period of two seconds:
      // 3.5 seconds left gives 0.65 - 0.35 = 0.3, and 2.5 left gives 1.
      core->modulate.a = w < CORE_BLINK_FROM ? static_cast<float>(0.65 + 0.35 * std::sin(std::numbers::pi * w)) : 1.0f;
    }
    const Vec2 c = host_.sprite_centre(SorbetPeaks::BOSS_CORE);
    const Vec2 at = hero->position;
    // Only a falling heroine counts, since y grows downward. The band reaches 25 above the core's
    // centre but just 2 below it, so touching it from underneath does nothing.
    if (hero->velocity.y > 0 && std::abs(at.x - c.x) < CORE_REACH_X && at.y > c.y - CORE_ABOVE && at.y < c.y + CORE_BELOW) {
      if (hit()) return;
    }
    // Running out of time costs the boss nothing, but the used sources and lit rings are reset, so
    // the next window starts from zero deposits.
    if (host_.boss_window <= 0.0) {
      close();
      return;
    }
  }
  if (intro > 0.0) {
    intro = std::max(0.0, intro - dt);
    return;
  }
  if (recovery > 0.0) return;
  // With all three deposits in, the attack is held at the start of its tell until the window ends.
  if (cycle_state().active) {
    cancel_attack();
    set_pose("awaken");
    return;
  }
  clock += dt;
  // With two kinds in turn, indices 0, 1, 2, 3 give rain, pillar, rain, pillar. A hit sets the
  // index back to 0, so each new round opens with rain.
  kind_ = attack_index % kinds_in_turn();
  attack_kind = KINDS[kind_];
  const Timing& timing = TIMINGS[static_cast<size_t>(kind_)];
  if (phase == "tell") {
    if (!tell_started_) {
      tell_started_ = true;
      g->sfx("bubble");
    }
    // The sweep's tell has a second sound, and cue_second keeps it from repeating on every later
    // tick.
    if (kind_ == 2 && !cue_second && clock >= SWEEP_SECOND_CUE) {
      cue_second = true;
      g->sfx("bubble");
    }
    set_pose("awaken");
    if (clock >= timing.tell) {
      phase = "active";
      clock = 0.0;
      spent.clear();
      g->sfx("jump");
    }
  } else if (phase == "active") {
    set_pose("attack");
    if (!g->city_safe()) {
      const int parts = kind_ == 0 ? 3 : 1;
      for (int i = 0; i < parts; ++i) {
        // Each part can hurt once per attack: rain has three parts, one per drop, while the pillar
        // and the sweep have one.
        if (std::find(spent.begin(), spent.end(), i) != spent.end() || !attack_rect(i).has_point(g->body_point())) continue;
        spent.push_back(i);
        g->damage();
        // At most one part hurts per tick; the end of the phase is then checked on the next one,
        // as the clock keeps its value.
        return;
      }
    }
    if (clock >= timing.active) {
      phase = "recover";
      clock = 0.0;
      spent.clear();
    }
  } else {
    set_pose(host_.boss_window > 0.0 ? "awaken" : "idle");
    if (clock >= timing.recover) {
      ++attack_index;
      phase = "tell";
      clock = 0.0;
      cue_second = false;
      tell_started_ = false;
    }
  }
}

// Pillar and sweep ignore the part number. The sweep's left edge moves from 30530 at 150 units a
// second, so half a second in it is at 30605.
Rect2 IfritCycle::attack_rect(int i) const {
  if (attack_kind == "pillar") return PILLAR;
  if (attack_kind == "sweep") return Rect2{Vec2{SWEEP_FROM + SWEEP_SPEED * static_cast<float>(clock), SWEEP_Y}, SWEEP_SIZE};
  // Drops start 0.24 seconds apart: at clock 0.5 the third has fallen for 0.02 seconds, its top at
  // 84 + 350 * 0.02 = 91. Each one lasts 0.4 seconds, ending with its top at 224.
  const double t = clock - DROP_STAGGER * i;
  // A drop that has hit her is gone from here on, for damage and for drawing alike; a spent pillar
  // or sweep stays visible but no longer hurts.
  if (i < 0 || i > 2 || t < 0.0 || t > DROP_FALL || std::find(spent.begin(), spent.end(), i) != spent.end()) return NOWHERE;
  return Rect2{Vec2{markers[static_cast<size_t>(i)] - 10, DROP_TOP + DROP_SPEED * static_cast<float>(t)}, DROP_SIZE};
}

eng::StyleBoxFlat IfritCycle::sweep_style() {
  eng::StyleBoxFlat style;
  style.bg_color = SWEEP;
  style.corner_radius = {SWEEP_CORNER, SWEEP_CORNER, SWEEP_CORNER, SWEEP_CORNER};
  return style;
}

bool IfritCycle::alive_and_attacking() const {
  return entered && host_.boss_hp > 0 && intro <= 0.0 && recovery <= 0.0 && phase == "active";
}

void IfritCycle::draw(eng::Canvas& canvas) {
  if (!alive_and_attacking() || host_.cstate(SorbetPeaks::BOSS_CYCLE).active) return;
  if (attack_kind == "rain") {
    for (int i = 0; i < 3; ++i) {
      const Rect2 r = attack_rect(i);
      if (r.size.x <= 0) continue;
      const Vec2 c = r.position + r.size / 2;
      canvas.draw_circle(c, DROP_RADIUS, DROP);
      canvas.draw_circle(c - GLOW_SHIFT, GLOW_RADIUS, DROP_GLOW);
    }
  } else if (attack_kind == "pillar") {
    if (std::shared_ptr<eng::Texture> steam = host_.g->png(host_.asset_path("steam"))) {
      // The picture is 5 units larger on every side than the box that hurts, 34 by 72 against 24
      // by 62.
      canvas.draw_texture_rect(steam, PILLAR.grow(PILLAR_GROW), PILLAR_TINT);
    }
  } else {
    canvas.draw_style_box(sweep_style(), attack_rect(0));
  }
}

}  // namespace noralune
