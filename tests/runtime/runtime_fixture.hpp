#pragma once
// A scene tree for the layout stage runtime: the repository's content tree, a user data folder
// of its own (QA mode: no profile is written), the game's scenes, singletons and stage makers,
// and the fixture documents of tests/fixtures/layouts, changed by a test as it needs and played
// from a file of the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/io/json.hpp"
#include "engine/os/os.hpp"
#include "src/game_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "support/folder_os.hpp"
#include "support/temp_dir.hpp"

namespace noralune::runtime_test {

inline std::filesystem::path fixtures() {
  const char* dir = std::getenv("NORALUNE_TEST_FIXTURES");
  return std::filesystem::path(dir ? dir : "tests/fixtures") / "layouts";
}

inline std::filesystem::path content() {
  const char* dir = std::getenv("NORALUNE_CONTENT");
  return std::filesystem::absolute(dir ? dir : "content");
}

// A tree that plays the packaged stages as the game does in QA mode, without overrides: the
// repository's content, the test's own user data folder, the game's scenes and singletons.
inline void install_packaged_game(eng::SceneTree& tree) {
  eng::OsConfig c;
  c.features = {"pc", "no_override"};
  c.args = {"--qa"};
  c.content_root = content().string();
  const char* data = std::getenv("XDG_DATA_HOME");
  c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
  tree.set_service(std::make_shared<eng::Os>(c));
  register_game_scenes(tree.scenes());
  install_singletons(tree);
}

// A document read from a file (a fresh copy).
inline eng::Dictionary fixture_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = eng::parse_json(text.str());
  EXPECT_TRUE(parsed && parsed->is_dictionary()) << path;
  return parsed && parsed->is_dictionary() ? parsed->as_dictionary() : eng::Dictionary();
}

// A fixture document (a fresh copy).
inline eng::Dictionary fixture(const std::string& name) { return fixture_file(fixtures() / (name + "_layout.json")); }

// The record of a fixture document with that id.
inline eng::Dictionary record(const eng::Dictionary& doc, const std::string& id) {
  std::vector<eng::Array> lists{doc.get("terrain").as_dictionary().get("blocks").as_array()};
  for (const char* list : {"checkpoints", "objects", "enemies"}) lists.push_back(doc.get(list).as_array());
  for (const eng::Array& list : lists) {
    for (const eng::Variant& r : list) {
      if (r.as_dictionary().get("id") == eng::Variant(id)) return r.as_dictionary();
    }
  }
  ADD_FAILURE() << "no record " << id;
  return {};
}

class RuntimeWorld {
 public:
  explicit RuntimeWorld(const std::string& tag, std::vector<std::string> args = {}, std::vector<std::string> features = {"pc"},
                        const std::filesystem::path& content_root = content())
      : dir(tag) {
    eng::OsConfig c = eng::testing::folder_os(dir.path());
    c.content_root = content_root.string();
    c.args = std::move(args);
    c.args.push_back("--qa");
    c.features = std::move(features);
    tree.set_service(std::make_shared<eng::Os>(c));
    register_game_scenes(tree.scenes());
    install_singletons(tree);
  }

  // A runtime for the document, played from a file of its own; not yet in the tree.
  std::unique_ptr<StageRuntime> make(const eng::Dictionary& doc, bool hosted = false) {
    const std::string id = doc.get("stage_id").to_string();
    const std::string file = "docs/" + id + "_" + std::to_string(++documents) + ".json";
    dir.write(file, eng::to_json(doc));
    auto runtime = std::make_unique<StageRuntime>();
    runtime->stage_id = id;
    runtime->layout_path = (dir / file).string();
    runtime->hosted = hosted;
    return runtime;
  }
  // The runtime as the tree's current scene: its start-up has run.
  StageRuntime* start(const eng::Dictionary& doc, bool hosted = false) {
    return static_cast<StageRuntime*>(tree.set_current_scene(make(doc, hosted)));
  }

  eng::testing::TempDir dir;
  eng::SceneTree tree;
  int documents = 0;
};

}  // namespace noralune::runtime_test
