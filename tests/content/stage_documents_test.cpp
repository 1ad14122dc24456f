// The layout documents of stages 4-2, 4-3, the world 6 stages and the sky palace as packaged: each
// passes the layout validator without a warning, every picture it names is in content/ and decodes,
// and each carries what its stage module reads (the clock's reserved props in region index 9, stack
// keys on the enemies, the dragons' frames, ropes and the dragons themselves where they live).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "engine/canvas/texture.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"
#include "src/runtime/stages/gumdrop_city.hpp"
#include "src/review/stage42_layout_export.hpp"
#include "support/packaged_content.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

// The fixture points a private Os at the packaged content and reads each stage's layout document
// through ContentPaths, so the tests see the same JSON tree that the resource loader reaches. The
// static helpers then work on that tree alone: one walks it for picture paths, one joins the
// placed records into a list and one looks a record up by id. Most checks follow the same path:
// read a document, find records by id, then compare them with constants of the stage module or
// with a second document.
class StageDocuments : public testing::Test {
 protected:
  // Members are initialised in declaration order, so os must stay declared above paths, which is
  // built from it. config() is static because it runs before any member exists.
  StageDocuments() : os(config()), paths(os) {}
  static eng::OsConfig config() {
    eng::OsConfig c;
    // An absolute root keeps lookups independent of the working directory.
    c.content_root = std::filesystem::absolute(eng::testing::packaged("")).string();
    c.features = {"pc", "no_override"};
    return c;
  }
  Dictionary read(const std::string& id) { return LayoutFormat::read_document(paths, "data/stages/" + id + "_layout.json"); }
  // Every string of the document that names a picture.
  static void pictures(const Variant& v, const std::function<void(const std::string&)>& each) {
    // Only string values ending in a lower-case .png are reported. Dictionary keys are not
    // examined, and a path with another extension, such as .svg, passes by unseen. Arrays and
    // dictionaries recurse, so nesting depth does not matter.
    if (v.is_string() && v.as_string().ends_with(".png")) each(v.as_string());
    if (v.is_array()) {
      for (const Variant& e : v.as_array()) pictures(e, each);
    }
    if (v.is_dictionary()) {
      for (const auto& [key, e] : v.as_dictionary()) pictures(e, each);
    }
  }
  // Joins the three lists in a fixed order, objects first. That order decides which record a
  // lookup by id finds if two lists share an id.
  static Array records(const Dictionary& doc) {
    Array all;
    for (const char* list : {"objects", "checkpoints", "enemies"}) {
      for (const Variant& r : doc.get(list).as_array()) all.push_back(r);
    }
    return all;
  }
  // A linear search that returns the first match. An unknown id gives an empty dictionary instead
  // of a failure, which is why callers test the result with empty().
  static Dictionary record(const Dictionary& doc, const std::string& id) {
    for (const Variant& r : records(doc)) {
      if (r.as_dictionary().get("id") == Variant(id)) return r.as_dictionary();
    }
    return {};
  }

  eng::Os os;
  ContentPaths paths;
};

TEST_F(StageDocuments, EachValidatesWithoutAWarningAndFindsEveryPicture) {
  for (const char* id : {"4-2", "4-3", "6-1", "6-2", "6-3", "9-1", "9-2", "9-3"}) {
    const Dictionary doc = read(id);
    // ASSERT leaves the whole test, so an unreadable document also stops the stages listed after
    // it from being checked.
    ASSERT_FALSE(doc.empty()) << id;
    EXPECT_EQ(doc.get("stage_id").to_string(), id);
    LayoutValidator::Options options;
    // The module is picked from the document's own list, so each stage is validated against the
    // requirements of the module it names.
    options.module = StageModules::pick(doc.get("modules").as_array())->requirements();
    // The validator gets picture sizes through this callback. A texture that fails to load becomes
    // nullopt, which keeps a missing picture distinct from one with a size.
    options.image_size = [this](const std::string& path) -> std::optional<eng::Vec2> {
      std::shared_ptr<eng::Texture> t = paths.load_texture(path);
      if (!t) return std::nullopt;
      return t->size();
    };
    const LayoutCheck check = LayoutValidator::check(doc, options);
    EXPECT_TRUE(check.runnable) << id;
    // Each warning is its own non-fatal failure, so one run reports them all.
    for (const std::string& line : check.warnings) ADD_FAILURE() << id << ": " << line;
    // This walk covers the entire document, extensions and presentation included, and decodes each
    // path separately from the validator's size callback.
    pictures(doc, [&](const std::string& path) {
      EXPECT_GT(eng::testing::load_packaged(path).width(), 0) << id << ": " << path;
    });
  }
}

