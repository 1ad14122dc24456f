#include "src/game_scenes.hpp"

#include <memory>
#include <optional>

#include "engine/core/node.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/desktop_display.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/content_paths.hpp"
#include "src/classic/game.hpp"
#include "src/classic/layout_format.hpp"
#include "src/classic/stage_host_factory.hpp"
#include "src/classic/stage_music.hpp"
#include "src/qa/pilot_run.hpp"
#include "src/qa/preview.hpp"
#include "src/qa/qa_scenes.hpp"
#include "src/review/review_scenes.hpp"
#include "src/runtime/stage_runtime.hpp"
#include "src/xr/live_main.hpp"

namespace noralune {

namespace {

constexpr const char* RUNTIME_SCENE = "scenes/stage_runtime";

}  // namespace

void register_game_scenes(eng::SceneRegistry& registry) {
  registry.add("scenes/app", [] { return std::make_unique<AppController>(); });
  registry.add("scenes/live_main", [] { return std::make_unique<LiveMain>(); });
  registry.add(RUNTIME_SCENE, [] { return std::make_unique<StageRuntime>(); });
  register_review_scenes(registry);
  register_qa_scenes(registry);
}

std::string main_scene(const eng::Os& os, const std::string& requested) {
  if (!requested.empty()) return requested;
  // "--stage=" alone runs that stage by itself; with the content probe it names the stage to probe.
  const bool probe = os.has_user_arg("--content-probe") && os.has_user_arg("--qa");
  if (os.user_arg_value("--stage") && !probe) return RUNTIME_SCENE;
  return os.project_setting("application/main_scene", "").to_string();
}

bool paints_without_window(const eng::Os& os) {
  if (os.user_arg_value("--scene") == Preview::SCENE && os.has_user_arg("--shots")) return true;
  return os.has_user_arg("--content-probe") && os.has_user_arg("--qa") && os.user_arg_value("--capture").has_value();
}

void install_singletons(eng::SceneTree& tree) {
  tree.root()->add_child(std::make_unique<Prefs>());
  tree.root()->add_child(std::make_unique<DesktopDisplay>());
  // "--autoplay=W-S": the stage plays itself through the application.
  if (std::optional<PilotRun::StageChoice> choice = PilotRun::requested(tree.os())) {
    if (Prefs* prefs = Prefs::instance()) prefs->qa = true;
    tree.root()->add_child(std::make_unique<PilotRun>(*choice));
  }
  // The stage hosts install their makers here as they arrive.
  StageHostFactory& makers = tree.service<StageHostFactory>();
  makers.classic = [&tree](int chapter, int stage) -> std::unique_ptr<StageHost> {
    return StageRuntime::create_game(tree, chapter, stage);
  };
  makers.runtime = [&tree](const std::string& stage_id) -> std::unique_ptr<StageHost> {
    // A stage whose document is missing or unreadable has no host: the player is told so on the
    // chapters screen, where a runtime that cannot start would end the whole game.
    if (LayoutFormat::read_document(tree.service<ContentPaths>(), StageRuntime::stage_layout_path(stage_id)).empty()) {
      return nullptr;
    }
    std::unique_ptr<eng::Node> scene = tree.scenes().instantiate(RUNTIME_SCENE);
    auto* runtime = dynamic_cast<StageRuntime*>(scene.get());
    if (!runtime) return nullptr;
    scene.release();
    std::unique_ptr<StageRuntime> host(runtime);
    host->stage_id = stage_id;
    host->hosted = true;
    return host;
  };
  // The stages play the music the application chooses.
  tree.service<StageMusic>().music_stream = [&tree](const std::string& name) {
    return AppController::music_stream(tree, name);
  };
}

}  // namespace noralune
