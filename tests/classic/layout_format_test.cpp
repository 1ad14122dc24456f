/*
 * Checks which layout documents are accepted, how older ones are brought to the current form and
 * flattened back to a plain record list, and how tagged values are decoded and encoded. The
 * validation tests need no files: they change one thing in a small valid document and look at the
 * verdict. The reading and migration tests use a fixture that builds a content tree and a user
 * folder in a temporary directory, because reading resolves paths and migration needs a skeleton
 * from `layout_profiles`. A refusal shows as an empty dictionary, in places together with a line
 * in the captured log. The codec tests stand on their own and end with a round trip through JSON
 * text.
 */
#include "src/classic/layout_format.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/stage_variant_codec.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

namespace fs = std::filesystem;
using eng::Array;
using eng::Dictionary;
using eng::Variant;

// Holds the fields a record needs to pass validation, so a test can spoil one of them and know
// that it alone caused the refusal. Removing `collision_top` or giving `scale` a single number is
// enough to fail.
Dictionary record(const char* id, const char* type) {
  return {{"id", id}, {"type", type}, {"art", "assets/art/x.png"}, {"x", 10}, {"y", 224}, {"z", 0}, {"collision_top", -1},
          {"scale", Array{1, 1}}};
}

// A small valid version-1 document.
Dictionary document(const char* stage_id = "4-2") {
  // `stage_id` is left empty here and filled in below, since the raw literal cannot take the
  // argument.
  auto parsed = eng::parse_json(R"({
    "format_version": 1, "stage_id": "", "title": "Test", "world_width": 960,
    "regions": [{"start": 0, "end": 480, "background": "sky"}],
    "background_sets": [{"id": "sky", "renderer": "flat", "layers": []}],
    "player_start": [{"x": 40, "y": 200}],
    "checkpoints": [], "objects": [], "enemies": [], "record_order": [], "modules": ["gumdrop_city"],
    "terrain": {"blocks": [], "material": {}, "surface_y": 224},
    "mechanic_links": {"groups": [], "interactions": [], "gadgets": [], "disabled": [], "anchors": {}},
    "presentation": {}, "extensions": {}})");
  Dictionary d = parsed->as_dictionary();
  d.set("stage_id", stage_id);
  // The change is made through the nested dictionary and must land in `d` itself. The finished
  // document holds two ids, `g1` in the terrain blocks and `o1` in the objects, and the duplicate
  // and order cases below rely on those names.
  d.get("terrain").as_dictionary().set("blocks", Array{record("g1", "ground")});
  d.set("objects", Array{record("o1", "pickup")});
  return d;
}

// Gives each test its own folder tree and its own path resolver. Members are destroyed in reverse
// order, so `paths_` goes before the `os_` it was built from, and the temporary folder goes last.
class LayoutFormatTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(base_ / "content/data/stages");
    fs::create_directories(base_ / "content/data/layout_profiles");
    fs::create_directories(base_ / "user");
    // The skeleton comes from the real content tree, so `NORALUNE_CONTENT` must be set in the
    // environment. `copy_file` throws if the source is missing, which fails the test before its
    // body runs.
    fs::copy_file(fs::path(std::getenv("NORALUNE_CONTENT")) / "data/layout_profiles/gumdrop_city_v1.json",
                  base_ / "content/data/layout_profiles/gumdrop_city_v1.json");
    eng::OsConfig c;
    c.content_root = (base_ / "content").string();
    c.user_root = (base_ / "user").string();
    c.executable_path = (base_ / "exe/noralune").string();
    os_ = std::make_unique<eng::Os>(c);
    paths_ = std::make_unique<ContentPaths>(*os_);
  }
  // `rel` starts at the temporary folder, not at a content root, so callers spell out `content/`
  // or `user/`.
  void write(const std::string& rel, const Dictionary& d) { base_.write(rel, eng::to_json(d)); }
  // Output is captured around this one call and replaces `log_`, so a test must check the log
  // before it reads again.
  Dictionary read(const std::string& path) {
    testing::internal::CaptureStdout();
    Dictionary d = LayoutFormat::read_document(*paths_, path);
    log_ = testing::internal::GetCapturedStdout();
    return d;
  }
  eng::testing::TempDir base_{"layout"};
  std::unique_ptr<eng::Os> os_;
  std::unique_ptr<ContentPaths> paths_;
  std::string log_;
};

