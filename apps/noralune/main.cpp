// The desktop and mobile executable: starts SDL, builds the scene tree, opens the main scene (or
// the one named by --scene=PATH) and runs frames until the game quits.
#include <cstdio>
#include <memory>

#include "engine/audio/audio_server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_input.hpp"
#include "src/game_scenes.hpp"

int main(int argc, char** argv) {
  auto os = std::make_shared<eng::Os>(eng::Os::from_process(argc, argv));
  eng::LaunchOptions options = eng::LaunchOptions::parse(os->args());
  for (const std::string& bad : options.problems) eng::log_warning("ignoring launch flag " + bad);

  auto platform = eng::Platform::start({options.headless});
  if (!platform) {
    eng::log_error(platform.error());
    return 1;
  }

  // The tree goes before the platform it stands on (declared after it).
  eng::SceneTree tree;
  tree.set_service(os);
  tree.service<eng::AudioServer>();  // opens the mixer now rather than at the first sound
  noralune::register_game_scenes(tree.scenes());

  eng::SdlInput sdl_input(&tree.service<eng::Input>());
  std::string mappings = os->files().globalize("res://data/gamecontrollerdb.txt").value_or("").string();
  sdl_input.open_controllers(os->files().file_exists("res://data/gamecontrollerdb.txt") ? mappings.c_str() : nullptr);
  (*platform)->add_listener(&sdl_input);

  std::string scene = options.scene;
  if (scene.empty()) scene = os->project_setting("application/main_scene", "").to_string();
  if (!scene.empty()) {
    std::unique_ptr<eng::Node> root = tree.scenes().instantiate(scene);
    if (!root) {
      eng::log_error("no scene is registered as '" + scene + "'");
      return 1;
    }
    tree.set_current_scene(std::move(root), scene);
  }
  return eng::run_main_loop(tree, **platform, options);
}
