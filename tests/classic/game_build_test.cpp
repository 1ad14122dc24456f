// Building a classic stage: the order of the build, what each actor is given before it enters
// the tree, the level dictionary's copy, solids, decor, candies, the HUD layer and the pause box,
// and the layout adapter that makes the host.
#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/audio/audio_player.hpp"
#include "engine/canvas/canvas_layer.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/io/json.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/ui/button.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/classic_layout_export.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/stage_atmosphere.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/stage_ui/hud.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using game_bench::Bench;
using game_bench::flat_level;

// What kind of piece a node of the stage is, in the words of the build order.
std::string piece(const eng::Node* n) {
  // The first cast that fits decides the name, so a class must be asked for before any base class
  // of it that also stands in this list.
  if (dynamic_cast<const StageAtmosphere*>(n)) return "atmosphere";
  if (dynamic_cast<const BubbleLift*>(n)) return "lift";
  if (dynamic_cast<const Enemy*>(n)) return "enemy";
  if (dynamic_cast<const Player*>(n)) return "heroine";
  if (dynamic_cast<const eng::Camera2D*>(n)) return "camera";
  if (dynamic_cast<const eng::CanvasLayer*>(n)) return "hud";
  // One node class plays both roles, so the bus tells them apart: "Music" gives music and any
  // other bus name counts as effects.
  if (const auto* audio = dynamic_cast<const eng::AudioPlayer*>(n)) return audio->bus == "Music" ? "music" : "effects";
  if (dynamic_cast<const eng::StaticBody2D*>(n)) return "solid";
  if (dynamic_cast<const Controls*>(n)) return "touch";
  if (dynamic_cast<const eng::Button*>(n)) return "pause";
  if (dynamic_cast<const ContextHints*>(n)) return "hints";
  if (dynamic_cast<const Hud*>(n)) return "painter";
  if (const auto* sprite = dynamic_cast<const eng::Sprite2D*>(n)) {
    // Sprites are told apart by z_index alone. One that is not on the backdrop layer is called
    // decor, whatever it shows.
    return sprite->z_index == Game::BACKDROP_LAYER ? "backdrop" : "decor";
  }
  if (const auto* cut = dynamic_cast<const eng::Polygon2D*>(n)) return cut->z_index == Game::OVEN_LAYER ? "oven" : "decor";
  // A node of an unforeseen kind gets its raw type name, which depends on the compiler. It then
  // stands in the order as an extra entry and fails the comparison instead of being passed over.
  return typeid(*n).name();
}

// Compares with a tolerance of a thousandth of a unit, because scaled rectangles are worked out in
// floats and need not match bit for bit.
bool same_place(const Rect2& a, const Rect2& b) {
  return (a.position - b.position).length() < 1e-3f && (a.size - b.size).length() < 1e-3f;
}

// The pieces under a node in child order, a run of one kind counted once.
std::vector<std::string> order_of(const eng::Node& parent) {
  std::vector<std::string> order;
  for (const auto& child : parent.children()) {
    std::string p = piece(child.get());
    // Only neighbours are merged. Two enemies in a row give one "enemy", but enemy, heroine, enemy
    // would give three entries, so a piece built out of its turn still shows.
    if (order.empty() || order.back() != p) order.push_back(p);
  }
  return order;
}

