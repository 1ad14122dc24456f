// The layout stage runtime's start-up: launch options, the classic branch, the module choice,
// rule groups, and what the world loop builds from the fixture documents.
#include "src/runtime/stage_runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/image.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/candy_art.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_launcher.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stages/world7_lagoon.hpp"
#include "src/stage_ui/hud_bar.hpp"
#include "runtime/runtime_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using runtime_test::fixture;
using runtime_test::RuntimeWorld;

// The world's static bodies named "Solid" (the ground rectangles).
int solid_count(const StageRuntime& rt) {
  return static_cast<int>(std::count_if(rt.world->children().begin(), rt.world->children().end(),
                                        [](const auto& n) { return n->name() == "Solid"; }));
}

TEST(StageRuntimeStartUp, TheFixtureIsBuiltAndLogsItsRecordCount) {
  RuntimeWorld w("rt-ready");
  // The capture begins before start() because the ready line is printed while the stage is being
  // built.
  testing::internal::CaptureStdout();
  StageRuntime* rt = w.start(fixture("fx-small"));
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("STAGE_RUNTIME_READY 13 records; no historical placement builder"), std::string::npos) << out;
  EXPECT_TRUE(rt->initialized);
  EXPECT_EQ(rt->chapter, 4);
  EXPECT_DOUBLE_EQ(rt->time_left, 300.0);
  EXPECT_FLOAT_EQ(rt->data.width, 2400.0f);
  EXPECT_EQ(rt->world->name(), "TerrainAndPlayer");
  ASSERT_TRUE(rt->player.valid());
  EXPECT_EQ(rt->player->name(), "Noralune");
  EXPECT_EQ(rt->player->get_parent(), rt->world);
  EXPECT_EQ(rt->player->position, (Vec2{60, 224}));
  ASSERT_NE(rt->gate, nullptr);
  EXPECT_EQ(rt->gate->position, (Vec2{2300, 152}));
  ASSERT_EQ(rt->checkpoints.size(), 1u);
  // The index counts from zero, so the fixture's one lamp belongs to the third region.
  EXPECT_EQ(rt->checkpoints[0].get("checkpoint_index"), Variant(2));
  ASSERT_EQ(rt->enemies.size(), 1u);
  auto* bee = dynamic_cast<StageEnemy*>(rt->enemies[0].get());
  ASSERT_NE(bee, nullptr);
  EXPECT_EQ(bee->kind, "bee");
  EXPECT_EQ(bee->home, (Vec2{700, 210}));
  EXPECT_EQ(rt->trim.size(), 1u);
  EXPECT_TRUE(rt->items.count("key"));
  // The chest has no interaction of its own: the runtime made its target, before the document's.
  ASSERT_EQ(rt->targets.size(), 2u);
  EXPECT_EQ(rt->targets[0].kind, "chest");
  EXPECT_EQ(rt->targets[1].id, "key");
  EXPECT_FALSE(rt->hud_bar);
  EXPECT_TRUE(rt->hud->visible);
}

TEST(StageRuntimeStartUp, RegionOptionsWarpToTheirClampedStartEntry) {
  struct Case {
    const char* option;
    int index;
  };
  // The option counts from one and the index from zero, with five regions: "3" gives 2, "0" is
  // raised to the first and "9" lowered to the last, index 4, at x 60 + 480 * 4 = 1980. Text that
  // is no number also gives the first region. The logged warp counts from one again.
  for (const Case& c : {Case{"3", 2}, Case{"0", 0}, Case{"9", 4}, Case{"soon", 0}}) {
    RuntimeWorld w(std::string("rt-region-") + c.option, {std::string("--region=") + c.option});
    StageRuntime* rt = w.start(fixture("fx-small"));
    EXPECT_EQ(rt->checkpoint, c.index) << c.option;
    EXPECT_EQ(rt->active_start, c.index) << c.option;
    EXPECT_EQ(rt->player->position.x, 60.0f + 480.0f * static_cast<float>(c.index)) << c.option;
    EXPECT_EQ(rt->events.back(), Variant(Dictionary{{"debug_warp", c.index + 1}})) << c.option;
  }
}

