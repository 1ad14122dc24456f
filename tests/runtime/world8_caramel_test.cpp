// The world 8 module on small fixture stages: the valve sequence and its time windows, the
// casting's cooling window, the rewards that wait for their mechanism, and the fire spirit's
// cycle (its attack rotation, its hits, the latch's dead time, sleep after a death, the sources).
#include "src/runtime/stages/world8_caramel.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/audio/audio_player.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_sounds.hpp"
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

// Beyond the last prop of the puzzle stages, where a press finds no target. In the reward stage
// the cast at 1100 is the nearest.
constexpr Vec2 FAR_AWAY{1200, 200};
// One frame at 60 a second. Much of what a press changes can be seen on the props only after a
// tick of this length.
constexpr double STEP = 1.0 / 60.0;

// sound_index is the slot that will be used next, so the last sound sits one before it. Adding
// SOUND_PLAYERS - 1 before the remainder avoids a negative index: at 0 it gives the last slot. An
// empty slot, or one without a stream, counts as no match.
bool last_sound_was(StageRuntime& rt, std::string_view kind) {
  const eng::AudioPlayer* last = rt.sounds[static_cast<size_t>((rt.sound_index + StageRuntime::SOUND_PLAYERS - 1) % StageRuntime::SOUND_PLAYERS)];
  return last && last->stream && last->stream == rt.get_tree()->service<StageSounds>().effect(kind);
}

// Valve n and plume n belong together by their place in the two arrays. The plumes start hidden,
// so a visible one means its valve is open.
TableStage valve_stage() {
  TableStage t("world8_caramel", "stage8");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    t.prop("valve_" + n, 100 + 80 * i, 150);
    t.prop("plume_" + n, 100 + 80 * i, 100, Dictionary{{"visible", false}});
    t.target("valve_" + n, "valve_" + n, "sq");
  }
  t.puzzle(Dictionary{{"id", "sq"}, {"basis", "steam_sequence"}, {"valves", Array{"valve_0", "valve_1", "valve_2"}},
                      {"plumes", Array{"plume_0", "plume_1", "plume_2"}}});
  return t;
}

TEST(World8Caramel, TheValveSequenceKeepsItsTimeWindowsAndOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> presses;  // a valve pressed after waiting so long
    int progress;
    bool popped;
  };
  const Case cases[] = {
      {"closed after 0.1 s", {{0, 0}, {0, 0.1}}, 0, true},
      {"closed after 0.5 s", {{0, 0}, {0, 0.5}}, 1, false},
      {"left open 2.6 s: it breaks by itself", {{0, 0}, {-1, 2.6}}, 0, true},
      {"the second valve first", {{1, 0}}, 0, true},
      {"a second valve while one is open", {{0, 0}, {1, 0.5}}, 0, true},
      {"all three in order", {{0, 0}, {0, 0.5}, {1, 0.2}, {1, 0.5}, {2, 0.2}, {2, 2.4}}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RuntimeWorld w("w8-valves");
    StageRuntime* rt = w.start(valve_stage().build());
    World8Caramel& m = module_of<World8Caramel>(*rt);
    rt->puzzle->tick(STEP);
    for (const auto& [valve, wait] : c.presses) {
      // The wait comes before the press, so each number is the time since the press before it.
      // Valve -1 waits without pressing anything, which lets an open valve run out of time.
      run(*rt, wait);
      if (valve >= 0) press_at(*rt, "valve_" + std::to_string(valve));
    }
    const CaramelState& s = m.cstate("sq");
    // In the full sequence each closing adds one: valve 0 after 0.5 s makes 1, valve 1 after 0.5 s
    // makes 2, and valve 2 after 2.4 s makes 3, which solves the puzzle.
    EXPECT_EQ(s.progress, c.progress);
    EXPECT_EQ(rt->solved.count("sq") == 1, c.progress == 3);
    if (c.popped) {
      // -1 stands for no valve being open, so after a failure the sequence can start again with
      // valve 0.
      EXPECT_EQ(s.open, -1);
      EXPECT_TRUE(last_sound_was(*rt, "pop"));
    } else {
      EXPECT_FALSE(last_sound_was(*rt, "pop"));
    }
  }
  // The plume shows while its valve is open; a valve done is lit.
  RuntimeWorld w("w8-plumes");
  StageRuntime* rt = w.start(valve_stage().build());
  rt->puzzle->tick(STEP);
  press_at(*rt, "valve_0");
  // The plume follows its valve in the update and not in the press, hence the tick before each
  // look at it.
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(rt->props["plume_0"].sprite->visible);
  run(*rt, 0.5);
  press_at(*rt, "valve_0");
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(rt->props["plume_0"].sprite->visible);
  EXPECT_EQ(rt->props["valve_0"].sprite->modulate, eng::Color::rgba8(0xb9, 0xff, 0xdf));
}

