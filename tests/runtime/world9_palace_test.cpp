// The world 9 module on small fixture stages: the comet in its chute, the constellation plates,
// the atlas shelf, the boss's shots, and the reset target.
#include "src/runtime/stages/world9_palace.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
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

// Exercises World9Palace one puzzle basis at a time: each test builds a small table stage, starts
// it in a RuntimeWorld, and drives it with presses, player positions and timed ticks. Checks then
// read both the module's own state, through pstate or its public fields, and the props' sprites.
// Each test ticks once before its first checks or moves, and where a sprite shows a setting,
// another tick runs between the press and the look at the sprite. Some tests write the hits, phase
// or shots straight into the module, to reach a moment of the fight without playing up to it.
constexpr double STEP = 1.0 / 60.0;
// Lies well to the right of every prop in comet_stage, whose last one, the bell, is at x 500.
constexpr Vec2 FAR_AWAY{1500, 200};

// One comet_chute puzzle whose lever releases the comet, whose switch sets the angle and whose
// bell resets both. Both cups stand at y 205, the height that the landing check compares with.
TableStage comet_stage() {
  TableStage t("world9_palace", "stage9");
  t.prop("comet", 100, 100);
  t.prop("switch", 60, 150);
  t.prop("lever", 20, 150);
  t.prop("cup_0", 300, 205);
  t.prop("cup_1", 380, 205);
  t.prop("bell", 500, 150);
  t.target("switch", "switch", "cm");
  t.target("lever", "lever", "cm");
  t.target("bell", "bell", "cm");
  t.puzzle(Dictionary{{"id", "cm"}, {"basis", "comet_chute"}, {"release", "lever"}, {"station", "switch"}, {"ball", "comet"},
                      {"cups", Array{"cup_0", "cup_1"}}, {"reset", "bell"}});
  return t;
}

TEST(World9Palace, TheCometLandsInTheGoalCupOnlyWithTheSwitchAtOneAndAMissWaitsForTheReset) {
  RuntimeWorld w("w9-comet");
  StageRuntime* rt = w.start(comet_stage().build());
  World9Palace& m = module_of<World9Palace>(*rt);
  rt->puzzle->tick(STEP);
  // Held by reference, so the later checks read what the module has changed since, across presses,
  // ticks and the reset.
  PalaceState& s = m.pstate("cm");
  // Switch at 0: the comet runs down the chute and misses.
  press_at(*rt, "lever");
  EXPECT_TRUE(s.released);
  reach(*rt, FAR_AWAY);
  run(*rt, 0.65);
  // After 0.65 seconds the comet has covered a quarter of an offset of (140, 58), which is 35
  // right and 14.5 down: from its home at (100, 100) to (135, 114.5).
  const Vec2 mid = rt->props["comet"].home + Vec2{140 * 0.25f, 58 * 0.25f};
  EXPECT_NEAR(rt->props["comet"].sprite->position.x, mid.x, 0.01);
  EXPECT_NEAR(rt->props["comet"].sprite->position.y, mid.y, 0.01);
  // Brings the run to 2.15 seconds, by which time the miss is over: the comet is no longer active,
  // yet the puzzle stays unsolved and released stays set.
  run(*rt, 1.5);
  EXPECT_FALSE(s.active);
  EXPECT_FALSE(rt->solved.count("cm"));
  // Released already: the lever does nothing until the puzzle is cleared.
  press_at(*rt, "switch");
  // The switch still turns after a miss; it is the lever that is blocked by released.
  EXPECT_EQ(s.angle, 1);
  press_at(*rt, "lever");
  EXPECT_FALSE(s.active);
  press_at(*rt, "bell");
  // The reset undoes three things together: the release, the switch angle and the comet's place.
  // Without the first, the lever press further down would do nothing.
  EXPECT_FALSE(s.released);
  EXPECT_EQ(s.angle, 0);
  EXPECT_EQ(rt->props["comet"].sprite->position, rt->props["comet"].home);
  // Switch at 1: into the goal cup.
  press_at(*rt, "switch");
  // The angle can be read right after a press, but the switch's flipped picture is looked at only
  // after a tick.
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(rt->props["switch"].sprite->flip_h());
  press_at(*rt, "lever");
  reach(*rt, FAR_AWAY);
  run(*rt, 2.2);
  EXPECT_TRUE(rt->solved.count("cm"));
  EXPECT_GE(rt->props["comet"].sprite->position.y, 205);
}

