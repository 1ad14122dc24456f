#include "src/game_scenes.hpp"

#include <memory>

#include "engine/core/node.hpp"
#include "engine/core/scene_registry.hpp"

namespace noralune {

void register_game_scenes(eng::SceneRegistry& registry) {
  // The application scene; its controller arrives with the application shell.
  registry.add("scenes/app", [] { return std::make_unique<eng::Node>("App"); });
}

}  // namespace noralune