// The gauge switches the cooling on and off, and the burner, named under "reheat", warms the
// casting again. The casting itself has no target.
TableStage cooling_stage() {
  TableStage t("world8_caramel", "stage8");
  t.prop("casting", 100, 150);
  t.prop("gauge", 200, 150);
  t.prop("burner", 300, 150);
  t.target("gauge", "gauge", "tc");
  t.target("burner", "burner", "tc");
  t.puzzle(Dictionary{{"id", "tc"}, {"basis", "thermal_cooling"}, {"reheat", "burner"}, {"casting", "casting"}, {"gauge", "gauge"}});
  return t;
}

// The window runs from 0.4 to 0.6 and both ends belong to it. It is judged only at the press that
// switches the cooling off, so a casting that merely passes through it solves nothing.
TEST(World8Caramel, CoolingSwitchedOffInsideTheWindowSolves) {
  const std::pair<double, bool> cases[] = {{0.39, false}, {0.61, false}, {0.5, true}, {0.4, true}, {0.6, true}};
  for (const auto& [temperature, solves] : cases) {
    SCOPED_TRACE(temperature);
    RuntimeWorld w("w8-cooling");
    StageRuntime* rt = w.start(cooling_stage().build());
    World8Caramel& m = module_of<World8Caramel>(*rt);
    rt->puzzle->tick(STEP);
    press_at(*rt, "gauge");
    ASSERT_TRUE(m.cstate("tc").cooling);
    // Set between two presses with no tick in between, so the temperature can't drift and the ends
    // of the window are met exactly.
    m.cstate("tc").temperature = temperature;
    press_at(*rt, "gauge");
    EXPECT_FALSE(m.cstate("tc").cooling);
    EXPECT_EQ(rt->solved.count("tc") == 1, solves);
  }
  // From 1, cooling reaches the window after 2.2 s and leaves it after 3.3 s; reheating climbs 0.3 a second.
  RuntimeWorld w("w8-cooling-run");
  StageRuntime* rt = w.start(cooling_stage().build());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  press_at(*rt, "gauge");
  run(*rt, 3.5);
  // 1 - 0.63 = 0.37, already below the window, so switching off here leaves the puzzle unsolved.
  EXPECT_NEAR(m.cstate("tc").temperature, 1.0 - 0.18 * 3.5, 1e-6);
  press_at(*rt, "gauge");
  EXPECT_FALSE(rt->solved.count("tc"));
  press_at(*rt, "burner");
  run(*rt, 1.0);
  // One second of heating takes 0.37 to 0.67. That overshoots the window, so the casting has to be
  // cooled once more.
  EXPECT_NEAR(m.cstate("tc").temperature, 1.0 - 0.18 * 3.5 + 0.3, 1e-6);
  press_at(*rt, "gauge");  // cooling on, heating off
  EXPECT_FALSE(m.cstate("tc").heating);
  run(*rt, 1.0);
  // Another second of cooling brings 0.67 down to 0.49, inside the window, and the same press that
  // failed before now solves it.
  press_at(*rt, "gauge");
  EXPECT_TRUE(rt->solved.count("tc"));
}

// Only the inlet and the outlet can be pressed; the other props show what the steam does. The bag
// starts at scale 0.5 so that the checks can tell its own scale from the factor of the filling.
TableStage steam_stage() {
  TableStage t("world8_caramel", "stage8");
  t.prop("inlet", 100, 150);
  t.prop("outlet", 200, 150);
  t.prop("vent", 100, 100, Dictionary{{"visible", false}});
  t.prop("flow", 300, 100, Dictionary{{"visible", false}});
  t.prop("pipe", 140, 150);
  t.prop("bag", 300, 150, Dictionary{{"scale", Array{0.5, 0.5}}});
  t.prop("bag_gauge", 400, 150);
  t.target("inlet", "inlet", "sr");
  t.target("outlet", "outlet", "sr");
  t.puzzle(Dictionary{{"id", "sr"}, {"basis", "steam_routing"}, {"inlet", "inlet"}, {"steam", "vent"}, {"flow_steam", "flow"},
                      {"pipes", Array{"pipe"}}, {"bellows", "bag"}, {"gauge", "bag_gauge"}});
  return t;
}

