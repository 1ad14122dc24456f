// The world 5 boss: the helm over her heart, the fists that slam while it is shut, and the stack
// of three rings that must be full before a landing on the open heart counts.
#include "src/runtime/stages/sorbet_peaks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/layout_values.hpp"
#include "src/runtime/stage43_enemy.hpp"
#include "src/runtime/stage_background_base.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"

namespace noralune {

using eng::Color;
using eng::Dictionary;
using eng::Variant;
using V = LayoutValues;

namespace {

// Worn by both fists for as long as they threaten but do not yet hurt.
constexpr Color FIST_WARNING = Color::rgba8(0xff, 0xad, 0xbe);
constexpr float ARMOR_LIFT = 26.0f;
constexpr double FIST_WARN_UNTIL = 1.4;
constexpr double FIST_SLAM_UNTIL = 2.4;
constexpr float FIST_DROP = 35.0f;
constexpr float FIST_SLAM_SPEED = 100.0f;
constexpr float FIST_RETURN_SPEED = 60.0f;
constexpr float CORE_REACH_X = 22.0f;
constexpr float CORE_REACH_Y = 15.0f;
constexpr Vec2 CORE_BOUNCE{-110, -230};

bool live(const eng::Node* n) { return n && !n->is_queued_for_deletion(); }

// A record's whole number: absent or not a number counts as 0.
int whole(const Variant& v) { return V::number(v) ? static_cast<int>(std::floor(v.to_real())) : 0; }

}  // namespace


// Does nothing while the armour is already up, so another press on the latch cannot lengthen a
// running window. The phase goes back to 0, which keeps fists_slamming() false while she is open
// and gives a full warning once the armour shuts.
void SorbetPeaks::open_boss() {
  if (!has_boss || boss_hp <= 0 || boss_window > 0.0) return;
  boss_window = BOSS_WINDOW;
  boss_phase = 0.0;
  if (eng::Sprite2D* core = sprite(BOSS_CORE)) core->visible = true;
  if (PropEntry* armor = prop(BOSS_ARMOR)) armor->sprite->position = armor->home - Vec2{0, ARMOR_LIFT};
  solve(definition(BOSS_LATCH));
}

// The refusals come before the first change, so a refused enemy stays in her hands. `weight` and
// `needs` must both be numbers of at least 1: a weight of 0.9 floors to 0 and is refused.
bool SorbetPeaks::insert_enemy(const Dictionary& p) {
  PuzzleState& s = state(text(p, "id"));
  Enemy* held = g->held_enemy.get();
  if (!live(held) || s.count >= 3) return false;
  const auto* layout_enemy = dynamic_cast<const StageEnemy*>(held);
  const Dictionary& record = layout_enemy ? layout_enemy->spec : held->spec;
  if (whole(record.get("weight")) < 1 || whole(record.get("needs")) < 1) return false;
  g->held_enemy.reset();
  held->caught = false;
  // Hidden and stopped but not deleted: reset_stack() brings the same enemy back through
  // `members`.
  held->visible = false;
  held->set_physics_process(false);
  if (auto* stacked = dynamic_cast<StageEnemy*>(held)) stacked->in_stack = true;
  s.members.emplace_back(held);
  ++s.count;
  light_ring(p, s);
  return true;
}

void SorbetPeaks::reset_stack() {
  const Dictionary& p = definition(BOSS_CYCLE);
  if (text(p, "basis") != "boss_cycle") return;
  PuzzleState& s = state(BOSS_CYCLE);
  auto restore = [](Enemy* e) {
    if (auto* stacked = dynamic_cast<StageEnemy*>(e)) stacked->in_stack = false;
    if (auto* renewable = dynamic_cast<Stage43Enemy*>(e)) renewable->restock_timer = 0.0;
    e->visible = true;
    e->caught = false;
    e->thrown = false;
    e->position = e->home;
    e->set_physics_process(true);
  };
  for (const eng::Weak<Enemy>& member : s.members) {
    if (Enemy* e = member.get(); live(e)) restore(e);
  }
  s.members.clear();
  // Enemies whose `lift_source` is this puzzle go home too, even if they were not in the stack.
  // One she is holding leaves her hands first, or it would be held and at home at once. An enemy
  // met in both passes is simply put back twice.
  for (const eng::Weak<Enemy>& entry : g->enemies) {
    Enemy* e = entry.get();
    const auto* layout_enemy = dynamic_cast<const StageEnemy*>(e);
    if (!live(e) || !layout_enemy || layout_enemy->spec.get("lift_source") != Variant(BOSS_CYCLE)) continue;
    if (g->held_enemy.get() == e) g->held_enemy.reset();
    restore(e);
  }
  s.count = 0;
  s.active = false;
  s.elapsed = 0.0;
  g->water_carried = false;
  for (const std::string& ring : texts(p, "rings")) tint(ring, PLAIN);
  const std::string platform = text(p, "platform");
  if (const PropEntry* entry = prop(platform)) g->shift(platform, entry->home);
}

void SorbetPeaks::close_armor() {
  boss_window = 0.0;
  if (eng::Sprite2D* core = sprite(BOSS_CORE)) core->visible = false;
  if (PropEntry* armor = prop(BOSS_ARMOR)) armor->sprite->position = armor->home;
  reset_stack();
}

// close_armor() zeroes the window and empties the stack, so a landing costs one hit and the next
// needs a new opening and a full stack. It runs before the bounce, and before the last hit hides
// the armour it has just put back.
bool SorbetPeaks::hit_core() {
  if (boss_hp <= 0 || boss_window <= 0.0 || !state(BOSS_CYCLE).active) return false;
  --boss_hp;
  ++boss_hits;
  close_armor();
  if (Player* hero = g->player.get()) {
    hero->velocity = CORE_BOUNCE;
    hero->invincible = StageRuntime::HIT_INVINCIBILITY;
  }
  g->sfx("pop");
  if (boss_hp == 0) {
    solve(definition(BOSS_CYCLE));
    if (eng::Sprite2D* armor = sprite(BOSS_ARMOR)) armor->visible = false;
  }
  return true;
}

void SorbetPeaks::tick_boss(double dt) {
  Player* hero = g->player.get();
  if (!hero || boss_hp <= 0) return;
  // With the fight at x = 1000 she acts from 700 on; farther left an open window stands still as
  // well.
  if (hero->position.x < V::coord(definition(BOSS_CYCLE).get("x")) - BOSS_WAKE) return;
  if (boss_window > 0.0) {
    boss_window = std::max(0.0, boss_window - dt);
    const Vec2 core = sprite_centre(BOSS_CORE);
    // Only a fall counts. The window was shortened first, so a landing in the tick that brings it
    // to 0 is refused. With unfilled rings hit_core() returns false and the window runs on.
    if (hero->velocity.y > 0 && std::abs(hero->position.x - core.x) < CORE_REACH_X && std::abs(hero->position.y - core.y) < CORE_REACH_Y) {
      if (hit_core()) return;
    }
    if (boss_window <= 0.0) close_armor();
    return;
  }
  boss_phase = wrap(boss_phase + dt, FIST_CYCLE);
  tick_fists();
}

bool SorbetPeaks::fists_slamming() const { return boss_phase >= FIST_WARN_UNTIL && boss_phase < FIST_SLAM_UNTIL; }

void SorbetPeaks::tick_fists() {
  double d = 0.0;
  if (boss_phase < FIST_WARN_UNTIL) {
    d = 0.0;
  } else if (boss_phase < FIST_SLAM_UNTIL) {
    // The drop is full at phase 1.75 (35 / 100 = 0.35 s) and held until 2.4; the way back takes 35
    // / 60, about 0.58 s, so the fists are home near 2.98.
    d = std::min<double>(FIST_DROP, FIST_SLAM_SPEED * (boss_phase - FIST_WARN_UNTIL));
  } else {
    d = std::max(0.0, FIST_DROP - FIST_RETURN_SPEED * (boss_phase - FIST_SLAM_UNTIL));
  }
  const bool slamming = fists_slamming();
  for (const char* fist : {BOSS_FIST_LEFT, BOSS_FIST_RIGHT}) {
    PropEntry* entry = prop(fist);
    if (!entry) continue;
    entry->sprite->position = entry->home + Vec2{0, static_cast<float>(d)};
    entry->sprite->modulate = boss_phase < FIST_WARN_UNTIL ? FIST_WARNING : PLAIN;
    // Tested at the fist's new place, and only in the slam: a rising fist does no harm.
    if (slamming && Rect2{entry->sprite->position, entry->size}.has_point(g->body_point())) g->damage();
  }
}

}  // namespace noralune