TEST(StageRuntimeStartUp, StageIdsThatBreakTheRuleEndTheRun) {
  struct Case {
    const char* id;
    bool hosted;
    bool ok;
  };
  // A direct run takes a name such as fx-small but no empty id and no "!". A hosted run needs two
  // numbers, so the same fx-small fails there, and so does 4-x.
  for (const Case& c : {Case{"bad!", false, false}, Case{"", false, false}, Case{"fx-small", true, false}, Case{"4-x", true, false},
                        Case{"fx-small", false, true}}) {
    RuntimeWorld w(std::string("rt-id-") + std::to_string(c.hosted) + c.id);
    Dictionary doc = fixture("fx-small");
    // make() leaves the runtime outside the tree, so its id can be replaced before start-up reads
    // it. Start-up runs when set_current_scene takes the node, and the returned pointer is used
    // from then on because the unique_ptr has been moved.
    auto rt = w.make(doc, c.hosted);
    rt->stage_id = c.id;
    testing::internal::CaptureStderr();
    auto* added = static_cast<StageRuntime*>(w.tree.set_current_scene(std::move(rt)));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(added->initialized, c.ok) << c.id;
    // A refused id asks the tree to quit with code 1 and leaves the runtime uninitialized; an
    // accepted one does neither.
    EXPECT_EQ(w.tree.quit_requested(), !c.ok) << c.id;
    if (!c.ok) {
      EXPECT_EQ(w.tree.exit_code(), 1) << c.id;
      EXPECT_NE(err.find("Invalid stage id"), std::string::npos) << c.id;
    }
  }
}

TEST(StageRuntimeStartUp, AHostedRunIgnoresTheStageAndRegionOptions) {
  // Either option would show if it were obeyed: the stage id would become fx-small, and region 3
  // would set checkpoint to 2 instead of 0.
  RuntimeWorld w("rt-hosted-options", {"--stage=fx-small", "--region=3"});
  Dictionary doc = fixture("fx-small");
  doc.set("stage_id", "4-2");
  StageRuntime* rt = w.start(doc, true);
  EXPECT_EQ(rt->stage_id, "4-2");
  EXPECT_TRUE(rt->initialized);
  EXPECT_EQ(rt->checkpoint, 0);
  // The hosted HUD: the HUD bar with its pause button; the developer texts stay hidden.
  ASSERT_NE(rt->hud_bar, nullptr);
  EXPECT_EQ(rt->hud_bar->stage_label, "4-2");
  ASSERT_NE(rt->pause_button, nullptr);
  EXPECT_EQ(rt->pause_button->get_parent(), rt->hud_bar);
  EXPECT_FALSE(rt->hud->visible);
  EXPECT_FALSE(rt->hint->visible);
}

TEST(StageRuntimeStartUp, TheDevelopmentEditorHonoursTheOptionsInHostedRuns) {
  // The "editor" feature in the third argument is what makes the difference: with it the region
  // option counts in a hosted run too, and region 2 gives index 1.
  RuntimeWorld w("rt-editor-options", {"--region=2"}, {"pc", "editor"});
  Dictionary doc = fixture("fx-small");
  doc.set("stage_id", "4-2");
  StageRuntime* rt = w.start(doc, true);
  EXPECT_EQ(rt->checkpoint, 1);
}

TEST(StageRuntimeStartUp, AClassicDocumentStartsItsStageInTheNestedApplication) {
  RuntimeWorld w("rt-classic", {"--region=2"});
  testing::internal::CaptureStdout();
  StageRuntime* rt = w.start(fixture("1-2"));
  // For a classic document the runtime builds no layout stage of its own. It stays uninitialized
  // and adds a launcher named App as its child, which runs the stage.
  EXPECT_FALSE(rt->initialized);
  ASSERT_NE(rt->find_child("App", false), nullptr);
  // The App node is there at once, but its stage starts over the next frames, so the ready line
  // and running_stage() are checked after two of them.
  w.tree.step_frame();
  w.tree.step_frame();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("CLASSIC_JSON_READY 1-2 region=2"), std::string::npos) << out;
  auto* launcher = dynamic_cast<StageLauncher*>(rt->find_child("App", false));
  ASSERT_NE(launcher, nullptr);
  auto* host = dynamic_cast<Game*>(launcher->running_stage());
  ASSERT_NE(host, nullptr);
  // Stage 1-2 counts from one and the game's fields from zero, hence chapter 0 and stage 1.
  EXPECT_EQ(host->chapter, 0);
  EXPECT_EQ(host->stage, 1);
  // The region sets both the respawn point and her place, so a first death brings her back to
  // region 2 and not to the start of the stage.
  EXPECT_EQ(host->checkpoint, (Vec2{1200, 200}));
  EXPECT_EQ(host->player->position, (Vec2{1200, 200}));
}

TEST(StageRuntimeStartUp, AClassicDocumentWithoutRegionLogsRegionOne) {
  RuntimeWorld w("rt-classic-one");
  testing::internal::CaptureStdout();
  w.start(fixture("1-2"));
  w.tree.step_frame();
  w.tree.step_frame();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("CLASSIC_JSON_READY 1-2 region=1"), std::string::npos) << out;
}

