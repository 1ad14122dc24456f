// The layout-record set pieces and the panel-17 garden as a player sees them: stage 1-2 inside the
// garden, stage 1-1 at its snap trap and stage 1-3 at its fold clock, spools, crown and arch, each
// started through the application with the heroine put down there, and the frame saved to
// user://captures/ in the build's test user data folder.
// Every forest picture the stage asked for on the way was found in the package.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/c17_garden.hpp"
#include "src/forest/forest_art.hpp"
#include "src/game_scenes.hpp"
#include "support/capture_app.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

struct Spot {
  int stage;      // of world 1, from 0
  float x;        // where she stands
  float y;
  const char* name;
};

class SetPieceCapture : public ::testing::TestWithParam<Spot> {};

TEST_P(SetPieceCapture, LooksFinished) {
  const Spot spot = GetParam();
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree);
  app->start_level(0, spot.stage);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  Player* p = host->player.get();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 90; ++i) {
    p->position = {spot.x, spot.y};
    p->velocity = {};
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");
  EXPECT_EQ(tree.service<ForestArt>().missing(), std::vector<std::string>{});
  eng::Status saved = ctx.renderer().save_png(std::string("user://captures/") + spot.name + ".png");
  ASSERT_TRUE(saved) << saved.error();
}

INSTANTIATE_TEST_SUITE_P(Spots, SetPieceCapture,
                         ::testing::Values(Spot{1, 11900, 224, "stage_1-2_garden"}, Spot{0, 16690, 224, "stage_1-1_snap_trap"},
                                           Spot{2, 3900, 224, "stage_1-3_fold_clock"}, Spot{2, 8200, 224, "stage_1-3_ribbon_spool"},
                                           Spot{2, 11950, 224, "stage_1-3_crown"}, Spot{2, 18360, 224, "stage_1-3_escape_arch"}),
                         [](const ::testing::TestParamInfo<Spot>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace noralune
