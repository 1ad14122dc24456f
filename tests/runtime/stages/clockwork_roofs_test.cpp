// The stage 4-3 module on the fixture roofs (tests/fixtures/layouts/fx-roofs_layout.json, made by
// content-src/stages/make_fixtures.py): its bases, the stacks, the gum wall, the clock boss in
// region index 9 and what a lost life resets.
#include "src/runtime/stages/clockwork_roofs.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/stages/module_stage_test.hpp"

namespace noralune {
namespace {

using runtime_test::fixture;
using runtime_test::RuntimeWorld;

constexpr double DT = 1.0 / 60.0;

class ClockworkRoofsTest : public runtime_test::ModuleStageTest<ClockworkRoofs> {
 protected:
  ClockworkRoofsTest() : ModuleStageTest("fx-roofs", "roofs") {}
  // Holds the enemy and taps the station.
  void stack(const std::string& enemy_id, const std::string& station) {
    hold(enemy(enemy_id));
    press(station);
  }
  size_t row(const char* id) {
    for (size_t p = 0; p < m->puzzles.size(); ++p) {
      if (m->puzzles[p].get("id") == eng::Variant(id)) return p;
    }
    ADD_FAILURE() << id;
    return 0;
  }
  void tick(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += DT) m->tick(DT);
  }
  // Falls onto the core from just above it.
  void land_on_core() {
    const Vec2 c = centre("boss_core");
    hero().position = c - Vec2{0, 10};
    hero().velocity = {0, 120};
    m->tick(DT);
  }

};

TEST_F(ClockworkRoofsTest, ItemStationsTakeTheirItemAndTheDecoySendsItHome) {
  EXPECT_EQ(m->action_label("pickup"), "Düzeneği kullan");
  // Without the item the station does nothing; the decoy puts a carried item back.
  press("socket_a");
  EXPECT_FALSE(rt->solved.count("c01-p1"));
  press("cog");
  EXPECT_EQ(rt->carried, "cog");
  press("decoy_pan");
  EXPECT_TRUE(rt->carried.empty());
  EXPECT_EQ(prop("cog").sprite->position, rt->items["cog"].home);
  press("cog");
  press("socket_a");
  EXPECT_TRUE(rt->solved.count("c01-p1"));
  EXPECT_TRUE(rt->items["cog"].used);
  EXPECT_EQ(rt->score, StageRuntime::PUZZLE_POINTS);
  // The platform swings up to 75 with the phase of the time since set-up.
  const size_t p = row("c01-p1");
  tick(1.0);
  const double e = m->states[p].elapsed;
  const float up = static_cast<float>(0.5 - 0.5 * std::cos(1.1 * e)) * 75.0f;
  EXPECT_NEAR(prop("lift_a").sprite->position.y, prop("lift_a").home.y - up, 0.01);
}

TEST_F(ClockworkRoofsTest, MirrorsSluiceAndBucket) {
  // Mirrors: the station needs one press, the second mirror two.
  press("mirror_a");
  press("mirror_b");
  EXPECT_FALSE(rt->solved.count("c03-p1"));
  press("mirror_b");
  EXPECT_TRUE(rt->solved.count("c03-p1"));
  // Sluice: the item can be taken only at level 1, 70 below its home.
  const Vec2 home = rt->items["float_key"].home;
  press("float_key");
  EXPECT_TRUE(rt->carried.empty());
  press("sluice_lever");
  EXPECT_EQ(prop("float_key").sprite->position, (home + Vec2{0, 70}));
  press("float_key");
  EXPECT_EQ(rt->carried, "float_key");
  press("sluice_lever");
  EXPECT_TRUE(rt->solved.count("c04-p1"));
  // Bucket: solved 3 s after the start, sinking at most 30.
  press("bucket_lever");
  tick(2.9);
  EXPECT_FALSE(rt->solved.count("c06-p1"));
  tick(0.2);
  EXPECT_TRUE(rt->solved.count("c06-p1"));
  EXPECT_FLOAT_EQ(prop("bucket_a").sprite->position.y, prop("bucket_a").home.y + 30.0f);
}

TEST_F(ClockworkRoofsTest, StacksRefuseWhatTheyCannotTakeAndSayWhy) {
  struct Case {
    const char* what;
    const char* enemy;  // nullptr: empty hands
    const char* line;   // the refusal printed, or nullptr for none
  };
  const Case cases[] = {{"empty hands", nullptr, nullptr},
                        {"weight below 1", "feather", "STACK_REFUSED c02-p1 feather: its weight is below 1"},
                        {"no weight", "unweighed", "STACK_REFUSED c02-p1 unweighed: its weight is below 1"}};
  for (const Case& c : cases) {
    rt->held_enemy.reset();
    if (c.enemy) hold(enemy(c.enemy));
    testing::internal::CaptureStdout();
    press("stack_a");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m->states[row("c02-p1")].count, 0) << c.what;
    if (c.line) {
      EXPECT_NE(out.find(c.line), std::string::npos) << c.what << ": " << out;
      EXPECT_TRUE(rt->held_enemy.get()) << c.what << ": she keeps it";
    }
  }
  // Two fit; the second fills it and solves the lift; a third is refused as the stack is full.
  rt->held_enemy.reset();
  stack("bee_0", "stack_a");
  EXPECT_TRUE(enemy("bee_0")->in_stack);
  EXPECT_FALSE(enemy("bee_0")->visible);
  EXPECT_FALSE(rt->held_enemy.get());
  stack("bee_1", "stack_a");
  EXPECT_TRUE(rt->solved.count("c02-p1"));
  EXPECT_EQ(prop("ring_a2").sprite->modulate, (eng::Color::rgba8(0xf4, 0xa9, 0xd1)));
}

