/*
 * Fills a scene registry with three QA scenes, each under its class's SCENE key and with a factory
 * that builds a fresh instance each time it is called.
 */
#include "src/qa/qa_scenes.hpp"

#include <memory>

#include "engine/core/scene_registry.hpp"
#include "src/qa/content_probe.hpp"
#include "src/qa/preview.hpp"
#include "src/qa/stage42_enemy_fixture.hpp"

namespace noralune {

void register_qa_scenes(eng::SceneRegistry& registry) {
  registry.add(ContentProbe::SCENE, [] { return std::make_unique<ContentProbe>(); });
  registry.add(Preview::SCENE, [] { return std::make_unique<Preview>(); });
  registry.add(Stage42EnemyFixture::SCENE, [] { return std::make_unique<Stage42EnemyFixture>(); });
}

}  // namespace noralune
