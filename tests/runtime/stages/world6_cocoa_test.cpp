// The world 6 module on the fixture mine (tests/fixtures/layouts/fx-cocoa_layout.json, made by
// content-src/stages/make_fixtures.py): readiness, the cart brake, sorting, the lantern, the cave
// dragon's breath, loads and hits, and what a lost life resets.
#include "src/runtime/stages/world6_cocoa.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/cocoa_frp_ai.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/stages/module_stage_test.hpp"

namespace noralune {
namespace {

using runtime_test::fixture;
using runtime_test::RuntimeWorld;

// One frame at 60 Hz, the step that the tests hand to the module, the boss and the hidden enemy's
// AI.
constexpr double DT = 1.0 / 60.0;

// The base class starts the fixture stage and runs the module's setup before each test. From there
// the tests advance time by calling the module's own tick functions, and act through press, which
// stands her on a target's centre and calls the runtime's interact.
class World6CocoaTest : public runtime_test::ModuleStageTest<World6Cocoa> {
 protected:
  World6CocoaTest() : ModuleStageTest("fx-cocoa", "cocoa") {}
  // Finds a puzzle's index, which serves both m->puzzles and m->states. An unknown id records a
  // failure but still returns 0, so the test carries on against the first row and its later
  // results mean nothing.
  size_t row(const char* id) {
    for (size_t p = 0; p < m->puzzles.size(); ++p) {
      if (m->puzzles[p].get("id") == eng::Variant(id)) return p;
    }
    ADD_FAILURE() << id;
    return 0;
  }
  // Runs whole frames. The 1e-9 slack absorbs the rounding that builds up in t, so tick(0.5) makes
  // 30 steps and not a 31st.
  void tick(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += DT) m->tick(DT);
  }
  // A cocoa load from the source balloon, put into the open dragon's stack.
  void load() {
    // Starts with empty hands, so a load left over from an earlier press cannot stand in for the
    // new one.
    rt->water_carried = false;
    m->charge("cocoa_source");
    press("dragon_stack");
  }
  // Sets her position and velocity directly, because reach would leave her standing still. She is
  // 10 above the core's centre and falling at 120 when a single boss step runs; the other puzzles
  // are not ticked.
  void land_on_core() {
    hero().position = centre("boss_core") - Vec2{0, 10};
    hero().velocity = {0, 120};
    m->tick_boss(DT);
  }

};

TEST_F(World6CocoaTest, TheCartBrakeSolvesOnlyALoadedCartHaltedOverThePlate) {
  struct Case {
    const char* what;
    bool loaded;
    double roll;   // seconds after the push before the brake
    bool solves;
  };
  // The cart's centre starts 200 left of the plate's: a push brings it there after about 2.3 s.
  const Case cases[] = {{"too early", true, 1.0, false}, {"not loaded", false, 2.35, false}, {"over the plate", true, 2.35, true}};
  // The reset target puts a pushed cart back.
  press("cart");
  // Lets the cart roll for 30 frames, so that being back at home proves the reset moved it.
  tick(0.5);
  press("cart_reset");
  EXPECT_EQ(prop("cart").sprite->position, prop("cart").home);
  for (const Case& c : cases) {
    const size_t p = row("c01-p1");
    m->reset_cart(p);
    // Set after the reset, so the push starts from the value this case asks for.
    m->states[p].loaded = c.loaded;
    m->tick(DT);  // the cart's target follows it home
    press("cart");
    EXPECT_FLOAT_EQ(m->states[p].velocity, World6Cocoa::CART_PUSH) << c.what;
    reach({0, 100});  // out of the way
    tick(c.roll);
    EXPECT_LT(m->states[p].velocity, World6Cocoa::CART_PUSH) << c.what << ": the push fades";
    // She brakes from where she stands: the brake is a target of its own.
    press("brake");
    // The brake stops the cart in all three cases; whether the row is solved depends on the load
    // and on where the cart stands.
    EXPECT_EQ(m->states[p].velocity, 0.0f) << c.what;
    EXPECT_EQ(m->states[p].solved, c.solves) << c.what << " cart at " << centre("cart").x << " plate " << centre("plate").x;
  }
}

TEST_F(World6CocoaTest, SortingSolvesTheRightPairAndEmptiesTheBinsOtherwise) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    bool solves;
  };
  // The right pair has to come last, because solving uses up the bean. The one-bin case relies on
  // the refusal before it having emptied both bins, so its second bin really is empty.
  const Case cases[] = {{"swapped", "sugar_cube", "cocoa_bean", false}, {"one bin only", "cocoa_bean", nullptr, false},
                        {"right pair", "cocoa_bean", "sugar_cube", true}};
  const size_t p = row("c02-p1");
  for (const Case& c : cases) {
    press(c.first);
    press("bin_a");
    EXPECT_EQ(m->states[p].bins[0], c.first) << c.what;
    if (c.second) {
      press(c.second);
      press("bin_b");
    }
    press("sort_check");
    EXPECT_EQ(m->states[p].solved, c.solves) << c.what;
    if (!c.solves) {
      EXPECT_TRUE(m->states[p].bins[0].empty() && m->states[p].bins[1].empty()) << c.what;
      // A refused item goes back to its home, where the next case can pick it up again.
      EXPECT_EQ(prop("cocoa_bean").sprite->position, rt->items["cocoa_bean"].home) << c.what;
    }
  }
  EXPECT_TRUE(rt->items["cocoa_bean"].used);
}

