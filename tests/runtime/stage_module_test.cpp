// The stage module contract: what a stage plays with the base module alone, and when the runtime
// calls a module's operations.
#include "src/runtime/stage_module.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/sprite_2d.hpp"
#include "src/classic/player.hpp"
#include "src/runtime/stage_drawer.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using runtime_test::fixture;
using runtime_test::RuntimeWorld;

// Puts the heroine's body point on a point.
void reach(StageRuntime& rt, Vec2 point) { rt.player->position = point + Vec2{0, StageRuntime::BODY_RAISE}; }

// A prop's sprite is placed by its top left corner, so half the size leads to the middle. It reads
// the sprite and not the home, and so follows a prop that has been moved.
Vec2 centre(const PropEntry& prop) { return prop.sprite->position + prop.size / 2; }

// The chest is approached through its home because it hasn't moved yet; opening lifts the sprite
// away from there. Its single completion is enough to meet all the objectives of this fixture.
TEST(StageModuleContract, WithoutAModuleChestsOpenAndCount) {
  RuntimeWorld w("module-chest");
  StageRuntime* rt = w.start(fixture("fx-small"));
  EXPECT_EQ(rt->puzzle->id(), "");
  EXPECT_FALSE(rt->objectives_met());
  reach(*rt, rt->props["chest"].home + rt->props["chest"].size / 2);
  // The "SOLVED" line goes to standard output, so the capture has to start before the press and be
  // fetched right after it.
  testing::internal::CaptureStdout();
  rt->interact();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("SOLVED chest"), std::string::npos);
  EXPECT_TRUE(rt->opened_chests.count("chest"));
  EXPECT_TRUE(rt->solved.count("chest"));
  EXPECT_EQ(rt->score, StageRuntime::PUZZLE_POINTS);
  EXPECT_TRUE(rt->objectives_met());
  // The open chest rises by 12 x its ratio and shows the open picture.
  EXPECT_EQ(rt->props["chest"].sprite->position, (rt->props["chest"].home - Vec2{0, 12}));
  EXPECT_EQ(rt->props["chest"].sprite->texture(), rt->asset("chest_open"));
  // A second press changes nothing.
  rt->interact();
  EXPECT_EQ(rt->score, StageRuntime::PUZZLE_POINTS);
}

TEST(StageModuleContract, AChestOpensOnlyWithTheKeyOfItsLock) {
  struct Case {
    const char* what;
    eng::Variant links;  // nil: the default lock ["key"]
    bool holding_key;
    bool opens;
  };
  // In the last case the heroine holds "key" while the chest asks for "gold_key": holding some key
  // isn't enough, and a lock whose key is no record stays shut.
  const Case cases[] = {{"default lock, key held", eng::Variant(), true, true},
                        {"default lock, no key", eng::Variant(), false, false},
                        {"a key that is no record", Array{"gold_key"}, true, false}};
  int k = 0;
  for (const Case& c : cases) {
    RuntimeWorld w("module-lock-" + std::to_string(k++));
    Dictionary doc = fixture("fx-small");
    Dictionary chest = runtime_test::record(doc, "chest");
    // The default lock is tested by taking "links" out of the record altogether, not by writing
    // the default into it.
    if (c.links.is_nil()) {
      chest.erase("links");
    } else {
      chest.set("links", c.links);
    }
    StageRuntime* rt = w.start(doc);
    reach(*rt, centre(rt->props["chest"]));
    // The key is put straight into the inventory, so the case depends only on the lock and not on
    // picking things up.
    if (c.holding_key) rt->inventory.insert("key");
    rt->interact();
    EXPECT_EQ(rt->opened_chests.count("chest") == 1, c.opens) << c.what;
    EXPECT_EQ(rt->objectives_met(), c.opens) << c.what;
  }
}

TEST(StageModuleContract, ATapPicksUpAndATapWithNothingInReachPutsTheCarriedPropHome) {
  RuntimeWorld w("module-carry");
  StageRuntime* rt = w.start(fixture("fx-small"));
  PropEntry& key = rt->props["key"];
  reach(*rt, centre(key));
  // nearest_target gives null when nothing is in reach, so this has to stop the test before the id
  // is read.
  ASSERT_NE(rt->nearest_target(), nullptr);
  EXPECT_EQ(rt->nearest_target()->id, "key");
  rt->interact();
  EXPECT_EQ(rt->carried, "key");
  // While a prop is carried no pickup is offered.
  EXPECT_EQ(rt->nearest_target(), nullptr);
  // The sprite is moved by hand to stand for the walk. The point is far from the other targets, so
  // the press finds nothing to act on and the carried key goes back to its home instead of staying
  // here.
  key.sprite->position = {1700, 100};  // carried away
  reach(*rt, {1700, 180});
  rt->interact();
  EXPECT_EQ(rt->carried, "");
  EXPECT_EQ(key.sprite->position, rt->items["key"].home);
  // A used-up item is no pickup any more.
  rt->consume("key");
  reach(*rt, centre(key));
  EXPECT_EQ(rt->nearest_target(), nullptr);
  // Using the key up hides it as well as ending the offer; the heroine stands right on it when
  // both are checked.
  EXPECT_FALSE(key.sprite->visible);
}

