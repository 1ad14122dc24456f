// The visual nodes of extra layout records: where a set piece lands when its record is moved,
// scaled or mirrored; the whale painted in the terrain pass only; names without a painter; the
// layout sprite's image and one-way top; and the reading of untrusted records and profiles.
#include "src/forest/classic_visual_assembly.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/files.hpp"
#include "engine/os/os.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/visual_defaults_profile.hpp"
#include "src/forest/canopy_lantern.hpp"
#include "src/forest/canopy_track_art.hpp"
#include "src/forest/classic_layout_sprite.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/layout_visual_record.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;
using game_bench::Bench;

// Builds the two-number list that a record uses for scale, source_anchor and preview_offset. The
// floats are widened to double, as piece and image do with every other number they store.
Array pair(float a, float b) {
  Array p;
  p.push_back(Variant(static_cast<double>(a)));
  p.push_back(Variant(static_cast<double>(b)));
  return p;
}

// A record drawn by a named painter. The renderer name picks the painter, so art stays empty, and
// collision_top is -1 because a negative top means no body. A scale of 0.25 is the size at which a
// piece is drawn unscaled; 0.5 doubles it.
Dictionary piece(const std::string& renderer, Vec2 at, Vec2 anchor, float scale = 0.25f, bool flip = false) {
  Dictionary r;
  r.set("id", "test_" + renderer);
  r.set("type", "set_piece");
  r.set("art", "");
  r.set("x", static_cast<double>(at.x));
  r.set("y", static_cast<double>(at.y));
  r.set("z", -1.0);
  r.set("collision_top", -1.0);
  r.set("scale", pair(scale, scale));
  r.set("flip", flip);
  r.set("source_anchor", pair(anchor.x, anchor.y));
  r.set("visual_renderer", renderer);
  return r;
}

// A record that shows a picture. It has no visual_renderer key at all, and that absence matters:
// such a record becomes a ClassicLayoutSprite, while one with the key becomes a
// ClassicVisualAssembly, even if the name is unknown.
Dictionary image(const std::string& art, Vec2 at, Vec2 offset, double top, bool flip = false) {
  Dictionary r;
  r.set("id", "test_image");
  r.set("type", "prop");
  r.set("art", art);
  r.set("x", static_cast<double>(at.x));
  r.set("y", static_cast<double>(at.y));
  r.set("z", 0.0);
  r.set("collision_top", top);
  r.set("scale", pair(0.25f, 0.25f));
  r.set("flip", flip);
  r.set("preview_offset", pair(offset.x, offset.y));
  return r;
}

// Stage 1-1 (or another stage of chapter 1) as an authored level carrying the given extra records.
struct Stage11 {
  Bench bench{"visual-records"};
  Game* host = nullptr;

  explicit Stage11(const std::vector<Dictionary>& records, int stage = 0) {
    // The level is copied out of what make returns, so clearing its enemies and adding records
    // changes this copy alone. Stage numbers count from 0 here: 0 is 1-1 and 1 is 1-2.
    LevelData d = *Levels::make(0, stage);
    d.enemies.clear();
    for (const Dictionary& r : records) d.extra_records.push_back(r);
    host = bench.start(0, stage, std::move(d));
    bench.tree.step_frame();
  }
  // Collects the host's direct children of type T, in child order; grandchildren are not searched.
  // Tests index the result by the order of their records, so they rely on nodes being added in
  // that order. The pointers are borrowed from the host.
  template <class T>
  std::vector<T*> nodes() const {
    std::vector<T*> found;
    for (const auto& child : host->children()) {
      if (auto* n = dynamic_cast<T*>(child.get())) found.push_back(n);
    }
    return found;
  }
  ForestArt& art() { return bench.tree.service<ForestArt>(); }
};

// Calls draw directly on a fresh list. The node's own transform is not applied here, so the
// commands are in the painter's coordinates and the tests check the transform separately. The
// commands are returned by value because the list ends with this call.
std::vector<eng::DrawCommand> drawn(eng::CanvasItem& item) {
  eng::CommandList list;
  eng::Canvas canvas(list);
  item.draw(canvas);
  return list.commands;
}