// The listener is connected before the stage starts and looks at each node at the moment it is
// added. A host pointer filled in only after add_child would look right at the end of the build
// but is caught here.
TEST(GameBuild, AWorldTwoStageIsBuiltInOrderAndEveryActorKnowsItsHostFirst) {
  Bench bench("build-order");
  std::vector<std::string> without_host;
  bench.tree.node_added.connect([&](eng::Node* n) {
    // Kinds with no host pointer to check stay known, so the list gathers only the five actor and
    // HUD types tested below.
    bool known = true;
    if (auto* e = dynamic_cast<Enemy*>(n)) known = e->game != nullptr;
    if (auto* p = dynamic_cast<Player*>(n)) known = p->game != nullptr;
    if (auto* h = dynamic_cast<Hud*>(n)) known = h->game != nullptr;
    if (auto* c = dynamic_cast<ContextHints*>(n)) known = c->game != nullptr;
    if (auto* a = dynamic_cast<StageAtmosphere*>(n)) known = a->game != nullptr;
    if (!known) without_host.push_back(piece(n));
  });
  LevelData level = flat_level(1, 1);
  // Two ovens and two enemies are enough to show that each kind is built as one unbroken run,
  // since a split run would appear twice in the order.
  level.ovens = {{450, 224}, {1240, 224}};
  level.enemies = {Levels::enemy("bee", 300, 198, 20), Levels::enemy("wasp", 600, 198, 20)};
  Game* host = bench.start(1, 1, level);

  // Child order is compared exactly, so moving a build step breaks this list even if the same
  // nodes exist. This level yields no lift or decor entry, and those two places in the order are
  // not covered here.
  EXPECT_EQ(order_of(*host), (std::vector<std::string>{"backdrop", "atmosphere", "oven", "solid", "enemy", "heroine",
                                                       "camera", "hud", "music", "effects"}));
  // The HUD's own children are a separate list, because order_of looks one level deep and sees the
  // whole layer as a single "hud".
  EXPECT_EQ(order_of(*host->hud), (std::vector<std::string>{"touch", "pause", "hints", "painter"}));
  EXPECT_TRUE(without_host.empty()) << without_host.size();
  ASSERT_NE(host->economy, nullptr);
  EXPECT_EQ(host->economy->game, host);
  EXPECT_EQ(host->controls, host->touch_controls());
  EXPECT_EQ(host->hud_painter->game, host);
  EXPECT_EQ(host->contextual_hints->z_index, Game::HINTS_LAYER);
  EXPECT_EQ(host->hud_layer->layer, Game::HUD_CANVAS_LAYER);
  EXPECT_EQ(host->enemies.size(), 2u);
  EXPECT_EQ(host->player->position, (Vec2{100, 224}));
  EXPECT_EQ(host->player->z_index, Game::ACTOR_LAYER);
  EXPECT_EQ(host->checkpoint, level.spawn);
  // The backdrops alternate: the odd ones, 1 and 3, are mirrored and the even ones, 0, 2 and 4,
  // are not.
  EXPECT_TRUE(host->backdrops[1]->flip_h() && host->backdrops[3]->flip_h());
  EXPECT_FALSE(host->backdrops[0]->flip_h() || host->backdrops[2]->flip_h() || host->backdrops[4]->flip_h());
  EXPECT_EQ(host->backdrops[0]->z_index, Game::BACKDROP_LAYER);
  EXPECT_EQ(host->backdrop_overlays[0], nullptr);  // Candy Forest only
  EXPECT_EQ(host->music->bus, "Music");
  for (eng::AudioPlayer* player : host->effects) EXPECT_EQ(player->bus, "Effects");
  // The heroine stands at (100, 224) while the camera starts at (240, 135), so its starting point
  // is not simply her position.
  EXPECT_EQ(host->camera->position, (Vec2{240, 135}));
  EXPECT_TRUE(host->camera->position_smoothing_enabled);
  EXPECT_FLOAT_EQ(host->camera->position_smoothing_speed, 7.0f);
  EXPECT_TRUE(host->camera->is_current());
}

