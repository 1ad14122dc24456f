// Stages as a player sees them: each is started through the application, played for a few seconds
// (running right, jumping now and then) and its frame saved to user://captures/stage_<id>.png in
// the build's test user data folder, drawn from the packaged art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/game_scenes.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

void key_event(eng::SceneTree& tree, int code, bool down) {
  eng::InputEvent ev;
  ev.type = eng::InputEventType::Key;
  ev.physical_key = code;
  ev.pressed = down;
  tree.service<eng::Input>().parse_input_event(ev);
}

struct Shot {
  int chapter;
  int stage;
  int frames;          // of play before the capture
  bool mobile = false;  // the mobile edition, with its touch controls on screen
};

class StageCapture : public ::testing::TestWithParam<Shot> {};

TEST_P(StageCapture, AFewSecondsIntoTheStage) {
  const Shot shot = GetParam();
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::OsConfig c;
  c.args = {"--qa"};  // the profile file is neither read nor written
  c.features = {shot.mobile ? "mobile" : "pc"};
  const char* content = std::getenv("NORALUNE_CONTENT");
  c.content_root = content ? content : "content";
  const char* data = std::getenv("XDG_DATA_HOME");
  c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
  eng::SceneTree& tree = *ctx.tree;
  tree.set_service(std::make_shared<eng::Os>(c));
  install_singletons(tree);
  auto made = std::make_unique<AppController>();
  made->set_meta("direct_test", true);
  AppController* app = tree.root()->add_child(std::move(made));

  app->start_level(shot.chapter, shot.stage);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  key_event(tree, eng::Key::RIGHT, true);
  for (int i = 0; i < shot.frames && app->screen == "game"; ++i) {
    if (i % 50 == 0) key_event(tree, eng::Key::SPACE, true);
    if (i % 50 == 12) key_event(tree, eng::Key::SPACE, false);
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");

  // Everything on show is drawn from pictures, not from the stand-ins for missing ones.
  const Player* p = host->player.get();
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->actor, nullptr);
  EXPECT_NE(p->actor->texture(), nullptr);
  int pictured = 0;
  for (const auto& e : host->enemies) {
    const Enemy* enemy = e.get();
    if (enemy && enemy->sprite && !enemy->sprite->find_child("Placeholder")) ++pictured;
  }
  EXPECT_EQ(pictured, static_cast<int>(host->enemies.size()));

  const std::string id = std::to_string(shot.chapter + 1) + "-" + std::to_string(shot.stage + 1);
  eng::Status saved = ctx.renderer().save_png("user://captures/stage_" + id + (shot.mobile ? "_touch" : "") + ".png");
  ASSERT_TRUE(saved) << saved.error();
}

INSTANTIATE_TEST_SUITE_P(Stages, StageCapture,
                         ::testing::Values(Shot{1, 0, 200}, Shot{2, 1, 200}, Shot{3, 0, 200}, Shot{2, 0, 120, true}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return "stage_" + std::to_string(info.param.chapter + 1) + "_" +
                                  std::to_string(info.param.stage + 1) + (info.param.mobile ? "_touch" : "");
                         });

}  // namespace
}  // namespace noralune
