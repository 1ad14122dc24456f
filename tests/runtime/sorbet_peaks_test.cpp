// The world 5 puzzle-table module on small fixture stages: the sails, the sled, the melt, the
// boss fight, the boss stack's acceptance rule, and the table checks.
#include "src/runtime/stages/sorbet_peaks.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "engine/audio/audio_player.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/puzzle_table_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using runtime_test::module_of;
using runtime_test::press_at;
using runtime_test::reach;
using runtime_test::run;
using runtime_test::RuntimeWorld;
using runtime_test::TableStage;

// Builds a small stage table for each test, starts it in a RuntimeWorld and ticks the puzzle
// module by hand, so that time passes only as far as a test asks. The first tick sets the table
// up, and until then no target can be reached. From there the tests press targets, move her or run
// for some seconds, and compare the module's state for a puzzle id with the runtime's set of
// solved ids and with the props' sprites and barriers. The stage builders and the boss helpers are
// shared, so a change to one of them moves the numbers of several tests.
constexpr eng::Color LIT = eng::Color::rgba8(0xb9, 0xff, 0xdf);
// The colour expected both of a sail that is not lit and of a ring that has been emptied.
constexpr eng::Color WHITE{1, 1, 1, 1};

// The order of the `sails` array is the order in which they have to be pressed. The three targets
// belong to the one puzzle "w", so the presses share one progress value.
TableStage sails_stage() {
  TableStage t("sorbet_peaks", "stage5");
  for (const char* id : {"sail_a", "sail_b", "sail_c"}) {
    // The ids are char pointers, so they are compared through a std::string; `==` between the
    // pointers would compare addresses.
    t.prop(id, id == std::string("sail_a") ? 200 : id == std::string("sail_b") ? 300 : 400, 150);
    t.target(id, id, "w");
  }
  // The gate needs a barrier shape of its own, as the test reads the collision layer of that body.
  t.prop("gate_w", 600, 150, Dictionary{{"barrier", Dictionary{{"shapes", Array{Dictionary{{"size", Array{20, 60}}}}}}}});
  t.puzzle(Dictionary{{"id", "w"}, {"basis", "wind_sequence"}, {"sails", Array{"sail_a", "sail_b", "sail_c"}}, {"gate", "gate_w"}});
  return t;
}

TEST(SorbetPeaks, WindSequence) {
  // `progress` is indexed by the number of the press, so it must be at least as long as `presses`.
  struct Case {
    const char* what;
    std::vector<int> presses;       // sail indexes
    std::vector<int> progress;      // after each press
    bool solved;
  };
  // A wrong press only sets progress to 0 and is not itself taken as a new start. In the last case
  // sail 2 is due at the third press, sail 0 comes instead and progress falls from 2 to 0, not to
  // 1; the same sail pressed once more then counts as 1.
  const Case cases[] = {
      {"in order", {0, 1, 2}, {1, 2, 3}, true},
      {"a wrong sail sets it back", {0, 2}, {1, 0}, false},
      {"sail 0 right after a wrong sail counts", {1, 0, 1, 2}, {0, 1, 2, 3}, true},
      {"sail 0 in the middle is wrong", {0, 1, 0, 0}, {1, 2, 0, 1}, false},
  };
  const char* sails[] = {"sail_a", "sail_b", "sail_c"};
  // Indexed by the sail, like `sails`, and not by the number of the press.
  const float pitches[] = {0.75f, 1.0f, 1.25f};
  int k = 0;
  for (const Case& c : cases) {
    RuntimeWorld w("w5-sails-" + std::to_string(k++));
    StageRuntime* rt = w.start(sails_stage().build());
    SorbetPeaks& m = module_of(*rt);
    rt->puzzle->tick(1.0 / 60.0);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      press_at(*rt, sails[c.presses[i]]);
      ASSERT_EQ(m.state("w").progress, c.progress[i]) << c.what << " press " << i;
      // The pitch is compared only when the press moved the sequence on. The first press has no
      // value before it, so it is measured against 0; in {0, 2} the second press drops from 1 to 0
      // and is passed over.
      if (c.progress[i] > 0 && c.progress[i] > (i ? c.progress[i - 1] : 0)) {
        EXPECT_FLOAT_EQ(m.note_audio->pitch_scale, pitches[c.presses[i]]) << c.what;
      }
      // The lit sails are the first `progress` ones: at 2, sails 0 and 1 are lit and sail 2 is
      // white. After a wrong press all three must be white again.
      for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(rt->props[sails[s]].sprite->modulate, s < c.progress[i] ? LIT : WHITE) << c.what << " sail " << s;
      }
    }
    EXPECT_EQ(rt->solved.count("w") == 1, c.solved) << c.what;
    EXPECT_EQ(rt->props["gate_w"].sprite->visible, !c.solved) << c.what;
    // An open gate keeps its body, and layer 0 is what stops it from blocking. The hidden sprite
    // alone would not show that the way is free.
    EXPECT_EQ(rt->props["gate_w"].barrier->collision_layer() == 0u, c.solved) << c.what;
  }
}

