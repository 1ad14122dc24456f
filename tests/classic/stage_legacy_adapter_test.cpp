/*
 * Checks how an edited stage document is turned back into a plain level dictionary, and how such a
 * dictionary becomes typed level data. The small builders make tagged values, records, bindings
 * and a whole document; `converted` runs the adapter on that document and hands back what it
 * printed. The conversion tests compare the result with real vectors and rectangles, so the
 * decoding of tagged values is checked together with the moves. The last test starts from JSON
 * text and goes through LevelDictionary alone.
 */
#include "src/classic/stage_legacy_adapter.hpp"

#include <gtest/gtest.h>

#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/level_dictionary.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Rect2;
using eng::Variant;
using eng::Vec2;

// Builds the stored form of a vector or rectangle, with the type name beside its numbers. Expected
// values below are real Vec2 and Rect2, so an undecoded tag fails the comparison.
Dictionary tag(const char* type, Array value) { return {{"$type", type}, {"value", value}}; }

// `extra` is merged with overwriting on, so a test can replace a default such as the 0.25 scale as
// well as add keys.
Dictionary rec(const char* id, const char* type, float x, float y, Dictionary extra = {}) {
  Dictionary r{{"id", id}, {"type", type}, {"art", "a.png"}, {"x", x}, {"y", y}, {"z", 0}, {"collision_top", -1}, {"scale", Array{0.25, 0.25}}};
  r.merge(extra, true);
  return r;
}

Dictionary bind(const char* field, Variant value, Array anchor, Array scale = {0.25, 0.25}, int index = -1) {
  return {{"field", field}, {"value", value}, {"anchor", anchor}, {"scale", scale}, {"index", index}};
}

// A classic document around a stored level and some records.
Dictionary document(Dictionary stored, Dictionary editable, Array objects, int chapter = 1, Dictionary parallel = {}) {
  Dictionary classic{{"data", stored}, {"editable_fields", editable}, {"chapter", chapter}, {"stage", 0}};
  // Without parallel lists the key is left out entirely, so most tests also cover a document that
  // lacks it.
  if (!parallel.empty()) classic.set("parallel_fields", parallel);
  return {{"runtime_profile", "classic_v1"},
          {"world_width", 2400},
          {"player_start", Array{Dictionary{{"x", 90}, {"y", 200}}}},
          {"terrain", Dictionary{{"blocks", Array{}}}},
          {"checkpoints", Array{}},
          {"objects", objects},
          {"enemies", Array{}},
          {"record_order", Array{}},
          {"extensions", Dictionary{{"classic", classic}}}};
}

// Returns the printed log and puts the level in `out`. The capture has to be closed before another
// one starts, since gtest allows one stdout capture at a time; that matters for the test that
// converts in a loop.
std::string converted(const Dictionary& doc, Dictionary* out) {
  testing::internal::CaptureStdout();
  *out = StageLegacyAdapter::runtime_data(doc);
  return testing::internal::GetCapturedStdout();
}

TEST(StageLegacyAdapter, LegacySwitchesAndMigrationStatus) {
  struct Case {
    std::vector<std::string> args;
    const char* env;
    bool legacy;
  };
  // Either the argument or the variable is enough. The variable counts with the value "1", while
  // "true" leaves the switch off.
  const Case cases[] = {{{}, nullptr, false}, {{"--legacy-levels"}, nullptr, true}, {{}, "1", true}, {{}, "true", false}};
  for (const Case& c : cases) {
    eng::OsConfig config;
    config.args = c.args;
    // A null `env` leaves the variable unset, which is a different case from setting it to some
    // other text.
    if (c.env) config.env["NORALUNE_LEGACY_LEVELS"] = c.env;
    EXPECT_EQ(StageLegacyAdapter::legacy_requested(eng::Os(config)), c.legacy);
  }
  // A document with no migration status is accepted, as is one marked "pass"; "review" turns it
  // down. An empty dictionary is refused although it has no status either.
  Dictionary doc{{"stage_id", "2-1"}};
  EXPECT_TRUE(StageLegacyAdapter::usable(doc));
  doc.set("migration_status", "pass");
  EXPECT_TRUE(StageLegacyAdapter::usable(doc));
  doc.set("migration_status", "review");
  EXPECT_FALSE(StageLegacyAdapter::usable(doc));
  EXPECT_FALSE(StageLegacyAdapter::usable({}));
}

