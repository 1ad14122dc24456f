/*
 * Checks which scene the program opens. One test registers the game's scenes in an empty tree,
 * changes to the application scene and steps a frame before it reads the current scene back. The
 * other hands argument lists and a requested scene name to main_scene and compares the path that
 * comes back.
 */
#include "src/game_scenes.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"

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

TEST(GameScenes, AStageOptionAloneRunsTheLayoutStageRuntimeByItself) {
  struct Case {
    std::vector<std::string> args;
    const char* requested;
    const char* scene;
  };
  // A requested scene wins over the options: --stage=5-1 alone opens the stage runtime, but with
  // scenes/reviews/content_probe requested that path comes back. Adding --content-probe and --qa
  // leads to scenes/app.
  const Case cases[] = {
      {{}, "", "scenes/app"},
      {{"--stage=5-1"}, "", "scenes/stage_runtime"},
      {{"--headless", "--", "--stage=5-1", "--region=2"}, "", "scenes/stage_runtime"},
      {{"--stage=5-1", "--content-probe", "--qa"}, "", "scenes/app"},
      {{"--stage=5-1"}, "scenes/reviews/content_probe", "scenes/reviews/content_probe"},
  };
  for (const Case& c : cases) {
    eng::OsConfig config;
    config.args = c.args;
    const char* content = std::getenv("NORALUNE_CONTENT");
    config.content_root = content ? content : "content";
    const eng::Os os(config);
    EXPECT_EQ(main_scene(os, c.requested), c.scene) << (c.args.empty() ? "" : c.args.front());
  }
  eng::SceneTree tree;
  register_game_scenes(tree.scenes());
  EXPECT_TRUE(tree.scenes().has("scenes/stage_runtime"));
}

}  // namespace
}  // namespace noralune