TEST(GameBuild, StageFourOneHasItsLiftsAndCandyForestItsOverlays) {
  Bench bench("build-lifts");
  // No level is passed here, so the stage's own data supplies the lifts, unlike the tests that
  // hand in a flat level.
  Game* city = bench.start(3, 0);
  // Without this check an empty lift list would let the loop below pass without testing a single
  // lift.
  ASSERT_FALSE(city->data.lifts.empty());
  ASSERT_EQ(city->lifts.size(), city->data.lifts.size());
  for (size_t i = 0; i < city->lifts.size(); ++i) {
    EXPECT_EQ(city->lifts[i]->game, city);
    // A lift's index is its place in data.lifts, so nodes and specs must be made in the same order
    // and none may be skipped.
    EXPECT_EQ(city->lifts[i]->index, static_cast<int>(i));
    EXPECT_EQ(city->lifts[i]->spec.base, city->data.lifts[i].base);
    EXPECT_EQ(city->lifts[i]->z_index, Game::LIFT_LAYER);
  }
  EXPECT_TRUE(city->economy_enabled());
  city->queue_free();

  Game* forest = bench.start(0, 0, flat_level(0, 0));
  // Each slot must be filled in this world. In the world two stage above, the first slot of the
  // same array stays null, so code that walks the overlays has to allow for null.
  for (eng::Sprite2D* overlay : forest->backdrop_overlays) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->z_index, Game::BACKDROP_OVERLAY_LAYER);
  }
  EXPECT_TRUE(forest->is_forest() && forest->economy_enabled());
}

// A refused host has already entered the tree, so it queues its own deletion and is gone one frame
// later, without ever reporting an end to the level.
TEST(GameBuild, AStageTheCatalogueDoesNotOfferBuildsNothing) {
  Bench bench("build-none");
  Game* host = bench.start(9, 0);
  int ends = 0;
  host->finished.connect([&](bool, Dictionary) { ++ends; });
  EXPECT_EQ(host->get_child_count(), 0u);
  EXPECT_TRUE(host->is_queued_for_deletion());
  // This frame carries out the queued deletion, after which host must not be used. That is why the
  // checks on it come first and the later ones go through the root and the local counter.
  bench.tree.step_frame();
  EXPECT_EQ(bench.tree.root()->find_child("Game", false), nullptr);
  EXPECT_EQ(ends, 0);
}

TEST(GameBuild, PlayChangesTheHostsCopyOfTheAuthoredLevelOnly) {
  Bench bench("build-copy");
  // The cloud is authored at y 200, above the floor at 224. The build settles it and fills in its
  // visible field, two changes that let the test tell the played copy from the authored one.
  LevelData level = flat_level(2, 0);
  DecorItem cloud;
  cloud.pos = {300, 200};
  cloud.kind_index = 0;
  level.decor = {cloud};
  level.candies = {{500, 190}};
  Game* host = bench.start(2, 0, level);
  ASSERT_EQ(host->data.decor.size(), 1u);
  EXPECT_EQ(host->data.decor[0].pos, (Vec2{300, 224}));  // stood on the floor
  EXPECT_TRUE(host->data.decor[0].visible.has_value());
  // The authored record must still hold 200 and an unset visible field. If the two levels shared
  // their decor, both would show the settled values.
  EXPECT_EQ(host->authored_data->decor[0].pos, (Vec2{300, 200}));
  EXPECT_FALSE(host->authored_data->decor[0].visible.has_value());
}

TEST(GameBuild, SolidsAreBodiesOfLayerOneAndLedgesAreOneWayOnlyInCandyForest) {
  struct Case {
    int chapter;
    float height;
    bool one_way;
  };
  // The first two cases enclose the height limit in chapter 0: a solid 18 high is one-way and one
  // 20 high is not. The last two show that 18 is not enough in other chapters.
  const Case cases[] = {{0, 18, true}, {0, 20, false}, {1, 18, false}, {2, 18, false}};
  for (const Case& c : cases) {
    Bench bench("build-solids");
    LevelData level = flat_level(c.chapter, 0);
    // The ledge is appended after the flat level's single ground solid, so its body is number 1.
    // Bodies follow the order of the solids.
    level.solids.push_back({600, 150, 80, c.height});
    Game* host = bench.start(c.chapter, 0, level);
    ASSERT_EQ(host->solid_bodies.size(), 2u);
    eng::StaticBody2D* ledge = host->solid_bodies[1];
    EXPECT_EQ(ledge->collision_layer(), 1u);
    EXPECT_EQ(ledge->collision_mask(), 2u);
    // A body is placed by its centre, while a solid is stored by its top left corner. For the
    // ledge 18 high that is x 600 + 80 / 2 = 640 and y 150 + 18 / 2 = 159.
    EXPECT_EQ(ledge->position, (Vec2{640, 150 + c.height / 2}));
    EXPECT_EQ(ledge->shape(0).size, (Vec2{80, c.height}));
    EXPECT_EQ(ledge->shape(0).one_way, c.one_way) << c.chapter << " " << c.height;
  }
}

