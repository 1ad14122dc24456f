// Stage 8-3, the fire spirit's crater, played through the application with the keyboard: the
// chapters screen starts it from its packaged document; the heroine runs the whole crater, jumping
// the pits, steps and enemies she sees ahead of her, works each region's mechanism, then beats the
// spirit with three rounds of its latch, its three springs and a landing on its core, crossing the
// drops' plates only while the spirit is calm; the complete screen shows and nothing the stage asks
// of the content tree is missing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_world_2d.hpp"
#include "runtime/puzzle_stage_journey.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/runtime/stages/ifrit_cycle.hpp"
#include "src/runtime/stages/world8_caramel.hpp"

namespace noralune {
namespace {

namespace Key = eng::Key;

constexpr int LONG_LEG = 6000;  // frames one stride across a region may take

class IfritStageJourneyTest : public journey_test::PuzzleStageJourney {
 protected:
  World8Caramel& module() const { return *dynamic_cast<World8Caramel*>(rt()->puzzle.get()); }
  IfritCycle& spirit() const { return *module().ifrit; }

  // What she sees ahead, running in `dir`: a free enemy close in front, a pit (no floor under
  // the next step), or a wall or step at her knees.
  bool enemy_ahead(float dir) const {
    for (const auto& entry : rt()->enemies) {
      const auto* e = dynamic_cast<const StageEnemy*>(entry.get());
      if (!e || e->is_queued_for_deletion() || e->caught || e->thrown || !e->visible) continue;
      const float dx = (e->position.x - hero().position.x) * dir;
      if (dx > 8 && dx < 44 && std::abs(e->position.y - hero().position.y) < 30) return true;
    }
    return false;
  }
  bool pit_ahead(float dir) const {
    const Vec2 at = hero().position + Vec2{24 * dir, -4};
    return !tree->service<eng::PhysicsWorld2D>().cast_ray(at, at + Vec2{0, 74}).has_value();
  }
  bool wall_ahead(float dir) const {
    const Vec2 at = hero().position + Vec2{0, -8};
    return tree->service<eng::PhysicsWorld2D>().cast_ray(at, at + Vec2{30 * dir, 0}).has_value();
  }
  // Runs to x, jumping whatever she sees in her way, until she stands within 3 of it.
  void stride_to(float x) {
    const float dir = x > hero().position.x ? 1.0f : -1.0f;
    const int run = dir > 0 ? Key::D : Key::A;
    key_event(run, true);
    int release = -1;
    int stuck = 0;
    float last = hero().position.x;
    for (int frame = 0; frame < LONG_LEG && app->screen == "game"; ++frame) {
      if (!rt() || !rt()->player.get()) break;
      const float at = hero().position.x;
      if (std::abs(at - x) < 3 || (dir > 0 ? at > x : at < x)) break;
      stuck = std::abs(at - last) < 0.05f ? stuck + 1 : 0;
      last = at;
      if (release < 0 && hero().is_on_floor() && (enemy_ahead(dir) || pit_ahead(dir) || wall_ahead(dir) || stuck > 6)) {
        key_event(Key::SPACE, true);
        release = frame + 14;
      }
      if (frame == release) {
        key_event(Key::SPACE, false);
        release = -1;
      }
      frames(1);
    }
    key_event(Key::SPACE, false);
    key_event(run, false);
    frames(8);
    if (app->screen != "game") return;  // the gate ended the stage
    ASSERT_LT(std::abs(hero().position.x - x), 8.0f) << "stopped short of " << x;
  }
  // Each valve opened, its plume let rise for half a second, and closed again.
  void turn_valves(std::initializer_list<float> in_order) {
    for (float x : in_order) {
      stride_to(x);
      tap();
      frames(30);
      tap();
    }
  }
  // Holds the bubble at the spring or boiler until it fills with water.
  void fill_bubble() {
    key_event(Key::J, true);
    wait_for([&] { return rt()->water_carried; });
    key_event(Key::J, false);
    frames(2);
  }

