// Classic stages started by the application controller through the game's own stage makers:
// the layout adapter's host plays to its end, the controller records it, and the host that ended
// the run from its own update is freed at the end of that frame without being touched again.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "support/temp_dir.hpp"

namespace noralune {
namespace {

struct Launcher {
  Launcher() : dir("launch") {
    eng::OsConfig c;
    const char* content = std::getenv("NORALUNE_CONTENT");
    c.content_root = content ? content : "content";
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    install_singletons(tree);
    auto controller = std::make_unique<AppController>();
    controller->set_meta("direct_test", true);
    app = tree.root()->add_child(std::move(controller));
    app->ignore_progress = true;
  }
  // The stage the controller runs now, its heroine held still where a test puts her.
  Game* start(int chapter, int stage) {
    app->start_level(chapter, stage);
    auto* host = dynamic_cast<Game*>(app->game.get());
    if (host && host->player) host->player->set_physics_process(false);
    return host;
  }

  eng::testing::TempDir dir;
  eng::SceneTree tree;
  AppController* app = nullptr;
};

TEST(GameLaunch, EveryClassicStagePlaysOnTheClassicHost) {
  Launcher launcher;
  const std::pair<int, int> stages[] = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
  for (auto [chapter, stage] : stages) {
    Game* host = launcher.start(chapter, stage);
    ASSERT_NE(host, nullptr) << chapter << "-" << stage;
    EXPECT_EQ(launcher.app->screen, "game");
    EXPECT_EQ(host->chapter, chapter);
    EXPECT_EQ(host->stage, stage);
    EXPECT_TRUE(host->player.valid());
    EXPECT_FALSE(host->data.solids.empty());
    for (int i = 0; i < 5; ++i) launcher.tree.step_frame();
    EXPECT_FALSE(host->ended);
  }
  launcher.app->leave_game();
  launcher.tree.step_frame();
  EXPECT_EQ(launcher.app->screen, "chapters");
}

TEST(GameLaunch, ASuccessAtTheGateIsRecordedAndTheHostFreed) {
  Launcher launcher;
  Game* host = launcher.start(2, 0);
  ASSERT_NE(host, nullptr);
  eng::Weak<Game> weak(host);
  host->player->position = host->data.gate;
  launcher.tree.step_frame();
  EXPECT_FALSE(weak.valid());
  EXPECT_FALSE(launcher.app->game.valid());
  EXPECT_EQ(launcher.app->screen, "complete");
  EXPECT_TRUE(launcher.app->result.get("score").to_int() > 0);
  EXPECT_TRUE(Prefs::instance()->completed.has("3-1"));
  launcher.tree.step_frame();
}

TEST(GameLaunch, ATimeOutOnTheLastHeartShowsTheGameOverScreen) {
  Launcher launcher;
  Game* host = launcher.start(1, 2);
  ASSERT_NE(host, nullptr);
  eng::Weak<Game> weak(host);
  host->health = 1;
  host->time_left = 0.005;
  launcher.tree.step_frame();
  EXPECT_FALSE(weak.valid());
  EXPECT_EQ(launcher.app->screen, "gameover");
  EXPECT_EQ(launcher.app->result.get("timeouts").to_int(), 1);
  EXPECT_FALSE(Prefs::instance()->completed.has("2-3"));
}

}  // namespace
}  // namespace noralune