TEST(World8Caramel, SteamFillsTheBellowsOnlyThroughTheOutletAndVentsWhenItIsShut) {
  RuntimeWorld w("w8-steam");
  StageRuntime* rt = w.start(steam_stage().build());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  const CaramelState& s = m.cstate("sr");
  PropEntry& bag = rt->props["bag"];
  // The inlet alone: the pressure climbs to 0.7 and vents from 0.6; the bellows stay empty.
  press_at(*rt, "inlet");
  // The pressure is still under 0.6 after 1.2 s and over it after 1.5 s, which is when the vent
  // shows.
  run(*rt, 1.2);
  EXPECT_FALSE(rt->props["vent"].sprite->visible);
  run(*rt, 0.3);
  EXPECT_TRUE(rt->props["vent"].sprite->visible);
  run(*rt, 1.0);
  // The pressure stops at exactly 0.7, so the comparison can be exact after 2.5 s.
  EXPECT_DOUBLE_EQ(s.pressure, 0.7);
  EXPECT_DOUBLE_EQ(s.bellows, 0.0);
  // Empty bellows are drawn at 0.7 of their own height, and the filling adds up to 0.3 more.
  EXPECT_FLOAT_EQ(bag.sprite->scale.y, 0.5f * 0.7f);
  // Both open: steam flows, the pipe is lit, the bellows fill at 0.3 a second and grow.
  press_at(*rt, "outlet");
  run(*rt, 2.0);
  EXPECT_TRUE(rt->props["flow"].sprite->visible);
  EXPECT_FALSE(rt->props["vent"].sprite->visible);
  EXPECT_EQ(rt->props["pipe"].sprite->modulate, eng::Color::rgba8(0xb9, 0xff, 0xdf));
  // Two seconds at 0.3 give 0.6. The tolerance leaves room for a frame or so at the start.
  EXPECT_NEAR(s.bellows, 0.6, 0.01);
  EXPECT_NEAR(bag.sprite->scale.y, 0.5f * (0.7f + 0.3f * 0.6f), 0.005);
  // The bag moves down by the share of its height that it lacks, so its lower edge stays in place
  // while it grows. At 0.6 the height factor is 0.7 + 0.18 = 0.88 and the shift is 0.12, which
  // together make 1.
  EXPECT_NEAR(bag.sprite->position.y, bag.home.y + bag.size.y * (0.3f - 0.3f * 0.6f), 0.2);
  // The outlet shut again: the bellows empty at 0.15 a second.
  press_at(*rt, "outlet");
  run(*rt, 1.0);
  // 0.6 - 0.15 = 0.45: a shut outlet doesn't empty the bellows at once, so she can carry on from
  // what is left.
  EXPECT_NEAR(s.bellows, 0.45, 0.01);
  EXPECT_FALSE(rt->solved.count("sr"));
  press_at(*rt, "outlet");
  run(*rt, 2.0);
  // From 0.45 the bellows need 0.55 / 0.3 = 1.83 s to be full. No press is needed at the end, the
  // filling solves it.
  EXPECT_TRUE(rt->solved.count("sr"));
}

// The valve has no target, so only her body touching it can release the latch. The basin takes the
// bubbles, and the rings light up to show how many it has.
TEST(World8Caramel, TheLatchTakesExactlyItsBubblesAndThenATouch) {
  TableStage t("world8_caramel", "stage8");
  t.prop("basin", 100, 150);
  t.prop("ring_a", 130, 100);
  t.prop("ring_b", 150, 100);
  t.prop("latch_valve", 300, 200);
  t.target("basin", "basin", "la");
  t.puzzle(Dictionary{{"id", "la"}, {"basis", "latch"}, {"receiver", "basin"}, {"station", "latch_valve"},
                      {"rings", Array{"ring_a", "ring_b"}}, {"required", 2}});
  RuntimeWorld w("w8-latch-bubbles");
  StageRuntime* rt = w.start(t.build());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  // The middle of the valve, worked out from its home and half its size, so that standing there is
  // sure to be a touch.
  const Vec2 valve = rt->props["latch_valve"].home + rt->props["latch_valve"].size / 2;
  reach(*rt, valve);
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(rt->solved.count("la"));  // a touch before the bubbles does nothing
  // One bubble more than the two required. The basin refuses the third, so the count stays at 2
  // and her water isn't wasted.
  for (int i = 1; i <= 3; ++i) {
    m.charge("caramel_source");
    press_at(*rt, "basin");
  }
  EXPECT_EQ(m.cstate("la").count, 2);
  EXPECT_TRUE(rt->water_carried);  // the third stays with her
  EXPECT_EQ(rt->props["ring_b"].sprite->modulate, eng::Color::rgba8(0xb9, 0xff, 0xdf));
  reach(*rt, valve);
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(rt->solved.count("la"));
}

