// The layout stage runtime's fixed-rate update and input: capture and throw, gadget charging,
// the tap and the long action press, awnings, candies and the objectives.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/keys.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using runtime_test::fixture;
using runtime_test::RuntimeWorld;

// Counts the gadgets the runtime reports filled.
class ChargeCounter : public StageModule {
 public:
  std::vector<std::string> charged;
  // Overrides the module's hook for a filled gadget and records the gadget's kind, not its id: the
  // gadget balloon_a of kind pump is counted as "pump".
  void charge(std::string_view kind) override { charged.emplace_back(kind); }
};

// A started fixture stage whose heroine stands still (her own update is off) where a test puts her.
struct Play {
  explicit Play(const std::string& tag, Dictionary doc = fixture("fx-small")) : w(tag) {
    rt = w.start(doc);
    rt->player->set_physics_process(false);
    rt->player->invincible = 1.0e6;  // the street's bee may touch her: these tests are not about hits
    // The counter takes the place of the module that start() chose. Its raw pointer is taken
    // before the move, because afterwards the runtime owns it and the unique_ptr here is empty.
    // The back pointer g is set by hand, since this module did not come through the runtime's own
    // choice.
    auto counter = std::make_unique<ChargeCounter>();
    module = counter.get();
    module->g = rt;
    rt->puzzle = std::move(counter);
  }
  // The event goes to the input service, not straight to the runtime, so it takes effect when
  // frames run. A test that presses the same key twice runs a frame between the release and the
  // new press.
  void key(int code, bool pressed) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = pressed;
    w.tree.service<eng::Input>().parse_input_event(ev);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.tree.step_frame();
  }
  // The cast is unchecked: it relies on the fixture's first enemy being a StageEnemy, which the
  // start-up test verifies for fx-small.
  StageEnemy* bee() const { return static_cast<StageEnemy*>(rt->enemies[0].get()); }
  Player& hero() const { return *rt->player.get(); }

  RuntimeWorld w;
  StageRuntime* rt = nullptr;
  ChargeCounter* module = nullptr;
};

// A gadget on the crate (300, 196), reached from (300, 224).
Dictionary with_gadget(const std::string& kind = "pump") {
  Dictionary doc = fixture("fx-small");
  // The chained getters reach the nested array itself, so the push changes the document that is
  // returned.
  doc.get("mechanic_links").as_dictionary().get("gadgets").as_array().push_back(
      Dictionary{{"id", "balloon_a"}, {"owner", "crate"}, {"offset", Array{0, 0}}, {"kind", kind}});
  return doc;
}

TEST(StageRuntimePlay, CaptureTakesTheNearestEnemyInFrontAndTheNextPressThrowsIt) {
  struct Case {
    float dx;  // the bee's x from the heroine's, she faces right
    bool caught;
  };
  // The four distances bracket the reach on both sides. Behind her it ends between 11 and 13
  // pixels; in front it covers 20 and ends before 76.
  for (const Case& c : {Case{20, true}, Case{-11, true}, Case{-13, false}, Case{76, false}}) {
    Play p("play-capture-" + std::to_string(static_cast<int>(c.dx)));
    p.hero().position = {600, 224};
    p.hero().facing = 1;
    p.bee()->position = {600 + c.dx, 210};
    EXPECT_EQ(p.rt->capture_target() == p.bee(), c.caught) << c.dx;
  }
  Play p("play-capture-throw");
  p.hero().position = {680, 224};
  p.key(eng::Key::B, true);
  p.frames(1);
  EXPECT_TRUE(p.bee()->caught);
  EXPECT_EQ(p.rt->held_enemy.get(), p.bee());
  EXPECT_EQ(p.rt->score, StageRuntime::CAPTURE_POINTS);
  EXPECT_EQ(p.hero().captures, 1);
  p.frames(5);  // holding on captures nothing more and throws nothing
  EXPECT_TRUE(p.bee()->caught);
  // Throwing takes a new press. The release gets a frame of its own so that the next key event
  // counts as one; without it B would still look held, which does nothing.
  p.key(eng::Key::B, false);
  p.frames(1);
  p.key(eng::Key::B, true);
  p.frames(1);
  EXPECT_TRUE(p.bee()->thrown);
  EXPECT_FALSE(p.bee()->caught);
  EXPECT_FALSE(p.rt->held_enemy.valid());
  EXPECT_EQ(p.bee()->shot_velocity, (Vec2{360, -20}));
  // Caught a second time, the same enemy scores nothing.
  p.key(eng::Key::B, false);
  p.frames(1);
  // The flight is ended by hand and the bee is put back 20 pixels in front of her, so the second
  // capture does not depend on where the throw went. F captures just as B does, and the score must
  // stay at one capture's points.
  p.bee()->thrown = false;
  p.bee()->position = {700, 210};
  p.key(eng::Key::F, true);
  p.frames(1);
  EXPECT_TRUE(p.bee()->caught);
  EXPECT_EQ(p.rt->score, StageRuntime::CAPTURE_POINTS);
}