// The nested application is for direct runs. A hosted runtime ends the run with code 1 and adds no
// App child.
TEST(StageRuntimeStartUp, AHostedRunRefusesAClassicDocument) {
  RuntimeWorld w("rt-classic-hosted");
  testing::internal::CaptureStderr();
  StageRuntime* rt = w.start(fixture("1-2"), true);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Missing or unsupported stage: 1-2"), std::string::npos) << err;
  EXPECT_TRUE(w.tree.quit_requested());
  EXPECT_EQ(w.tree.exit_code(), 1);
  EXPECT_EQ(rt->find_child("App", false), nullptr);
  EXPECT_FALSE(rt->initialized);
}

TEST(StageRuntimeStartUp, TheLastModuleIdPicksTheModule) {
  struct Case {
    Array modules;
    const char* id;
  };
  // The last id in the list wins, whichever way round the two stand. An empty list still gives a
  // module, with an empty id, so puzzle is set in each of the three cases.
  const Case cases[] = {{Array{}, ""}, {Array{"sorbet_peaks", "world7_lagoon"}, "world7_lagoon"}, {Array{"world7_lagoon", "sorbet_peaks"}, "sorbet_peaks"}};
  int k = 0;
  for (const Case& c : cases) {
    RuntimeWorld w("rt-module-" + std::to_string(k++));
    Dictionary doc = fixture("fx-small");
    doc.set("modules", c.modules);
    Dictionary table{{"puzzles", Array{}}};
    // Both tables are there in each case, so the module's choice cannot depend on which data
    // exists. The second is a deep copy, so that the two do not share one puzzles array.
    doc.set("extensions", Dictionary{{"stage5", table}, {"stage7", table.duplicate(true)}});
    StageRuntime* rt = w.start(doc);
    ASSERT_TRUE(rt->puzzle);
    EXPECT_EQ(rt->puzzle->id(), c.id);
    EXPECT_EQ(rt->puzzle->g, rt);
  }
  RuntimeWorld w("rt-module-lagoon");
  Dictionary doc = fixture("fx-small");
  doc.set("modules", Array{"sorbet_peaks", "world7_lagoon"});
  doc.set("extensions", Dictionary{{"stage7", Dictionary{{"puzzles", Array{}}}}});
  // An id alone could come from the wrong class, so the cast checks that the real lagoon module
  // was made.
  EXPECT_NE(dynamic_cast<World7Lagoon*>(w.start(doc)->puzzle.get()), nullptr);
}

TEST(StageRuntimeStartUp, ADisabledRuleGroupLeavesNoTargetsGadgetsBarriersOrCounter) {
  struct Case {
    const char* what;
    Array required;
    bool listed_disabled;
    bool on;
  };
  // A group is on when the records it requires exist and it is not listed as disabled. The second
  // case names "nobody", which is no record; the third has its record but is in the disabled list.
  const Case cases[] = {{"all records there", Array{"crate"}, false, true},
                        {"a required record missing", Array{"crate", "nobody"}, false, false},
                        {"listed as disabled", Array{"crate"}, true, false}};
  int k = 0;
  for (const Case& c : cases) {
    RuntimeWorld w("rt-groups-" + std::to_string(k++));
    Dictionary doc = fixture("fx-small");
    Array objects = doc.get("objects").as_array();
    objects.push_back(Dictionary{{"id", "bar"}, {"type", "prop"}, {"art", "assets/art/fence.png"}, {"x", 600}, {"y", 150}, {"z", 2},
                                 {"collision_top", -1}, {"scale", Array{0.25, 0.25}}, {"flip", false},
                                 {"barrier", Dictionary{{"shapes", Array{Dictionary{{"size", Array{40, 80}}, {"position", Array{20, 40}}}}}}}});
    // links shares its storage with doc, so the records pushed through it, and the disabled list
    // set on it below, reach the stage without being set back.
    Dictionary links = doc.get("mechanic_links").as_dictionary();
    links.get("interactions").as_array().push_back(Dictionary{{"id", "lever"}, {"owner", "crate"}, {"offset", Array{4, 0}}, {"kind", "switch"}});
    links.get("gadgets").as_array().push_back(Dictionary{{"id", "wheel"}, {"owner", "crate"}, {"offset", Array{0, 0}}, {"kind", "wheel"}});
    // The group ties the parts together by id: the lever target, the wheel gadget and the bar's
    // barrier are declared on their own above and stand or fall with this entry.
    links.get("groups").as_array().push_back(Dictionary{{"id", "lever"},
                                                        {"category", "puzzle"},
                                                        {"counter", "lever"},
                                                        {"required", c.required},
                                                        {"targets", Array{"lever"}},
                                                        {"gadgets", Array{"wheel"}},
                                                        {"barriers", Array{"bar"}}});
    if (c.listed_disabled) links.set("disabled", Array{"lever"});
    StageRuntime* rt = w.start(doc);
    const bool target = std::any_of(rt->targets.begin(), rt->targets.end(), [](const InteractionTarget& t) { return t.id == "lever"; });
    EXPECT_EQ(rt->enabled("lever"), c.on) << c.what;
    EXPECT_EQ(target, c.on) << c.what;
    EXPECT_EQ(rt->gadgets.size(), c.on ? 1u : 0u) << c.what;
    ASSERT_NE(rt->props["bar"].barrier, nullptr) << c.what;
    // The barrier's body is made in both cases. A disabled group just takes it off its collision
    // layer, so code that looks the body up still finds one, but nothing is stopped by it.
    EXPECT_EQ(rt->props["bar"].barrier->collision_layer(), c.on ? 1u : 0u) << c.what;
    const std::vector<std::string> counters = rt->active_counters("puzzle");
    EXPECT_EQ(std::find(counters.begin(), counters.end(), "lever") != counters.end(), c.on) << c.what;
    // The chest group stands either way.
    EXPECT_TRUE(rt->enabled("chest")) << c.what;
  }
}