// Four mechanisms whose reward is taken afterwards, 200 apart.
TableStage reward_stage() {
  TableStage t("world8_caramel", "stage8");
  // Shared by the cog and the props that can be carried off as rewards. Their targets are of the
  // pickup kind, so taking a reward is an ordinary pickup.
  const Dictionary carry{{"carryable", true}};
  t.prop("cog", 100, 200, carry);
  t.prop("cog_seat", 140, 150);
  t.prop("cog_key", 180, 150, carry);
  t.target("cog", "cog", "gr", "pickup");
  t.target("cog_seat", "cog_seat", "gr");
  t.target("cog_key", "cog_key", "gr", "pickup");
  t.puzzle(Dictionary{{"id", "gr"}, {"basis", "gear"}, {"item", "cog"}, {"station", "cog_seat"}, {"reward", "cog_key"}});
  t.prop("winch", 400, 200);
  t.prop("bucket", 440, 120);
  t.prop("bucket_floor", 480, 200);
  t.prop("bucket_key", 520, 200, carry);
  t.target("winch", "winch", "bk");
  t.target("bucket_key", "bucket_key", "bk", "pickup");
  t.puzzle(Dictionary{{"id", "bk"}, {"basis", "bucket"}, {"bucket", "bucket"}, {"platform", "bucket_floor"}, {"reward", "bucket_key"}});
  t.prop("gate_wheel", 700, 200);
  t.prop("sluice_key", 760, 200, carry);
  t.target("gate_wheel", "gate_wheel", "sl");
  t.target("sluice_key", "sluice_key", "sl", "pickup");
  // One offset for each level of the wheel, which moves the key: 20 down at level 0, at its home
  // at level 1, and 20 up at level 2.
  t.puzzle(Dictionary{{"id", "sl"}, {"basis", "sluice"}, {"station", "gate_wheel"}, {"reward", "sluice_key"}, {"level_offsets", Array{20, 0, -20}}});
  t.prop("mould", 1000, 200);
  t.prop("spout", 1000, 150, Dictionary{{"visible", false}});
  t.prop("cast_gauge", 1060, 200);
  t.prop("cast", 1100, 200, carry);
  t.target("mould", "mould", "cc");
  t.target("cast_gauge", "cast_gauge", "cc");
  t.target("cast", "cast", "cc", "pickup");
  t.puzzle(Dictionary{{"id", "cc"}, {"basis", "caramel_casting"}, {"station", "mould"}, {"flow", "spout"}, {"reward", "cast"}, {"gauge", "cast_gauge"}});
  return t;
}

// Whether a press at the prop's place would reach its target.
bool offered(StageRuntime& rt, const std::string& id) {
  // Goes by the sprite's present position, because some rewards move with their mechanism. She is
  // left standing there, so an interact() right after a true result presses that very target.
  reach(rt, rt.props[id].sprite->position);
  const InteractionTarget* t = rt.nearest_target();
  return t && t->id == id;
}

TEST(World8Caramel, RewardsWaitForTheirMechanismAndTakingThemSolves) {
  RuntimeWorld w("w8-rewards");
  StageRuntime* rt = w.start(reward_stage().build());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  // The gear: 1 s after the cog is set.
  press_at(*rt, "cog");
  press_at(*rt, "cog_seat");
  EXPECT_TRUE(m.cstate("gr").active);
  EXPECT_TRUE(rt->props["cog"].sprite->visible);
  run(*rt, 0.9);
  EXPECT_FALSE(offered(*rt, "cog_key"));
  run(*rt, 0.2);
  EXPECT_TRUE(offered(*rt, "cog_key"));
  // A reward within reach isn't a solved puzzle yet; picking it up is what solves it.
  EXPECT_FALSE(rt->solved.count("gr"));
  rt->interact();
  EXPECT_EQ(rt->carried, "cog_key");
  EXPECT_TRUE(rt->solved.count("gr"));
  reach(*rt, FAR_AWAY);
  rt->interact();  // a press with nothing near puts what she holds back home
  EXPECT_TRUE(rt->carried.empty());
  EXPECT_EQ(rt->props["cog_key"].sprite->position, rt->items["cog_key"].home);
  // The bucket: 3 s after the start; stopping drops the floor straight back.
  press_at(*rt, "winch");
  // After 2.9 s the key is still out of reach, and after 3.1 s the floor has risen by 62 and gives
  // it free. The bucket has sunk by 0.45 of that, about 28.
  run(*rt, 2.9);
  EXPECT_FALSE(offered(*rt, "bucket_key"));
  run(*rt, 0.2);
  EXPECT_NEAR(rt->props["bucket_floor"].sprite->position.y, rt->props["bucket_floor"].home.y - 62, 0.5);
  EXPECT_NEAR(rt->props["bucket"].sprite->position.y, rt->props["bucket"].home.y + 0.45f * 62, 0.5);
  EXPECT_TRUE(offered(*rt, "bucket_key"));
  press_at(*rt, "winch");
  // The floor doesn't sink slowly: one tick after the stop it is home again, and the key is
  // refused as before the start.
  rt->puzzle->tick(STEP);
  EXPECT_EQ(rt->props["bucket_floor"].sprite->position, rt->props["bucket_floor"].home);
  EXPECT_FALSE(offered(*rt, "bucket_key"));
  // The sluice: only at level 1.
  EXPECT_FALSE(offered(*rt, "sluice_key"));
  press_at(*rt, "gate_wheel");
  // The wheel's new level moves the key and opens it at the next update, so the tick has to come
  // before the question.
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(offered(*rt, "sluice_key"));
  press_at(*rt, "gate_wheel");
  rt->puzzle->tick(STEP);
  // Level 2 is as wrong as level 0: the key hangs 20 above its home and can't be taken.
  EXPECT_EQ(rt->props["sluice_key"].sprite->position, rt->props["sluice_key"].home + Vec2(0, -20));
  EXPECT_FALSE(offered(*rt, "sluice_key"));
  // The cast: poured full, cooled to 0.25, not pouring.
  press_at(*rt, "mould");
  run(*rt, 3.4);
  // The filling stops at exactly 1, though the spout still runs until the mould is pressed again.
  EXPECT_DOUBLE_EQ(m.cstate("cc").fill, 1.0);
  EXPECT_TRUE(rt->props["spout"].sprite->visible);
  EXPECT_FALSE(offered(*rt, "cast"));
  press_at(*rt, "mould");
  // The mould's second press ends the pouring and the gauge starts the cooling. The cast isn't
  // solid after 3 s and is by 3.2 s.
  press_at(*rt, "cast_gauge");
  run(*rt, 3.0);
  EXPECT_FALSE(offered(*rt, "cast"));
  run(*rt, 0.2);
  EXPECT_TRUE(m.cstate("cc").solid);
  // A fatal check, because the interact() that follows depends on this target being the nearest
  // one.
  ASSERT_TRUE(offered(*rt, "cast"));
  rt->interact();
  EXPECT_EQ(rt->carried, "cast");
  EXPECT_TRUE(rt->solved.count("cc"));
}