TEST(GameBuild, DecorThatFitsNowhereIsDroppedWithItsShop) {
  Bench bench("build-shop");
  LevelData level = flat_level(2, 1);
  // The floors are 30 and 400 wide with a gap between them. The second has room for the kept piece
  // at x 1100, but neither can carry the crowded one at scale 20.
  level.solids = {{0, 224, 30, 90}, {1000, 224, 400, 90}};
  auto shop = std::make_shared<ShopRecord>();
  shop->type = "candy";
  // The level's shop list and the decor item below hold the same shared record, which ties the
  // shop to the building that stands for it.
  level.shops = {shop};
  DecorItem kept;
  kept.pos = {1100, 224};
  kept.kind_index = 1;
  DecorItem crowded;  // a palace too wide for every floor, even shrunk
  crowded.pos = {10, 224};
  crowded.kind_index = 0;
  crowded.scale = 20.0f;
  crowded.shop = shop;
  level.decor = {kept, crowded};
  Game* host = bench.start(2, 1, level);
  ASSERT_EQ(host->data.decor.size(), 1u);
  // The kind index shows which item survived, since a count of one alone would also fit the wrong
  // piece being dropped.
  EXPECT_EQ(host->data.decor[0].kind_index, 1);
  EXPECT_TRUE(host->data.shops.empty());
  ASSERT_EQ(host->decor_nodes.size(), 1u);
  EXPECT_EQ(host->decor_nodes[0]->z_index, Game::DECOR_LAYER);
  EXPECT_EQ(host->decor_nodes[0]->modulate, level.tint);
}

TEST(GameBuild, EachCandyKeepsItsOwnColourAndHiddenMark) {
  Bench bench("build-candies");
  LevelData level = flat_level(1, 0);
  // The first two candies share one position on purpose. They must stay two collectibles with
  // different colours, so styles go by index and cannot be looked up by place.
  level.candies = {{400, 190}, {400, 190}, {600, 190}};
  level.candy_styles = {"mint", "lemon"};  // shorter than the candies: the rest are pink
  level.hidden_candies = {{600, 190}};
  Game* host = bench.start(1, 0, level);
  ASSERT_EQ(host->collectibles.size(), 3u);
  EXPECT_EQ(host->collectibles[0].colour, "mint");
  EXPECT_EQ(host->collectibles[1].colour, "lemon");
  EXPECT_EQ(host->collectibles[2].colour, "pink");
  EXPECT_FALSE(host->collectibles[0].hidden);
  // The hidden mark is authored as a position, not an index: (600, 190) matches the third candy,
  // and the first, at (400, 190), stays plain.
  EXPECT_TRUE(host->collectibles[2].hidden);
}