// The samples mark the edges of the rule. Hyphens and underscores pass inside an id but not at its
// front; a dot, a space and a letter outside ASCII are refused. The length limit lies between 48,
// which passes, and 49, which does not.
TEST(LayoutFormat, StageIds) {
  for (const char* ok : {"4-2", "a", "stage_10-b"}) EXPECT_TRUE(LayoutFormat::valid_id(ok)) << ok;
  EXPECT_TRUE(LayoutFormat::valid_id(std::string(48, 'x')));
  for (const char* bad : {"", "-1", "4.2", "_x", "4 2", "é"}) EXPECT_FALSE(LayoutFormat::valid_id(bad)) << bad;
  EXPECT_FALSE(LayoutFormat::valid_id(std::string(49, 'x')));
}

// Each row makes one change to the valid document, and "as built" proves that the starting point
// passes, so a refusal can be put down to the change.
TEST(LayoutFormat, ValidationRules) {
  using Change = std::function<void(Dictionary&)>;
  struct Case {
    const char* what;
    Change change;
    bool valid;
  };
  // Some rows come in pairs around a limit, such as width 480 and 479. An id may appear only once
  // across the whole document: `g1` is already a terrain block, so an enemy of that name is
  // refused. The order list may leave records out, but may not repeat one or name one that does
  // not exist.
  const Case cases[] = {
      {"as built", [](Dictionary&) {}, true},
      {"width 480", [](Dictionary& d) { d.set("world_width", 480); }, true},
      {"width 479", [](Dictionary& d) { d.set("world_width", 479); }, false},
      {"no modules", [](Dictionary& d) { d.set("modules", Array{}); }, true},
      {"unknown module", [](Dictionary& d) { d.set("modules", Array{"moon_base"}); }, false},
      {"same id in one list", [](Dictionary& d) { d.get("objects").as_array().push_back(record("o1", "pickup")); }, false},
      {"same id in two lists", [](Dictionary& d) { d.set("enemies", Array{record("g1", "enemy")}); }, false},
      {"order names an id twice", [](Dictionary& d) { d.set("record_order", Array{"o1", "o1"}); }, false},
      {"order names no record", [](Dictionary& d) { d.set("record_order", Array{"nope"}); }, false},
      {"order leaves records out", [](Dictionary& d) { d.set("record_order", Array{"o1"}); }, true},
      {"scale of one", [](Dictionary& d) { d.get("objects").as_array()[0].as_dictionary().set("scale", Array{0.25}); }, false},
      {"no collision_top", [](Dictionary& d) { d.get("objects").as_array()[0].as_dictionary().erase("collision_top"); }, false},
      {"infinite x", [](Dictionary& d) { d.get("objects").as_array()[0].as_dictionary().set("x", INFINITY); }, false},
      {"empty regions", [](Dictionary& d) { d.set("regions", Array{}); }, false},
      {"other profile", [](Dictionary& d) { d.set("runtime_profile", "arcade"); }, false},
      {"empty profile", [](Dictionary& d) { d.set("runtime_profile", ""); }, true},
      {"classic without extension", [](Dictionary& d) { d.set("runtime_profile", "classic_v1"); }, false},
      {"classic with extension",
       [](Dictionary& d) {
         d.set("runtime_profile", "classic_v1");
         // The stage id is still 4-2 while this block says chapter 0, stage 1, and the document is
         // expected to pass: validation does not compare the two.
         d.get("extensions").as_dictionary().set("classic", Dictionary{{"data", Dictionary{}}, {"editable_fields", Dictionary{}}, {"chapter", 0}, {"stage", 1}});
       },
       true},
      {"bad stage id", [](Dictionary& d) { d.set("stage_id", "_x"); }, false},
  };
  for (const Case& c : cases) {
    // A fresh document for each row keeps one change from leaking into the next.
    Dictionary d = document();
    c.change(d);
    EXPECT_EQ(LayoutFormat::valid_document(d), c.valid) << c.what;
  }
}