TEST_F(StageDocuments, StageFourThreeHoldsTheClockInItsTenthRegion) {
  const Dictionary doc = read("4-3");
  const Array regions = doc.get("regions").as_array();
  // Guards the index below: the tenth region is regions[9], so ten entries are the minimum.
  ASSERT_GE(regions.size(), 10u);
  const double arena = regions[9].as_dictionary().get("start").to_real();
  for (const char* id : {"boss_core", "boss_head_armor", "boss_fist_left", "boss_fist_right"}) {
    const Dictionary r = record(doc, id);
    ASSERT_FALSE(r.empty()) << id;
    // Each boss part has to start at or to the right of the region's left edge; no right-hand
    // limit is tested.
    EXPECT_GE(r.get("x").to_real(), arena) << id;
  }
  for (const Variant& v : doc.get("objects").as_array()) {
    const Dictionary r = v.as_dictionary();
    if (r.get("type") == Variant("prop")) {
      EXPECT_TRUE(r.get("art_key").is_string()) << r.get("id").to_string();
    }
  }
  for (const Variant& v : doc.get("enemies").as_array()) EXPECT_GE(v.as_dictionary().get("weight").to_real(), 1.0);
  for (const Variant& v : doc.get("mechanic_links").as_dictionary().get("interactions").as_array()) {
    EXPECT_TRUE(v.as_dictionary().get("puzzle").is_string()) << v.as_dictionary().get("id").to_string();
  }
}