TEST(GameBuild, AnEnemyTakesEveryFieldOfItsRecord) {
  Bench bench("build-enemy");
  Game* host = bench.start(1, 0, flat_level());
  // This record sets none of the optional fields, so the checks on it pin the defaults: lift -1,
  // direction 1, the "species" rule and two empty dictionaries.
  EnemySpec plain = Levels::enemy("cookie", 300, 207, 21);
  EnemySpec authored = Levels::enemy("waffle", 700, 207, 40);
  authored.lift = 2;
  authored.editor_direction = -1;
  authored.editor_behavior = Dictionary{{"mode", "walk"}};
  authored.visibility = "always";
  authored.editor_record = Dictionary{{"id", "e7"}};
  Enemy* a = host->spawn_enemy(plain);
  Enemy* b = host->spawn_enemy(authored);
  EXPECT_EQ(a->kind, "cookie");
  EXPECT_EQ(a->home, (Vec2{300, 207}));
  // No frame runs after the spawn, so the position still equals home. A step could let the enemy
  // move before it is compared.
  EXPECT_EQ(a->position, (Vec2{300, 207}));
  EXPECT_FLOAT_EQ(a->patrol, 21);
  EXPECT_EQ(a->lift, -1);
  EXPECT_EQ(a->direction, 1);
  EXPECT_EQ(a->visibility_rule, "species");
  EXPECT_TRUE(a->layout_record.empty() && a->editor_behavior.empty());
  EXPECT_EQ(b->lift, 2);
  EXPECT_EQ(b->direction, -1);
  EXPECT_EQ(b->visibility_rule, "always");
  EXPECT_EQ(b->editor_behavior.get("mode"), eng::Variant("walk"));
  EXPECT_EQ(b->layout_record.get("id"), eng::Variant("e7"));
  EXPECT_EQ(b->z_index, Game::ACTOR_LAYER);
  EXPECT_EQ(b->game, host);
  // A new enemy goes to the back of the host's list, behind those spawned earlier.
  EXPECT_EQ(host->enemies.back().get(), b);
}

TEST(GameBuild, ThePauseBoxAndTheTouchPauseAreaMoveTogether) {
  Bench bench("build-hud");
  Game* host = bench.start(1, 0, flat_level());
  int pauses = 0;
  host->pause_requested.connect([&] { ++pauses; });
  Controls* touch = host->touch_controls();
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(host->pause_button->get_rect(), (Rect2{444, 4, 31, 28}));
  EXPECT_TRUE(same_place(touch->pause_rect, host->pause_button->get_rect()));

  bench.tree.root()->set_meta("desktop_full_bleed", true);  // the strip shrinks 8 units from every edge
  // The mark is set before the resize, and no frame runs before the checks, so both the button and
  // the touch area must have moved by the time set_size returns.
  host->hud->set_size({480, 271});
  // Taking 8 units from each side leaves 480 - 16 = 464, a scale of about 0.967. The box's left
  // edge goes from 444 to 8 + 429.2 = 437.2 and its width from 31 to about 29.97.
  const float k = 464.0f / 480.0f;
  EXPECT_NEAR(host->pause_button->get_rect().position.x, 8 + 444 * k, 1e-3);
  EXPECT_NEAR(host->pause_button->get_rect().size.x, 31 * k, 1e-3);
  EXPECT_TRUE(same_place(touch->pause_rect, host->pause_button->get_rect()));

  // Both raise the pause request at the end of the frame.
  touch->pause_tapped.emit();
  host->pause_button->press();
  // Nothing may arrive before the frame is stepped. The two requests are then delivered
  // separately, giving 2, and are not merged into one.
  EXPECT_EQ(pauses, 0);
  bench.tree.step_frame();
  EXPECT_EQ(pauses, 2);
}

TEST(GameBuild, LeavingTheTreeSilencesTheStage) {
  Bench bench("build-exit");
  Game* host = bench.start(1, 0, flat_level());
  // remove_child hands over ownership, so the result has to be kept. Were it dropped, the host
  // would be destroyed before the checks below could read it.
  std::unique_ptr<eng::Node> out = bench.tree.root()->remove_child(host);
  EXPECT_EQ(host->music->stream, nullptr);
  for (eng::AudioPlayer* player : host->effects) EXPECT_FALSE(player->playing());
}

// --- The layout adapter ----------------------------------------------------------------------------