// Three of the four mechanisms are under way when she dies, each in its own kind of state: an item
// used up, a level, and a filling. None of their rewards has been taken, so all of them are still
// unsolved and have to go back.
TEST(World8Caramel, ADeathPutsEveryUnsolvedPuzzleBack) {
  RuntimeWorld w("w8-death");
  StageRuntime* rt = w.start(reward_stage().build());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  press_at(*rt, "cog");
  press_at(*rt, "cog_seat");
  press_at(*rt, "gate_wheel");
  press_at(*rt, "mould");
  run(*rt, 1.0);
  ++rt->deaths;
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(m.cstate("gr").active);
  EXPECT_FALSE(rt->items["cog"].used);
  EXPECT_EQ(rt->props["cog"].sprite->position, rt->items["cog"].home);
  EXPECT_EQ(m.cstate("sl").level, 0);
  // Exactly 0 after a whole tick, so the pouring has stopped too; a spout still running could add
  // to it in the same update.
  EXPECT_DOUBLE_EQ(m.cstate("cc").fill, 0.0);
  EXPECT_FALSE(rt->props["cast"].sprite->visible);
}

// The fire spirit's arena: the latch, three sources that are gadgets, three rings, seals, a platform.
TableStage ifrit_stage() {
  // The positions are those of the real arena, far to the right, because the spirit's attacks fall
  // at fixed places there. The test at the end moves one prop away and expects a report.
  TableStage t("world8_caramel", "stage8");
  t.prop("boss_body", 30380, 80, Dictionary{{"scale", Array{1, 1}}});
  t.prop("boss_core", 30400, 150, Dictionary{{"visible", false}});
  t.prop("c05-p1_station", 30220, 200);
  t.prop("boss_platform", 30380, 214);
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    t.prop("source_" + n, 30300 + 150 * i, 150);
    t.gadget("source_" + n, "source_" + n, "caramel_source");
    t.prop("ring_" + n, 30330 + 20 * i, 205);
    t.prop("seal_" + n, 30500 + 20 * i, 60);
  }
  // Of the same gadget kind as the three sources but missing from source_ids, so it stands for any
  // other well: it gives water that doesn't feed the cycle.
  t.prop("well", 29900, 200);
  t.gadget("well", "well", "caramel_source");
  t.target("c05-p1_station", "c05-p1_station", "c05-p1");
  // Only the first ring has a target, so every bubble is handed over there. The other two rings
  // belong to the display.
  t.target("ring_1", "ring_1", "c05-p2");
  t.puzzle(Dictionary{{"id", "c05-p1"}, {"basis", "boss_latch"}, {"station", "c05-p1_station"}});
  t.puzzle(Dictionary{{"id", "c05-p2"}, {"basis", "boss_cycle"}, {"rings", Array{"ring_1", "ring_2", "ring_3"}}, {"platform", "boss_platform"},
                      {"source_ids", Array{"source_1", "source_2", "source_3"}}, {"seals", Array{"seal_1", "seal_2", "seal_3"}}});
  return t;
}

// Each changed dictionary is set back into the one it came from, so the change reaches the
// document whether get() hands out a copy or not. One picture serves for all four frames, since
// the tests read the spirit's pose by name.
Dictionary ifrit_document() {
  Dictionary doc = ifrit_stage().build();
  Dictionary ext = doc.get("extensions").as_dictionary();
  Dictionary stage8 = ext.get("stage8").as_dictionary();
  stage8.set("ifrit_frames", Array{"assets/art/cookie.png", "assets/art/cookie.png", "assets/art/cookie.png", "assets/art/cookie.png"});
  ext.set("stage8", stage8);
  doc.set("extensions", ext);
  return doc;
}