// Three plates 100 apart at x 100, 200 and 300, to be chosen in the order 2, 0, 1, so that walking
// from left to right is not the answer.
TableStage plate_stage() {
  TableStage t("world9_palace", "stage9");
  for (int i = 0; i < 3; ++i) t.prop("plate_" + std::to_string(i), 100 + 100 * i, 214);
  t.puzzle(Dictionary{{"id", "st"}, {"basis", "constellation_steps"}, {"buttons", Array{"plate_0", "plate_1", "plate_2"}}, {"order", Array{2, 0, 1}}});
  return t;
}

// Puts her 10 right of and 10 below the plate prop's own point: plate 2 at (300, 214) gives (310,
// 224).
void stand_on(StageRuntime& rt, int plate) { rt.player->position = {110.0f + 100.0f * plate, 224}; }

TEST(World9Palace, APlateChoosesOncePerStepOn) {
  RuntimeWorld w("w9-plates");
  StageRuntime* rt = w.start(plate_stage().build());
  World9Palace& m = module_of<World9Palace>(*rt);
  rt->puzzle->tick(STEP);
  PalaceState& s = m.pstate("st");
  stand_on(*rt, 2);
  run(*rt, 1.0);  // standing still chooses once
  EXPECT_EQ(s.progress, 1);
  // The plate she is on is remembered by name. While that name stays the same, further ticks
  // choose nothing, so a full second here still gives progress 1.
  EXPECT_EQ(m.plate_contact, "plate_2");
  EXPECT_EQ(rt->props["plate_2"].sprite->modulate, eng::Color::rgba8(0xb9, 0xff, 0xdf));
  // Goes straight from plate 2 to plate 0 with no gap between them. The change of plate alone is
  // enough for a new choice, and 0 is the second in the order.
  stand_on(*rt, 0);
  rt->puzzle->tick(STEP);
  EXPECT_EQ(s.progress, 2);
  // Off the plate and back on chooses it again: out of order, back to 0.
  rt->player->position = {160, 224};
  // x 160 is midway between the standing places of plate 0 (110) and plate 1 (210), so this tick
  // finds her on neither and empties plate_contact.
  rt->puzzle->tick(STEP);
  EXPECT_EQ(m.plate_contact, "");
  stand_on(*rt, 0);
  rt->puzzle->tick(STEP);
  // With progress at 2 the next plate due is 1, so choosing 0 again drops the whole sequence, and
  // plate 2 loses its lit colour as well.
  EXPECT_EQ(s.progress, 0);
  EXPECT_EQ(rt->props["plate_2"].sprite->modulate, eng::Color(1, 1, 1, 1));
  // High above a plate is not on it.
  for (int plate : {2, 0, 1}) {
    // The tick between plates ends the old contact, so that each stand counts as a fresh step on.
    // Progress then goes 1, 2, 3 and the puzzle is solved.
    rt->player->position = {160, 224};
    rt->puzzle->tick(STEP);
    stand_on(*rt, plate);
    rt->puzzle->tick(STEP);
  }
  EXPECT_TRUE(rt->solved.count("st"));
}

// Besides the three books and slots there is a lens that belongs to another puzzle, so a test can
// have her hands full with something that is not a book.
TableStage atlas_stage() {
  TableStage t("world9_palace", "stage9");
  const Dictionary carry{{"carryable", true}};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    t.prop("book_" + n, 100 + 100 * i, 200, carry);
    t.target("book_" + n, "book_" + n, "at", "book");
    t.prop("slot_" + n, 500 + 100 * i, 150);
    t.target("slot_" + n, "slot_" + n, "at");
  }
  t.prop("lens", 900, 200, carry);
  t.prop("lens_seat", 1000, 200);
  t.target("lens", "lens", "sh", "pickup");
  t.target("lens_seat", "lens_seat", "sh");
  t.puzzle(Dictionary{{"id", "at"}, {"basis", "atlas_order"}, {"slots", Array{"slot_0", "slot_1", "slot_2"}}, {"books", Array{"book_0", "book_1", "book_2"}}});
  t.puzzle(Dictionary{{"id", "sh"}, {"basis", "shape"}, {"item", "lens"}, {"station", "lens_seat"}});
  return t;
}