// Version 1 is accepted as an integer or as 1.0. A fraction, a negative number, a later version
// and the text "1" are refused, and a missing version is accepted only when the old `schema` form
// is there to migrate.
TEST_F(LayoutFormatTest, VersionsMigrateOrAreRefused) {
  struct Case {
    Variant version;
    bool schema;
    bool accepted;
  };
  const Case cases[] = {
      {1, false, true}, {1.0, false, true}, {0.5, false, false}, {-1, false, false},
      {2, false, false}, {"1", false, false}, {Variant(), true, true}, {Variant(), false, false},
  };
  for (const Case& c : cases) {
    Dictionary d = document();
    // A nil version in the table stands for a document without the field, which is not the same as
    // a field holding null.
    if (c.version.is_nil()) d.erase("format_version"); else d.set("format_version", c.version);
    // The schema row throws away the document built above and uses the old form, which has no
    // `format_version` at all.
    if (c.schema) d = Dictionary{{"schema", 1}, {"records", Array{}}, {"player_start", Array{}}, {"width", 960}, {"ground_y", 224}};
    EXPECT_EQ(LayoutFormat::migrate(d, *paths_).empty(), !c.accepted) << c.version.to_string();
  }
}

// Under `data/stages` the file name and the stage id inside must agree; elsewhere the id is free.
TEST_F(LayoutFormatTest, TheStageFolderPromisesTheStageId) {
  write("content/data/stages/4-2_layout.json", document("4-3"));
  EXPECT_TRUE(read("res://data/stages/4-2_layout.json").empty());
  EXPECT_NE(log_.find("unsupported format_version or invalid layout structure"), std::string::npos);
  // The same mismatched id is accepted here, because a file outside the stage folder makes no
  // promise about its content.
  write("user/elsewhere.json", document("4-3"));
  EXPECT_EQ(read("user://elsewhere.json").get("stage_id"), Variant("4-3"));
  // The id matches this time, but the name lacks the `_layout` ending, and in the stage folder
  // that is enough for a refusal.
  write("content/data/stages/4-2.json", document("4-2"));
  EXPECT_TRUE(read("res://data/stages/4-2.json").empty());
  write("content/data/stages/4-2_layout.json", document("4-2"));
  EXPECT_EQ(read("stages/4-2_layout.json").get("stage_id"), Variant("4-2"));
  // The whole log is compared, so a successful read prints this one line and nothing else. It also
  // shows the bare path being resolved to the packaged file.
  EXPECT_EQ(log_, "[CONTENT] stages/4-2_layout.json -> res://data/stages/4-2_layout.json\n");
}

TEST_F(LayoutFormatTest, VersionZeroMigratesAndFlattensBackToItsRecords) {
  // An old document keeps its records in one mixed list and has no stage id or regions. The rows
  // below include an empty list, a key that the skeleton overrules and a key the format does not
  // know, and each has its own check after flattening.
  Dictionary old{{"schema", 1},
                 {"width", 2400},
                 {"ground_y", 230},
                 {"player_start", Array{Dictionary{{"x", 30}, {"y", 200}}}},
                 {"records", Array{record("b", "pickup"), record("a", "ground"), record("c", "enemy"), record("d", "checkpoint")}},
                 {"anchors", Dictionary{{"gate", Array{2300, 224}}}},
                 {"interactions", Array{"i1"}},
                 {"mechanics", Array{"m1"}},
                 {"disabled_mechanics", Array{}},
                 {"dressing_log", Array{"row"}},
                 {"region_width", 999},
                 {"author_note", "kept"}};
  Dictionary doc = LayoutFormat::migrate(old, *paths_);
  ASSERT_FALSE(doc.empty());
  ASSERT_TRUE(LayoutFormat::valid_document(doc));
  EXPECT_EQ(doc.get("stage_id"), Variant("4-2"));  // the skeleton's
  Dictionary flat = LayoutFormat::flatten(doc);
  Array ids;
  for (const Variant& r : flat.get("records").as_array()) ids.push_back(r.as_dictionary().get("id"));
  // The current form spreads these four records over separate lists by kind, so flattening has to
  // restore the mixed order of the old file.
  EXPECT_EQ(ids, (Array{"b", "a", "c", "d"}));
  EXPECT_EQ(flat.get("width"), Variant(2400));
  EXPECT_EQ(flat.get("ground_y"), Variant(230));
  EXPECT_EQ(flat.get("schema"), Variant(1));
  // The 999 of the old file does not survive.
  EXPECT_EQ(flat.get("region_width"), Variant(1920.0));  // from the skeleton's first region
  // An unknown key is carried through both conversions and not dropped.
  EXPECT_EQ(flat.get("author_note"), Variant("kept"));
  EXPECT_EQ(flat.get("mechanics"), Variant(Array{"m1"}));
  EXPECT_EQ(flat.get("dressing_log"), Variant(Array{"row"}));
  EXPECT_EQ(flat.get("anchors").as_dictionary().get("gate"), Variant(Array{2300, 224}));
  // The empty list given above is left out of the flat form altogether. With an entry in it, as
  // set on the next line, it comes back.
  EXPECT_FALSE(flat.has("disabled_mechanics"));
  old.set("disabled_mechanics", Array{"m1"});
  EXPECT_EQ(LayoutFormat::flatten(LayoutFormat::migrate(old, *paths_)).get("disabled_mechanics"), Variant(Array{"m1"}));
  // A skeleton that cannot be read makes migration fail, not the game.
  fs::remove(base_ / "content/data/layout_profiles/gumdrop_city_v1.json");
  // The same input migrated a moment ago, so this also shows that the skeleton is read again for
  // each migration and not kept from an earlier one.
  EXPECT_TRUE(LayoutFormat::migrate(old, *paths_).empty());
}

