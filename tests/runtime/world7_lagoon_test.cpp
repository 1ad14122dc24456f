// The world 7 module on small fixture stages: the jelly platform's damping, the buoys, the
// diving protection and its return to the surface, the current, and the restartable bucket.
#include "src/runtime/stages/world7_lagoon.hpp"

#include <gtest/gtest.h>

#include <cmath>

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

// To the right of every prop in the jelly, buoy, bucket and scale stages, so time can pass with
// nothing in reach. In the diving stage this x is the edge of the current's zone, so those tests
// place her themselves.
constexpr Vec2 FAR_AWAY{1200, 200};

// The clamps are carried and have pickup targets, the sockets take them, and the needle has no
// target because it only shows the wobble. The order in the arrays gives the index in the state:
// clamp_a and socket_a are 0, clamp_b and socket_b are 1.
TableStage jelly_stage() {
  TableStage t("world7_lagoon", "stage7");
  t.prop("clamp_a", 100, 150, Dictionary{{"carryable", true}});
  t.prop("clamp_b", 160, 150, Dictionary{{"carryable", true}});
  t.prop("socket_a", 240, 150);
  t.prop("socket_b", 300, 150);
  t.prop("jelly", 380, 150, Dictionary{{"collision_top", 0}});
  t.prop("needle", 460, 150);
  t.target("clamp_a", "clamp_a", "jd", "pickup");
  t.target("clamp_b", "clamp_b", "jd", "pickup");
  t.target("socket_a", "socket_a", "jd");
  t.target("socket_b", "socket_b", "jd");
  t.target("jelly", "jelly", "jd");
  t.puzzle(Dictionary{{"id", "jd"}, {"basis", "jelly_damping"}, {"clamps", Array{"clamp_a", "clamp_b"}},
                      {"sockets", Array{"socket_a", "socket_b"}}, {"platform", "jelly"}, {"needle", "needle"}});
  return t;
}