// The table names the sled, the reset post and the plate; the brake is known only as a target of
// the same puzzle.
TableStage sled_stage() {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("reset_post", 100, 150);
  t.prop("sled", 200, 150);
  t.prop("plate", 300, 214);
  t.prop("brake", 520, 150);
  t.target("reset_post", "reset_post", "s");
  t.target("sled", "sled", "s");
  t.target("brake", "brake", "s");
  t.puzzle(Dictionary{{"id", "s"}, {"basis", "ski_friction"}, {"sled", "sled"}, {"reset", "reset_post"}, {"plate", "plate"}});
  return t;
}

TEST(SorbetPeaks, TheSledBrakesWithinNineteenOfThePlate) {
  // Both sides of the plate, just inside the limit and exactly on it. The limit itself does not
  // solve, so the comparison has to stay a strict one.
  for (const float off : {18.9f, 19.0f, -18.9f, -19.0f}) {
    RuntimeWorld w("w5-sled-brake");
    StageRuntime* rt = w.start(sled_stage().build());
    SorbetPeaks& m = module_of(*rt);
    rt->puzzle->tick(1.0 / 60.0);
    const PropEntry& plate = rt->props["plate"];
    const PropEntry& sled = rt->props["sled"];
    const float plate_centre = plate.home.x + plate.size.x / 2;
    // A prop's position is its left edge, so half the sled's width is taken off to put its centre
    // exactly `off` away from the plate's centre. The sled is placed and not slid there, because a
    // slide advances in whole frames and could not hit 18.9.
    rt->shift("sled", {plate_centre + off - sled.size.x / 2, sled.home.y});
    // Set by hand so that the brake has a moving sled to stop.
    m.state("s").velocity = 40;
    press_at(*rt, "brake");
    // The brake stops the sled at whatever distance the case has; the distance decides only
    // whether that also solves the puzzle.
    EXPECT_EQ(m.state("s").velocity, 0.0) << off;
    EXPECT_EQ(rt->solved.count("s") == 1, std::abs(off) < 19.0f) << off;
  }
}