// Covers both parts of an edit, the move away from the anchor and the change of scale, on values
// of different shapes: a dictionary with a position, an interval, a bare rectangle and a
// dictionary with several positional fields.
TEST(StageLegacyAdapter, BoundRecordsCarryTheirMoveAndScaleIntoTheirValues) {
  Dictionary stored{{"enemies", Array{Dictionary{{"kind", "bee"}, {"pos", tag("Vector2", {300, 200})}, {"range", 20}}}},
                    {"wind_zones", Array{Dictionary{{"range", tag("Vector2", {500, 1080})}, {"force", tag("Vector2", {150, -36})}}}},
                    {"solids", Array{tag("Rect2", {0, 224, 100, 90})}},
                    {"lifts", Array{Dictionary{{"base", tag("Vector2", {520, 224})}, {"zone", tag("Rect2", {480, 100, 80, 124})}}}},
                    {"gate", tag("Vector2", {2000, 224})}};
  // "list" fields are rebuilt from the records bound to them, while the "singleton" has no record
  // here and has to survive untouched.
  Dictionary editable{{"enemies", "list"}, {"wind_zones", "list"}, {"solids", "list"}, {"lifts", "list"}, {"gate", "singleton"}};
  Array objects{
      rec("e1", "enemy", 310, 196, {{"runtime_binding", bind("enemies", stored.get("enemies").as_array()[0], {300, 200})}}),
      rec("w1", "wind", 510, 96, {{"runtime_binding", bind("wind_zones", stored.get("wind_zones").as_array()[0], {500, 100})}}),
      rec("s1", "ground", 0, 224, {{"scale", Array{0.5, 0.5}}, {"runtime_binding", bind("solids", tag("Rect2", {0, 224, 100, 90}), {0, 224})}}),
      rec("l1", "lift", 500, 200, {{"scale", Array{0.5, 0.5}}, {"runtime_binding", bind("lifts", stored.get("lifts").as_array()[0], {500, 200})}}),
  };
  Dictionary level;
  converted(document(stored, editable, objects), &level);
  Dictionary e = level.get("enemies").as_array()[0].as_dictionary();
  // The move is (310 - 300, 196 - 200) = (10, -4), added to the stored (300, 200).
  EXPECT_EQ(e.get("pos"), Variant(Vec2{310, 196}));
  EXPECT_EQ(e.get("kind"), Variant("bee"));
  EXPECT_EQ(e.get("range"), Variant(100.0));  // the record's behaviour range replaces the stored one
  EXPECT_TRUE(e.get("_editor_behavior").as_dictionary().empty());
  Dictionary z = level.get("wind_zones").as_array()[0].as_dictionary();
  // This vector holds two x positions, the ends of the zone, so both take the horizontal move of
  // 10 and the vertical -4 is not applied. The force next to it is no position and stays as
  // stored.
  EXPECT_EQ(z.get("range"), Variant(Vec2{510, 1090}));
  EXPECT_EQ(z.get("force"), Variant(Vec2{150, -36}));
  // The record stands on its anchor, so the corner stays put while the ratio 0.5 / 0.25 = 2 turns
  // 100 x 90 into 200 x 180.
  EXPECT_EQ(level.get("solids").as_array()[0], Variant(Rect2{0, 224, 200, 180}));
  // Standing at its anchor with double scale: positional points double their distance to it.
  Dictionary l = level.get("lifts").as_array()[0].as_dictionary();
  // The base lies (20, 24) from the anchor (500, 200); doubled that is (40, 48), which gives (540,
  // 248).
  EXPECT_EQ(l.get("base"), Variant(Vec2{540, 248}));
  // The corner offset (-20, -100) doubles to (-40, -200), giving (460, 0), and the size doubles
  // from 80 x 124 to 160 x 248.
  EXPECT_EQ(l.get("zone"), Variant(Rect2{460, 0, 160, 248}));
  EXPECT_EQ(level.get("gate"), Variant(Vec2{2000, 224}));  // singleton without a record keeps its value
  EXPECT_EQ(level.get("spawn"), Variant(Vec2{90, 200}));
  EXPECT_EQ(level.get("width"), Variant(2400));
}