TEST(World7Lagoon, TheJellySettlesBelowOnePointTwoInAboutPointEightEightSecondsWithBothClamps) {
  RuntimeWorld w("w7-jelly");
  StageRuntime* rt = w.start(jelly_stage().build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  PuzzleState& s = m.state("jd");
  // One clamp: the wobble never falls below 5, and a press on the platform does nothing.
  press_at(*rt, "clamp_a");
  ASSERT_EQ(rt->carried, "clamp_a");
  press_at(*rt, "socket_a");
  EXPECT_TRUE(s.clamps[0]);
  EXPECT_TRUE(rt->items["clamp_a"].used);
  // A placed clamp leaves her hands but not the stage: it is marked used and its sprite moves to
  // the socket's home.
  EXPECT_EQ(rt->props["clamp_a"].sprite->position, rt->props["socket_a"].home);
  EXPECT_EQ(rt->props["socket_a"].sprite->modulate, eng::Color::rgba8(0xaf, 0xff, 0xe6));
  reach(*rt, FAR_AWAY);
  // Five seconds is far longer than the settling time with two clamps, so the amplitude has
  // reached its floor. It stops at exactly 5, which is why the check can be an exact one.
  run(*rt, 5.0);
  EXPECT_DOUBLE_EQ(s.amplitude, 5.0);
  s.phase = 0.0;  // the platform passes its middle: the wobble reads 0 right now
  // sin(0) x 5 is 0, which would pass a test against 1.2. The press must still fail, because what
  // counts is the amplitude and not the momentary offset.
  press_at(*rt, "jelly");
  EXPECT_FALSE(rt->solved.count("jd"));
  // The platform and the needle follow the wobble.
  reach(*rt, FAR_AWAY);
  rt->puzzle->tick(1.0 / 60.0);
  // Computed after the tick from the phase and amplitude it left behind, so the sprites have to be
  // placed from the updated values. At amplitude 5 the needle turns by at most 0.08 x 5 = 0.4.
  const float d = static_cast<float>(std::sin(s.phase) * s.amplitude);
  EXPECT_NEAR(rt->props["jelly"].sprite->position.y, rt->props["jelly"].home.y + d, 1e-3);
  EXPECT_NEAR(rt->props["needle"].sprite->rotation, 0.08f * d, 1e-4);
  // A clamp already in a socket takes no second one.
  press_at(*rt, "clamp_b");
  press_at(*rt, "socket_a");
  // The refused clamp stays in her hands, so it can go straight to the other socket.
  EXPECT_EQ(rt->carried, "clamp_b");
  press_at(*rt, "socket_b");
  ASSERT_TRUE(s.clamps[1]);
  // Both clamps: from 10 to below 1.2 between 0.85 s and 0.92 s.
  s.amplitude = 10.0;
  reach(*rt, FAR_AWAY);
  run(*rt, 0.85);
  EXPECT_GT(s.amplitude, 1.2);
  run(*rt, 0.07);
  EXPECT_LT(s.amplitude, 1.2);
  // The same press that failed at amplitude 5 now solves the puzzle.
  press_at(*rt, "jelly");
  EXPECT_TRUE(rt->solved.count("jd"));
}

TEST(World7Lagoon, ADeathPutsTheClampsBackHome) {
  RuntimeWorld w("w7-jelly-death");
  StageRuntime* rt = w.start(jelly_stage().build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  press_at(*rt, "clamp_a");
  press_at(*rt, "socket_a");
  // At the death one clamp sits in a socket and the other is in her hands, so the return home is
  // checked from both situations.
  press_at(*rt, "clamp_b");
  // Raising the counter is enough to play a death: the module notices the new count at its next
  // tick and puts its unsolved puzzles back.
  ++rt->deaths;
  rt->puzzle->tick(1.0 / 60.0);
  const PuzzleState& s = m.state("jd");
  EXPECT_FALSE(s.clamps[0]);
  EXPECT_NEAR(s.amplitude, 10.0, 0.05);  // back at 10, then one update of the wobble
  for (const char* clamp : {"clamp_a", "clamp_b"}) {
    EXPECT_FALSE(rt->items[clamp].used) << clamp;
    EXPECT_TRUE(rt->props[clamp].sprite->visible) << clamp;
    EXPECT_EQ(rt->props[clamp].sprite->position, rt->items[clamp].home) << clamp;
  }
  EXPECT_EQ(rt->carried, "");
  // The extra parentheses are needed because the preprocessor would split the macro's arguments at
  // the commas inside the braces.
  EXPECT_EQ(rt->props["socket_a"].sprite->modulate, (eng::Color{1, 1, 1, 1}));
}

// Only the pumps and the gauge can be pressed. The buoys and the load show the two settings, and
// the gauge is where a balance is handed in.
TableStage buoy_stage() {
  TableStage t("world7_lagoon", "stage7");
  t.prop("pump_l", 100, 150);
  t.prop("pump_r", 200, 150);
  t.prop("buoy_l", 300, 180);
  t.prop("buoy_r", 360, 180);
  t.prop("load", 330, 120);
  t.prop("gauge", 500, 150);
  t.target("pump_l", "pump_l", "jb");
  t.target("pump_r", "pump_r", "jb");
  t.target("gauge", "gauge", "jb");
  t.puzzle(Dictionary{{"id", "jb"}, {"basis", "jelly_buoyancy"}, {"pumps", Array{"pump_l", "pump_r"}}, {"buoys", Array{"buoy_l", "buoy_r"}},
                      {"load", "load"}, {"gauge", "gauge"}});
  return t;
}

// A case gives the presses on each pump, the settings they lead to, and whether the gauge accepts
// them. With the right pump starting at 1, three presses take it through 2 and 3 to 0, while the
// left one needs four to come round.
TEST(World7Lagoon, BuoysBalanceOnlyAtTheSameSettingAboveZero) {
  struct Case {
    int left_presses, right_presses;
    int left, right;
    bool counts;
  };
  const Case cases[] = {
      {0, 0, 0, 1, false},  // the right pump starts at 1
      {0, 3, 0, 0, false},  // (0, 0) never counts
      {1, 0, 1, 1, true},  {2, 1, 2, 2, true}, {3, 2, 3, 3, true},
      {4, 3, 0, 0, false},  // settings cycle 0, 1, 2, 3, 0
      {2, 0, 2, 1, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    // k goes up here, so the world names count from 0 and the messages below count the same cases
    // from 1.
    RuntimeWorld w("w7-buoys-" + std::to_string(k++));
    StageRuntime* rt = w.start(buoy_stage().build());
    World7Lagoon& m = module_of<World7Lagoon>(*rt);
    rt->puzzle->tick(1.0 / 60.0);
    for (int i = 0; i < c.left_presses; ++i) press_at(*rt, "pump_l");
    for (int i = 0; i < c.right_presses; ++i) press_at(*rt, "pump_r");
    const PuzzleState& s = m.state("jb");
    EXPECT_EQ(s.left, c.left) << k;
    EXPECT_EQ(s.right, c.right) << k;
    reach(*rt, FAR_AWAY);
    // The balance has to hold for a time between 0.4 s and 0.6 s. The gauge press in between fails
    // without starting the count again, or the 0.2 s that follow would not be enough.
    run(*rt, 0.4);
    press_at(*rt, "gauge");
    EXPECT_FALSE(rt->solved.count("jb")) << "held only 0.4 s, case " << k;
    reach(*rt, FAR_AWAY);
    run(*rt, 0.2);
    press_at(*rt, "gauge");
    EXPECT_EQ(rt->solved.count("jb") == 1, c.counts) << k;
    // Buoy k stands 8 per setting higher, scaled 0.25 x (0.7 + 0.15 x setting); the load tilts.
    const PropEntry& buoy = rt->props["buoy_r"];
    // At setting 3 the buoy stands 24 higher with scale 0.25 x 1.15 = 0.2875. The load's tilt
    // takes its sign from right minus left: settings 2 and 1 give -0.09.
    EXPECT_EQ(buoy.sprite->position, (buoy.home - Vec2{0, 8.0f * c.right})) << k;
    EXPECT_FLOAT_EQ(buoy.sprite->scale.x, 0.25f * (0.7f + 0.15f * c.right)) << k;
    EXPECT_FLOAT_EQ(rt->props["load"].sprite->rotation, 0.09f * (c.right - c.left)) << k;
  }
}

// Two puzzles in one stage draw on the module's single protection timer. The first has a pump as
// its station, which decides whether its ring gives anything; the second has none. Each x, plus
// the 36 of the return, lies just short of its zone: 596 before 600, and 1196 before 1200.
TableStage diving_stage() {
  TableStage t("world7_lagoon", "stage7");
  t.prop("pump", 400, 200);
  t.prop("ring", 480, 200);
  t.prop("bell", 700, 200);
  t.prop("dive_gauge", 300, 120, Dictionary{{"scale", Array{0.75, 0.25}}});
  t.target("pump", "pump", "dv");
  t.target("ring", "ring", "dv");
  t.target("bell", "bell", "dv");
  t.puzzle(Dictionary{{"id", "dv"}, {"basis", "diving_bubble"}, {"station", "pump"}, {"ring", "ring"}, {"zone", Array{600, 800}},
                      {"x", 560}, {"gauge", "dive_gauge"}});
  // The current: two shutters to close in order, a ring, a wide zone.
  t.prop("shutter_1", 1000, 200);
  t.prop("shutter_2", 1060, 200);
  t.prop("flow_1", 1000, 150);
  t.prop("flow_2", 1060, 150);
  t.prop("c_ring", 1140, 200);
  t.prop("c_press", 1500, 200);
  t.target("shutter_1", "shutter_1", "cd");
  t.target("shutter_2", "shutter_2", "cd");
  t.target("c_ring", "c_ring", "cd");
  t.target("c_press", "c_press", "cd");
  t.puzzle(Dictionary{{"id", "cd"}, {"basis", "current_diverter"}, {"shutters", Array{"shutter_1", "shutter_2"}},
                      {"flows", Array{"flow_1", "flow_2"}}, {"ring", "c_ring"}, {"zone", Array{1200, 1700}}, {"x", 1160}});
  return t;
}

TEST(World7Lagoon, TheRingProtectsForTwelveSecondsAndDeepWaterWithoutItReturnsHerToTheSurface) {
  RuntimeWorld w("w7-diving");
  StageRuntime* rt = w.start(diving_stage().build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  Player& hero = *rt->player.get();
  // Into the zone without protection: back at x + 36 on the ground line, at rest.
  hero.position = {650, 224};
  hero.velocity = {50, -40};
  rt->puzzle->tick(1.0 / 60.0);
  // 560 + 36 = 596 is outside the zone that starts at 600, so the next tick doesn't send her back
  // again.
  EXPECT_EQ(hero.position, (Vec2{596, 224}));
  EXPECT_EQ(hero.velocity, (Vec2{0, 0}));
  // The ring gives nothing at pump level 0 or 2, twelve seconds at level 1.
  press_at(*rt, "ring");
  EXPECT_EQ(m.protection, 0.0);
  press_at(*rt, "pump");
  press_at(*rt, "pump");
  EXPECT_EQ(m.state("dv").level, 2);
  press_at(*rt, "ring");
  EXPECT_EQ(m.protection, 0.0);
  // The pump has levels 0, 1 and 2 and then starts over, so two presses from 2 go through 0 to 1.
  press_at(*rt, "pump");
  press_at(*rt, "pump");
  press_at(*rt, "ring");
  // Exactly the full time, since no tick has run since the press.
  EXPECT_DOUBLE_EQ(m.protection, World7Lagoon::PROTECTION);
  // Protected in the zone until it runs out.
  hero.position = {650, 224};
  run(*rt, 11.9);
  EXPECT_EQ(hero.position.x, 650);
  EXPECT_GT(m.protection, 0.0);
  // 11.9 s and 0.2 s make 12.1 s, just past the twelve seconds, and the next update in the zone
  // sends her back.
  run(*rt, 0.2);
  EXPECT_EQ(hero.position, (Vec2{596, 224}));
  // Protected, a press at the bell solves; a death clears the protection.
  press_at(*rt, "pump");
  press_at(*rt, "pump");
  // Three presses go once round the levels, 1, 2, 0, 1, so the ring is pressed at level 1 again.
  press_at(*rt, "pump");
  press_at(*rt, "ring");
  // The bell stands at 700, inside the zone from 600 to 800, so without the protection she could
  // not stay there to press it.
  press_at(*rt, "bell");
  EXPECT_TRUE(rt->solved.count("dv"));
  ++rt->deaths;
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_EQ(m.protection, 0.0);
}

TEST(World7Lagoon, AnOpenCurrentPushesAndDrainsProtectionThreeTimesAsFast) {
  RuntimeWorld w("w7-current");
  StageRuntime* rt = w.start(diving_stage().build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  Player& hero = *rt->player.get();
  PuzzleState& s = m.state("cd");
  // This puzzle names no station, so its ring gives the full time at once.
  press_at(*rt, "c_ring");
  EXPECT_DOUBLE_EQ(m.protection, World7Lagoon::PROTECTION);
  hero.position = {1600, 224};
  run(*rt, 3.9);
  // The current pushes her left by 24 a second, 93.6 in 3.9 s, which leaves her near 1506 and
  // still inside the zone.
  EXPECT_NEAR(hero.position.x, 1600 - 24 * 3.9, 0.1);
  // Three seconds of protection go for each second in the open current: 12 - 11.7 leaves 0.3,
  // which lasts only another 0.1 s. That is why the short run below is enough to send her back to
  // 1160 + 36 = 1196.
  EXPECT_NEAR(m.protection, 12 - 3 * 3.9, 0.01);
  run(*rt, 0.2);
  EXPECT_EQ(hero.position, (Vec2{1196, 224}));
  // A wrong shutter sets the order back; both closed, the current stops.
  press_at(*rt, "shutter_2");
  EXPECT_EQ(s.progress, 0);
  press_at(*rt, "shutter_1");
  EXPECT_EQ(s.progress, 1);
  // The shutter that was right a moment ago is wrong the second time, because the order now
  // expects shutter_2. The progress falls back to 0 and both must be done again.
  press_at(*rt, "shutter_1");
  EXPECT_EQ(s.progress, 0);
  press_at(*rt, "shutter_1");
  press_at(*rt, "shutter_2");
  EXPECT_EQ(s.progress, 2);
  // A press changes the state only; the shutters and flows are turned at the next update.
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(rt->props["shutter_2"].sprite->rotation, -0.9f);
  EXPECT_FLOAT_EQ(rt->props["flow_1"].sprite->rotation, -0.6f);
  press_at(*rt, "c_ring");
  hero.position = {1500, 224};
  run(*rt, 1.0);
  EXPECT_EQ(hero.position.x, 1500);
  // With the current stopped she isn't pushed, and a second costs one second again: 12 - 1 = 11.
  EXPECT_NEAR(m.protection, 11.0, 0.01);
  press_at(*rt, "c_press");
  EXPECT_TRUE(rt->solved.count("cd"));
}

TEST(World7Lagoon, ASecondPressStartsTheBucketAgainFromTheBottom) {
  TableStage t("world7_lagoon", "stage7");
  t.prop("crank", 100, 200);
  t.prop("bucket", 200, 150);
  t.prop("lift", 300, 200, Dictionary{{"collision_top", 0}});
  t.prop("cover", 500, 100);
  t.target("crank", "crank", "bk");
  t.target("cover", "cover", "bk");
  t.puzzle(Dictionary{{"id", "bk"}, {"basis", "bucket"}, {"bucket", "bucket"}, {"platform", "lift"}, {"cover", "cover"}});
  RuntimeWorld w("w7-bucket");
  StageRuntime* rt = w.start(t.build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  rt->puzzle->tick(1.0 / 60.0);
  const PropEntry& lift = rt->props["lift"];
  const PropEntry& bucket = rt->props["bucket"];
  const PropEntry& cover = rt->props["cover"];
  // In reach of the cover's target, not of its touch.
  auto press_cover = [&] {
    // Taken from the sprite's present position and 25 to its left, where a press still finds the
    // cover.
    reach(*rt, cover.sprite->position - Vec2{25, 0});
    rt->interact();
  };
  press_at(*rt, "crank");
  reach(*rt, FAR_AWAY);
  run(*rt, 2.0);
  // The lift rises by 22 a second, so 44 after 2 s, while the bucket sinks by 0.3 of that, about
  // 13.
  EXPECT_NEAR(lift.sprite->position.y, lift.home.y - 44, 0.5);
  EXPECT_NEAR(bucket.sprite->position.y, bucket.home.y + 0.3f * 44, 0.5);
  press_cover();
  EXPECT_FALSE(rt->solved.count("bk"));
  press_at(*rt, "crank");
  // The second press doesn't stop the lift but sets its time to 0, and one tick later it stands a
  // single step, 22 / 60, above its home.
  EXPECT_EQ(m.state("bk").elapsed, 0.0);
  reach(*rt, FAR_AWAY);
  rt->puzzle->tick(1.0 / 60.0);
  EXPECT_NEAR(lift.sprite->position.y, lift.home.y - 22.0f / 60, 0.01);
  run(*rt, 2.5);
  // Over 4.5 s have passed since the first press but only about 2.5 s since the second. The cover
  // must still refuse, so the time before the restart doesn't count.
  press_cover();
  EXPECT_FALSE(rt->solved.count("bk"));
  reach(*rt, FAR_AWAY);
  run(*rt, 0.6);
  // The lift stops at 68, reached after 68 / 22 = 3.09 s. The two runs and the tick come to about
  // 3.12 s, so it stands at its limit, and now the cover can be taken.
  EXPECT_NEAR(lift.sprite->position.y, lift.home.y - 68, 0.01);
  press_cover();
  EXPECT_TRUE(rt->solved.count("bk"));
}

TEST(World7Lagoon, TheLagoonSourceGivesWaterAndAPressWithNothingInReachResetsTheItem) {
  TableStage t("world7_lagoon", "stage7");
  t.prop("shell", 200, 150, Dictionary{{"carryable", true}});
  t.prop("scale", 300, 150);
  t.target("shell", "shell", "sc", "pickup");
  t.target("scale", "scale", "sc");
  t.puzzle(Dictionary{{"id", "sc"}, {"basis", "scale"}, {"item", "shell"}, {"station", "scale"}});
  RuntimeWorld w("w7-scale");
  StageRuntime* rt = w.start(t.build());
  World7Lagoon& m = module_of<World7Lagoon>(*rt);
  // The kind of the source decides: in this world crown_source gives nothing.
  m.charge("crown_source");
  EXPECT_FALSE(rt->water_carried);
  m.charge("lagoon_source");
  EXPECT_TRUE(rt->water_carried);
  press_at(*rt, "shell");
  ASSERT_EQ(rt->carried, "shell");
  // Put somewhere else while she carries it, so its return to its home can be seen.
  rt->props["shell"].sprite->position = {260, 120};
  reach(*rt, FAR_AWAY);
  rt->interact();
  EXPECT_EQ(rt->carried, "");
  EXPECT_EQ(rt->props["shell"].sprite->position, rt->items["shell"].home);
  // The scale solves half a second after the delivery.
  press_at(*rt, "shell");
  press_at(*rt, "scale");
  // The delivery only starts the scale. It is still unsolved after 0.45 s and solved by 0.55 s,
  // without another press.
  EXPECT_TRUE(m.state("sc").active);
  run(*rt, 0.45);
  EXPECT_FALSE(rt->solved.count("sc"));
  run(*rt, 0.1);
  EXPECT_TRUE(rt->solved.count("sc"));
}

}  // namespace
}  // namespace noralune