TEST_F(ClockworkRoofsTest, ALatchIsSolvedOnlyWhenSheTouchesItsStationAfterTheStackIsFull) {
  const size_t p = row("c05-p1");
  reach(centre("latch_a"));
  m->tick(DT);
  EXPECT_FALSE(rt->solved.count("c05-p1"));
  stack("bee_0", "latch_a");
  EXPECT_TRUE(m->states[p].active);
  reach(centre("latch_a") + Vec2{60, 0});
  m->tick(DT);
  EXPECT_FALSE(rt->solved.count("c05-p1")) << "the platform rises, the latch waits for her";
  reach(centre("latch_a"));
  m->tick(DT);
  EXPECT_TRUE(rt->solved.count("c05-p1"));
}

TEST_F(ClockworkRoofsTest, TheGumWallLiftsHerWhileSheHasBreathAndNoSaltLiesNear) {
  struct Case {
    const char* what;
    double breath;
    bool salt;
    bool climbs;
  };
  const Case cases[] = {{"breath, no salt", 50, false, true}, {"out of breath", 0, false, false}, {"salted", 50, true, false}};
  for (const Case& c : cases) {
    rt->salt_patches.clear();
    reach(centre("c01-p1_gum"));
    hero().breath = c.breath;
    if (c.salt) rt->salt_patches.push_back({hero().position, rt->world_clock + 4});
    // She pushes sideways: the keyboard's right.
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = eng::Key::D;
    ev.pressed = true;
    w.tree.service<eng::Input>().parse_input_event(ev);
    m->tick(DT);
    EXPECT_EQ(hero().velocity.y == ClockworkRoofs::GUM_CLIMB, c.climbs) << c.what;
    if (c.climbs) {
      EXPECT_NEAR(hero().breath, c.breath - ClockworkRoofs::GUM_BREATH * DT, 1e-6);
    }
    ev.pressed = false;
    w.tree.service<eng::Input>().parse_input_event(ev);
    hero().velocity = {};
    m->tick(DT);
    EXPECT_NE(hero().velocity.y, ClockworkRoofs::GUM_CLIMB) << c.what << ": not without a push";
  }
}

TEST(ClockworkRoofsFists, TheFistsDropAndHurtOnlyFromOnePointFourToTwoPointFour) {
  struct Case {
    double phase;
    float drop;
    bool hurts;
  };
  const Case cases[] = {{0.0, 0, false}, {1.39, 0, false}, {1.4, 0, true},  {1.6, 24, true},
                        {2.39, 47, true}, {2.4, 47, false}, {3.0, 11, false}, {4.1, 0, false}};
  for (const Case& c : cases) {
    EXPECT_NEAR(ClockworkRoofs::fist_drop(c.phase), c.drop, 0.01) << c.phase;
    EXPECT_EQ(ClockworkRoofs::fists_hurt(c.phase), c.hurts) << c.phase;
  }
}

TEST_F(ClockworkRoofsTest, AFistHurtsHerInsideItsWindowOnly) {
  struct Case {
    double phase;
    bool hurt;
  };
  for (const Case c : {Case{1.0, false}, Case{1.5, true}, Case{2.3, true}, Case{2.5, false}}) {
    rt->health = StageRuntime::LIVES;
    hero().invincible = 0;
    const int deaths = rt->deaths;
    m->boss_phase = c.phase - DT;
    m->boss_window = 0;
    reach(prop("boss_fist_left").home + prop("boss_fist_left").size / 2 + Vec2{0, ClockworkRoofs::fist_drop(c.phase)});
    m->tick_boss(DT);
    EXPECT_EQ(rt->deaths > deaths, c.hurt) << c.phase;
    m->tick(DT);  // the module sees the lost life
  }
}