constexpr Vec2 SAFE_IN_ARENA{30250, 207};  // her body point: past the arena's edge, clear of every attack

// Opens the core at the latch, then brings a bubble from each source to the cycle.
void open_and_feed(StageRuntime& rt, World8Caramel& m) {
  // The latch opens by touch: she stands on its middle and one tick does the rest, without a
  // press.
  reach(rt, rt.props["c05-p1_station"].home + rt.props["c05-p1_station"].size / 2);
  rt.puzzle->tick(STEP);
  // A fatal check in a helper leaves only the helper, not the test that called it. It also
  // requires the helper to return void.
  ASSERT_GT(m.boss_window, 0.0);
  for (int i = 1; i <= 3; ++i) {
    // She has to stand at the source when charge() is called, because her place tells which source
    // gives the bubble. Each one gives a single bubble, so the loop visits all three.
    reach(rt, rt.props["source_" + std::to_string(i)].sprite->position);
    m.charge("caramel_source");
    ASSERT_TRUE(rt.water_carried);
    press_at(rt, "ring_1");
    ASSERT_FALSE(rt.water_carried);
  }
  // The third bubble makes the cycle active, which sets the platform rising towards the core.
  ASSERT_TRUE(m.cstate("c05-p2").active);
}

// A hit needs her to come from above: she is placed 10 over the middle of the core and moves
// downwards. It counts only while the core is open, so open_and_feed() goes first.
void land_on_core(StageRuntime& rt) {
  const Vec2 core = rt.props["boss_core"].sprite->position + rt.props["boss_core"].size / 2;
  rt.player->position = core + Vec2{5, -10};
  rt.player->velocity = {0, 60};
  rt.puzzle->tick(STEP);
}

TEST(World8Caramel, TheSpiritAddsAnAttackKindWithEveryHitAndAHitStartsAgainWithRain) {
  RuntimeWorld w("w8-rotation");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  // The spirit is made by the first tick, so there is nothing to read or change before it.
  ASSERT_TRUE(m.ifrit);
  IfritCycle& spirit = *m.ifrit;
  // Each hit point lost adds one kind: rain alone at 3, the pillar at 2, and the sweep at 1. The
  // lists start with rain, and with two kinds the third attack is rain again.
  const std::pair<int, std::vector<std::string>> turns[] = {
      {3, {"rain", "rain", "rain"}}, {2, {"rain", "pillar", "rain"}}, {1, {"rain", "pillar", "sweep"}}};
  reach(*rt, SAFE_IN_ARENA);
  rt->puzzle->tick(STEP);
  // Skips the waking time, or no attack would begin in the ticks below.
  spirit.intro = 0.0;
  for (const auto& [hp, kinds] : turns) {
    m.boss_hp = hp;
    for (size_t i = 0; i < kinds.size(); ++i) {
      spirit.attack_index = static_cast<int>(i);
      // Drops the attack under way, so the next tick picks a new one from the index and the hit
      // points just set.
      spirit.cancel_attack();
      rt->puzzle->tick(STEP);
      EXPECT_EQ(spirit.attack_kind, kinds[i]) << "hp " << hp << ", attack " << i;
    }
  }
  // One whole rain cycle: tell 1.4, active 0.9, recover 2.2, then the next attack.
  m.boss_hp = 3;
  spirit.attack_index = 0;
  spirit.cancel_attack();
  // The checks sit on both sides of each change: 1.35 s is still the tell, 1.45 s is active, 2.4 s
  // is the recovery, and by 4.65 s the cycle of 4.5 s is over.
  run(*rt, 1.35);
  EXPECT_EQ(spirit.phase, "tell");
  EXPECT_EQ(spirit.pose, "awaken");
  run(*rt, 0.1);
  EXPECT_EQ(spirit.phase, "active");
  EXPECT_EQ(spirit.pose, "attack");
  run(*rt, 0.95);
  EXPECT_EQ(spirit.phase, "recover");
  run(*rt, 2.25);
  // The index moves on only when the recovery has ended, so an attack cut short is started over
  // and not skipped.
  EXPECT_EQ(spirit.attack_index, 1);
  EXPECT_EQ(spirit.phase, "tell");
  // A hit sets the rotation back to rain.
  m.boss_hp = 2;
  // Set to something other than 0, so the return to rain after the hit can be seen.
  spirit.attack_index = 1;
  open_and_feed(*rt, m);
  land_on_core(*rt);
  EXPECT_EQ(m.boss_hp, 1);
  EXPECT_EQ(spirit.attack_index, 0);
  // The hit throws her up and to the left, away from the core, and the 2.5 s without harm give her
  // time to land.
  EXPECT_EQ(rt->player->velocity, (Vec2{-105, -230}));
  EXPECT_DOUBLE_EQ(rt->player->invincible, 2.5);
  EXPECT_EQ(rt->props["seal_1"].sprite->modulate, eng::Color::rgba8(0xff, 0xd9, 0x96));
  EXPECT_FALSE(rt->props["boss_core"].sprite->visible);
}