TEST_F(StageDocuments, StageFourTwoHoldsWhatItsModuleReadsWhereItLooks) {
  const Dictionary doc = read("4-2");
  for (const char* id : {"beam", "pan0", "pan1", "caramel", "sugar1", "weight", "scale_gate", "key", "chest", "tram", "tram_wheel",
                         "switch", "battery", "battery_socket", "elevator", "light_emitter", "mirror0", "mirror1", "receiver",
                         "mirror_gate", "moon", "shape_gate", "prism_balloon", "crystal0", "crystal1", "crystal2", "bonus_crystal",
                         "vine", "leaf0", "leaf1", "leaf2", "dry_planter", "vine_gate", "bucket", "planter_lift", "sluice_key",
                         "sluice_gate", "bridge_left", "bridge_b1", "bridge_b2", "gear", "cargo", "boat", "fan", "waterwheel",
                         "counter_pulley", "jar_fall", "prism", "bell", "basket", "cakes"}) {
    EXPECT_FALSE(record(doc, id).empty()) << id;
  }
  const Dictionary links = doc.get("mechanic_links").as_dictionary();
  for (int a = 0; a <= 38; ++a) {
    // a32 is the one number in the range that is not demanded, which leaves 38 required anchors.
    if (a != 32) {
      EXPECT_TRUE(links.get("anchors").as_dictionary().has("a" + std::to_string(a))) << "a" << a;
    }
  }
  // Every target kind, gadget kind and rule group the module knows is there.
  std::set<std::string> kinds, gadgets, groups;
  // Sets fold repeated kinds together, and the checks below run one way: a kind that is in the
  // document but not in the lists does not fail.
  for (const Variant& v : links.get("interactions").as_array()) kinds.insert(v.as_dictionary().get("kind").to_string());
  for (const Variant& v : links.get("gadgets").as_array()) gadgets.insert(v.as_dictionary().get("kind").to_string());
  for (const Variant& v : links.get("groups").as_array()) groups.insert(v.as_dictionary().get("id").to_string());
  for (const char* k : {"pickup", "pan", "switch", "battery_socket", "mirror", "shape", "vine", "valve", "tap", "sluice", "sluice_gate",
                        "gear_socket", "recall_tram"}) {
    EXPECT_TRUE(kinds.count(k)) << k;
  }
  for (const char* k : {"wheel", "prism", "water", "bridge", "awning"}) EXPECT_TRUE(gadgets.count(k)) << k;
  // Counts distinct ids, so two groups sharing an id would count once and miss the 15.
  EXPECT_EQ(groups.size(), 15u);
  // The places the module draws at stand where their records are.
  auto spans = [&](const char* id, float x) {
    // Accepts x from 40 left of the record's x to 80 right of it, both ends included. A record at
    // 1000 accepts 960 to 1080.
    const Dictionary r = record(doc, id);
    const float left = static_cast<float>(r.get("x").to_real());
    return x >= left - 40 && x <= left + 80;
  };
  EXPECT_TRUE(spans("shape_socket", GumdropCity::MOON_AT.x));
  EXPECT_TRUE(spans("bucket", GumdropCity::BUCKET_DROPS_X));
  EXPECT_TRUE(spans("dry_planter", GumdropCity::VALVE_DROPS_X));
  EXPECT_TRUE(spans("sluice_cage", GumdropCity::SLUICE_WATER_X));
  EXPECT_TRUE(spans("crane", GumdropCity::GEAR_AT.x));
  // The rope's start is shifted by 60 before the comparison, so the start itself may lie from 100
  // left of the boat's x to 20 right of it.
  EXPECT_TRUE(spans("boat", GumdropCity::BOAT_ROPE_FROM.x + 60));
  // The fifth region must start exactly at the module's constant; there is no tolerance here,
  // unlike the spans above.
  EXPECT_EQ(doc.get("regions").as_array()[4].as_dictionary().get("start").to_real(), GumdropCity::CANAL_FROM);
  // The pictures the module asks for by art key are packaged.
  const Dictionary assets = doc.get("presentation").as_dictionary().get("assets").as_dictionary();
  for (const char* key : {"k1b_rope", "k1b_candy", "3c_k3_moon", "3c_k4_planter_live", "3c_k4_planter_dry", "3c_k4_water_balloon",
                          "3c_k5_water", "3c_k5_gear", "3d_k5_canal_water"}) {
    // An entry in the document's assets takes precedence; the module's built-in mapping is
    // consulted only for keys the document leaves out.
    const std::string path = assets.has(key) ? assets.get(key).to_string() : GumdropCity::mapped_path(key);
    EXPECT_GT(eng::testing::load_packaged(path).width(), 0) << key << ": " << path;
  }
  bool boats = false;
  for (const Variant& row : doc.get("extensions").as_dictionary().get("gumdrop_city").as_dictionary().get("dressing_log").as_array()) {
    boats = boats || row.as_dictionary().get("art") == Variant("3d_k5_boat_open");
  }
  EXPECT_TRUE(boats);
}

// The packaged 4-2 document is the export of the code-built prototype, completed for the live
// stage: the same floor, the same rule groups, and every target, gadget and prop it names is
// there.
TEST_F(StageDocuments, StageFourTwoAgreesWithTheExportedPrototype) {
  const Dictionary doc = read("4-2");
  // The export is generated during the test from the same content root, so a change to either side
  // shows up as a difference.
  const Dictionary exported = Stage42LayoutExport::document(std::filesystem::absolute(eng::testing::packaged("")).string());
  const Array ours = doc.get("terrain").as_dictionary().get("blocks").as_array();
  const Array theirs = exported.get("terrain").as_dictionary().get("blocks").as_array();
  // Equal counts are asserted first because the loop indexes both arrays with the same i.
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    for (const char* key : {"x", "y", "width"}) {
      // Compared exactly, block by block in order, so reordering the islands fails just as moving
      // one does.
      EXPECT_EQ(ours[i].as_dictionary().get(key).to_real(), theirs[i].as_dictionary().get(key).to_real()) << "island " << i << " " << key;
    }
  }
  auto ids = [](const Dictionary& d, const char* list) {
    std::set<std::string> out;
    for (const Variant& v : d.get("mechanic_links").as_dictionary().get(list).as_array()) out.insert(v.as_dictionary().get("id").to_string());
    return out;
  };
  // Groups must match in both directions, while targets and gadgets need only include the exported
  // ones, so the packaged document may add its own.
  EXPECT_EQ(ids(doc, "groups"), ids(exported, "groups"));
  const std::set<std::string> targets = ids(doc, "interactions"), gadgets = ids(doc, "gadgets");
  // The chest's target is the runtime's own here.
  for (const std::string& id : ids(exported, "interactions")) EXPECT_TRUE(targets.count(id) || id == "chest") << id;
  for (const std::string& id : ids(exported, "gadgets")) EXPECT_TRUE(gadgets.count(id)) << id;
  for (const Variant& v : exported.get("mechanic_links").as_dictionary().get("groups").as_array()) {
    // Each id that an exported group requires must resolve to a placed record in the packaged
    // document, not merely to a link entry.
    for (const Variant& id : v.as_dictionary().get("required").as_array()) EXPECT_FALSE(record(doc, id.to_string()).empty()) << id.to_string();
  }
}