TEST_F(ClockworkRoofsTest, ThreeCyclesOfStackLatchAndLandingBeatTheClock) {
  reach(centre("boss_stack"));
  m->tick(DT);
  EXPECT_FALSE(prop("boss_core").sprite->visible);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Landing on the open core without a full stack does nothing.
    press("boss_latch_lever");
    EXPECT_GT(m->boss_window, 0) << cycle;
    EXPECT_TRUE(prop("boss_core").sprite->visible);
    EXPECT_EQ(prop("boss_head_armor").sprite->position, (prop("boss_head_armor").home - Vec2{0, 32}));
    land_on_core();
    EXPECT_EQ(m->boss_hp, 3 - cycle) << cycle;
    for (int i = 0; i < 3; ++i) stack("bee_" + std::to_string(2 + i), "boss_stack");
    EXPECT_TRUE(m->states[row("c10-p2")].active);
    land_on_core();
    EXPECT_EQ(m->boss_hp, 2 - cycle) << cycle;
    EXPECT_EQ(m->boss_window, 0);
    EXPECT_FALSE(prop("boss_core").sprite->visible);
    // The stack is empty again and its enemies are home.
    EXPECT_EQ(m->states[row("c10-p2")].count, 0);
    EXPECT_FALSE(enemy("bee_2")->in_stack);
    EXPECT_EQ(enemy("bee_2")->position, enemy("bee_2")->home);
    EXPECT_EQ(hero().position, (prop("boss_lift").home + Vec2{-95, 0}));
  }
  EXPECT_TRUE(rt->solved.count("c10-p2"));
  EXPECT_FALSE(prop("boss_head_armor").sprite->visible);
  // The latch paid once.
  EXPECT_EQ(rt->score, 2 * StageRuntime::PUZZLE_POINTS);
}

TEST_F(ClockworkRoofsTest, ABossHitEmptiesHerHandsOfAnEnemyItSendsHome) {
  press("boss_latch_lever");
  for (int i = 0; i < 3; ++i) stack("bee_" + std::to_string(2 + i), "boss_stack");
  hold(enemy("bee_1"));  // not of this stack: she keeps it
  land_on_core();
  EXPECT_EQ(rt->held_enemy.get(), enemy("bee_1"));
  // One of the stack's own lift-source enemies in her hands goes home and leaves them.
  press("boss_latch_lever");
  for (int i = 0; i < 3; ++i) stack("bee_" + std::to_string(2 + i), "boss_stack");
  // Take one back out by hand: she holds a member when the hit resets the stack.
  StageEnemy* held = enemy("bee_2");
  held->in_stack = false;
  hold(held);
  land_on_core();
  EXPECT_FALSE(rt->held_enemy.get());
  EXPECT_FALSE(held->caught);
  EXPECT_EQ(held->position, held->home);
}

TEST_F(ClockworkRoofsTest, ADeathInTheArenaRestoresTheBossAndUnsolvesTheLatchOutsideOnlyStacksReset) {
  struct Case {
    const char* where;
    bool in_arena;
  };
  for (const Case c : {Case{"outside", false}, Case{"in the arena", true}}) {
    RuntimeWorld world(std::string("roofs-death-") + (c.in_arena ? "in" : "out"));
    rt = world.start(fixture("fx-roofs"));
    m = dynamic_cast<ClockworkRoofs*>(rt->puzzle.get());
    m->setup();
    press("boss_latch_lever");
    for (int i = 0; i < 3; ++i) stack("bee_" + std::to_string(2 + i), "boss_stack");
    land_on_core();
    ASSERT_EQ(m->boss_hp, 2) << c.where;
    press("boss_latch_lever");
    stack("bee_0", "stack_a");
    EXPECT_TRUE(rt->solved.count("c10-p1"));
    const int64_t score = rt->score;
    // A lost life, and where she comes back.
    hero().invincible = 0;
    rt->damage();
    hero().position = {c.in_arena ? 2790.0f : 500.0f, 224};  // clear of the latch
    m->tick(DT);
    EXPECT_EQ(m->states[row("c02-p1")].count, 0) << c.where;
    EXPECT_FALSE(enemy("bee_0")->in_stack) << c.where;
    EXPECT_EQ(m->boss_hp, c.in_arena ? 3 : 2) << c.where;
    EXPECT_EQ(rt->solved.count("c10-p1") == 0, c.in_arena) << c.where;
    if (!c.in_arena) continue;
    EXPECT_FALSE(prop("boss_core").sprite->visible);
    EXPECT_EQ(prop("boss_head_armor").sprite->position, prop("boss_head_armor").home);
    // Opening it again solves the latch again without paying twice.
    press("boss_latch_lever");
    EXPECT_TRUE(rt->solved.count("c10-p1"));
    EXPECT_EQ(rt->score, score);
  }
}

TEST(ClockworkRoofsContent, ARowThatCannotBePlayedIsDisabledWithAContentLine) {
  RuntimeWorld w("roofs-bad");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  StageRuntime* rt = w.start(fixture("fx-roofs"));
  auto* m = dynamic_cast<ClockworkRoofs*>(rt->puzzle.get());
  m->setup();
  const std::string err = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  EXPECT_NE(err.find("[CONTENT] stage43 puzzle c07-p1: unknown basis \"spring\"; the puzzle is disabled"), std::string::npos) << err;
  InteractionTarget t;
  t.id = "broken_lever";
  t.entry.set("puzzle", "c07-p1");
  EXPECT_FALSE(m->target_available(t));
  t.id = "socket_a";
  t.entry.set("puzzle", "c01-p1");
  EXPECT_TRUE(m->target_available(t));
}

}  // namespace
}  // namespace noralune