TEST(StageRuntimeStartUp, AGapGroundMakesNoSolid) {
  RuntimeWorld w("rt-gap");
  StageRuntime* rt = w.start(fixture("fx-small"));
  // The two rectangles leave 800 to 864 open, a gap 64 wide, and the second ends at 864 + 1536 =
  // 2400, the width of the stage. The gap record appears neither in grounds nor as a body.
  ASSERT_EQ(rt->grounds.size(), 2u);
  EXPECT_EQ(rt->grounds[0], (Rect2{0, 224, 800, 90}));
  EXPECT_EQ(rt->grounds[1], (Rect2{864, 224, 1536, 90}));
  // Two ground solids; the crate's top is a body of its own.
  EXPECT_EQ(solid_count(*rt), 2);
}

TEST(StageRuntimeStartUp, ABlueCandyIsDrawnPinkButKeepsItsStyle) {
  RuntimeWorld w("rt-candy");
  StageRuntime* rt = w.start(fixture("fx-small"));
  ASSERT_EQ(rt->candies.size(), 2u);
  EXPECT_EQ(rt->candy_styles, (std::vector<std::string>{"pink", "blue"}));
  const TextureRegion pink = w.tree.service<CandyArt>().frame(0, "pink");
  ASSERT_TRUE(pink.valid());
  for (eng::Sprite2D* candy : rt->candy_sprites) {
    // Both sprites show the same frame here because no update has run yet; once frames pass, their
    // x sets them apart in the shimmer.
    EXPECT_EQ(candy->texture(), pink.texture);
    EXPECT_EQ(candy->region_rect(), pink.region);
    EXPECT_TRUE(candy->centered());
  }
  EXPECT_EQ(rt->candy_sprites[1]->position, (Vec2{240, 200}));
}