// A small classic document of stage 2-1: one ground under a 960-wide stage.
Dictionary classic_document(const char* status = "pass") {
  // The terrain blocks are left empty and the ground is given only under extensions.classic.data,
  // as a tagged Rect2. The solids checked later can therefore come only from there.
  auto parsed = eng::parse_json(R"({
    "format_version": 1, "stage_id": "2-1", "title": "Test", "world_width": 960,
    "regions": [{"start": 0, "end": 480, "background": "sky"}],
    "background_sets": [{"id": "sky", "renderer": "flat", "layers": []}],
    "player_start": [{"x": 40, "y": 200}],
    "checkpoints": [], "objects": [], "enemies": [], "record_order": [], "modules": [],
    "terrain": {"blocks": [], "material": {}, "surface_y": 224},
    "mechanic_links": {"groups": [], "interactions": [], "gadgets": [], "disabled": [], "anchors": {}},
    "presentation": {}, "runtime_profile": "classic_v1",
    "extensions": {"classic": {"chapter": 1, "stage": 0, "editable_fields": {},
                   "data": {"solids": [{"$type": "Rect2", "value": [0, 224, 960, 90]}]}}}})");
  Dictionary d = parsed->as_dictionary();
  // The status is set after parsing, so one text serves both the accepted and the refused
  // document.
  d.set("migration_status", status);
  return d;
}

TEST(GameLayoutAdapter, MakesHostsOfTheOfferedStagesOnly) {
  Bench bench("adapter-offer");
  EXPECT_EQ(StageLegacyAdapter::create_game(bench.tree, 9, 0), nullptr);
  // Chapters and stages count from zero: this asks for a fourth stage of the second chapter, which
  // is refused just like an unknown chapter.
  EXPECT_EQ(StageLegacyAdapter::create_game(bench.tree, 1, 3), nullptr);
  std::unique_ptr<Game> host = StageLegacyAdapter::create_game(bench.tree, 2, 2);
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->chapter, 2);
  EXPECT_EQ(host->stage, 2);
  EXPECT_FALSE(host->force_legacy_layout);
  // Its packaged document is the authored level, and that is the code-built one.
  ASSERT_TRUE(host->authored_data.has_value());
  EXPECT_EQ(host->authored_data->solids, Levels::make(2, 2)->solids);
  EXPECT_EQ(host->authored_data->spawn, Levels::make(2, 2)->spawn);
  // create_game only prepares the host and gives it to the caller. The stage is built when the
  // caller adds it to a tree.
  EXPECT_FALSE(host->is_inside_tree());
  EXPECT_TRUE(StageLegacyAdapter::create_game(bench.tree, 1, 0, true)->force_legacy_layout);
}

TEST(GameLayoutAdapter, AUsableDocumentBecomesTheAuthoredLevelUnlessALegacySwitchIsSet) {
  struct Case {
    std::vector<std::string> args;
    const char* status;
    bool force_old;
    bool authored;
  };
  // Only the first case keeps the document. Each of the others changes one thing, the status, the
  // command line switch or the argument, to show that it is enough by itself to rule the document
  // out.
  const Case cases[] = {{{}, "pass", false, true},
                        {{}, "review", false, false},
                        {{"--legacy-levels"}, "pass", false, false},
                        {{}, "pass", true, false}};
  for (const Case& c : cases) {
    eng::testing::TempDir content("adapter-content");
    for (const char* folder : {"assets/fonts", "assets/i18n"}) {
      std::filesystem::create_directories((content / folder).parent_path());
      // The link target is made absolute because a relative one would be resolved from the link's
      // own folder. NORALUNE_CONTENT must be set for this test to run.
      std::filesystem::create_directory_symlink(std::filesystem::absolute(std::getenv("NORALUNE_CONTENT")) / folder,
                                                content / folder);
    }
    // The document has to be in place before the host is created, since create_game is what reads
    // it.
    content.write("data/stages/2-1_layout.json", eng::to_json(classic_document(c.status)));
    Bench bench("adapter-doc", c.args, content.path().string());
    testing::internal::CaptureStdout();
    std::unique_ptr<Game> host = StageLegacyAdapter::create_game(bench.tree, 1, 0, c.force_old);
    // The capture is closed before the first assertion, because a failed ASSERT returns at once
    // and would leave standard output captured for the tests that follow.
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(host, nullptr);
    // This line is expected in all four cases, so finding the document is logged even when it is
    // then not used.
    EXPECT_NE(log.find("[CONTENT] stages/2-1_layout.json -> "), std::string::npos) << log;
    EXPECT_EQ(host->authored_data.has_value(), c.authored) << c.status;
    EXPECT_EQ(host->layout_document.empty(), !c.authored);
    // The flag records a request for the old layout, by argument or by switch. A document refused
    // for its status leaves it false, though the result is also a host without authored data.
    EXPECT_EQ(host->force_legacy_layout, c.force_old || !c.args.empty());
    if (!c.authored) continue;
    EXPECT_FLOAT_EQ(host->authored_data->width, 960);
    EXPECT_EQ(host->authored_data->spawn, (Vec2{40, 200}));
    // Built, it plays the authored level.
    Game* playing = bench.tree.root()->add_child(std::move(host));
    // The host was moved into the tree above and is now empty, so the built stage is reached
    // through playing.
    EXPECT_EQ(playing->data.solids, (std::vector<Rect2>{{0, 224, 960, 90}}));
    EXPECT_EQ(playing->player->position, (Vec2{40, 200}));
  }
}