TEST(StageModuleContract, TheBaseAnswersOfTheOperations) {
  RuntimeWorld w("module-base");
  Dictionary doc = fixture("fx-small");
  // "lamp_art" is named only by this record, so it can be found only by searching the records.
  runtime_test::record(doc, "lamp_a").set("art_key", "lamp_art");
  StageRuntime* rt = w.start(doc);
  StageModule& m = *rt->puzzle;
  // A key the presentation lacks: the art of the first record with that art_key.
  EXPECT_EQ(m.asset_path("lamp_art"), "assets/art/checkpoint.png");
  EXPECT_EQ(rt->asset("lamp_art"), rt->png("assets/art/checkpoint.png"));
  EXPECT_EQ(m.asset_path("bubble"), "assets/art/bubble.png");
  EXPECT_EQ(m.asset_path("nothing"), "");
  EXPECT_EQ(m.bubble_texture(), rt->asset("bubble"));
  EXPECT_EQ(m.rope_texture(), rt->asset("bubble"));
  EXPECT_EQ(m.item_label("key"), "key");
  EXPECT_EQ(m.action_label("pickup"), "Al");
  EXPECT_EQ(m.action_label("chest"), "Sandığı aç");
  EXPECT_EQ(m.action_label("switch"), "");
  // The base module passes the given point through unchanged and rules out no target, so a module
  // overrides these only where its stage differs.
  EXPECT_EQ(m.gadget_point(BalloonGadget{}, {3, 4}), (Vec2{3, 4}));
  EXPECT_TRUE(m.target_available(InteractionTarget{}));
}

// Counts the runtime's calls.
class CountingModule : public StageModule {
 public:
  int ticks = 0, visual_ticks = 0, effects = 0, canals = 0;
  void tick(double) override { ++ticks; }
  void visual_tick(double) override { ++visual_ticks; }
  void draw_effects(eng::Canvas&) override { ++effects; }
  void draw_canal(eng::Canvas&) override { ++canals; }
};

TEST(StageModuleContract, AfterTheEndTickStopsWhileVisualTickAndTheDrawersGoOn) {
  RuntimeWorld w("module-end");
  StageRuntime* rt = w.start(fixture("fx-small"));
  auto counting = std::make_unique<CountingModule>();
  // The plain pointer is taken before the module is moved into the stage. It stays good as long as
  // the stage keeps this module.
  CountingModule* m = counting.get();
  // The module is swapped in after the stage has started, so its link to the runtime is set here
  // by hand, before the first frame can call it.
  m->g = rt;
  rt->puzzle = std::move(counting);
  rt->player->set_physics_process(false);
  // The frame's drawing may already have painted the drawers; what was asked for and not yet
  // painted is painted here. Either way each frame paints each drawer once.
  auto draw_both = [&] {
    // update_commands paints only what is still pending, so calling it after the frame can't count
    // a drawer twice.
    rt->effects_drawer->update_commands();
    rt->canal_drawer->update_commands();
    EXPECT_FALSE(rt->effects_drawer->redraw_pending());
    EXPECT_FALSE(rt->canal_drawer->redraw_pending());
  };
  w.tree.step_frame();
  draw_both();
  EXPECT_EQ(m->ticks, 1);
  EXPECT_EQ(m->visual_ticks, 1);
  EXPECT_EQ(m->effects, 1);
  EXPECT_EQ(m->canals, 1);
  // One frame ran before the end and three run after it: tick stays at 1, while the visual tick
  // and both drawers reach 1 + 3 = 4.
  rt->end_run(false);
  for (int i = 0; i < 3; ++i) {
    w.tree.step_frame();
    draw_both();
  }
  EXPECT_EQ(m->ticks, 1);
  EXPECT_EQ(m->visual_ticks, 4);
  EXPECT_EQ(m->effects, 4);
  EXPECT_EQ(m->canals, 4);
  // Frozen, the per-frame update stops too.
  rt->frozen = true;
  w.tree.step_frame();
  EXPECT_EQ(m->visual_ticks, 4);
}

TEST(StageModuleContract, CounterOperationsCountOnlyActiveCounters) {
  RuntimeWorld w("module-counters");
  Dictionary doc = fixture("fx-small");
  // The new group is added through a copied Array and not set back, which works only because the
  // copy shares its contents with the document. Its category is "balloon", so its completion
  // counts there and not under "puzzle".
  Array groups = doc.get("mechanic_links").as_dictionary().get("groups").as_array();
  groups.push_back(Dictionary{{"id", "awning"}, {"category", "balloon"}, {"counter", "awning"}});
  StageRuntime* rt = w.start(doc);
  testing::internal::CaptureStdout();
  // Each operation is called with an unknown id and twice with a known one. The exact output below
  // shows that unknown ids and repeats print nothing.
  rt->complete("nothing");
  rt->mechanism("nothing");
  rt->complete("chest");
  rt->complete("chest");
  rt->mechanism("awning");
  rt->mechanism("awning");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "SOLVED chest\nMECHANIC awning\n");
  // The score holds the points of one puzzle only: the repeat adds none, and neither does the
  // mechanism.
  EXPECT_EQ(rt->score, StageRuntime::PUZZLE_POINTS);
  EXPECT_EQ(rt->done_count("puzzle"), 1);
  EXPECT_EQ(rt->done_count("balloon"), 1);
  EXPECT_TRUE(rt->objectives_met());
  // Guards the index below, since size() - 2 would wrap around on a shorter list. The chest's
  // event comes second to last because the awning's follows it and the repeats add none.
  ASSERT_GE(rt->events.size(), 2u);
  EXPECT_EQ(rt->events[rt->events.size() - 2].as_dictionary().get("puzzle"), eng::Variant("chest"));
}

}  // namespace
}  // namespace noralune