TEST(SorbetPeaks, AnUnbrakedSledStopsAtTwoHundredSeventyAndTheResetReturnsIt) {
  RuntimeWorld w("w5-sled-run");
  StageRuntime* rt = w.start(sled_stage().build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  const PropEntry& sled = rt->props["sled"];
  press_at(*rt, "sled");
  EXPECT_EQ(m.state("s").velocity, SorbetPeaks::SLED_PUSH);
  // She is taken far from the sled and the posts, so that the run goes on without her.
  reach(*rt, {1200, 200});
  // The stop is bracketed: at 3.0 s the sled is short of 270 and still moving, 0.2 s later it is
  // there with no speed left.
  run(*rt, 3.0);
  EXPECT_LT(sled.sprite->position.x, sled.home.x + 270);
  EXPECT_GT(m.state("s").velocity, 0.0);
  run(*rt, 0.2);
  // The last step would carry the sled past the end, so this equality also asks for the position
  // to be cut to exactly 270.
  EXPECT_FLOAT_EQ(sled.sprite->position.x, sled.home.x + 270);
  EXPECT_EQ(m.state("s").velocity, 0.0);
  // Two more seconds show that it neither creeps on nor rolls back.
  run(*rt, 2.0);
  EXPECT_FLOAT_EQ(sled.sprite->position.x, sled.home.x + 270);
  EXPECT_FALSE(rt->solved.count("s"));
  // Its target moved with it; the reset post brings it home.
  press_at(*rt, "reset_post");
  EXPECT_EQ(sled.sprite->position, sled.home);
  rt->puzzle->tick(1.0 / 60.0);
  // A death returns an unsolved sled too.
  press_at(*rt, "sled");
  reach(*rt, {1200, 200});
  run(*rt, 1.0);
  // The module learns of a death from this counter at its next tick, so raising it is enough here
  // and no hit has to be staged.
  ++rt->deaths;
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_EQ(sled.sprite->position, sled.home);
  EXPECT_EQ(m.state("s").velocity, 0.0);
}

TableStage melt_stage() {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("boiler", 100, 150);
  t.prop("heater", 200, 150);
  t.prop("gauge", 300, 100, Dictionary{{"scale", Array{0.75, 0.25}}});
  t.prop("ice", 400, 150);
  // Hidden at the start, so that seeing it later proves the solve.
  t.prop("reward", 400, 120, Dictionary{{"visible", false}});
  t.target("boiler", "boiler", "m");
  t.target("heater", "heater", "m");
  t.puzzle(Dictionary{{"id", "m"}, {"basis", "thermal_melt"}, {"boiler", "boiler"}, {"station", "heater"}, {"gauge", "gauge"},
                      {"ice", "ice"}, {"reward", "reward"}});
  return t;
}

TEST(SorbetPeaks, TheIceMeltsInFourSecondsOfAimedHeatAndCoolsOtherwise) {
  RuntimeWorld w("w5-melt");
  StageRuntime* rt = w.start(melt_stage().build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  // A reference into the module, so each check below reads the value as it is after the last tick
  // or press.
  PuzzleState& s = m.state("m");
  press_at(*rt, "boiler");
  EXPECT_TRUE(s.fuel);
  press_at(*rt, "heater");
  EXPECT_FALSE(rt->props["heater"].sprite->flip_h());
  // The angle goes up by one with each press, and at 2 the heater is mirrored and points at the
  // ice. The first press alone leaves it unmirrored.
  press_at(*rt, "heater");
  EXPECT_EQ(s.angle, 2);
  EXPECT_TRUE(rt->props["heater"].sprite->flip_h());
  reach(*rt, {1200, 200});
  run(*rt, 2.0);
  // Aimed heat adds 0.25 a second, so 2 s give 0.5. One frame is worth about 0.004, and the
  // tolerance leaves room for a frame or two more or less.
  EXPECT_NEAR(s.heat, 0.5, 0.01);
  // The ice fades with the heat but not to nothing: 0.675 is left at heat 0.5, and it would still
  // be 0.35 at heat 1, where the solve hides it.
  EXPECT_NEAR(rt->props["ice"].sprite->modulate.a, 1 - 0.65 * 0.5, 0.01);
  // Another angle cools by 0.15 a second, and so does the fuel switched off.
  press_at(*rt, "heater");
  EXPECT_FALSE(rt->props["heater"].sprite->flip_h());
  reach(*rt, {1200, 200});
  run(*rt, 1.0);
  // One second of cooling takes 0.5 down to 0.35.
  EXPECT_NEAR(s.heat, 0.35, 0.01);
  // With the press before, these make four, which bring the heater round to the aimed angle again.
  // The loss that follows can then come only from the fuel being off.
  for (int i = 0; i < 3; ++i) press_at(*rt, "heater");
  press_at(*rt, "boiler");
  reach(*rt, {1200, 200});
  run(*rt, 1.0);
  EXPECT_NEAR(s.heat, 0.20, 0.01);
  // Five seconds would take 0.75 from the 0.20 that is left, so the heat must stop at exactly 0
  // and not go below it.
  run(*rt, 5.0);
  EXPECT_EQ(s.heat, 0.0);
  // From cold: not yet at 3.9 s, melted by 4.1 s.
  press_at(*rt, "boiler");
  reach(*rt, {1200, 200});
  // 3.9 s of heat come to 0.975; the 0.2 s after that pass 1 and solve it. This holds only from a
  // start at exactly 0, which the cooling above provides.
  run(*rt, 3.9);
  EXPECT_FALSE(rt->solved.count("m"));
  EXPECT_TRUE(rt->props["ice"].sprite->visible);
  run(*rt, 0.2);
  EXPECT_TRUE(rt->solved.count("m"));
  EXPECT_FALSE(rt->props["ice"].sprite->visible);
  EXPECT_TRUE(rt->props["reward"].sprite->visible);
  EXPECT_EQ(rt->props["gauge"].sprite->modulate, (eng::Color{0.35f, 0.35f, 0.4f, 1}));
}

// The boss on the street: her x at 1500, a latch, three rings on a lift, a gadget of water.
TableStage boss_stage() {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("boss_head_armor", 1480, 100, Dictionary{{"scale", Array{1, 1}}});
  // Hidden until the latch opens it, which is how the tests tell an open core from a closed one.
  t.prop("boss_core", 1500, 120, Dictionary{{"visible", false}});
  t.prop("boss_fist_left", 1400, 150, Dictionary{{"scale", Array{0.5, 0.5}}});
  t.prop("boss_fist_right", 1600, 150, Dictionary{{"scale", Array{0.5, 0.5}}});
  t.prop("latch", 1300, 200);
  t.prop("lift", 1500, 210);
  // The three rings may share one place, as they are told apart by id and checked by colour.
  for (const char* ring : {"ring_1", "ring_2", "ring_3"}) t.prop(ring, 1700, 200);
  t.prop("feeder", 1800, 200);
  t.target("latch", "latch", "c05-p1");
  t.target("feeder", "feeder", "c05-p2");
  t.puzzle(Dictionary{{"id", "c05-p1"}, {"basis", "boss_latch"}, {"station", "latch"}});
  // The distance at which the boss wakes is measured from this `x`: at 1100 she is 400 away and it
  // sleeps, at 1250 she is 250 away and it fights.
  t.puzzle(Dictionary{{"id", "c05-p2"}, {"basis", "boss_cycle"}, {"rings", Array{"ring_1", "ring_2", "ring_3"}}, {"platform", "lift"}, {"x", 1500}});
  return t;
}

// Taken from the home and not from the sprite, so the point stays the same when the prop has been
// moved.
Vec2 home_centre(StageRuntime& rt, const char* id) { return rt.props[id].home + rt.props[id].size / 2; }

// Touches the latch, then fills the rings with three water bubbles.
void open_and_feed(StageRuntime& rt) {
  SorbetPeaks& m = module_of(rt);
  // The latch answers to touch: she stands on it for one tick and nothing is pressed.
  reach(rt, home_centre(rt, "latch"));
  rt.puzzle->tick(1.0 / 60.0);
  // A failed ASSERT leaves only this helper; the test that called it runs on, and its own checks
  // then fail as well.
  ASSERT_GT(m.boss_window, 0.0);
  for (int i = 0; i < 3; ++i) {
    // She carries one bubble at a time and the feeder spends it, so each ring needs a charge of
    // its own.
    m.charge("crown_source");
    ASSERT_TRUE(rt.water_carried);
    press_at(rt, "feeder");
  }
  // Three full rings make the cycle active, and that is what sets the lift going.
  ASSERT_TRUE(m.state("c05-p2").active);
}

// Lands on the core from above.
void land_on_core(StageRuntime& rt) {
  // Read from the sprite, where the core is at this moment.
  const Vec2 core = rt.props["boss_core"].sprite->position + rt.props["boss_core"].size / 2;
  rt.player->position = core + Vec2{5, 5};
  // y grows downwards, so a positive speed means that she is falling on to the core.
  rt.player->velocity = {0, 60};
  rt.puzzle->tick(1.0 / 60.0);
}

TEST(SorbetPeaks, AFullBossFight) {
  RuntimeWorld w("w5-boss");
  StageRuntime* rt = w.start(boss_stage().build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  ASSERT_TRUE(m.has_boss);
  PropEntry& armor = rt->props["boss_head_armor"];
  PropEntry& fist = rt->props["boss_fist_left"];

  // Asleep while she is more than 300 left of the boss's x.
  reach(*rt, {1100, 200});
  // Longer than the 1.75 s a slam takes to come, so a boss that was awake would have moved its
  // phase by now.
  run(*rt, 2.0);
  EXPECT_EQ(m.boss_phase, 0.0);
  // Awake: the fists warn, slam 35 down at 1.75 s, and hurt during the slam.
  reach(*rt, {1250, 200});
  run(*rt, 1.75);
  EXPECT_NEAR(m.boss_phase, 1.75, 1e-6);
  EXPECT_NEAR(fist.sprite->position.y, fist.home.y + 35, 0.01);
  const int health = rt->health;
  reach(*rt, fist.sprite->position + fist.size / 2);
  // Protection left from an earlier hit would swallow this one, so it is cleared before the tick.
  rt->player->invincible = 0;
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_EQ(rt->health, health - 1);
  rt->puzzle->tick(1.0 / 60.0);  // the module sees the death
  // Cleared again, as the hit has just given her new protection.
  rt->player->invincible = 0;

  // A ring needs the open core; the latch opens it for 20 s and the fists stay still.
  m.charge("crown_source");
  press_at(*rt, "feeder");
  // A refused press costs nothing: no ring is filled and she still has her bubble.
  EXPECT_EQ(m.state("c05-p2").count, 0);
  EXPECT_TRUE(rt->water_carried);
  // Dropped by hand, so that the rounds below begin with empty hands.
  rt->water_carried = false;
  for (int hit = 1; hit <= 3; ++hit) {
    open_and_feed(*rt);
    EXPECT_TRUE(rt->solved.count("c05-p1"));
    EXPECT_TRUE(rt->props["boss_core"].sprite->visible);
    // The armour rises by 26 and bares the core while the window is open.
    EXPECT_EQ(armor.sprite->position, (armor.home - Vec2{0, 26}));
    // Remembered before a second that lies well inside the 20 s window. An awake boss outside the
    // window would move its fist in that time, as it did above.
    const Vec2 fist_at = fist.sprite->position;
    reach(*rt, {1250, 200});
    run(*rt, 1.0);
    EXPECT_EQ(fist.sprite->position, fist_at);
    // The lift under the core runs while the rings are full.
    EXPECT_LT(rt->props["lift"].sprite->position.y, rt->props["lift"].home.y);
    land_on_core(*rt);
    // Hits and hit points always add up to 3, so the third round leaves the boss with 0.
    EXPECT_EQ(m.boss_hits, hit);
    EXPECT_EQ(m.boss_hp, 3 - hit);
    // The landing throws her up and to the left, off the core, so one fall cannot count twice.
    EXPECT_EQ(rt->player->velocity, (Vec2{-110, -230}));
    EXPECT_DOUBLE_EQ(rt->player->invincible, StageRuntime::HIT_INVINCIBILITY);
    // A hit ends the round at once: window closed, rings empty and white, lift back home. The next
    // round therefore has to start at the latch again, though 20 s have not passed.
    EXPECT_EQ(m.boss_window, 0.0);
    EXPECT_EQ(m.state("c05-p2").count, 0);
    EXPECT_EQ(rt->props["ring_1"].sprite->modulate, WHITE);
    EXPECT_EQ(rt->props["lift"].sprite->position, rt->props["lift"].home);
  }
  EXPECT_TRUE(rt->solved.count("c05-p2"));
  EXPECT_FALSE(armor.sprite->visible);
  EXPECT_TRUE(rt->objectives_met());
  // Beaten for good: no water from the source, a death restores nothing.
  m.charge("crown_source");
  EXPECT_FALSE(rt->water_carried);
  ++rt->deaths;
  // The counter goes up as in a death during the fight, but with c05-p2 solved the module must
  // leave both the hit points and the latch as they are.
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_EQ(m.boss_hp, 0);
  EXPECT_TRUE(rt->solved.count("c05-p1"));
}

TEST(SorbetPeaks, ADeathDuringTheFightRestoresTheBossAndTheLatchPaysOnlyOnce) {
  RuntimeWorld w("w5-boss-death");
  StageRuntime* rt = w.start(boss_stage().build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  open_and_feed(*rt);
  land_on_core(*rt);
  ASSERT_EQ(m.boss_hp, 2);
  // Taken after the first opening, so the latch's points are already in it.
  const int64_t score = rt->score;
  // A second round puts the boss into the state that a death has to clear: core open, rings full
  // and one hit already landed.
  open_and_feed(*rt);
  ++rt->deaths;
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_EQ(m.boss_hp, 3);
  EXPECT_EQ(m.boss_hits, 0);
  EXPECT_EQ(m.boss_window, 0.0);
  // The latch's id leaves the solved set again. Without that a second touch could not be told from
  // the first.
  EXPECT_FALSE(rt->solved.count("c05-p1"));
  EXPECT_FALSE(rt->props["boss_core"].sprite->visible);
  EXPECT_EQ(rt->props["boss_head_armor"].sprite->position, rt->props["boss_head_armor"].home);
  EXPECT_EQ(m.state("c05-p2").count, 0);
  // The latch works and counts again, without another 50 points.
  reach(*rt, home_centre(*rt, "latch"));
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_TRUE(rt->solved.count("c05-p1"));
  EXPECT_EQ(rt->score, score);
  // The 20 s run out: the rings empty.
  m.charge("crown_source");
  press_at(*rt, "feeder");
  // One ring of three, so it is the end of the window that empties it below and not a finished
  // round.
  EXPECT_EQ(m.state("c05-p2").count, 1);
  reach(*rt, {1250, 200});
  // Just over the 20 s of the window, counted from the latest touch of the latch.
  run(*rt, 20.1);
  EXPECT_EQ(m.boss_window, 0.0);
  EXPECT_EQ(m.state("c05-p2").count, 0);
}

TEST(SorbetPeaks, ARefusedEnemyStaysHeldAndTheSamePressSpendsTheWaterBubble) {
  struct Case {
    const char* what;
    Dictionary fields;
    bool accepted;
  };
  // The refused cases differ in their reason: fields not there, a need of 0 although the weight is
  // larger, and a weight given as text, which is not turned into a number.
  const Case cases[] = {{"no weight or needs", {}, false},
                        {"needs 0", Dictionary{{"weight", 2}, {"needs", 0}}, false},
                        {"weight as text", Dictionary{{"weight", "2"}, {"needs", 1}}, false},
                        {"weight 1, needs 1", Dictionary{{"weight", 1}, {"needs", 1}}, true}};
  int k = 0;
  for (const Case& c : cases) {
    RuntimeWorld w("w5-stack-" + std::to_string(k++));
    TableStage t = boss_stage();
    t.enemy_fields("bee_a", c.fields);
    StageRuntime* rt = w.start(t.build());
    SorbetPeaks& m = module_of(*rt);
    rt->puzzle->tick(1.0 / 60.0);
    // The latch comes first, because the feeder takes nothing while the core is closed.
    reach(*rt, home_centre(*rt, "latch"));
    rt->puzzle->tick(1.0 / 60.0);
    Enemy* bee = rt->enemies[0].get();
    ASSERT_NE(bee, nullptr);
    // Caught by hand: the flag on the enemy and the runtime's handle belong together, and both are
    // set as a real capture would leave them.
    bee->caught = true;
    rt->held_enemy = bee;
    m.charge("crown_source");
    // She holds an enemy and a bubble at once and presses once. The enemy is tried first; if it is
    // refused, the same press goes on to the bubble. Either way exactly one ring is filled, so the
    // count alone does not tell the cases apart.
    press_at(*rt, "feeder");
    EXPECT_EQ(m.state("c05-p2").count, 1) << c.what;
    EXPECT_EQ(rt->held_enemy.get() == bee, !c.accepted) << c.what;
    EXPECT_EQ(rt->water_carried, c.accepted) << c.what;
    EXPECT_EQ(bee->visible, !c.accepted) << c.what;
    EXPECT_EQ(dynamic_cast<StageEnemy*>(bee)->in_stack, c.accepted) << c.what;
    // The rest is about an enemy in the stack, which a refused one never enters.
    if (!c.accepted) continue;
    // The window runs out: the stacked enemy comes back home.
    reach(*rt, {1250, 200});
    run(*rt, 20.1);
    EXPECT_TRUE(bee->visible) << c.what;
    EXPECT_FALSE(dynamic_cast<StageEnemy*>(bee)->in_stack) << c.what;
    EXPECT_EQ(bee->position, bee->home) << c.what;
  }
}

TEST(SorbetPeaks, TheWindbreakSolvesFromItsLeeAtOneNinetyAndLiesDownAsABridge) {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("screen", 400, 176, Dictionary{{"scale", Array{1, 1}}, {"barrier", Dictionary{{"shapes", Array{Dictionary{{"position", Array{40, 20}}, {"size", Array{60, 40}}}}}}}});
  t.prop("wheels", 400, 210);
  t.prop("anchor", 560, 150);
  t.prop("reset", 300, 150);
  t.target("screen", "screen", "wo");
  t.target("anchor", "anchor", "wo");
  t.target("reset", "reset", "wo");
  t.puzzle(Dictionary{{"id", "wo"}, {"basis", "wind_occlusion"}, {"shield", "screen"}, {"wheels", "wheels"}, {"reset", "reset"}});
  RuntimeWorld w("w5-windbreak");
  StageRuntime* rt = w.start(t.build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  PropEntry& screen = rt->props["screen"];
  // In the wind and out of the lee she is pushed back.
  rt->player->position = {640, 224};
  rt->player->velocity = {0, 0};
  // A single tick of half a second keeps the sums short: the speed changes by -102.5 and she is
  // moved by -11, from 640 to 629.
  rt->puzzle->tick(0.5);
  EXPECT_FLOAT_EQ(rt->player->velocity.x, -205 * 0.5f);
  EXPECT_FLOAT_EQ(rt->player->position.x, 640 - 22 * 0.5f);
  // 189 right of home: not yet; 190 with her in the lee: solved.
  for (const float travel : {189.0f, 190.0f}) {
    rt->shift("screen", screen.home + Vec2{travel, 0});
    // She stands 20 left of the screen, the anchor's target at her hand.
    rt->player->position = {screen.sprite->position.x - 20, 224};
    for (InteractionTarget& target : rt->targets) {
      // The anchor's target is brought to her, so that being out of reach cannot be what stops the
      // solve.
      if (target.id == "anchor") target.p = rt->body_point();
    }
    // Asserted for both distances, which leaves the travel as the one difference between 189 and
    // 190.
    ASSERT_TRUE(m.sheltered(m.definition("wo")));
    rt->interact();
    EXPECT_EQ(rt->solved.count("wo") == 1, travel >= 190.0f) << travel;
  }
  EXPECT_EQ(screen.sprite->position.y, 224);
  // A quarter turn about the sprite's own position lays the screen down to the right of it and
  // above the line at 224.
  EXPECT_FLOAT_EQ(screen.sprite->rotation, -std::numbers::pi_v<float> / 2);
  EXPECT_EQ(screen.barrier->position, screen.sprite->position);
  const eng::BodyShape& bridge = screen.barrier->shape(0);
  EXPECT_EQ(bridge.size, (Vec2{88, 48}));
  // The shape is placed by its centre: 44 and -24 with a size of 88 by 48 cover 0 to 88 across and
  // -48 to 0 in height. The top of the bridge is therefore 48 above the line.
  EXPECT_EQ(bridge.position, (Vec2{44, -24}));
  // Solved, the wind blows no more.
  rt->player->position = {640, 224};
  rt->player->velocity = {0, 0};
  rt->puzzle->tick(0.5);
  EXPECT_EQ(rt->player->velocity.x, 0);
}

TEST(SorbetPeaks, TheBucketsItemWaitsThreeSecondsAndRidesTheLift) {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("winch", 100, 200);
  t.prop("bucket", 200, 100);
  t.prop("lift", 300, 214, Dictionary{{"collision_top", 0}});
  // It starts 10 above the lift, and the ride has to keep that distance.
  t.prop("ice_key", 310, 204, Dictionary{{"carryable", true}});
  t.prop("lock", 500, 150);
  t.target("winch", "winch", "bk");
  t.target("ice_key", "ice_key", "bk", "pickup");
  t.target("lock", "lock", "bk");
  t.puzzle(Dictionary{{"id", "bk"}, {"basis", "bucket"}, {"item", "ice_key"}, {"lock", "lock"}, {"bucket", "bucket"}, {"platform", "lift"}});
  RuntimeWorld w("w5-bucket");
  StageRuntime* rt = w.start(t.build());
  SorbetPeaks& m = module_of(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  press_at(*rt, "winch");
  ASSERT_TRUE(m.state("bk").active);
  reach(*rt, {1200, 200});
  // Just short of the 3 s, with the key already risen; that is why her place is taken from the
  // sprite and not from the home.
  run(*rt, 2.9);
  const PropEntry& key = rt->props["ice_key"];
  reach(*rt, key.sprite->position + key.size / 2);
  EXPECT_EQ(rt->nearest_target(), nullptr) << "the key waits 3 s";
  // A second press does not start the bucket again in this world.
  press_at(*rt, "winch");
  // A new start would have set the time back to 0.
  EXPECT_GT(m.state("bk").elapsed, 2.8);
  reach(*rt, {1200, 200});
  run(*rt, 0.5);
  // 20 units a second up to 64: the lift, the key on it, and the bucket going down 0.45 as far.
  EXPECT_FLOAT_EQ(rt->props["lift"].sprite->position.y, rt->props["lift"].home.y - 64);
  EXPECT_FLOAT_EQ(key.sprite->position.y, rt->items["ice_key"].home.y - 64);
  EXPECT_FLOAT_EQ(rt->props["bucket"].sprite->position.y, rt->props["bucket"].home.y + 0.45f * 64);
  reach(*rt, key.sprite->position + key.size / 2);
  rt->interact();
  EXPECT_EQ(rt->carried, "ice_key");
  press_at(*rt, "lock");
  EXPECT_TRUE(rt->solved.count("bk"));
  EXPECT_TRUE(rt->items["ice_key"].used);
}

TEST(SorbetPeaks, AGripClimbsWhileTheAxisIsHeldAndBreathLasts) {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("rope", 300, 120, Dictionary{{"scale", Array{0.1, 2.0}}});
  t.prop("plate", 600, 200);
  t.puzzle(Dictionary{{"id", "climb"}, {"basis", "latch"}, {"station", "plate"}, {"grip", "rope"}});
  RuntimeWorld w("w5-grip");
  StageRuntime* rt = w.start(t.build());
  rt->puzzle->tick(1.0 / 60.0);
  Player& hero = *rt->player.get();
  // Goes through the input service as an event, so the player reads it like a key that is really
  // held. The state stays until the release is sent.
  auto key = [&](int code, bool down) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = down;
    w.tree.service<eng::Input>().parse_input_event(ev);
  };
  struct Case {
    int key;  // 0: no direction held
    double breath;
    bool climbs;
  };
  for (const Case& c : {Case{eng::Key::D, 100, true}, Case{eng::Key::A, 100, true}, Case{0, 100, false}, Case{eng::Key::D, 0, false}}) {
    reach(*rt, rt->props["rope"].home + Vec2{2, 20});
    // She starts out falling, so that -80 can come only from the grip.
    hero.velocity = {0, 50};
    hero.breath = c.breath;
    if (c.key) key(c.key, true);
    rt->puzzle->tick(0.5);
    // Released at once, or the next case would begin with a direction still held.
    if (c.key) key(c.key, false);
    EXPECT_EQ(hero.velocity.y == -80, c.climbs) << c.key << " " << c.breath;
    // Climbing costs 5 breath a second, 2.5 for this half second. Without a direction or without
    // breath nothing is taken, and the value does not go below 0.
    EXPECT_DOUBLE_EQ(hero.breath, c.climbs ? c.breath - 2.5 : c.breath) << c.key;
  }
}

TEST(SorbetPeaks, ABadTableEntryIsSwitchedOffWithAContentLine) {
  TableStage t = sled_stage();
  t.prop("extra", 700, 150);
  t.target("extra", "extra", "broken");
  t.puzzle(Dictionary{{"id", "broken"}, {"basis", "ski_friction"}, {"sled", "no_such_prop"}, {"reset", "extra"}, {"plate", "plate"}});
  // Both names are props of this stage, so the entry is refused for the list itself, which has two
  // sails where the working stage has three.
  t.puzzle(Dictionary{{"id", "sails"}, {"basis", "wind_sequence"}, {"sails", Array{"sled", "plate"}}});
  RuntimeWorld w("w5-bad-entry");
  StageRuntime* rt = w.start(t.build());
  SorbetPeaks& m = module_of(*rt);
  // The table is checked on the first tick, so the capture has to begin before it.
  testing::internal::CaptureStdout();
  rt->puzzle->tick(1.0 / 60.0);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[CONTENT] stage5 puzzle \"broken\": `sled`"), std::string::npos) << out;
  EXPECT_NE(out.find("[CONTENT] stage5 puzzle \"sails\": `sails`"), std::string::npos) << out;
  EXPECT_TRUE(m.state("broken").disabled);
  // The sound entry in the same table goes on working; only the faulty ones are switched off.
  EXPECT_FALSE(m.state("s").disabled);
  reach(*rt, rt->props["extra"].sprite->position);
  EXPECT_EQ(rt->nearest_target(), nullptr);
  // A boss with pieces missing stays asleep.
  TableStage b("sorbet_peaks", "stage5");
  b.prop("boss_core", 1500, 120);
  RuntimeWorld w2("w5-bad-boss");
  StageRuntime* rt2 = w2.start(b.build());
  testing::internal::CaptureStdout();
  rt2->puzzle->tick(1.0 / 60.0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[CONTENT] the boss lacks boss_head_armor"), std::string::npos);
  EXPECT_FALSE(module_of(*rt2).has_boss);
}

TEST(SorbetPeaks, APuzzleWithoutAnEnabledGroupSolvesOnce) {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("plate", 300, 200);
  t.prop("door", 400, 150);
  // The last argument leaves the puzzle without an enabled group, so the solve must stay within
  // the module: the door opens, but the runtime's set and the score do not change.
  t.puzzle(Dictionary{{"id", "touch"}, {"basis", "latch"}, {"station", "plate"}, {"gate", "door"}}, false);
  RuntimeWorld w("w5-ungrouped");
  StageRuntime* rt = w.start(t.build());
  SorbetPeaks& m = module_of(*rt);
  reach(*rt, home_centre(*rt, "plate"));
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_TRUE(m.state("touch").solved);
  EXPECT_FALSE(rt->solved.count("touch"));
  EXPECT_FALSE(rt->props["door"].sprite->visible);
  // The gate step is not run again while she keeps touching it.
  rt->props["door"].sprite->visible = true;
  run(*rt, 1.0);
  EXPECT_TRUE(rt->props["door"].sprite->visible);
  EXPECT_EQ(rt->score, 0);
}

TEST(SorbetPeaks, NoTargetBeforeSetUpAndAPressWithNothingInReachPutsTheItemHome) {
  TableStage t("sorbet_peaks", "stage5");
  t.prop("cup", 200, 150, Dictionary{{"carryable", true}});
  t.prop("scale", 300, 150);
  t.target("cup", "cup", "sc", "pickup");
  t.target("scale", "scale", "sc");
  t.puzzle(Dictionary{{"id", "sc"}, {"basis", "scale"}, {"item", "cup"}, {"station", "scale"}});
  RuntimeWorld w("w5-carry");
  StageRuntime* rt = w.start(t.build());
  // She already stands at the cup, so only the table that is not yet set up can keep the target
  // from her.
  reach(*rt, rt->props["cup"].sprite->position);
  EXPECT_EQ(rt->nearest_target(), nullptr);
  rt->puzzle->tick(1.0 / 60.0);
  rt->interact();
  EXPECT_EQ(rt->carried, "cup");
  reach(*rt, {1200, 200});
  // The same call that picks up also puts back when no target is near.
  rt->interact();
  EXPECT_EQ(rt->carried, "");
  EXPECT_EQ(rt->props["cup"].sprite->position, rt->items["cup"].home);
  press_at(*rt, "cup");
  press_at(*rt, "scale");
  EXPECT_TRUE(rt->solved.count("sc"));
  EXPECT_TRUE(rt->items["cup"].used);
  EXPECT_EQ(rt->props["scale"].sprite->modulate, eng::Color::rgba8(0xc3, 0xff, 0xe7));
}

}  // namespace
}  // namespace noralune