TEST(StageRuntimePlay, HoldingBFillsAGadgetOnceAndLettingGoEmptiesIt) {
  Play p("play-gadget", with_gadget());
  // Her own update runs here, unlike in the other gadget test, so the later check that breath
  // stays at 100 covers that update too.
  p.hero().set_physics_process(true);
  p.hero().position = {300, 224};
  BalloonGadget& g = p.rt->gadgets.at(0);
  p.key(eng::Key::B, true);
  // Filling takes 84 updates, 1.4 s at 60 a second. After 83 the charge is 83/60 of the rate per
  // second and nothing is reported; the next frame reports the kind, sets the gadget active and
  // puts the charge back to 0.
  p.frames(83);
  EXPECT_TRUE(p.module->charged.empty());
  EXPECT_NEAR(g.charge, 83 * StageRuntime::GADGET_FILL_RATE / 60, 1e-9);
  EXPECT_TRUE(p.rt->suspended_bubble->visible);
  EXPECT_LT(p.rt->suspended_bubble->scale.x, 0.25f);
  p.frames(1);
  EXPECT_EQ(p.module->charged, (std::vector<std::string>{"pump"}));
  EXPECT_TRUE(g.active);
  EXPECT_EQ(g.charge, 0.0);
  // 200 frames would be enough for two more fills of 84 frames, so a gadget that refilled during
  // one hold would show up in the count.
  p.frames(200);  // still held: filled once per hold
  EXPECT_EQ(p.module->charged.size(), 1u);
  EXPECT_EQ(g.charge, 0.0);
  EXPECT_DOUBLE_EQ(p.hero().breath, 100.0);  // charging costs no breath
  // A partial charge is lost when B is let go.
  p.key(eng::Key::B, false);
  p.frames(1);
  p.key(eng::Key::B, true);
  // 40 of the 84 frames give a charge of about 0.48: clearly begun, but not full, so letting go
  // has something to lose.
  p.frames(40);
  EXPECT_GT(g.charge, 0.4);
  p.key(eng::Key::B, false);
  p.frames(1);
  EXPECT_EQ(g.charge, 0.0);
  EXPECT_FALSE(p.rt->suspended_bubble->visible);
}

TEST(StageRuntimePlay, ThePressThatCapturesChargesNothing) {
  Play p("play-gadget-capture", with_gadget());
  p.hero().position = {300, 224};
  p.bee()->position = {330, 210};
  p.key(eng::Key::J, true);
  // Long enough to fill the gadget, had this press been allowed to charge it. The bee is 30 pixels
  // in front of her when J goes down, so the press is spent on the capture for as long as it is
  // held.
  p.frames(120);
  EXPECT_TRUE(p.bee()->caught);
  EXPECT_EQ(p.rt->gadgets[0].charge, 0.0);
  EXPECT_TRUE(p.module->charged.empty());
}

