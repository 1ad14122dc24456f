#pragma once
// The application as the capture tests start it: on the test's tree, in QA (the profile file is
// neither read nor written), reading the packaged content and writing below the build's test user
// data folder, driven directly by the test.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/game_scenes.hpp"

namespace noralune::capture_test {

// With `tall_layout` the desktop's whole-factor scaling applies in QA too, so a screen taller than
// 16:9 shows more of the stage below.
inline AppController* start_app(eng::SceneTree& tree, bool mobile = false, bool tall_layout = false) {
  eng::OsConfig c;
  c.args = {"--qa"};
  if (tall_layout) c.args.push_back("--desktop-layout-qa");
  c.features = {mobile ? "mobile" : "pc"};
  const char* content = std::getenv("NORALUNE_CONTENT");
  c.content_root = content ? content : "content";
  const char* data = std::getenv("XDG_DATA_HOME");
  c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
  tree.set_service(std::make_shared<eng::Os>(c));
  install_singletons(tree);
  auto made = std::make_unique<AppController>();
  made->set_meta("direct_test", true);
  return tree.root()->add_child(std::move(made));
}

}  // namespace noralune::capture_test