TEST_F(World6CocoaTest, AChestThatRequiresAnotherPuzzleWaitsForIt) {
  InteractionTarget chest;
  chest.id = "mine_chest";
  // A hand-built target with just an id and a puzzle lets availability be asked without pressing
  // anything.
  chest.entry.set("puzzle", "c03-p1");
  EXPECT_FALSE(m->target_available(chest));
  // Solves the required row directly, so this test does not depend on the sorting steps.
  m->solve(row("c02-p1"));
  EXPECT_TRUE(m->target_available(chest));
  press("chest_key");
  press("mine_chest");
  EXPECT_TRUE(rt->solved.count("c03-p1"));
  EXPECT_TRUE(rt->opened_chests.count("mine_chest"));
  EXPECT_EQ(rt->reward_candies, 10);
}

TEST_F(World6CocoaTest, TheSluiceKeyRidesTheFloatAndCanBeTakenOnlyAtTheMiddleLevel) {
  const size_t p = row("c04-p1");
  struct Case {
    int level;
    float y;
    bool takes;
  };
  // The order matters: one lever press per case takes the water through levels 1, 2 and 0. At
  // level 1 the float is at 190 and the key 12 above it, at 178.
  for (const Case c : {Case{1, 190, true}, Case{2, 150, false}, Case{0, 214, false}}) {
    rt->carried.clear();
    press("sluice_lever");
    ASSERT_EQ(m->states[p].level, c.level);
    // The float and its key take their new height in this one tick, so no waiting is needed.
    m->tick(DT);
    EXPECT_FLOAT_EQ(prop("raft").sprite->position.y, c.y) << c.level;
    EXPECT_FLOAT_EQ(prop("raft_key").sprite->position.y, c.y - 12) << c.level;
    InteractionTarget key;
    key.id = "raft_key";
    key.entry.set("puzzle", "c04-p1");
    EXPECT_EQ(m->target_available(key), c.takes) << c.level;
  }
}