TEST(World9Palace, AtlasSlotsSwapAndSolveInOrder) {
  RuntimeWorld w("w9-atlas");
  StageRuntime* rt = w.start(atlas_stage().build());
  World9Palace& m = module_of<World9Palace>(*rt);
  rt->puzzle->tick(STEP);
  PalaceState& s = m.pstate("at");
  // A book taken while she holds something else: what she held goes home.
  press_at(*rt, "lens");
  ASSERT_EQ(rt->carried, "lens");
  press_at(*rt, "book_1");
  EXPECT_EQ(rt->carried, "book_1");
  EXPECT_EQ(rt->props["lens"].sprite->position, rt->items["lens"].home);
  // Into slot 0, then book 0 into the same slot sends book 1 home.
  press_at(*rt, "slot_0");
  EXPECT_EQ(s.slots[0], "book_1");
  // used marks a book as standing in a slot. It must go back to false when the book is pushed out,
  // as checked below for book_1.
  EXPECT_TRUE(rt->items["book_1"].used);
  // A placed book sits 6 right and 4 down from its slot: slot_0 at (500, 150) puts book_1 at (506,
  // 154).
  EXPECT_EQ(rt->props["book_1"].sprite->position, rt->props["slot_0"].home + Vec2(6, 4));
  press_at(*rt, "book_0");
  press_at(*rt, "slot_0");
  EXPECT_EQ(s.slots[0], "book_0");
  EXPECT_FALSE(rt->items["book_1"].used);
  EXPECT_EQ(rt->props["book_1"].sprite->position, rt->items["book_1"].home);
  // Empty hands take a book out of its slot.
  press_at(*rt, "slot_0");
  EXPECT_EQ(rt->carried, "book_0");
  EXPECT_EQ(s.slots[0], "");
  for (int i = 0; i < 3; ++i) {
    // Book 0 is already in her hands, taken from slot 0 just above, so the first round only places
    // it. The other rounds fetch their book first.
    if (i > 0) press_at(*rt, "book_" + std::to_string(i));
    press_at(*rt, "slot_" + std::to_string(i));
  }
  EXPECT_TRUE(rt->solved.count("at"));
}

// Two puzzles share this stage, so the last check can also show that working the sluice leaves the
// mirrors' angles alone.
TEST(World9Palace, MirrorsCycleAndOnlyOneAndTwoSolveTheFloatBringsTheItemInReachAtOne) {
  TableStage t("world9_palace", "stage9");
  const Dictionary carry{{"carryable", true}};
  t.prop("lamp", 100, 150);
  t.prop("mirror_a", 200, 150);
  t.prop("mirror_b", 300, 150);
  t.prop("crystal", 400, 150);
  t.target("mirror_a", "mirror_a", "mi");
  t.target("mirror_b", "mirror_b", "mi");
  t.puzzle(Dictionary{{"id", "mi"}, {"basis", "mirrors"}, {"mirrors", Array{"mirror_a", "mirror_b"}}, {"lamp", "lamp"}, {"receiver", "crystal"}});
  t.prop("floater", 600, 190);
  // Starts at the floater's place plus (6, -14), the same offset the pearl is expected to keep
  // once the float has risen.
  t.prop("pearl", 606, 176, carry);
  t.prop("wheel", 700, 190);
  t.prop("clam", 800, 190);
  t.target("pearl", "pearl", "sl", "pickup");
  t.target("wheel", "wheel", "sl");
  t.target("clam", "clam", "sl");
  t.puzzle(Dictionary{{"id", "sl"}, {"basis", "sluice"}, {"item", "pearl"}, {"lock", "clam"}, {"float", "floater"}});
  RuntimeWorld w("w9-mirrors");
  StageRuntime* rt = w.start(t.build());
  World9Palace& m = module_of<World9Palace>(*rt);
  rt->puzzle->tick(STEP);
  // Settings cycle 0, 1, 2; [2, 2] does not solve, [1, 2] does.
  press_at(*rt, "mirror_a");
  press_at(*rt, "mirror_a");
  press_at(*rt, "mirror_b");
  press_at(*rt, "mirror_b");
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(rt->solved.count("mi"));
  EXPECT_EQ(rt->props["mirror_a"].sprite->modulate, eng::Color::rgba8(0xe6, 0xc2, 0xff));
  // Two more presses take mirror_a from 2 through 0 to 1, while mirror_b stays at 2. That gives
  // [1, 2], the solving pair.
  press_at(*rt, "mirror_a");
  press_at(*rt, "mirror_a");
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(rt->props["mirror_a"].sprite->flip_h());
  EXPECT_TRUE(rt->solved.count("mi"));
  // The float: out of reach at rest, in reach once risen 28 at setting 1, out again at 2.
  auto pearl_offered = [&] {
    // Uses the pearl's place at the moment of the call, so the question follows it as it rises. It
    // also leaves her standing there, which the direct interact call below relies on.
    reach(*rt, rt->props["pearl"].sprite->position);
    const InteractionTarget* found = rt->nearest_target();
    return found && found->id == "pearl";
  };
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(pearl_offered());
  press_at(*rt, "wheel");
  run(*rt, 0.3);
  EXPECT_FALSE(pearl_offered());  // still rising
  run(*rt, 0.6);
  // 0.3 and 0.6 seconds make 0.9 in all, enough for the full rise: the floater goes from y 190 to
  // 162 and carries the pearl from 176 to 148.
  EXPECT_NEAR(rt->props["floater"].sprite->position.y, rt->props["floater"].home.y - 28, 0.01);
  EXPECT_EQ(rt->props["pearl"].sprite->position, rt->props["floater"].sprite->position + Vec2(6, -14));
  EXPECT_TRUE(pearl_offered());
  rt->interact();
  ASSERT_EQ(rt->carried, "pearl");
  press_at(*rt, "clam");
  EXPECT_TRUE(rt->solved.count("sl"));
  EXPECT_EQ(m.pstate("mi").angles, (std::array<int, 2>{1, 2}));
}