TEST(StageVariantCodec, DecodesTaggedValuesAtAnyDepth) {
  auto tagged = [](const char* type, Array value) { return Dictionary{{"$type", type}, {"value", value}}; };
  EXPECT_EQ(StageVariantCodec::decode(tagged("Rect2", {10, 20, 30, 40})), Variant(eng::Rect2{10, 20, 30, 40}));
  EXPECT_EQ(StageVariantCodec::decode(Array{tagged("Vector2", {1, 2}), tagged("Vector2", {3, 4.5})}),
            Variant(Array{eng::Vec2{1, 2}, eng::Vec2{3, 4.5f}}));
  EXPECT_EQ(StageVariantCodec::decode(Dictionary{{"tint", tagged("Color", {1, 0.5, 0, 1})}}),
            Variant(Dictionary{{"tint", eng::Color{1, 0.5f, 0, 1}}}));
  // A tag that the codec does not know is no error: the dictionary comes back unchanged, `$type`
  // and all.
  Dictionary other = tagged("Quaternion", {0, 0, 0, 1});
  EXPECT_EQ(StageVariantCodec::decode(other), Variant(other));
  // A known tag with too few numbers is also handed back as it was, so a caller cannot take a
  // successful `decode` as proof that the value was converted.
  Dictionary short_value = tagged("Vector3", {1, 2});
  EXPECT_EQ(StageVariantCodec::decode(short_value), Variant(short_value));
  EXPECT_EQ(StageVariantCodec::decode(5), Variant(5));
}

// Covers the four tagged types side by side with a plain string and a number, which must pass
// through without a tag.
TEST(StageVariantCodec, EncodesWhatItDecodes) {
  const Variant plain = Dictionary{{"pos", eng::Vec2{0.88f, -3}},
                                   {"zone", eng::Rect2{1, 2, 30.5f, 40}},
                                   {"tint", eng::Color{1, 0.8f, 0.6f, 1}},
                                   {"motion", Array{eng::Vec3{0, 6, 1.2f}}},
                                   {"kind", "bee"},
                                   {"range", 22}};
  const Variant tagged = StageVariantCodec::encode(plain);
  const Dictionary pos = tagged.as_dictionary().get("pos").as_dictionary();
  EXPECT_EQ(pos.get("$type").to_string(), "Vector2");
  // Written as the short decimal, so the file reads 0.88 and not the float's long tail.
  EXPECT_EQ(pos.get("value").as_array()[0].to_real(), 0.88);
  EXPECT_EQ(tagged.as_dictionary().get("motion").as_array()[0].as_dictionary().get("$type").to_string(), "Vector3");
  EXPECT_TRUE(StageVariantCodec::well_formed(tagged));
  // The trip goes through real JSON text, so it also proves that the short decimals read back to
  // the very same floats.
  EXPECT_EQ(StageVariantCodec::decode(eng::parse_json(eng::to_json(tagged)).value()), plain);
}

}  // namespace
}  // namespace noralune