TEST(StageRuntimePlay, ATapPicksUpWhileALongPressAttacksInstead) {
  struct Case {
    int frames;
    bool picked_up;
  };
  for (const Case& c : {Case{10, true}, Case{20, false}}) {
    Play p("play-tap-" + std::to_string(c.frames));
    const PropEntry& key = p.rt->props["key"];
    // She stands BODY_RAISE below the middle of the key, which puts the key within her reach. The
    // bee is placed at the same time where a capture would take it, so the length of the press
    // alone decides between the two.
    p.hero().position = key.sprite->position + key.size / 2 + Vec2{0, StageRuntime::BODY_RAISE};
    p.hero().facing = 1;
    p.bee()->position = p.hero().position + Vec2{20, -14};
    p.key(eng::Key::E, true);
    // The action is settled by how long E is down: 10 frames still count as a tap, 20 as a long
    // press, so the limit lies between a sixth and a third of a second.
    p.frames(c.frames);
    p.key(eng::Key::E, false);
    p.frames(1);
    EXPECT_EQ(p.rt->carried == "key", c.picked_up) << c.frames;
    EXPECT_EQ(p.bee()->caught, !c.picked_up) << c.frames;
    EXPECT_FALSE(p.rt->action_held);
    if (c.picked_up) {
      // Carried above her head.
      EXPECT_EQ(key.sprite->position, p.hero().position + StageRuntime::CARRIED_AT);
    }
  }
}

TEST(StageRuntimePlay, AnActiveAwningRisesWithTheHeroineAndLaunchesHer) {
  Dictionary doc = with_gadget("awning");
  // This copy shares its storage with the document, so the edits made through links are seen by
  // the stage started from doc.
  Dictionary links = doc.get("mechanic_links").as_dictionary();
  links.get("gadgets").as_array()[0].as_dictionary().set("id", "crate");
  // Without an enabled group that counts "awning", mechanism("awning") would neither log nor
  // record anything, and the last two checks would fail.
  links.get("groups").as_array().push_back(Dictionary{{"id", "awning"}, {"category", "balloon"}, {"counter", "awning"}});
  doc.get("objects").as_array().push_back(Dictionary{{"id", "crate_bubble"}, {"type", "prop"}, {"art", "assets/art/bubble.png"},
                                                     {"x", 304}, {"y", 180}, {"z", 3}, {"collision_top", -1},
                                                     {"scale", Array{0.25, 0.25}}, {"flip", false}});
  Play p("play-awning", doc);
  const PropEntry& awning = p.rt->props["crate"];
  const Vec2 home = p.rt->k1_tents.at("crate");
  p.frames(1);  // inactive: at home, its bubble hidden
  EXPECT_EQ(awning.sprite->position, home);
  EXPECT_FALSE(p.rt->props["crate_bubble"].sprite->visible);
  p.rt->gadgets[0].active = true;
  p.hero().set_physics_process(true);
  // She starts one pixel above the top of the awning in its raised place, so she lands on it once
  // it is up.
  p.hero().position = {home.x + awning.size.x / 2, home.y - StageRuntime::AWNING_RISE + awning.top - 1};
  testing::internal::CaptureStdout();
  float lowest_velocity = 0;
  for (int i = 0; i < 30; ++i) {
    p.frames(1);
    // Up is negative, so the smallest value is the fastest rise. It has to be tracked through the
    // loop, because gravity has slowed her again by the last frame.
    lowest_velocity = std::min(lowest_velocity, p.hero().velocity.y);
  }
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(awning.sprite->position, (home - Vec2{0, StageRuntime::AWNING_RISE}));
  EXPECT_TRUE(p.rt->props["crate_bubble"].sprite->visible);
  EXPECT_LE(lowest_velocity, StageRuntime::AWNING_LAUNCH + 15);  // launched, then gravity
  EXPECT_TRUE(p.rt->mechanisms.count("awning"));
  EXPECT_NE(out.find("MECHANIC awning"), std::string::npos) << out;
}