TEST(ClassicVisualAssembly, ARecordAtItsAnchorDrawsTheSetPieceWhereTheStageHasIt) {
  const Vec2 anchor{3890, 238};
  Stage11 s({piece("hollow_wafer", anchor, anchor)});
  const auto pieces = s.nodes<ClassicVisualAssembly>();
  ASSERT_EQ(pieces.size(), 1u);
  ClassicVisualAssembly& a = *pieces[0];
  EXPECT_EQ(a.get_meta("layout_id").as_string(), "test_hollow_wafer");
  EXPECT_EQ(a.z_index, -1);
  const eng::Transform2D t = a.get_transform();
  // The record's point equals its source anchor and its scale is 0.25, so the whole transform must
  // be the identity: (100, 50) stays (100, 50).
  EXPECT_EQ(t.xform({100, 50}), (Vec2{100, 50}));  // no move, no scale

  eng::CommandList expected;
  eng::Canvas canvas(expected);
  s.art().piece(canvas, "hollow_wafer_r1", {anchor.x + 240, 238});
  const auto got = drawn(a);
  ASSERT_EQ(got.size(), expected.commands.size());
  // Stops before the first commands are read, since two empty drawings would pass the size check
  // above and leave nothing to index.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0].rect, expected.commands[0].rect);
}

TEST(ClassicVisualAssembly, TheBossRecordDrawsTheHeartwoodOutsideTheWindow) {
  Bench bench{"visual-records-boss"};
  LevelData d = *Levels::make(0, 2);
  d.enemies.clear();
  const Vec2 anchor{17020, 152};
  d.extra_records.push_back(piece("boss", anchor, anchor));
  Game* host = bench.start(0, 2, std::move(d));
  host->player->position = {16900, 224};  // in the arena, in view of the Heartwood
  bench.tree.step_frame();
  ClassicVisualAssembly* boss_piece = nullptr;
  for (const auto& child : host->children()) {
    if (auto* n = dynamic_cast<ClassicVisualAssembly*>(child.get())) boss_piece = n;
  }
  ASSERT_NE(boss_piece, nullptr);
  auto* finale = dynamic_cast<ForestFinaleWorld*>(host->forest);
  ASSERT_NE(finale, nullptr);
  ASSERT_NE(finale->boss, nullptr);
  // The boss is drawn straight into a second list as the reference. Only the number of commands is
  // compared, and the reference must not be empty, or a piece that drew nothing would match it.
  eng::CommandList expected;
  eng::Canvas canvas(expected);
  finale->boss->draw(canvas, false);
  const auto got = drawn(*boss_piece);
  EXPECT_FALSE(expected.commands.empty());
  EXPECT_EQ(got.size(), expected.commands.size());
}

TEST(ClassicVisualAssembly, MovedScaledAndMirroredRecordsCarryTheWholePiece) {
  const Vec2 anchor{16770, 224};
  struct Case {
    const char* what;
    Vec2 at;
    float scale;
    bool flip;
    Vec2 expect_v;  // where anchor + (10, -20) lands, relative to the record's point
  };
  // The offset (10, -20) is multiplied by scale / 0.25, and a mirror then negates x only. Doubled:
  // 0.5 / 0.25 = 2 gives (20, -40). Mirrored: factor 1 gives (-10, -20). Moving the record must
  // not change the offset.
  const Case cases[] = {
      {"moved", anchor + Vec2{300, -40}, 0.25f, false, {10, -20}},
      {"doubled", anchor, 0.5f, false, {20, -40}},
      {"mirrored", anchor, 0.25f, true, {-10, -20}},
      {"mirrored and moved", anchor + Vec2{-500, 10}, 0.25f, true, {-10, -20}},
  };
  for (const Case& c : cases) {
    Stage11 s({piece("snap", c.at, anchor, c.scale, c.flip)});
    const auto pieces = s.nodes<ClassicVisualAssembly>();
    ASSERT_EQ(pieces.size(), 1u) << c.what;
    const eng::Transform2D t = pieces[0]->get_transform();
    EXPECT_NEAR(t.xform(anchor).x, c.at.x, 1e-2f) << c.what;  // the anchor lands on the record's point
    EXPECT_NEAR(t.xform(anchor).y, c.at.y, 1e-2f) << c.what;
    // Subtracting the record's point leaves only the effect of scale and mirror. The tolerance is
    // needed because floats near 17000 are about 0.002 apart, so exact equality could fail on
    // rounding alone.
    const Vec2 v = t.xform(anchor + Vec2{10, -20}) - c.at;
    EXPECT_NEAR(v.x, c.expect_v.x, 1e-2f) << c.what;
    EXPECT_NEAR(v.y, c.expect_v.y, 1e-2f) << c.what;
  }
}

