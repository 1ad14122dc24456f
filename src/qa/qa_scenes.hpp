#pragma once
// The developer tools' scenes: the content probe, the diorama preview and the layout-enemy
// fixture. Nothing a player meets loads them.
namespace eng {
class SceneRegistry;
}

namespace noralune {

void register_qa_scenes(eng::SceneRegistry& registry);

}  // namespace noralune
