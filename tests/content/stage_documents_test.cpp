// The layout documents of stage 4-3, the world 6 stages and the sky palace as packaged: each passes
// the layout validator without a warning, every picture it names is in content/ and decodes, and
// each carries what its stage module reads (the clock's reserved props in region index 9, stack
// keys on the enemies, the dragons' frames, ropes and the dragons themselves where they live).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/canvas/texture.hpp"
#include "engine/os/os.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"
#include "support/packaged_content.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

class StageDocuments : public testing::Test {
 protected:
  StageDocuments() : os(config()), paths(os) {}
  static eng::OsConfig config() {
    eng::OsConfig c;
    c.content_root = std::filesystem::absolute(eng::testing::packaged("")).string();
    c.features = {"pc", "no_override"};
    return c;
  }
  Dictionary read(const std::string& id) { return LayoutFormat::read_document(paths, "data/stages/" + id + "_layout.json"); }
  // Every string of the document that names a picture.
  static void pictures(const Variant& v, const std::function<void(const std::string&)>& each) {
    if (v.is_string() && v.as_string().ends_with(".png")) each(v.as_string());
    if (v.is_array()) {
      for (const Variant& e : v.as_array()) pictures(e, each);
    }
    if (v.is_dictionary()) {
      for (const auto& [key, e] : v.as_dictionary()) pictures(e, each);
    }
  }
  static Array records(const Dictionary& doc) {
    Array all;
    for (const char* list : {"objects", "checkpoints", "enemies"}) {
      for (const Variant& r : doc.get(list).as_array()) all.push_back(r);
    }
    return all;
  }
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
  for (const char* id : {"4-3", "6-1", "6-2", "6-3", "9-1", "9-2", "9-3"}) {
    const Dictionary doc = read(id);
    ASSERT_FALSE(doc.empty()) << id;
    EXPECT_EQ(doc.get("stage_id").to_string(), id);
    LayoutValidator::Options options;
    options.module = StageModules::pick(doc.get("modules").as_array())->requirements();
    options.image_size = [this](const std::string& path) -> std::optional<eng::Vec2> {
      std::shared_ptr<eng::Texture> t = paths.load_texture(path);
      if (!t) return std::nullopt;
      return t->size();
    };
    const LayoutCheck check = LayoutValidator::check(doc, options);
    EXPECT_TRUE(check.runnable) << id;
    for (const std::string& line : check.warnings) ADD_FAILURE() << id << ": " << line;
    pictures(doc, [&](const std::string& path) {
      EXPECT_GT(eng::testing::load_packaged(path).width(), 0) << id << ": " << path;
    });
  }
}

TEST_F(StageDocuments, StageFourThreeHoldsTheClockInItsTenthRegion) {
  const Dictionary doc = read("4-3");
  const Array regions = doc.get("regions").as_array();
  ASSERT_GE(regions.size(), 10u);
  const double arena = regions[9].as_dictionary().get("start").to_real();
  for (const char* id : {"boss_core", "boss_head_armor", "boss_fist_left", "boss_fist_right"}) {
    const Dictionary r = record(doc, id);
    ASSERT_FALSE(r.empty()) << id;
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

TEST_F(StageDocuments, TheMineStagesCarryDragonFramesRopesAndStackKeys) {
  for (const char* id : {"6-1", "6-2", "6-3"}) {
    const Dictionary doc = read(id);
    const Dictionary stage6 = doc.get("extensions").as_dictionary().get("stage6").as_dictionary();
    EXPECT_EQ(stage6.get("dragon_frames").as_array().size(), 4u) << id;
    EXPECT_FALSE(stage6.get("ropes").as_array().empty()) << id;
    for (const Variant& v : doc.get("enemies").as_array()) {
      const Dictionary e = v.as_dictionary();
      if (e.get("enemy_ai") != Variant("cocoa_frp")) continue;
      bool own = false;
      for (const Variant& kind : e.get("needs").as_array()) own = own || kind == e.get("enemy_kind");
      EXPECT_TRUE(own) << id << " " << e.get("id").to_string();
    }
  }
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
  ASSERT_EQ(stage9.get("dragon_frames").as_array().size(), 4u);
  EXPECT_EQ(record(throne, "boss_body").get("art"), stage9.get("dragon_frames").as_array()[0]);  // asleep at first
  EXPECT_FALSE(stage9.get("ropes").as_array().empty());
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