TEST(ClassicVisualAssembly, TheWhaleIsPaintedWithTheTerrainAndUnknownNamesPaintNothing) {
  Dictionary odd = piece("cam", {2352, 168}, {2352, 168});
  // A value of the wrong type is read as an empty name, not as a missing one. The record therefore
  // still makes an assembly node, which is why three nodes are expected below, but no painter
  // answers to it.
  odd.set("visual_renderer", 5.0);  // not a name
  Stage11 s({piece("whale", {17590, 107}, {17590, 107}), piece("no_such_piece", {900, 200}, {900, 200}), odd});
  const auto pieces = s.nodes<ClassicVisualAssembly>();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_TRUE(pieces[0]->inline_world);
  EXPECT_FALSE(pieces[1]->inline_world);
  // The whale's own draw is empty as well. Its inline_world flag leaves the painting to
  // draw_inline, so it is not painted a second time with the other nodes.
  for (ClassicVisualAssembly* a : pieces) EXPECT_TRUE(drawn(*a).empty()) << a->fields.visual_renderer.value_or("?");
  EXPECT_FALSE(ClassicVisualAssembly::known("no_such_piece"));
  EXPECT_TRUE(ClassicVisualAssembly::known("whale"));

  eng::CommandList list;
  eng::Canvas canvas(list);
  ClassicVisualAssembly::draw_inline(*s.host, canvas);
  // Three records but one command: the inline pass takes the whale and passes over the two nodes
  // without a painter.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].rect, (eng::Rect2{{17590, 107}, {480, 145}}));
}

TEST(ClassicVisualAssembly, EveryPainterFindsItsPictures) {
  const char* names[] = {"hollow_wafer", "cam",     "curtain",     "lantern",    "whale",       "spool",
                         "umbrella",     "rain_cistern", "rain",    "orchard",    "bottle",      "treehouse",
                         "mill",         "warm_light", "cotton_tree", "cherry",   "reed",        "fold_clock",
                         "escape_arch",  "ribbon_spool", "low_umbrella", "snap",  "crown",       "boss"};
  std::vector<Dictionary> records;
  for (const char* name : names) {
    EXPECT_TRUE(ClassicVisualAssembly::known(name)) << name;
    records.push_back(piece(name, {2400, 224}, {2400, 224}));
  }
  Stage11 s(records);
  const auto pieces = s.nodes<ClassicVisualAssembly>();
  ASSERT_EQ(pieces.size(), std::size(names));
  // The commands are thrown away. Drawing is done for its side effect, as the art library notes
  // each picture it was asked for and could not find.
  for (ClassicVisualAssembly* a : pieces) (void)drawn(*a);
  eng::CommandList list;
  eng::Canvas canvas(list);
  // Without this pass the whale's picture would never be asked for, because its own draw paints
  // nothing.
  ClassicVisualAssembly::draw_inline(*s.host, canvas);
  // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
  // names of the pictures that were not found.
  EXPECT_EQ(s.art().missing(), std::vector<std::string>{});
}

