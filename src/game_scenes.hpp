#pragma once
// The game's start-up pieces: the scenes it registers and the process-wide singletons that are
// ready before any scene.
#include <string>

namespace eng {
class Os;
class SceneRegistry;
class SceneTree;
}  // namespace eng

namespace noralune {

void register_game_scenes(eng::SceneRegistry& registry);
// The scene a run opens: the one asked for with "--scene=", else the layout stage runtime by
// itself when "--stage=" names a stage (outside the content probe), else the main scene.
std::string main_scene(const eng::Os& os, const std::string& requested);
// Whether a run without a window still paints off-screen: the content probe was asked for a
// capture ("--content-probe --qa --capture=FILE"), or the diorama preview for its shots
// ("--scene=scenes/v2/preview --shots").
bool paints_without_window(const eng::Os& os);
// Adds Prefs and the desktop display under the root, ahead of any scene, and the makers of the
// stage hosts the application controller starts.
void install_singletons(eng::SceneTree& tree);

}  // namespace noralune