// A latch puzzle and a cycle puzzle around x 1500, the value the cycle puzzle is given as its x.
// The core starts hidden, and only the latch and ring_1 can be pressed.
TableStage boss_stage() {
  TableStage t("world9_palace", "stage9");
  t.prop("boss_head_armor", 1480, 100, Dictionary{{"scale", Array{1, 1}}});
  t.prop("boss_core", 1500, 120, Dictionary{{"visible", false}});
  t.prop("boss_fist_left", 1400, 150, Dictionary{{"scale", Array{0.5, 0.5}}});
  t.prop("boss_fist_right", 1600, 150, Dictionary{{"scale", Array{0.5, 0.5}}});
  t.prop("boss_arm_left", 1400, 100);
  t.prop("boss_arm_right", 1600, 100);
  t.prop("latch", 1300, 200);
  t.prop("lift", 1500, 210);
  for (const char* ring : {"ring_1", "ring_2", "ring_3"}) t.prop(ring, 1700, 200);
  for (const char* lamp : {"lamp_1", "lamp_2", "lamp_3"}) t.prop(lamp, 1750, 60);
  t.target("latch", "latch", "c05-p1");
  t.target("ring_1", "ring_1", "c05-p2");
  t.puzzle(Dictionary{{"id", "c05-p1"}, {"basis", "boss_latch"}, {"station", "latch"}});
  t.puzzle(Dictionary{{"id", "c05-p2"}, {"basis", "boss_cycle"}, {"rings", Array{"ring_1", "ring_2", "ring_3"}}, {"platform", "lift"},
                      {"x", 1500}, {"phase_lamps", Array{"lamp_1", "lamp_2", "lamp_3"}}});
  return t;
}

TEST(World9Palace, TheBossShootsOnTimeAndFasterAfterAHit) {
  const struct {
    int hits;
    double period;
    float speed;
  } cases[] = {{0, 4.8, 88}, {1, 4.15, 112}};
  // Each case starts a new world, so no shot or timer is carried over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hits);
    RuntimeWorld w("w9-shots");
    StageRuntime* rt = w.start(boss_stage().build());
    World9Palace& m = module_of<World9Palace>(*rt);
    rt->puzzle->tick(STEP);
    ASSERT_TRUE(m.has_boss);
    // Set while no shot exists yet, so that the first one already goes by this number of hits.
    // Hits and boss_hp are kept adding up to 3.
    m.boss_hits = c.hits;
    m.boss_hp = 3 - c.hits;
    rt->player->position = {1320, 224};
    rt->puzzle->tick(STEP);
    ASSERT_EQ(m.shots.size(), 1u);  // the first shot comes at once
    EXPECT_EQ(m.shots[0].x, 1500 + 610);
    EXPECT_EQ(m.shots[0].y, 208);
    run(*rt, 1.1);
    EXPECT_FALSE(m.shots[0].fired);
    EXPECT_EQ(m.shots[0].x, 2110);
    run(*rt, 1.1);
    EXPECT_TRUE(m.shots[0].fired);
    // A shot waits 1.2 seconds before it moves. At speed 88 it has then flown 2.2 + 1/60 - 1.2,
    // about 1.017 seconds, or 89.5 units, to about 2020.5. The tolerance is two steps of flight.
    EXPECT_NEAR(m.shots[0].x, 2110 - c.speed * (2.2 + STEP - 1.2), c.speed * 2 * STEP);
    // Stops 0.05 seconds short of the period, counting the tick that made the first shot; the 0.1
    // below then crosses it. For 4.8 that means 4.75 and 4.85 seconds.
    run(*rt, c.period - 2.2 - STEP - 0.05);
    EXPECT_EQ(m.shots.size(), 1u);
    run(*rt, 0.1);
    EXPECT_EQ(m.shots.size(), 2u);
    EXPECT_EQ(rt->props["lamp_1"].sprite->modulate, c.hits > 0 ? eng::Color::rgba8(0xa7, 0xff, 0xd2) : eng::Color(0.3f, 0.25f, 0.4f, 1));
  }
}