TEST(StageRuntimeStartUp, PropsGetTheirTopsTintsAndLabels) {
  RuntimeWorld w("rt-props");
  // A lantern picture served from the user data folder through the content override.
  w.dir.write("user/assets/fixture/lantern.png", "");
  ASSERT_TRUE(eng::Image(16, 16, eng::Color(1, 1, 1, 1)).save_png(w.tree.os().files(), "user://assets/fixture/lantern.png"));
  Dictionary doc = fixture("fx-small");
  Array objects = doc.get("objects").as_array();
  // The extra fields are set after the defaults and replace them, so the shelf's collision_top of
  // 6 takes the place of -1.
  auto prop = [](const char* id, const char* type, float x, Dictionary extra) {
    Dictionary r{{"id", id}, {"type", type}, {"art", "assets/fixture/lantern.png"}, {"x", x}, {"y", 100}, {"z", 3},
                 {"collision_top", -1}, {"scale", Array{0.5, 0.5}}, {"flip", false}};
    for (const auto& [k, v] : extra) r.set(k, v);
    return r;
  };
  objects.push_back(prop("unlit", "prop", 100, {{"label", Dictionary{{"text", "Dükkân"}, {"font_size", 6}}}}));
  objects.push_back(prop("lit", "checkpoint", 1500, {{"tint", Array{1, 0.5, 0.5, 1}}}));
  objects.push_back(prop("shelf", "prop", 200, {{"collision_top", 6}, {"home_offset", Array{4, 0}}}));
  StageRuntime* rt = w.start(doc);
  // The same picture is used twice: without a tint of its own it gets the unlit colour, while the
  // record's own tint wins for the other.
  EXPECT_EQ(rt->props["unlit"].sprite->modulate, StageRuntime::UNLIT_LANTERN);
  EXPECT_EQ(rt->props["lit"].sprite->modulate, eng::Color(1, 0.5f, 0.5f, 1));
  EXPECT_NE(rt->props["unlit"].sprite->find_child("Label"), nullptr);
  // The shelf: ratio 2, home 8 right of its sprite, the drawn size 16 x 2 = 32, a one-way top
  // strip 4 x 2 tall at home y + 12, inset 2 x 2 from both ends.
  const PropEntry& shelf = rt->props["shelf"];
  // Document offsets are scaled by the ratio of 2: home x is 200 + 4 * 2 = 208 and the top is 6 *
  // 2 = 12. The size comes from the picture instead, 16 pixels at scale 0.5, which gives 8.
  EXPECT_EQ(shelf.home, (Vec2{208, 100}));
  EXPECT_FLOAT_EQ(shelf.top, 12.0f);
  EXPECT_EQ(shelf.size, (Vec2{8, 8}));
  EXPECT_EQ(shelf.body, nullptr);  // a 16-pixel picture is too narrow for a walkable top
  const PropEntry& crate = rt->props["crate"];
  ASSERT_NE(crate.body, nullptr);
  // The body stands at the left end of the strip, 2 in from the crate's home at x 300. The shape's
  // position is its middle, so a strip of 14 by 4 sits at (7, 2). It is one-way, so she can jump
  // up through it and land on top.
  EXPECT_EQ(crate.body->position, (Vec2{302, 196}));
  ASSERT_EQ(crate.body->shape_count(), 1);
  EXPECT_EQ(crate.body->shape(0).size, (Vec2{14, 4}));
  EXPECT_EQ(crate.body->shape(0).position, (Vec2{7, 2}));
  EXPECT_TRUE(crate.body->shape(0).one_way);
}

TEST(StageRuntimeStartUp, BuildingOperationsPlaceByRecord) {
  RuntimeWorld w("rt-ops");
  StageRuntime* rt = w.start(fixture("fx-small"));
  EXPECT_EQ(rt->base("crate"), (Vec2{300, 196}));
  // Unknown ids give the fixed FAR_POINT instead of an error, and local_point returns it without
  // adding the offset, so callers can compare against it exactly.
  EXPECT_EQ(rt->base("nobody"), StageRuntime::FAR_POINT);
  EXPECT_EQ(rt->local_point("nobody", {5, 5}), StageRuntime::FAR_POINT);
  EXPECT_EQ(rt->local_point("crate", {8, 4}), (Vec2{308, 200}));
  EXPECT_EQ(rt->at("a0"), (Vec2{308, 200}));
  EXPECT_EQ(rt->at("a9"), StageRuntime::FAR_POINT);
  // Regions are 480 wide and the result is held to 0 to 4: 960 / 480 is exactly 2 and already
  // belongs to the third region, while 5000 would be 10 and gives 4.
  EXPECT_EQ(rt->region_at(-5), 0);
  EXPECT_EQ(rt->region_at(960), 2);
  EXPECT_EQ(rt->region_at(5000), 4);
  // Just the sprite moves, not the crate's home. attached() adds that shift of 30 to the key's own
  // place, so things fixed to a moving prop follow it.
  rt->props["crate"].sprite->position += Vec2{30, 0};
  EXPECT_EQ(rt->attached("key", "crate"), (Vec2{430, 200}));
  EXPECT_EQ(StageRuntime::vec(Array{3, 4}), (Vec2{3, 4}));
  // Equal pointers show that a picture is loaded once and shared, whether it is asked for by path
  // or by name. Code that wants to change its pixels has to work on a copy, as the lamps do.
  EXPECT_EQ(rt->png("assets/art/bubble.png"), rt->asset("bubble"));
  // Paths from a document never leave the content tree.
  testing::internal::CaptureStdout();
  // An absolute path and one that climbs out with ".." both give null, and the refusal is logged
  // with the stage id, so a bad document loses a picture but does not end the run.
  EXPECT_EQ(rt->png("/etc/hostname"), nullptr);
  EXPECT_EQ(rt->png("assets/../../etc/hostname"), nullptr);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("[CONTENT] fx-small: image path outside the content tree refused: /etc/hostname"), std::string::npos) << out;
}

}  // namespace
}  // namespace noralune
