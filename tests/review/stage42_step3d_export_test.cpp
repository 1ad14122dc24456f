// The stage 4-2 layout document exported from step 3d: it passes the layout validator, carries
// the 119 dressing rows with their fields, the live stage's anchors, the awnings' poles as their
// parts, the regions' lanterns as checkpoints, the owners of targets and gadgets and the
// pedestals at their own heights.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "engine/canvas/texture.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "review/review_step_bench.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/layout_format.hpp"
#include "src/review/stage42_layout_export.hpp"
#include "src/review/stage42_step3d.hpp"
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

TEST(Stage42Step3DExport, TheExportedStepIsStep3D) {
  std::unique_ptr<Stage42Step3> step = Stage42LayoutExport::make_step();
  EXPECT_NE(dynamic_cast<Stage42Step3D*>(step.get()), nullptr);
}

TEST(Stage42Step3DExport, TheDocumentPassesTheValidatorWithItsDressingRows) {
  review_bench::StepBench<Stage42Step3D> b("s3d-export");
  Stage42Step3D& s = *b.scene;
  const Dictionary doc = Stage42LayoutExport::document_of(s);
  const auto file = b.dir / "4-2_layout.json";
  std::ofstream(file) << eng::to_json(doc, {.indent = 2}) << "\n";
  ContentPaths paths(b.tree.os());
  const Dictionary read = LayoutFormat::read_document(paths, file.string());
  ASSERT_FALSE(read.empty());
  std::vector<std::string> lacking;
  for (const std::string& key : s.missing_art()) lacking.push_back(s.asset_path(key));
  LayoutValidator::Options options;
  options.direct = true;
  options.module = StageModules::pick(read.get("modules").as_array())->requirements();
  options.image_size = [&](const std::string& path) -> std::optional<Vec2> {
    if (std::shared_ptr<eng::Texture> t = paths.load_texture(path)) return t->size();
    if (std::find(lacking.begin(), lacking.end(), path) == lacking.end()) return std::nullopt;
    return Vec2{16, 16};
  };
  const LayoutCheck check = LayoutValidator::check(read, options);
  EXPECT_TRUE(check.runnable) << (check.errors.empty() ? "" : check.errors.front());
  for (const std::string& e : check.errors) ADD_FAILURE() << e;
  for (const std::string& w : check.warnings) ADD_FAILURE() << w;

  const Array rows =
      read.get("extensions").as_dictionary().get("gumdrop_city").as_dictionary().get("dressing_log").as_array();
  ASSERT_EQ(rows.size(), 119u);
  const Dictionary first_piece = rows[5].as_dictionary();
  EXPECT_EQ(first_piece.get("id"), Variant("d_5"));
  const char* keys[] = {"id", "group", "art", "x", "foot", "screen", "top", "role"};
  for (const Variant& v : rows) {
    for (const char* key : keys) EXPECT_TRUE(v.as_dictionary().has(key)) << key;
  }
  const auto luggage = std::find_if(rows.begin(), rows.end(), [](const Variant& v) {
    return v.as_dictionary().get("group") == Variant("K2_E10_departure") &&
           v.as_dictionary().get("art") == Variant("3d_k2_luggage");
  });
  ASSERT_NE(luggage, rows.end());
  EXPECT_EQ(luggage->as_dictionary().get("screen"), Variant(9));
  EXPECT_EQ(rows[0].as_dictionary().get("role"), Variant("replacement"));
}

Dictionary object(const Dictionary& doc, const std::string& id) {
  for (const Variant& v : doc.get("objects").as_array()) {
    if (v.as_dictionary().get("id") == Variant(id)) return v.as_dictionary();
  }
  return {};
}

TEST(Stage42Step3DExport, WhatTheLiveStageSharesIsExportedAsItNeedsIt) {
  review_bench::StepBench<Stage42Step3D> b("s3d-export-live");
  const Dictionary doc = Stage42LayoutExport::document_of(*b.scene);
  const Dictionary anchors = doc.get("mechanic_links").as_dictionary().get("anchors").as_dictionary();
  EXPECT_EQ(anchors.size(), 38u);
  for (int i = 0; i <= 38; ++i) EXPECT_EQ(anchors.has("a" + std::to_string(i)), i != 32) << i;
  // The hopper rope of the entry hangs from its hopper; the tram cable's far end from its mast.
  const struct {
    const char* id;
    const char* owner;
    Vec2 world;
  } cases[] = {{"a35", "entry_hopper", {502, 108}}, {"a2", "line_mast", {5440, 116}}, {"a18", "basket_frame", {12280, 120}}};
  for (const auto& c : cases) {
    const Dictionary a = anchors.get(c.id).as_dictionary();
    EXPECT_EQ(a.get("owner"), Variant(c.owner)) << c.id;
    const Dictionary owner = object(doc, c.owner);
    const Array offset = a.get("offset").as_array();
    EXPECT_FLOAT_EQ(owner.get("x").to_real() + offset[0].to_real(), c.world.x) << c.id;
    EXPECT_FLOAT_EQ(owner.get("y").to_real() + offset[1].to_real(), c.world.y) << c.id;
  }
  // Poles are drawn as the awning's parts, 4 px left of it and 184 px on, 22 px above.
  const Array poles = object(doc, "tent1").get("components").as_array();
  ASSERT_EQ(poles.size(), 2u);
  EXPECT_EQ(poles[0].as_dictionary().get("offset"), Variant(Array{-4, -22}));
  EXPECT_EQ(poles[1].as_dictionary().get("offset"), Variant(Array{184, -22}));
  EXPECT_TRUE(object(doc, "tent1_pole_l").empty());
  // The lanterns at the starts of K2 to K5 are the checkpoints, and no longer props.
  const Array lamps = doc.get("checkpoints").as_array();
  ASSERT_EQ(lamps.size(), 4u);
  for (int k = 1; k <= 4; ++k) {
    const Dictionary lamp = lamps[static_cast<size_t>(k - 1)].as_dictionary();
    EXPECT_EQ(lamp.get("id"), Variant("checkpoint_lamp_" + std::to_string(k)));
    EXPECT_EQ(lamp.get("x").to_real(), Stage42Step3::ZONE * static_cast<float>(k) + 42);
    EXPECT_TRUE(object(doc, "checkpoint_lamp_" + std::to_string(k)).empty());
  }
  // Targets and gadgets name the props they go with.
  const struct {
    const char* list;
    const char* id;
    const char* owner;
  } owned[] = {{"gadgets", "tram", "tram_wheel"},   {"gadgets", "water_source", "source"}, {"gadgets", "bridge", "bridge_left"},
               {"interactions", "tap", "tap_spout"}, {"interactions", "gear_socket", "crane"}};
  for (const auto& c : owned) {
    std::string owner;
    for (const Variant& v : doc.get("mechanic_links").as_dictionary().get(c.list).as_array()) {
      if (v.as_dictionary().get("id") == Variant(c.id)) owner = v.as_dictionary().get("owner").to_string();
    }
    EXPECT_EQ(owner, c.owner) << c.id;
  }
  // A pedestal's picture is stretched to its height (40 px for the second mirror).
  const Dictionary stand = object(doc, "mirror_support");
  const double picture = b.scene->asset("3c_k3_pedestal")->size().y;
  EXPECT_NEAR(stand.get("scale").as_array()[1].to_real() * picture, 40.0, 1e-3);
}

}  // namespace
}  // namespace noralune