TEST_F(World6CocoaTest, TheLanternMakesTheHiddenDesignCatchableForTwoSeconds) {
  auto* hidden = dynamic_cast<CocoaFrpEnemy*>(enemy("hidden"));
  ASSERT_NE(hidden, nullptr);
  CocoaFrpAi* ai = hidden->cocoa_ai();
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->catchable());
  // Too far: nothing.
  reach({hidden->position.x - 200, 200});
  m->charge("frp_lantern");
  EXPECT_FALSE(ai->catchable());
  reach({hidden->position.x - 60, 200});
  m->charge("frp_lantern");
  EXPECT_TRUE(ai->catchable());
  EXPECT_TRUE(hidden->visible);
  // Steps the AI alone: 110 frames are about 1.83 s, and the 15 that follow bring it to about 2.08
  // s, just past the limit.
  for (int i = 0; i < 110; ++i) ai->tick(DT);
  EXPECT_TRUE(ai->catchable()) << "still lit before 2 s";
  for (int i = 0; i < 15; ++i) ai->tick(DT);
  EXPECT_FALSE(ai->catchable());
  EXPECT_FALSE(hidden->visible);
}

TEST_F(World6CocoaTest, TheBreathHurtsOnlyInItsWindowAndItsBand) {
  const eng::Rect2 band = m->breath_rect();
  struct Case {
    const char* what;
    double clock;   // the breath clock after the step
    Vec2 at;        // her body point
    bool hurt;
  };
  const Vec2 inside = band.position + band.size / 2;
  const Case cases[] = {{"before the window", 1.1, inside, false}, {"in window and band", 1.5, inside, true},
                        {"in window, beside the band", 1.5, inside + Vec2{0, 40}, false}, {"after the window", 2.3, inside, false}};
  for (const Case& c : cases) {
    // Full health and no invincibility, so a hit in one case cannot hide or prevent a hit in the
    // next.
    rt->health = StageRuntime::LIVES;
    hero().invincible = 0;
    const int deaths = rt->deaths;
    // Set one frame early, so the step inside tick_boss brings the clock to the case's value.
    m->breath_clock = c.clock - DT;
    reach(c.at);
    m->tick_boss(DT);
    EXPECT_EQ(m->breath_live, World6Cocoa::breath_at(c.clock)) << c.what;
    EXPECT_EQ(rt->deaths > deaths, c.hurt) << c.what;
    EXPECT_EQ(m->pose, m->breath_live ? "breath" : (c.clock < 1.2 ? "awaken" : "idle")) << c.what;
    // Lets the module deal with a lost life now, before the next case sets the breath clock.
    m->tick(DT);
  }
}

// Each round lands with 0, 1 and 2 loads, which must not count, and then with 3, which must. The
// bee is the first load of each round, so it has to leave the stack after a hit to be usable
// again.
TEST_F(World6CocoaTest, EveryHitNeedsThreeLoadsAndThreeHitsBeatTheDragon) {
  for (int hit = 0; hit < 3; ++hit) {
    // Skips the wait before the latch can open the dragon again.
    m->boss_rearm = 0;
    press("dragon_latch");
    ASSERT_GT(m->boss_window, 0) << hit;
    EXPECT_TRUE(rt->solved.count("c05-p1"));
    for (int loads = 0; loads < 3; ++loads) {
      land_on_core();
      EXPECT_EQ(m->boss_hits, hit) << "a landing with " << loads << " loads does nothing";
      if (loads == 0) {
        // An enemy counts as a load when its `needs` lists its own kind.
        hold(enemy("plain_bee"));
        press("dragon_stack");
        EXPECT_TRUE(enemy("plain_bee")->in_stack);
      } else {
        load();
      }
    }
    EXPECT_TRUE(m->states[row("c05-p2")].active);
    land_on_core();
    EXPECT_EQ(m->boss_hits, hit + 1);
    EXPECT_EQ(m->boss_window, 0);
    EXPECT_EQ(m->states[row("c05-p2")].count, 0) << "the stack empties after every hit";
    EXPECT_FALSE(enemy("plain_bee")->in_stack);
    EXPECT_EQ(prop("dragon_seal_" + std::to_string(hit)).sprite->modulate, (eng::Color::rgba8(0xb9, 0xff, 0xdf)));
  }
  EXPECT_TRUE(rt->solved.count("c05-p2"));
  EXPECT_EQ(m->pose, "defeated");
  EXPECT_EQ(rt->score, 2 * StageRuntime::PUZZLE_POINTS) << "latch paid once, stack once";
}

