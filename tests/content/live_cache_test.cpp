// The packaged live cache (content/v2/live_cache/, baked by tools/xr/live_cache_baker in the
// build): baking again gives the same bytes, and the manifest names every mirrored sheet by its
// sprite signature with meshes that load.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io/files.hpp"
#include "engine/render3d/mesh.hpp"
#include "engine/render3d/mesh_file.hpp"
#include "src/xr/live_cache_manifest.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the baker as a separate process and compares its output with the package, then checks the
// packaged manifest against the list of source sheets. The baker, the content folder and the
// source root come from build-time macros. The first test writes only to its own temporary folder,
// while the second reads the package through the same loaders as the engine. Neither test needs
// the other to have run.
const fs::path CONTENT = NORALUNE_TEST_CONTENT;
const fs::path PACKAGED = CONTENT / "v2/live_cache";

TEST(LiveCache, BakingAgainGivesTheSameBytes) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path out = fs::temp_directory_path() / ("noralune_live_cache_" + std::to_string(::getpid()));
  // Process ids are reused, and a leftover file from an earlier run would be compared and counted
  // as if freshly baked.
  fs::remove_all(out);
  // The command goes through a shell, so each path is quoted to survive spaces.
  const std::string cmd = std::string("\"") + NORALUNE_TEST_BAKER + "\" --content \"" + CONTENT.string() + "\" --sources \"" +
                          (fs::path(NORALUNE_TEST_SOURCE_ROOT) / "content-src/v2/live_cache_sources.json").string() + "\" --out \"" +
                          out.string() + "\"";
  // The result is a wait status and not the exit code, so it must be unpacked with the macros
  // below.
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
  eng::Files files;
  int compared = 0;
  for (const auto& e : fs::recursive_directory_iterator(out)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), out);
    auto fresh = files.read_file(e.path().string());
    auto packaged = files.read_file((PACKAGED / rel).string());
    // A baked file that the package lacks stops the test here, with its relative path as the
    // message.
    ASSERT_TRUE(fresh && packaged) << rel;
    EXPECT_TRUE(*fresh == *packaged) << rel << " differs from the packaged one";
    ++compared;
  }
  // The loop above walks only the fresh bake, so a surplus packaged file would go unseen without
  // this count.
  int packaged_files = 0;
  for (const auto& e : fs::recursive_directory_iterator(PACKAGED)) packaged_files += e.is_regular_file();
  EXPECT_EQ(compared, packaged_files) << "the package holds exactly what a bake makes";
  // Two empty folders would also agree, so a minimum is set.
  EXPECT_GT(compared, 100);
  fs::remove_all(out);
}

TEST(LiveCache, TheManifestNamesEachSheetBySignatureAndItsMeshesLoad) {
  eng::Files files;
  auto m = noralune::LiveCacheManifest::load(files, (PACKAGED / "manifest.json").string());
  ASSERT_TRUE(m) << m.error();
  auto sources = files.read_file((fs::path(NORALUNE_TEST_SOURCE_ROOT) / "content-src/v2/live_cache_sources.json").string());
  ASSERT_TRUE(sources);
  const nlohmann::json doc = nlohmann::json::parse(*sources);
  int frames = 0;
  for (const auto& sheet : doc["sheets"]) {
    const int h = sheet["hframes"], v = sheet["vframes"];
    const std::string sig = noralune::LiveCacheManifest::signature(sheet["texture"].get<std::string>(), h, v);
    const auto* e = m->find(sig);
    ASSERT_NE(e, nullptr) << sig;
    EXPECT_EQ(e->frames.size(), static_cast<size_t>(h * v)) << sig;
    EXPECT_FLOAT_EQ(e->sample, 1.0f);
    // A frame with an empty key keeps its place in the list, so the size is still h * v, but it is
    // not counted as a mesh.
    for (const std::string& k : e->frames) frames += !k.empty();
  }
  // Each source sheet was found above, so equal sizes leave no room for extra entries when the
  // signatures are distinct.
  EXPECT_EQ(m->sprites.size(), doc["sheets"].size());
  EXPECT_EQ(m->sprite_frame_count, frames);
  // The heroine's sheet: her first frame loads, a few hundred boxes, inside her 96x112 frame.
  const auto* hers = m->find("res://assets/actors/noralune.png|4|5");
  ASSERT_NE(hers, nullptr);
  auto mesh = eng::load_mesh(files, (PACKAGED / hers->frames[0]).string());
  ASSERT_TRUE(mesh) << mesh.error();
  const eng::Aabb box = (*mesh)->aabb();
  // One picture pixel in mesh units. The 96x112 frame thus spans x from 0 to 0.14 and y from about
  // -0.163 to 0, with its top left corner at the origin.
  constexpr float P = 0.7f / 480.0f;
  EXPECT_GE(box.position.x, -1e-6f);
  EXPECT_LE(box.end().x, 96 * P + 1e-6f);
  EXPECT_LE(box.end().y, 1e-6f);
  EXPECT_GE(box.position.y, -112 * P - 1e-6f);
  EXPECT_GT((*mesh)->triangle_count(), 100u);
  // The live grid prism and the atlas.
  auto grid = eng::load_mesh(files, (PACKAGED / "live_grid.mesh").string());
  ASSERT_TRUE(grid);
  EXPECT_NEAR((*grid)->aabb().size.x, P, 1e-7f);
  auto atlas = files.read_file((PACKAGED / "background_atlas.json").string());
  ASSERT_TRUE(atlas);
  const nlohmann::json a = nlohmann::json::parse(*atlas);
  EXPECT_EQ(a["names"].size(), 10u);
  // The position in the list is checked as well as the name.
  EXPECT_EQ(a["names"][3], "backdrop_forest_day");
}

}  // namespace