TEST(World8Caramel, TheAttackRectanglesAndARainDropThatHurtsOnce) {
  RuntimeWorld w("w8-rects");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  IfritCycle& spirit = *m.ifrit;
  spirit.attack_kind = "pillar";
  // The pillar's lower edge is 162 + 62 = 224, the ground line.
  EXPECT_EQ(spirit.attack_rect(0), (Rect2{Vec2{30590, 162}, Vec2{24, 62}}));
  spirit.attack_kind = "sweep";
  // A sweep moves along, so its rectangle depends on the clock and the time has to be set before
  // asking.
  spirit.clock = 0.2;
  EXPECT_EQ(spirit.attack_rect(0), (Rect2{Vec2{30560, 183}, Vec2{30, 28}}));
  spirit.attack_kind = "rain";
  spirit.clock = 0.44;  // drop 1 falls from 0.24 s
  // Drop 1 has been falling for 0.44 - 0.24 = 0.2 s at 350 a second, so it is 70 below its start
  // at 84, at 154.
  EXPECT_NEAR(spirit.attack_rect(1).position.y, 84 + 350 * 0.2f, 1e-3);
  EXPECT_EQ(spirit.attack_rect(1).position.x, 30524);
  // Drop 0 started at 0 s and would be at 84 + 154 = 238, below the ground line at 224. An empty
  // rectangle says that it can't hit any more.
  EXPECT_EQ(spirit.attack_rect(0).size, Vec2());  // drop 0 has landed
  // Standing under the first drop: hurt once in the rain.
  reach(*rt, {30432, 207});
  rt->player->invincible = 0;
  rt->puzzle->tick(STEP);
  spirit.intro = 0.0;
  spirit.attack_index = 0;
  spirit.cancel_attack();
  run(*rt, 1.4);
  ASSERT_EQ(spirit.phase, "active");
  const int deaths = rt->deaths;
  // 54 frames are the 0.9 s of the active phase. She is put back under the drop in every frame and
  // her protection is taken away, so nothing but the drop itself decides when she is hurt.
  for (int i = 0; i < 54; ++i) {
    reach(*rt, {30432, 207});
    rt->player->invincible = 0;
    rt->puzzle->tick(STEP);
    // Stops at the first hurt, because the death that follows resets the fight. The difference of
    // one shows that a single hit isn't counted twice.
    if (rt->deaths != deaths) break;
  }
  EXPECT_EQ(rt->deaths, deaths + 1);
}

TEST(World8Caramel, TheLatchIsDeadForTwoAndAHalfSecondsAfterAClose) {
  RuntimeWorld w("w8-latch");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  rt->player->invincible = 1000;
  open_and_feed(*rt, m);
  land_on_core(*rt);
  ASSERT_EQ(m.boss_hp, 2);
  // Needed again, since the hit on the core has just set her protection to 2.5 s, less than the
  // waiting below.
  rt->player->invincible = 1000;
  // The sources are back, the platform sinks, and the latch does nothing for 2.5 s.
  EXPECT_TRUE(rt->props["source_1"].sprite->visible);
  // Closing the core undoes the feeding as well: the used source is back and the platform goes
  // down, so the next hit needs three new bubbles.
  EXPECT_TRUE(m.cstate("c05-p2").lowering);
  const Vec2 latch = rt->props["c05-p1_station"].home + rt->props["c05-p1_station"].size / 2;
  reach(*rt, latch);
  // She stands on the latch all the time, so only the dead time keeps it shut. At 2.4 s neither
  // her touch nor a press opens it; by 2.6 s the touch alone is enough.
  run(*rt, 2.4);
  press_at(*rt, "c05-p1_station");
  EXPECT_EQ(m.boss_window, 0.0);
  reach(*rt, latch);
  run(*rt, 0.2);
  EXPECT_GT(m.boss_window, 0.0);
  // An expired window closes the core too.
  reach(*rt, SAFE_IN_ARENA);
  // Long enough for the open window to run out without a hit. The dead time starts then too, so a
  // missed chance costs the same wait.
  run(*rt, 20.1);
  EXPECT_EQ(m.boss_window, 0.0);
  EXPECT_GT(m.ifrit->recovery, 0.0);
}

