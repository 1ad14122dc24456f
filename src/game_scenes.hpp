#pragma once
// Registers every scene of the game under its content path.
namespace eng {
class SceneRegistry;
}

namespace noralune {

void register_game_scenes(eng::SceneRegistry& registry);

}  // namespace noralune