// Mixes bound, unbound, badly bound and orphaned records, to show which list each one ends up in
// and what happens to the stored entries.
TEST(StageLegacyAdapter, UnboundRecordsBecomeValuesByTheirType) {
  Dictionary stored{{"candies", Array{tag("Vector2", {45, 186}), tag("Vector2", {93, 186})}},
                    {"hidden_candies", Array{tag("Vector2", {93, 186})}},
                    {"materials", Array{"cake"}},
                    {"solids", Array{tag("Rect2", {0, 224, 600, 90})}},
                    {"checkpoints", Array{tag("Vector2", {1, 1})}},
                    {"decor", Array{Dictionary{{"pos", tag("Vector2", {5, 5})}}}}};
  // Just these two lists are rebuilt from records. The other stored lists keep their entries, and
  // new values are appended after them.
  Dictionary editable{{"candies", "list"}, {"decor", "list"}};
  Array objects{
      rec("c1", "pickup", 50, 180, {{"candy_variant", "mint"}, {"runtime_binding", bind("candies", tag("Vector2", {93, 186}), {93, 186})}}),
      rec("p1", "pickup", 70, 170),
      rec("g1", "ground", 700, 224),
      rec("k1", "checkpoint", 1200, 224),
      rec("x1", "whale", 400, 100),
      rec("bad", "enemy", 800, 207, {{"runtime_binding", bind("enemies", Dictionary{}, {0, 0}, {0, 0.25})}}),
      rec("orphan", "pickup", 10, 10, {{"runtime_parent", "nobody"}, {"runtime_binding", bind("candies", tag("Vector2", {1, 1}), {1, 1})}}),
  };
  // The two chapters differ in one expectation, the material given to the added ground.
  for (int chapter : {0, 1}) {
    Dictionary level;
    std::string log = converted(document(stored, editable, objects, chapter), &level);
    EXPECT_NE(log.find("Layout binding ignored; spawning by public type: bad"), std::string::npos) << log;
    // The stored candy at (45, 186) has no record and disappears. The pickup whose parent "nobody"
    // does not exist adds nothing, which leaves two.
    EXPECT_EQ(level.get("candies"), Variant(Array{Vec2{50, 180}, Vec2{70, 170}}));
    // Styles run in step with the candies; a pickup without `candy_variant` gets "pink".
    EXPECT_EQ(level.get("candy_styles"), Variant(Array{"mint", "pink"}));
    EXPECT_EQ(level.get("hidden_candies"), Variant(Array{Vec2{50, 180}}));  // followed its binding; the unbound one is never hidden
    EXPECT_TRUE(level.get("decor").as_array().empty());  // an editable list without records is emptied
    // Index 0 is the stored solid. The unbound ground at scale 0.25 is given a size of 64 x 90 at
    // its own position.
    EXPECT_EQ(level.get("solids").as_array()[1], Variant(Rect2{700, 224, 64, 90}));
    EXPECT_EQ(level.get("materials").as_array()[1], Variant(chapter == 0 ? "cake" : "street"));
    // The single checkpoint is the first of the list, so the stored one stays ahead of the added
    // record.
    EXPECT_EQ(level.get("checkpoint"), Variant(Vec2{1, 1}));
    EXPECT_EQ(level.get("checkpoints").as_array().size(), 2u);
    Dictionary e = level.get("enemies").as_array()[0].as_dictionary();
    // The record "bad" has a binding with an x scale of 0. The binding is dropped with the log
    // line above, but the enemy still appears, with default kind and range at the record's
    // position.
    EXPECT_EQ(e.get("kind"), Variant("gumdrop"));
    EXPECT_EQ(e.get("pos"), Variant(Vec2{800, 207}));
    EXPECT_EQ(e.get("range"), Variant(100.0));
    EXPECT_EQ(e.get("_editor_direction"), Variant(1));
    EXPECT_EQ(e.get("_visibility"), Variant("always"));
    EXPECT_TRUE(e.get("_editor_behavior").as_dictionary().empty());
    // A type with no conversion is passed on whole instead of being lost.
    Array extras = level.get("_extra_records").as_array();
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_EQ(extras[0].as_dictionary().get("id"), Variant("x1"));
  }
}