TEST(World9Palace, AShotHurtsAndGoesOnAndADeathClearsTheShots) {
  RuntimeWorld w("w9-shot-hit");
  StageRuntime* rt = w.start(boss_stage().build());
  World9Palace& m = module_of<World9Palace>(*rt);
  rt->puzzle->tick(STEP);
  rt->player->position = {1320, 224};
  rt->puzzle->tick(STEP);
  // The next statement writes to shots[0], so the test must stop here if there is none.
  ASSERT_FALSE(m.shots.empty());
  // Placed by hand, already fired, 5 right and 8 above her position, so the hit comes on the next
  // tick instead of after the long flight.
  m.shots[0] = {1325, 216, 2.0, true};
  // Any invincible time left over would keep the hit from counting as a death.
  rt->player->invincible = 0;
  const int deaths = rt->deaths;
  rt->player->position = {1320, 224};
  rt->puzzle->tick(STEP);
  EXPECT_EQ(rt->deaths, deaths + 1);
  // The death is counted in the tick of the hit; the shots and attack_index are checked one tick
  // later.
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(m.shots.empty());
  EXPECT_EQ(m.attack_index, -1);
}

TEST(World9Palace, TheDragonShowsThePoseOfTheFight) {
  RuntimeWorld w("w9-poses");
  TableStage t = boss_stage();
  t.prop("boss_body", 1450, 60);
  Dictionary doc = t.build();
  // Four different pictures, so a wrong pose cannot pass by its texture. By index they stand for
  // idle, awaken, attack and defeated.
  const char* frames[] = {"assets/art/bubble.png", "assets/art/candy.png", "assets/art/layout/chest_open.png",
                          "assets/art/layout/lantern.png"};
  Dictionary ext = doc.get("extensions").as_dictionary().get("stage9").as_dictionary();
  ext.set("dragon_frames", Array{frames[0], frames[1], frames[2], frames[3]});
  // Each level is taken out, changed and set back into the one above, so the new frames reach doc
  // even where reading hands out a copy.
  Dictionary table = doc.get("extensions").as_dictionary();
  table.set("stage9", ext);
  doc.set("extensions", table);
  StageRuntime* rt = w.start(doc);
  World9Palace& m = module_of<World9Palace>(*rt);
  auto shown = [&] { return rt->props["boss_body"].sprite->texture(); };
  auto picture = [&](int k) { return rt->png(frames[k]); };
  rt->player->position = {1100, 224};  // more than 300 left of the dragon: asleep
  rt->puzzle->tick(STEP);
  EXPECT_EQ(m.pose, "idle");
  EXPECT_EQ(shown(), picture(0));
  rt->player->position = {1320, 224};  // in range: the first star charges at once
  rt->puzzle->tick(STEP);
  EXPECT_EQ(m.pose, "attack");
  EXPECT_EQ(shown(), picture(2));
  run(*rt, 1.3);  // fired, the paws not yet down
  EXPECT_EQ(m.pose, "awaken");
  EXPECT_EQ(shown(), picture(1));
  m.boss_phase = 1.5;  // the paws coming down
  rt->puzzle->tick(STEP);
  EXPECT_EQ(m.pose, "attack");
  // Only boss_hp changes, one tick after the attack pose was seen, so this shows that defeat
  // replaces it.
  m.boss_hp = 0;
  rt->puzzle->tick(STEP);
  EXPECT_EQ(m.pose, "defeated");
  EXPECT_EQ(shown(), picture(3));
}

}  // namespace
}  // namespace noralune