TEST(ClassicVisualAssembly, TheSnapTrapSquashesOnItsCycleAndFloatsAwayOncePopped) {
  const Vec2 trap{16770, 224};
  Stage11 s({piece("snap", trap, trap)});
  ClassicVisualAssembly& a = *s.nodes<ClassicVisualAssembly>().front();
  ForestWorld& forest = *s.host->forest;
  // 256 x 0.25 x 0.8 = 51.2. The rows below are multiples of it: 1.08 gives about 55.3, 1.18 about
  // 60.4 and 0.5 gives 25.6.
  const float w = 256 * 0.25f * 0.8f;  // the trap picture's drawn width at rest
  struct Case {
    const char* what;
    bool popped;
    // Read as the world clock while the trap is still set, and as the time it has floated once
    // popped.
    double clock_or_float;
    float width;  // of the trap picture; 0: not drawn
    float alpha;
  };
  const Case cases[] = {
      {"at rest", false, 0.2, w, 1},
      {"stretched", false, 0.7, w * 1.08f, 1},
      {"squashed", false, 1.2, w * 1.18f, 1},
      {"rest again, next cycle", false, 3.8 + 2.0, w, 1},
      {"just popped", true, 0.0, w, 1},
      {"fading", true, 2.0, w * 0.5f, 0.5f},
      {"gone", true, 2.5, 0, 0},
  };
  for (const Case& c : cases) {
    // All three values are set for every row, because the rows share one scene and a popped row
    // would otherwise leave its state to the next.
    forest.snap_gone = c.popped;
    forest.snap_float = c.popped ? c.clock_or_float : 0.0;
    s.host->world_clock = c.popped ? 0.0 : c.clock_or_float;
    const auto commands = drawn(a);
    const auto picture = std::find_if(commands.begin(), commands.end(),
                                      [](const eng::DrawCommand& d) { return d.kind == eng::DrawKind::TextureRect; });
    if (c.width == 0) {
      // Once gone, the trap must draw nothing of any kind, not merely lack its picture. The loop
      // moves on here because there is no picture to measure.
      EXPECT_TRUE(commands.empty()) << c.what;
      continue;
    }
    ASSERT_NE(picture, commands.end()) << c.what;
    EXPECT_NEAR(picture->rect.size.x, c.width, 1e-3f) << c.what;
    EXPECT_NEAR(picture->color.a, c.alpha, 1e-3f) << c.what;
  }
}

// The stage 1-2 painters' own drawing ends the spool (the track of the cart starting there, none
// where no cart starts) and is the whole of a warm light (hung from 96 above the level's top).
TEST(ClassicVisualAssembly, SpoolsLayTheirCartsTrackAndWarmLightsHangFromTheCanopy) {
  struct Case {
    const char* renderer;
    Vec2 anchor;
    bool painted;  // the stage 1-2 painter's commands end the drawing
  };
  const Case cases[] = {
      {"spool", {550, 224}, true},
      {"spool", {700, 224}, false},
      {"warm_light", {14240, 110}, true},
  };
  for (const Case& c : cases) {
    Stage11 s({piece(c.renderer, c.anchor, c.anchor)}, 1);
    ClassicVisualAssembly& a = *s.nodes<ClassicVisualAssembly>().front();
    // Must equal the time passed to the lantern below, so that both drawings show the same moment.
    s.host->world_clock = 1.5;
    eng::CommandList own;
    eng::Canvas canvas(own);
    if (std::string_view(c.renderer) == "spool") {
      CanopyTrackArt::track(canvas, c.anchor, c.anchor + Vec2{160, 0});
    } else {
      // The level's top is -160 here, so the ceiling is -160 - 96 = -256. The check that follows
      // pins that number, since a level without a top would give -96.
      const float ceiling = s.host->data.top.value_or(0.0f) - 96;
      EXPECT_FLOAT_EQ(ceiling, -256.0f);
      CanopyLantern::draw(canvas, s.art(), c.anchor.x, c.anchor.y, 1.2f, 1.5, ceiling);
    }
    const auto got = drawn(a);
    // Compares the reference with the tail of the drawing: with 10 commands drawn and 3 expected,
    // 7 to 9 are checked. A drawing shorter than the reference counts as different at once, which
    // also keeps the unsigned subtraction from wrapping round.
    bool same = got.size() >= own.commands.size();
    const size_t from = same ? got.size() - own.commands.size() : 0;
    for (size_t i = 0; same && i < own.commands.size(); ++i) {
      const eng::DrawCommand& g = got[from + i];
      const eng::DrawCommand& e = own.commands[i];
      same = same && g.kind == e.kind && g.rect == e.rect && g.a == e.a && g.b == e.b;
    }
    EXPECT_EQ(same, c.painted) << c.renderer << " at " << c.anchor.x;
  }
}