TEST_F(World6CocoaTest, TheStackRefusesWrongEnemiesAndAResetGivesPlainEnemiesBack) {
  press("dragon_latch");
  struct Case {
    const char* enemy;
    const char* line;
  };
  const Case cases[] = {{"stubborn_bee", "STACK_REFUSED c05-p2 stubborn_bee: its `needs` lacks its own kind"},
                        {"half_bee", "STACK_REFUSED c05-p2 half_bee: its `stack_units` is not 1"}};
  for (const Case& c : cases) {
    hold(enemy(c.enemy));
    // Captures around the press alone, so the line found belongs to this refusal.
    testing::internal::CaptureStdout();
    press("dragon_stack");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.line), std::string::npos) << out;
    EXPECT_FALSE(enemy(c.enemy)->in_stack);
  }
  rt->held_enemy.reset();
  // A plain enemy (no reset hook of its own) comes back from the stack all the same.
  StageEnemy* bee = enemy("plain_bee");
  hold(bee);
  press("dragon_stack");
  ASSERT_TRUE(bee->in_stack);
  // Moved away from home, so the position check below proves that the reset brought it back.
  bee->position += Vec2{300, 0};
  m->close_armor();
  EXPECT_FALSE(bee->in_stack);
  EXPECT_TRUE(bee->visible);
  EXPECT_EQ(bee->position, bee->home);
}

TEST_F(World6CocoaTest, ALostLifeRestoresTheDragonWhereverSheIs) {
  press("dragon_latch");
  load();
  load();
  hold(enemy("plain_bee"));
  press("dragon_stack");
  land_on_core();
  ASSERT_EQ(m->boss_hits, 1);
  m->boss_rearm = 0;
  press("dragon_latch");
  const int64_t score = rt->score;
  // Clears any invincibility so that the damage costs a life.
  hero().invincible = 0;
  rt->damage();
  hero().position = {300, 224};  // far from the fight
  // The restoring happens in this tick, after she has been moved away, so it cannot depend on her
  // being near the dragon.
  m->tick(DT);
  EXPECT_EQ(m->boss_hp, 3);
  EXPECT_EQ(m->boss_hits, 0);
  EXPECT_EQ(m->boss_window, 0);
  EXPECT_FALSE(rt->solved.count("c05-p1"));
  EXPECT_EQ(prop("dragon_seal_0").sprite->modulate, (eng::Color::rgba8(0x53, 0x44, 0x54)));
  // The latch row was unsolved by the reset, so it can be solved again; the score taken after the
  // second opening must stay the same.
  m->boss_rearm = 0;
  press("dragon_latch");
  EXPECT_TRUE(rt->solved.count("c05-p1"));
  EXPECT_EQ(rt->score, score) << "the latch pays once per run";
}

TEST(World6CocoaContent, ARowThatCannotBePlayedIsDisabledWithAContentLine) {
  RuntimeWorld w("cocoa-bad");
  // Both streams are captured before the stage starts, since the message may come from the start
  // or the setup and the test accepts it on either stream.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  StageRuntime* rt = w.start(fixture("fx-cocoa"));
  auto* m = dynamic_cast<World6Cocoa*>(rt->puzzle.get());
  // Called by hand because this test does not use the fixture class, whose SetUp would have done
  // it before the capture began.
  m->setup();
  const std::string out = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[CONTENT] stage6 puzzle c09-p1: it needs three float `levels`; the puzzle is disabled"), std::string::npos) << out;
  InteractionTarget t;
  t.id = "leaky_lever";
  t.entry.set("puzzle", "c09-p1");
  EXPECT_FALSE(m->target_available(t));
  // It is never ticked: a tick with the bad row runs without touching its float.
  const Vec2 raft = rt->props["raft"].sprite->position;
  m->tick(DT);
  EXPECT_EQ(rt->props["raft"].sprite->position, raft);
}

}  // namespace
}  // namespace noralune
