#include "src/game_scenes.hpp"

#include <memory>

#include "engine/core/node.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/desktop_display.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/classic/stage_host_factory.hpp"
#include "src/classic/stage_legacy_adapter.hpp"
#include "src/classic/stage_music.hpp"
#include "src/review/review_scenes.hpp"

namespace noralune {

void register_game_scenes(eng::SceneRegistry& registry) {
  registry.add("scenes/app", [] { return std::make_unique<AppController>(); });
  register_review_scenes(registry);
}

void install_singletons(eng::SceneTree& tree) {
  tree.root()->add_child(std::make_unique<Prefs>());
  tree.root()->add_child(std::make_unique<DesktopDisplay>());
  // The stage hosts install their makers here as they arrive.
  StageHostFactory& makers = tree.service<StageHostFactory>();
  makers.classic = [&tree](int chapter, int stage) -> std::unique_ptr<StageHost> {
    return StageLegacyAdapter::create_game(tree, chapter, stage);
  };
  // The stages play the music the application chooses.
  tree.service<StageMusic>().music_stream = [&tree](const std::string& name) {
    return AppController::music_stream(tree, name);
  };
}

}  // namespace noralune