TEST(ClassicLayoutSprite, ItsOneWayTopFollowsCollisionTopAndTheMirror) {
  const char* art = "assets/art/ch1/gate_arch.png";
  const Vec2 at{1000, 150};
  Stage11 s({image(art, at, {40, -20}, 0), image(art, at, {40, -20}, 0, true), image(art, at, {40, -20}, -1),
             image("../../outside.png", at, {}, 0), image("assets/art/ch1/no_such_picture.png", at, {}, 0)});
  const auto sprites = s.nodes<ClassicLayoutSprite>();
  // A node is made for each record, even the two whose picture cannot be shown. The indices below
  // follow the order of the records above.
  ASSERT_EQ(sprites.size(), 5u);
  ASSERT_NE(sprites[0]->image, nullptr);
  const float w = sprites[0]->image->texture()->size().x * 0.25f;

  // Plain: the image at its offset, the top's upper edge at the record's y whatever the offset.
  EXPECT_EQ(sprites[0]->position, at);
  EXPECT_EQ(sprites[0]->image->position, (Vec2{40, -20}));
  ASSERT_NE(sprites[0]->top, nullptr);
  const eng::BodyShape& top = sprites[0]->top->shape(0);
  EXPECT_TRUE(top.one_way);
  // A shape's position is its centre, so half the height is taken off to get the upper edge. Zero
  // is relative to the node, which itself sits at the record's y.
  EXPECT_FLOAT_EQ(top.position.y - top.size.y / 2, 0.0f);
  EXPECT_FLOAT_EQ(top.size.x, w);
  EXPECT_FLOAT_EQ(top.position.x, 40 + w / 2);

  // Mirrored about the record's x, the top with it.
  ASSERT_NE(sprites[1]->image, nullptr);
  EXPECT_TRUE(sprites[1]->image->flip_h());
  // Unmirrored, the picture spans 40 to 40 + w from the record's x, so mirrored it spans -40 - w
  // to -40. With w = 100 the left edge is -140 and the centre of the top is -90.
  EXPECT_FLOAT_EQ(sprites[1]->image->position.x, -40 - w);
  ASSERT_NE(sprites[1]->top, nullptr);
  EXPECT_FLOAT_EQ(sprites[1]->top->shape(0).position.x, -40 - w / 2);

  // A negative top gives no body; an image outside the content root or missing shows nothing.
  EXPECT_NE(sprites[2]->image, nullptr);
  EXPECT_EQ(sprites[2]->top, nullptr);
  // Both records ask for a top at 0, so a body is missing here because there is no picture, not
  // because of a negative collision_top.
  for (size_t i : {3u, 4u}) {
    EXPECT_EQ(sprites[i]->image, nullptr) << i;
    EXPECT_EQ(sprites[i]->top, nullptr) << i;
  }
}

