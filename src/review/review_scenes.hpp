#pragma once
// The review scenes of stage 4-2, each opened by itself with --scene=PATH; nothing in the game
// loads them.
namespace eng {
class SceneRegistry;
}

namespace noralune {

void register_review_scenes(eng::SceneRegistry& registry);

}  // namespace noralune
