/*
 * Connects scene paths to the classes that implement them. Each entry pairs a class's own SCENE
 * constant with a factory that captures nothing, so registering builds no scene and the paths stay
 * defined beside their classes.
 */
#include "src/review/review_scenes.hpp"

#include <memory>

#include "engine/core/scene_registry.hpp"
#include "src/review/k1_bg_step1.hpp"
#include "src/review/k1_bg_step1b.hpp"
#include "src/review/k1_bg_step1c.hpp"
#include "src/review/k1_flow.hpp"
#include "src/review/k1_ground_step2.hpp"
#include "src/review/k1_ground_step2b.hpp"
#include "src/review/k1_ground_step2c.hpp"
#include "src/review/k1_v2_test.hpp"
#include "src/review/stage42_step1b.hpp"
#include "src/review/stage42_step3.hpp"
#include "src/review/stage42_step3b.hpp"
#include "src/review/stage42_step3c.hpp"
#include "src/review/stage42_step3d.hpp"

namespace noralune {

// The registry must outlive this call only as far as its owner needs; nothing here keeps a
// reference to it. A further scene needs its header included above and an entry here, and its
// SCENE value should differ from the others because it serves as the key.
void register_review_scenes(eng::SceneRegistry& registry) {
  registry.add(K1BgStep1::SCENE, [] { return std::make_unique<K1BgStep1>(); });
  registry.add(K1BgStep1B::SCENE, [] { return std::make_unique<K1BgStep1B>(); });
  registry.add(K1BgStep1C::SCENE, [] { return std::make_unique<K1BgStep1C>(); });
  registry.add(K1GroundStep2::SCENE, [] { return std::make_unique<K1GroundStep2>(); });
  registry.add(K1GroundStep2B::SCENE, [] { return std::make_unique<K1GroundStep2B>(); });
  registry.add(K1GroundStep2C::SCENE, [] { return std::make_unique<K1GroundStep2C>(); });
  registry.add(K1Flow::SCENE, [] { return std::make_unique<K1Flow>(); });
  registry.add(K1V2Test::SCENE, [] { return std::make_unique<K1V2Test>(); });
  registry.add(Stage42Step3::SCENE, [] { return std::make_unique<Stage42Step3>(); });
  registry.add(Stage42Step3B::SCENE, [] { return std::make_unique<Stage42Step3B>(); });
  registry.add(Stage42Step3C::SCENE, [] { return std::make_unique<Stage42Step3C>(); });
  registry.add(Stage42Step3D::SCENE, [] { return std::make_unique<Stage42Step3D>(); });
  registry.add(Stage42Step1B::SCENE, [] { return std::make_unique<Stage42Step1B>(); });
}

}  // namespace noralune