  // Seconds until the spirit's next attack can hurt (none while it sleeps, is beaten or is fed).
  double calm_left() const {
    const World8Caramel& m = module();
    const IfritCycle& s = spirit();
    if (m.boss_hp <= 0 || module().cstate("c05-p2").active) return 1e9;
    const int turn = s.kinds_in_turn();
    const auto& now = IfritCycle::TIMINGS[static_cast<size_t>(s.attack_index % turn)];
    const auto& next = IfritCycle::TIMINGS[static_cast<size_t>((s.attack_index + 1) % turn)];
    const double paused = s.intro + s.recovery;
    if (s.phase == "tell") return paused + now.tell - s.clock;
    if (s.phase == "active") return 0.0;
    return paused + now.recover - s.clock + next.tell;
  }
  void wait_calm(double seconds) {
    wait_for([&] { return calm_left() >= seconds; });
  }
  // A bubble from the spring whose gadget stands at spring_x, brought to the grate at 30482;
  // the plates of the drops are crossed only while the spirit is calm.
  void feed_from(float spring_x) {
    if (spring_x > 30482) {
      wait_calm(3.0);
      stride_to(spring_x);
      fill_bubble();
    } else {
      if (hero().position.x > 30420) wait_calm(0.6);
      stride_to(spring_x);
      fill_bubble();
      stride_to(30400);
      wait_calm(0.8);
    }
    stride_to(30482);
    tap();
  }
  // One round: the latch on its pillar, the three springs, the ride up the grate and the hop
  // onto the core.
  void beat_once(int hit) {
    World8Caramel& m = module();
    wait_for([&] { return spirit().recovery <= 0.0; });
    if (hero().position.x > 30420) wait_calm(0.6);
    stride_to(30256);
    wait_for([&] { return m.boss_window > 0.0; });
    int fed = 0;
    for (float spring : {30290.0f, 30390.0f, 30572.0f}) {
      feed_from(spring);
      ASSERT_EQ(m.cstate("c05-p2").count, ++fed) << "round " << hit;
    }
    ASSERT_TRUE(m.cstate("c05-p2").active) << "round " << hit;
    frames(130);  // the grate rises 125 in 2 s, with her on it
    ASSERT_LT(hero().position.y, 110.0f) << "round " << hit;
    // A hop to the right off the grate's top comes down on the core.
    key_event(Key::D, true);
    for (int f = 0; f < 30 && hero().position.x < 30496; ++f) frames(1);
    key_event(Key::SPACE, true);
    frames(12);
    key_event(Key::SPACE, false);
    for (int f = 0; f < 60 && m.boss_hits < hit; ++f) frames(1);
    key_event(Key::D, false);
    ASSERT_EQ(m.boss_hits, hit);
    frames(90);
  }
};

TEST_F(IfritStageJourneyTest, Stage8_3TheCraterToTheFireSpirit) {
  open_stage(8, 3);
  StageRuntime& r = *rt();
  // Region 0: the wheels' numbers in the plaque's order: 1 on the right, 2 on the left, 3 on the step.
  turn_valves({668, 428, 540});
  ASSERT_TRUE(r.solved.count("c01-p1"));
  // Region 1: pour, stop, cool, take the block and set it on the pedestal up the step.
  const CaramelState& cast = module().cstate("c02-p1");
  stride_to(3606);
  tap();
  wait_for([&] { return cast.fill >= 1.0; });
  tap();
  stride_to(3694);
  tap();
  wait_for([&] { return cast.solid; });
  stride_to(3630);
  tap();
  ASSERT_EQ(r.carried, "caramel_block") << hero().position.x << " solid " << cast.solid << " pouring " << cast.pouring << " fill " << cast.fill
                                        << " used " << r.items["caramel_block"].used << " solved " << r.solved.count("c02-p1");
  stride_to(4440);
  tap();
  ASSERT_TRUE(r.solved.count("c02-p2"));
  // Region 2: the inlet, then the outlet up on the ledge; the bellows fill.
  stride_to(7108);
  tap();
  stride_to(7572);
  tap();
  wait_for([&] { return r.solved.count("c03-p1") == 1; });
  // Region 3: the cooling switched off in the pale band.
  stride_to(10684);
  tap();
  wait_for([&] { return module().cstate("c04-p1").temperature < 0.52; });
  tap();
  ASSERT_TRUE(r.solved.count("c04-p1"));
  // Region 4, the lava river, then region 5: onto the lift, the winch, the key at the top, the lock.
  stride_to(17352);
  tap();
  ASSERT_TRUE(module().cstate("c06-p1").active);
  wait_for([&] { return module().cstate("c06-p1").elapsed >= 3.3; });
  tap();
  ASSERT_EQ(r.carried, "lift_key");
  // Up here the winch is out of reach and, with the key taken, will not move again: the guard
  // keeps her from stepping or jumping off backwards.
  key_event(Key::A, true);
  key_event(Key::SPACE, true);
  frames(12);
  key_event(Key::SPACE, false);
  frames(40);
  key_event(Key::A, false);
  frames(30);
  EXPECT_GT(hero().position.x, 17336.0f);
  EXPECT_NEAR(hero().position.y, 160.0f, 2.0f);
  stride_to(17568);
  tap();
  ASSERT_TRUE(r.solved.count("c06-p2"));
  // Region 6: three bubbles of the boiler's water up to the rings, then the latch's valve.
  for (int bubble = 1; bubble <= 3; ++bubble) {
    stride_to(20900);
    fill_bubble();
    stride_to(21078);
    tap();
    ASSERT_EQ(module().cstate("c07-p1").count, bubble);
  }
  stride_to(21428);
  wait_for([&] { return r.solved.count("c07-p1") == 1; });
  // Region 7: the tower's wheels read 3, 1, 2 from the bottom.
  turn_valves({24258, 24380, 24108});
  ASSERT_TRUE(r.solved.count("c08-p1"));
  // Region 8: the fire spirit.
  stride_to(30150);
  ASSERT_FALSE(spirit().entered);
  for (int hit = 1; hit <= 3; ++hit) {
    beat_once(hit);
    if (HasFatalFailure()) return;
  }
  ASSERT_TRUE(r.solved.count("c05-p2"));
  EXPECT_EQ(spirit().pose, "defeated");
  stride_to(30840);
  expect_complete("8-3");
}

}  // namespace
}  // namespace noralune