// The records are listed in the opposite order to their stored indices, so the result shows that
// order is restored and that a parallel list is reordered and moved along with its main list.
TEST(StageLegacyAdapter, OrderParallelListsParentsAndFrozenDecor) {
  Dictionary item{{"pos", tag("Vector2", {100, 224})}, {"kind", "tree"},
                  {"_frozen_transform", Dictionary{{"position", tag("Vector2", {100, 200})}, {"scale", tag("Vector2", {1, 1})}}}};
  Dictionary stored{{"sour", Array{tag("Rect2", {0, 100, 50, 10}), tag("Rect2", {200, 100, 50, 10})}},
                    {"sour_specs", Array{Dictionary{{"origin", tag("Rect2", {0, 100, 50, 10})}, {"kind", "a"}},
                                         Dictionary{{"origin", tag("Rect2", {200, 100, 50, 10})}, {"kind", "b"}}}},
                    {"decor", Array{item}}};
  Dictionary editable{{"sour", "list"}, {"decor", "list"}};
  Array objects{
      rec("second", "platform", 210, 90, {{"runtime_binding", bind("sour", tag("Rect2", {200, 100, 50, 10}), {200, 100}, {0.25, 0.25}, 1)}}),
      rec("first", "platform", 5, 100, {{"runtime_binding", bind("sour", tag("Rect2", {0, 100, 50, 10}), {0, 100}, {0.25, 0.25}, 0)}}),
      rec("tree", "decor", 110, 224, {{"flip", true}, {"z", 3.7}, {"runtime_binding", bind("decor", item, {100, 224})}}),
      rec("leaf", "decor", 0, 0, {{"runtime_parent", "tree"}, {"runtime_binding", bind("decor", item, {0, 0})}}),
  };
  Dictionary doc = document(stored, editable, objects, 0, Dictionary{{"sour", Array{"sour_specs"}}});
  // Replaces the empty order made by `document`; it names one of the four records.
  doc.set("record_order", Array{"first"});
  Dictionary level;
  converted(doc, &level);
  Array sour = level.get("sour").as_array();
  EXPECT_EQ(sour, (Array{Rect2{5, 100, 50, 10}, Rect2{210, 90, 50, 10}}));
  Array platforms = level.get("sour_specs").as_array();
  EXPECT_EQ(platforms[0].as_dictionary().get("kind"), Variant("a"));
  // The move (10, -10) of "second" reaches the rectangle inside the parallel entry too, so both
  // lists still describe the same platform.
  EXPECT_EQ(platforms[1].as_dictionary().get("origin"), Variant(Rect2{210, 90, 50, 10}));
  Array decor = level.get("decor").as_array();
  ASSERT_EQ(decor.size(), 2u);
  Dictionary tree = decor[0].as_dictionary();
  EXPECT_EQ(tree.get("pos"), Variant(Vec2{110, 224}));
  // The frozen position has its own y of 200, so it is shifted by the same (10, 0) and not set to
  // the record's position.
  EXPECT_EQ(tree.get("_frozen_transform").as_dictionary().get("position"), Variant(Vec2{110, 200}));
  EXPECT_EQ(tree.get("_editor_flip"), Variant(true));
  // The fractional z of 3.7 is cut to 3, not rounded to 4.
  EXPECT_EQ(tree.get("_editor_z"), Variant(3));
  // The child shares its parent's displacement on top of its own.
  EXPECT_EQ(decor[1].as_dictionary().get("pos"), Variant(Vec2{110, 224}));
}

