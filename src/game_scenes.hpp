#pragma once
// The game's start-up pieces: the scenes it registers and the process-wide singletons that are
// ready before any scene.
namespace eng {
class SceneRegistry;
class SceneTree;
}  // namespace eng

namespace noralune {

void register_game_scenes(eng::SceneRegistry& registry);
// Adds Prefs and the desktop display under the root, ahead of any scene, and the makers of the
// stage hosts the application controller starts.
void install_singletons(eng::SceneTree& tree);

}  // namespace noralune
