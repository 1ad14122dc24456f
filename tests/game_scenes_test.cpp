#include "src/game_scenes.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"

namespace noralune {
namespace {

TEST(GameScenes, TheApplicationSceneOpensAsTheMainScene) {
  eng::SceneTree tree;
  register_game_scenes(tree.scenes());
  ASSERT_TRUE(tree.change_scene("scenes/app").ok());
  tree.step_frame();
  ASSERT_NE(tree.current_scene(), nullptr);
  EXPECT_EQ(tree.current_scene_path(), "scenes/app");
}

}  // namespace
}  // namespace noralune