TEST(World8Caramel, ASourceGivesOneBubbleUntilTheSpiritClosesAndOtherWellsStillGiveWater) {
  RuntimeWorld w("w8-sources");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  rt->player->invincible = 1000;
  reach(*rt, rt->props["c05-p1_station"].home + rt->props["c05-p1_station"].size / 2);
  // Opens the core first, so that the bubble brought to the ring is counted.
  rt->puzzle->tick(STEP);
  reach(*rt, rt->props["source_1"].sprite->position);
  m.charge("caramel_source");
  press_at(*rt, "ring_1");
  EXPECT_EQ(m.cstate("c05-p2").count, 1);
  // A source that has given its bubble is hidden until the spirit closes, which also shows her
  // which ones are left.
  EXPECT_FALSE(rt->props["source_1"].sprite->visible);
  reach(*rt, rt->props["source_1"].sprite->position);
  m.charge("caramel_source");
  // charge() knows a spent source by her place and gives nothing there, even though the gadget
  // kind is the same as the well's.
  EXPECT_FALSE(rt->water_carried);  // not even an ordinary bubble
  reach(*rt, rt->props["well"].sprite->position);
  m.charge("caramel_source");
  EXPECT_TRUE(rt->water_carried);
  press_at(*rt, "ring_1");
  EXPECT_EQ(m.cstate("c05-p2").count, 1);  // a well's water is not a source's
}

// The spirit sleeps until she is in the arena: at 30190 nothing happens for a whole second, at
// 30210 and 30250 it wakes in the next tick. A death sends it back to sleep, so the fight starts
// from the beginning.
TEST(World8Caramel, TheSpiritWakesSleepsAfterADeathAndWakesAgain) {
  RuntimeWorld w("w8-sleep");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  IfritCycle& spirit = *m.ifrit;
  reach(*rt, {30190, 207});
  run(*rt, 1.0);
  EXPECT_FALSE(spirit.entered);
  EXPECT_EQ(spirit.pose, "idle");
  reach(*rt, SAFE_IN_ARENA);
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(spirit.entered);
  EXPECT_EQ(spirit.pose, "awaken");
  // Stands for a fight already under way with one hit landed, so that the reset has something to
  // undo.
  m.boss_hp = 2;
  m.boss_hits = 1;
  // Without this, protection left from earlier could swallow the damage and no death would follow.
  rt->player->invincible = 0;
  rt->damage();
  rt->puzzle->tick(STEP);
  EXPECT_FALSE(spirit.entered);
  EXPECT_EQ(m.boss_hp, 3);
  // The full waking time is back too, so she gets the same pause at the next entry.
  EXPECT_DOUBLE_EQ(spirit.intro, 3.0);
  EXPECT_FALSE(rt->solved.count("c05-p1"));
  reach(*rt, {30210, 207});
  rt->puzzle->tick(STEP);
  EXPECT_TRUE(spirit.entered);
}

TEST(World8Caramel, ThreeHitsDefeatTheSpirit) {
  RuntimeWorld w("w8-defeat");
  StageRuntime* rt = w.start(ifrit_document());
  World8Caramel& m = module_of<World8Caramel>(*rt);
  rt->puzzle->tick(STEP);
  for (int hit = 1; hit <= 3; ++hit) {
    // Renewed in each round, because every hit on the core replaces it with 2.5 s.
    rt->player->invincible = 1000;
    reach(*rt, SAFE_IN_ARENA);
    // Waits out the latch's dead time of 2.5 s after the hit before; without it the second round's
    // touch would not open the core.
    run(*rt, 2.6);
    open_and_feed(*rt, m);
    run(*rt, 2.0);
    // Two seconds are enough for the platform to rise its whole 125, well before the open window
    // ends.
    EXPECT_NEAR(rt->props["boss_platform"].sprite->position.y, rt->props["boss_platform"].home.y - 125, 0.5);
    land_on_core(*rt);
    // The hits have to add up over the rounds, and only the third one solves the puzzle and leaves
    // the spirit defeated.
    EXPECT_EQ(m.boss_hits, hit);
  }
  EXPECT_TRUE(rt->solved.count("c05-p2"));
  EXPECT_EQ(m.ifrit->pose, "defeated");
}

TEST(World8Caramel, AnArenaAwayFromItsPlaceIsReported) {
  TableStage t = ifrit_stage();
  Dictionary doc = t.build();
  eng::Array objects = doc.get("objects").as_array();
  for (size_t i = 0; i < objects.size(); ++i) {
    Dictionary o = objects[i].as_dictionary();
    // Moves the core from 30400 to 5000, far from the fixed places of the attacks, while the rest
    // of the arena stays.
    if (o.get("id") == eng::Variant("boss_core")) o.set("x", 5000);
    objects[i] = o;
  }
  doc.set("objects", objects);
  RuntimeWorld w("w8-arena");
  // Started before the stage, so the message is caught whether it comes while the stage starts or
  // in the first tick. GetCapturedStdout() ends the capture, so it has to be called before the
  // test is over.
  testing::internal::CaptureStdout();
  StageRuntime* rt = w.start(doc);
  rt->puzzle->tick(STEP);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[CONTENT] the fire spirit's arena"), std::string::npos);
}

}  // namespace
}  // namespace noralune