TEST(LayoutVisualRecord, EachFieldOfTheWrongTypeFallsBackToItsDefault) {
  struct Case {
    const char* key;
    Variant value;
    void (*check)(const LayoutVisualRecord&);
  };
  Array one;
  one.push_back(Variant(1.0));
  Array zero_scale = pair(0, 0.25f);
  Array words;
  words.push_back(Variant("a"));
  words.push_back(Variant("b"));
  // Most rows have the wrong type or shape. The exceptions are the zero scale, which is refused as
  // a pair, and z = 1e30, a proper number that is clamped to 4096, as a double that large has no
  // int value.
  const Case cases[] = {
      {"x", Variant("far"), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.point.x, 0.0f); }},
      {"z", Variant(true), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.z, 0); }},
      {"z", Variant(1e30), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.z, 4096); }},
      {"scale", Variant(zero_scale), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.scale, (Vec2{0.25f, 0.25f})); }},
      {"scale", Variant(one), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.scale, (Vec2{0.25f, 0.25f})); }},
      {"scale", Variant(words), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.scale, (Vec2{0.25f, 0.25f})); }},
      {"flip", Variant(1.0), [](const LayoutVisualRecord& r) { EXPECT_FALSE(r.flip); }},
      {"source_anchor", Variant("here"), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.anchor(), r.point); }},
      {"art", Variant(7.0), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.art, ""); }},
      {"preview_offset", Variant(Dictionary{}), [](const LayoutVisualRecord& r) { EXPECT_EQ(r.preview_offset, Vec2{}); }},
      {"collision_top", Variant("low"), [](const LayoutVisualRecord& r) { EXPECT_LT(r.collision_top, 0.0f); }},
      {"visual_renderer", Variant(3.0),
       [](const LayoutVisualRecord& r) { EXPECT_EQ(r.visual_renderer, std::optional<std::string>("")); }},
  };
  for (const Case& c : cases) {
    // Each row starts from a well-formed record and spoils one field. Values such as x 5, offset
    // (1, 2) and top 3 differ from the defaults, so a field that kept its old value would show.
    Dictionary d = image("assets/art/ch1/gate_arch.png", {5, 6}, {1, 2}, 3);
    d.set(c.key, c.value);
    // The checks run inside plain functions that do not know the row, so the key is added to their
    // failure messages here.
    SCOPED_TRACE(c.key);
    c.check(LayoutVisualRecord::read(d));
  }
  // A bare record takes every default.
  const LayoutVisualRecord bare = LayoutVisualRecord::read(Dictionary{});
  EXPECT_EQ(bare.point, Vec2{});
  EXPECT_EQ(bare.scale, (Vec2{0.25f, 0.25f}));
  // A missing renderer has no value, whereas one of the wrong type gives an empty name. Readers
  // must keep the two apart, since only the first means a plain picture.
  EXPECT_FALSE(bare.visual_renderer.has_value());
  EXPECT_LT(bare.collision_top, 0.0f);
}

TEST(VisualDefaultsProfile, ABadProfileGivesNoRecordsAndABadEntryIsLeftOut) {
  struct Case {
    const char* what;
    // No value stands for a profile that could not be read at all, as opposed to one with bad
    // text.
    std::optional<std::string> text;
    size_t records;
  };
  const Case cases[] = {
      {"unreadable", std::nullopt, 0},
      {"not JSON", std::string("{\"1-1\": ["), 0},
      {"a list", std::string("[{\"id\": \"a\"}]"), 0},
      {"a number", std::string("12"), 0},
      {"stage missing", std::string("{\"1-2\": [{\"id\": \"a\"}]}"), 0},
      {"stage not a list", std::string("{\"1-1\": {\"id\": \"a\"}}"), 0},
      {"entries not objects", std::string("{\"1-1\": [1, \"two\", null, {\"id\": \"a\"}]}"), 1},
      {"good", std::string("{\"1-1\": [{\"id\": \"a\"}, {\"id\": \"b\"}]}"), 2},
  };
  // A bad entry costs only itself: of 1, "two", null and one object, the object remains. A bad
  // outer shape costs the whole stage.
  for (const Case& c : cases) EXPECT_EQ(VisualDefaultsProfile::records(c.text, "1-1").size(), c.records) << c.what;
}

TEST(VisualDefaultsProfile, ThePackagedRecordsOfTheForestStagesAllHavePainters) {
  Bench bench{"visual-profile"};
  auto text = bench.tree.os().files().read_file(VisualDefaultsProfile::PATH);
  ASSERT_TRUE(text);
  for (const char* stage : {"1-1", "1-2"}) {
    const Array records = VisualDefaultsProfile::records(std::optional<std::string>(*text), stage);
    EXPECT_FALSE(records.empty()) << stage;
    std::set<std::string> ids;
    for (const Variant& v : records) {
      // Entries that are not objects were already left out by records, so each one can be taken as
      // a dictionary.
      const LayoutVisualRecord r = LayoutVisualRecord::read(v.as_dictionary());
      ASSERT_TRUE(r.visual_renderer.has_value()) << r.id;
      EXPECT_TRUE(ClassicVisualAssembly::known(*r.visual_renderer)) << r.id;
      // Inserting into the set reports false for an id it already holds, so a repeated id fails.
      // The set is new for each stage, so two stages may share an id.
      EXPECT_TRUE(ids.insert(r.id).second) << "twice: " << r.id;
    }
  }
}

}  // namespace
}  // namespace noralune