// A player's copy of a classic stage's document in the user data folder replaces the packaged one;
// a copy that cannot be read leaves the packaged document in play, not the code-built level alone.
TEST(GameLayoutAdapter, AnOverrideOfAClassicStageDocumentReplacesThePackagedOne) {
  const LevelData made = Levels::make(1, 0).value();
  Dictionary doc = ClassicLayoutExport::document(1, 0).value();
  // The exported document is changed in just two places, the start and the objects, so the solids
  // must still equal the code-built ones in both cases.
  doc.set("player_start", Array{Dictionary{{"x", 300}, {"y", 150}}});
  doc.set("objects", Array{Dictionary{{"id", "extra_candy"}, {"type", "pickup"}, {"art", "assets/art/candy.png"}, {"x", 400},
                                      {"y", 180}, {"z", 0}, {"collision_top", -1}, {"scale", Array{1, 1}}, {"candy_variant", "mint"}}});
  struct Case {
    const char* name;
    std::string text;
    Vec2 spawn;
    size_t candies;
    bool rejected;
  };
  // The good copy moves the spawn and adds one candy to those the level already has. The broken
  // copy must give exactly the spawn and candy count of the untouched level.
  const Case cases[] = {{"moved", eng::to_json(doc), {300, 150}, made.candies.size() + 1, false},
                        {"broken", "{ not json", made.spawn, made.candies.size(), true}};
  for (const Case& c : cases) {
    Bench bench(std::string("adapter-override-") + c.name);
    bench.dir.write("user/stages/2-1_layout.json", c.text);
    testing::internal::CaptureStdout();
    std::unique_ptr<Game> host = StageLegacyAdapter::create_game(bench.tree, 1, 0);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(host, nullptr) << c.name;
    // Authored data must be there even for the broken copy: it shows that the packaged document
    // was loaded, which equal spawns and solids alone could not prove.
    ASSERT_TRUE(host->authored_data.has_value()) << c.name << log;
    EXPECT_EQ(host->authored_data->spawn, c.spawn) << c.name;
    EXPECT_EQ(host->authored_data->candies.size(), c.candies) << c.name;
    EXPECT_EQ(host->authored_data->solids, made.solids) << c.name;
    EXPECT_EQ(log.find("[CONTENT] Rejected ") != std::string::npos, c.rejected) << c.name << log;
    if (!c.rejected) {
      // The added candy comes last, so its style is the last one too. The broken case is left out
      // because its last style is whatever the level already had.
      EXPECT_EQ(host->authored_data->candy_styles.back(), "mint");
    }
  }
}

}  // namespace
}  // namespace noralune