TEST(LevelDictionary, ConvertsRecordsAndRelinksShopsToTheirProps) {
  auto parsed = eng::parse_json(R"({
    "chapter": 3, "stage": 0, "spawn": [90, 224], "width": 14400, "top": -700, "tint": "#ffffff",
    "solids": [[0, 224, 700, 90]], "materials": ["street"],
    "shops": [{"pos": [1550, 224], "kind": "watchmaker", "type": "clock"}],
    "decor": [{"pos": [1550, 224], "scale": 1, "kind": "watchmaker", "shop": {"pos": [1550, 224], "kind": "watchmaker", "type": "clock"}},
              {"pos": [160, 224], "scale": 0.7, "kind": 2}],
    "tracks": [{"id": 0, "points": [[700, 214], [700, 110]], "normal": [-1, 0], "end": "top", "land_end": [711, 110],
                "start": "floor", "land_start": [691, 224], "strip": [692, 110, 8, 104], "release_x": -1}],
    "lifts": [{"base": [5200, 224], "required": 2, "needs": ["marsh_prop", "marsh_prop"], "top": 40, "zone": [4860, 70, 362, 170]}],
    "wind_zones": [{"range": [500, 1080], "force": [150, -36], "pulse": [28, -12]}],
    "soft_hazards": [{"rect": [1010, 246, 290, 30], "return": [935, 224]}],
    "enemies": [{"kind": "bee", "pos": [285, 198], "range": 22, "_visibility": "always", "_editor_direction": -1}],
    "mechanisms": [{"kind": "press"}], "lanterns": [1]})");
  // Stops here on bad JSON, because the next line dereferences the result.
  ASSERT_TRUE(parsed.ok());
  LevelData l = LevelDictionary::to_level_data(parsed->as_dictionary());
  EXPECT_EQ(l.spawn, (Vec2{90, 224}));
  EXPECT_EQ(*l.top, -700.0f);
  EXPECT_EQ(l.solids[0], (Rect2{0, 224, 700, 90}));
  ASSERT_EQ(l.decor.size(), 2u);
  // Compares addresses: the JSON spells the shop out twice, and after conversion the prop and the
  // shop list must share one object, so that a change through one is seen by the other.
  EXPECT_EQ(l.decor[0].shop.get(), l.shops[0].get());
  // A numeric `kind` goes to `kind_index`; the entry before it uses a name.
  EXPECT_EQ(l.decor[1].kind_index, 2);
  EXPECT_EQ(l.tracks[0].end, TrackEnd::Top);
  EXPECT_EQ(l.tracks[0].points[1], (Vec2{700, 110}));
  EXPECT_EQ(l.lifts[0].needs.size(), 2u);
  EXPECT_TRUE(l.wind_zones[0].holds(500));
  // The zone includes its left end and excludes its right one.
  EXPECT_FALSE(l.wind_zones[0].holds(1080));
  EXPECT_EQ(l.soft_hazards[0].return_pos, (Vec2{935, 224}));
  EXPECT_EQ(l.enemies[0].visibility, "always");
  EXPECT_EQ(l.enemies[0].editor_direction, -1);
  // The forest's mechanisms have a field of their own; unknown keys travel in `extra`.
  ASSERT_EQ(l.mechanisms.size(), 1u);
  EXPECT_EQ(l.mechanisms[0].kind, "press");
  EXPECT_FALSE(l.extra.has("mechanisms"));
  EXPECT_TRUE(l.extra.has("lanterns"));
  EXPECT_FALSE(l.extra.has("solids"));
}

}  // namespace
}  // namespace noralune
