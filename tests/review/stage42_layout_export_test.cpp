// The stage 4-2 layout document written from the prototype: it reads back through the layout
// format, passes the layout validator as the live stage's module needs it, and holds the
// prototype's floor, records, targets, gadgets, groups and anchors.
#include "src/review/stage42_layout_export.hpp"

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
#include "src/runtime/layout_validator.hpp"
#include "src/runtime/stage_module.hpp"
#include "src/runtime/stage_modules.hpp"
#include "src/review/stage42_step3.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using eng::Variant;

size_t count_of(const Array& list, const std::string& key, const Variant& value) {
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const Variant& v) {
    return v.as_dictionary().get(key) == value;
  }));
}

TEST(Stage42LayoutExport, TheDocumentReadsBackAndPassesTheValidator) {
  review_bench::StepBench<Stage42Step3> b("s3-export");
  Stage42Step3& s = *b.scene;
  const Dictionary doc = Stage42LayoutExport::document_of(s);
  // Written and read back as the runtime reads a stage file.
  const auto file = b.dir / "4-2_layout.json";
  std::ofstream(file) << eng::to_json(doc, {.indent = 2}) << "\n";
  ContentPaths paths(b.tree.os());
  const Dictionary read = LayoutFormat::read_document(paths, file.string());
  ASSERT_FALSE(read.empty());
  // Pictures the prototype still lacks (and stands a checker in for) are the only ones that do
  // not load; they stand in here at the checker's size, so the rest of the document is checked.
  std::vector<std::string> lacking;
  for (const std::string& key : s.missing_assets()) lacking.push_back(s.asset_path(key));
  std::vector<std::string> stood_in;
  LayoutValidator::Options options;
  options.direct = true;
  options.module = StageModules::pick(read.get("modules").as_array())->requirements();
  options.image_size = [&](const std::string& path) -> std::optional<Vec2> {
    if (std::shared_ptr<eng::Texture> t = paths.load_texture(path)) return t->size();
    if (std::find(lacking.begin(), lacking.end(), path) == lacking.end()) return std::nullopt;
    stood_in.push_back(path);
    return Vec2{16, 16};
  };
  const LayoutCheck check = LayoutValidator::check(read, options);
  EXPECT_TRUE(check.runnable) << (check.errors.empty() ? "" : check.errors.front());
  EXPECT_TRUE(check.warnings.empty()) << check.warnings.front();
  for (const std::string& path : stood_in) EXPECT_TRUE(path.starts_with("game_assets/ch4_2_v3_step3/")) << path;

  // What it holds.
  EXPECT_EQ(doc.get("stage_id"), Variant("4-2"));
  EXPECT_EQ(doc.get("world_width"), Variant(19200));
  EXPECT_EQ(doc.get("modules").as_array(), Array{"gumdrop_city"});
  Array blocks = doc.get("terrain").as_dictionary().get("blocks").as_array();
  EXPECT_EQ(blocks.size(), 24u);
  EXPECT_EQ(blocks.back().as_dictionary().get("x"), Variant(18712));
  EXPECT_EQ(blocks.back().as_dictionary().get("width"), Variant(616));
  const Array objects = doc.get("objects").as_array();
  EXPECT_EQ(count_of(objects, "type", "pickup"), 130u);
  EXPECT_EQ(count_of(objects, "role", "trim"), s.trim.size());
  EXPECT_EQ(count_of(objects, "role", "note"), s.notes.size());
  EXPECT_EQ(count_of(objects, "carryable", true), 4u);
  EXPECT_EQ(count_of(objects, "role", "finish"), 1u);
  EXPECT_EQ(doc.get("checkpoints").as_array().size(), 5u);
  EXPECT_EQ(count_of(objects, "type", "prop"), s.props.size() - 5);
  const Dictionary links = doc.get("mechanic_links").as_dictionary();
  EXPECT_EQ(links.get("interactions").as_array().size(), 19u);
  EXPECT_EQ(links.get("gadgets").as_array().size(), 8u);
  EXPECT_EQ(links.get("groups").as_array().size(), 15u);
  EXPECT_TRUE(doc.get("extensions").as_dictionary().get("gumdrop_city").as_dictionary().get("dressing_log").as_array().empty());
  // An anchor is its owner's home plus its offset: the tram switch's sign.
  const Dictionary a8 = links.get("anchors").as_dictionary().get("a8").as_dictionary();
  EXPECT_EQ(a8.get("owner"), Variant("switch"));
  EXPECT_EQ(a8.get("offset").as_array(), (Array{-10, -7}));
  // A target point is its owner's home plus its offset; a pickup's is its item's centre.
  const Dictionary tap = links.get("interactions").as_array()[14].as_dictionary();
  EXPECT_EQ(tap.get("id"), Variant("tap"));
  EXPECT_EQ(tap.get("owner"), Variant("tap_stand"));
  EXPECT_EQ(tap.get("offset").as_array(), (Array{41, -6}));
  // Cages keep their barriers; tops that start off say so.
  for (const Variant& v : objects) {
    const Dictionary r = v.as_dictionary();
    if (r.get("id") == Variant("scale_gate")) {
      EXPECT_TRUE(r.has("barrier"));
    }
    if (r.get("id") == Variant("crystal0")) {
      EXPECT_EQ(r.get("body").as_dictionary().get("enabled"), Variant(false));
    }
    if (r.get("id") == Variant("bridge_left")) {
      EXPECT_TRUE(r.get("body").as_dictionary().get("shapes").as_array()[0].as_dictionary().has("polygon"));
    }
  }
}

TEST(Stage42LayoutExport, TheDocumentIsTheSameOnEveryBuild) {
  const char* packaged = std::getenv("NORALUNE_CONTENT");
  const std::string root = packaged ? packaged : "content";
  EXPECT_EQ(Stage42LayoutExport::text(root), Stage42LayoutExport::text(root));
}

}  // namespace
}  // namespace noralune
