#include "src/review/review_scenes.hpp"

#include <memory>

#include "engine/core/scene_registry.hpp"
#include "src/review/k1_flow.hpp"
#include "src/review/k1_v2_test.hpp"

namespace noralune {

void register_review_scenes(eng::SceneRegistry& registry) {
  registry.add(K1Flow::SCENE, [] { return std::make_unique<K1Flow>(); });
  registry.add(K1V2Test::SCENE, [] { return std::make_unique<K1V2Test>(); });
}

}  // namespace noralune