TEST_F(StageDocuments, TheMineStagesCarryDragonFramesRopesAndStackKeys) {
  for (const char* id : {"6-1", "6-2", "6-3"}) {
    const Dictionary doc = read(id);
    const Dictionary stage6 = doc.get("extensions").as_dictionary().get("stage6").as_dictionary();
    EXPECT_EQ(stage6.get("dragon_frames").as_array().size(), 4u) << id;
    EXPECT_FALSE(stage6.get("ropes").as_array().empty()) << id;
    for (const Variant& v : doc.get("enemies").as_array()) {
      const Dictionary e = v.as_dictionary();
      // Enemies with another enemy_ai are not held to the needs rule.
      if (e.get("enemy_ai") != Variant("cocoa_frp")) continue;
      bool own = false;
      // The enemy's own kind must appear among its needs; an empty list leaves own false and
      // fails.
      for (const Variant& kind : e.get("needs").as_array()) own = own || kind == e.get("enemy_kind");
      EXPECT_TRUE(own) << id << " " << e.get("id").to_string();
    }
  }
  // Of the three mine stages, only 6-3 is required to hold the boss records.
  const Dictionary den = read("6-3");
  EXPECT_FALSE(record(den, "boss_core").empty());
  EXPECT_FALSE(record(den, "boss_body").empty());
}

TEST_F(StageDocuments, TheLastStageCarriesTheStarDragonWholeAndItsPoses) {
  const Dictionary throne = read("9-3");
  for (const char* id : {"boss_body", "boss_core", "boss_head_armor", "boss_fist_left", "boss_fist_right", "boss_arm_left",
                         "boss_arm_right"}) {
    EXPECT_FALSE(record(throne, id).empty()) << id;
  }
  const Dictionary stage9 = throne.get("extensions").as_dictionary().get("stage9").as_dictionary();
  // Asserted, not expected, because the next check reads frame 0.
  ASSERT_EQ(stage9.get("dragon_frames").as_array().size(), 4u);
  EXPECT_EQ(record(throne, "boss_body").get("art"), stage9.get("dragon_frames").as_array()[0]);  // asleep at first
  EXPECT_FALSE(stage9.get("ropes").as_array().empty());
  // Starts false so that a document with no boss_cycle puzzle fails instead of passing unchecked.
  // Each lamp named by such a puzzle must also be a placed record.
  bool lamps = false;
  for (const Variant& v : stage9.get("puzzles").as_array()) {
    const Dictionary p = v.as_dictionary();
    if (p.get("basis") != Variant("boss_cycle")) continue;
    lamps = p.get("phase_lamps").as_array().size() == 3;
    for (const Variant& lamp : p.get("phase_lamps").as_array()) EXPECT_FALSE(record(throne, lamp.to_string()).empty());
  }
  EXPECT_TRUE(lamps) << "the boss cycle hangs three hit lamps";
  EXPECT_TRUE(throne.get("presentation").as_dictionary().get("assets").as_dictionary().has("boss_core"));
}

}  // namespace
}  // namespace noralune