TEST(StageRuntimePlay, CandiesShimmerByTheirXAndArePickedUpWithinReach) {
  Play p("play-candies");
  ASSERT_EQ(p.rt->candies.size(), 2u);
  p.hero().position = {1500, 224};
  p.frames(1);
  EXPECT_TRUE(p.rt->collected.empty());
  // Neighbours 40 apart run about 2.6 frames apart: the strips differ.
  EXPECT_NE(p.rt->candy_sprites[0]->region_rect(), p.rt->candy_sprites[1]->region_rect());
  // 16 pixels to the right of the second candy is 56 from the first, so just index 1 may be
  // collected.
  p.hero().position = p.rt->candies[1] + Vec2{16, StageRuntime::BODY_RAISE};
  p.frames(1);
  EXPECT_EQ(p.rt->collected, (std::set<size_t>{1}));
  EXPECT_FALSE(p.rt->candy_sprites[1]->visible);
  EXPECT_EQ(p.rt->score, StageRuntime::CANDY_POINTS);
}

TEST(StageRuntimePlay, ObjectivesCountOnlyEnabledGroups) {
  Dictionary none = fixture("fx-small");
  // With no groups there is nothing left to wait for, so the objectives are met from the start.
  // Reports for ids without an enabled group must leave no log line, no solved entry and no score.
  none.get("mechanic_links").as_dictionary().set("groups", Array{});
  Play empty("play-no-groups", none);
  EXPECT_TRUE(empty.rt->objectives_met());
  testing::internal::CaptureStdout();
  empty.rt->complete("chest");
  empty.rt->mechanism("awning");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(empty.rt->solved.empty());
  EXPECT_EQ(empty.rt->score, 0);
}

TEST(StageRuntimePlay, SaltPatchesAndTheEventLogDoNotGrowWithoutBound) {
  Play p("play-logs");
  p.hero().position = {1500, 224};
  p.rt->salt_trail({1400, 224}, Vec2{1500, 224});
  // 10 pixels past the end of the trail still counts as salted: a patch reaches further than its
  // own point.
  EXPECT_TRUE(p.rt->gum_salted({1510, 224}));
  for (size_t i = 0; i < StageRuntime::MAX_EVENTS + 50; ++i) p.rt->events.push_back(Dictionary{{"n", static_cast<int64_t>(i)}});
  // The clock is moved on by hand so that the patches outlive their time without hundreds of
  // frames; the single update then drops them and cuts the log back to exactly MAX_EVENTS.
  p.rt->world_clock = 10;
  p.frames(1);
  EXPECT_TRUE(p.rt->salt_patches.empty());
  EXPECT_EQ(p.rt->events.size(), StageRuntime::MAX_EVENTS);
}

TEST(StageRuntimePlay, DeveloperKeysWorkOnlyInDirectRuns) {
  struct Case {
    bool hosted;
    bool warps;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    RuntimeWorld w(std::string("play-keys-") + (c.hosted ? "hosted" : "direct"));
    Dictionary doc = fixture("fx-small");
    doc.set("stage_id", "4-2");
    StageRuntime* rt = w.start(doc, c.hosted);
    rt->player->set_physics_process(false);
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = eng::Key::NUM_3;
    ev.pressed = true;
    w.tree.service<eng::Input>().parse_input_event(ev);
    w.tree.step_frame();
    // The number keys count regions from one and checkpoint from zero, so key 3 gives index 2.
    EXPECT_EQ(rt->checkpoint, c.warps ? 2 : 0) << c.hosted;
    // She is left in mid-air with her own update off, so she cannot fall to 224 by herself:
    // reaching it proves that R respawned her, and in the hosted run she stays at 150.
    rt->player->position = {700, 150};
    ev.physical_key = eng::Key::R;
    w.tree.service<eng::Input>().parse_input_event(ev);
    w.tree.step_frame();
    EXPECT_EQ(rt->player->position.y == 224.0f, c.warps) << c.hosted;
  }
}

}  // namespace
}  // namespace noralune
