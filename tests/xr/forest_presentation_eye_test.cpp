// The presentations of 1-1 and 1-2 seen by the simulated headset's eye (GL): the heroine stands
// by the first window-only platforms with her bubble window open, and the eye looks down at the
// board, then walks up to it and down to the ghost under her feet. Captures:
// user://captures/xr-stages/eye-<stage>.png, eye-<stage>-close.png and eye-<stage>-ghost.png (and
// the views beside them). The stage shaders must compile.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/io/files.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render3d/compute_pass.hpp"
#include "engine/render3d/mesh_instance_3d.hpp"
#include "engine/xr/simulated_xr_backend.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/forest_presentation.hpp"
#include "src/xr/ghost_platforms.hpp"
#include "src/xr/compact_live.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/live_mirror.hpp"
#include "src/xr/polish.hpp"
#include "support/gl_test_context.hpp"
#include "xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::install_game;

void look_at_ghosts(int stage) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  const std::filesystem::path user = install_game(tree);
  const std::string name = stage == 1 ? "1-2" : "1-1";
  const std::string timeline = (user / ("ghosts_" + name + ".jsonl")).string();
  std::filesystem::create_directories(user);
  {
    // The eye looks down at the board (a right-button drag of the simulated head).
    std::ofstream out(timeline);
    out << "{\"frame\": 20, \"buttons\": {\"right\": true}, \"mouse\": [240, 135]}\n"
        << "{\"frame\": 21, \"mouse\": [240, 235]}\n"
        << "{\"frame\": 22, \"buttons\": {\"right\": false}}\n"
        << "{\"frame\": 70, \"capture\": \"" << name << "\"}\n"
        // Then it walks up to the board for a closer look at the window.
        << "{\"frame\": 71, \"keys\": {\"W\": true}}\n"
        << "{\"frame\": 96, \"keys\": {\"W\": false}}\n"
        << "{\"frame\": 100, \"capture\": \"" << name << "-close\"}\n"
        // And closer still, down at the ghost under her feet.
        << "{\"frame\": 101, \"keys\": {\"Q\": true}}\n"
        << "{\"frame\": 109, \"keys\": {\"Q\": false}}\n"
        << "{\"frame\": 114, \"capture\": \"" << name << "-ghost\"}\n"
        << "{\"frame\": 116, \"quit\": true}\n";
  }
  eng::SimulatedXrOptions options;
  options.timeline_path = timeline;
  options.out_folder = "user://captures/xr-stages";
  ASSERT_TRUE(tree.service<eng::XrServer>().start_with(std::make_unique<eng::SimulatedXrBackend>(options)));
  auto* host = tree.root()->add_child(std::make_unique<LiveMain>());
  int visible_ghosts = 0;
  float radius = 0.0f;
  ::testing::internal::CaptureStderr();
  for (int frame = 0; frame < 120 && !tree.quit_requested(); ++frame) {
    if (frame == 8) {
      host->app->ignore_progress = true;
      host->app->start_level(0, stage);
    }
    Game* g = host->valid_game();
    auto* p = dynamic_cast<ForestPresentation*>(host->level11_presentation);
    if (frame == 14 && p && p->polish) p->polish->close_tutorial();
    if (frame >= 16 && g && g->player && !g->sour_bodies.empty()) {
      // By the first platforms, her window held open.
      const SourPlatform* first = g->sour_bodies.front();
      if (frame == 16) g->player->position = {first->rect.position.x + first->rect.size.x / 2.0f, first->rect.position.y};
      g->player->window_hold = 1.0;
      g->player->window_size = 1.0;
    }
    if (frame == 69 && p && p->ghost_platforms) {
      for (const auto& item : p->ghost_platforms->items) visible_ghosts += item.node->visible;
      if (g && g->player) radius = g->player->window_radius();
    }
    tree.step_frame();
  }
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors.find("did not compile"), std::string::npos) << errors;
  EXPECT_GT(visible_ghosts, 0);
  EXPECT_GT(radius, 0.0f);
  for (const std::string& shot : {name, name + "-close", name + "-ghost"}) {
    auto eye = eng::Image::load(tree.os().files(), "user://captures/xr-stages/eye-" + shot + ".png");
    ASSERT_TRUE(eye) << eye.error();
  }
}

TEST(ForestPresentationEyes, TheCompactionTakesTheStagesProgramAndGetsItsOwnBack) {
  eng::testing::GlTestContext ctx(64, 64);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  install_game(tree);
  auto* host = tree.root()->add_child(std::make_unique<LiveMain>());
  tree.step_frame();
  if (!host->mirror || !host->mirror->compact_effect) GTEST_SKIP() << "no compaction pass here";
  const eng::ComputePass& pass = *host->mirror->compact_effect->pass();
  const eng::Files& files = tree.os().files();
  const uint64_t before = pass.source_revision();
  host->app->ignore_progress = true;
  host->app->start_level(0, 1);
  for (int i = 0; i < 4; ++i) tree.step_frame();
  ASSERT_NE(host->level11_presentation, nullptr);
  EXPECT_EQ(pass.source_revision(), before + 1);
  EXPECT_EQ(pass.source(), *eng::Shader::read_source(files, "res://v2/level12/compact_live.glsl"));
  host->app->start_level(1, 0);
  for (int i = 0; i < 4; ++i) tree.step_frame();
  EXPECT_EQ(host->level11_presentation, nullptr);
  EXPECT_EQ(pass.source_revision(), before + 2) << "the general program is back";
  EXPECT_EQ(pass.source(), *eng::Shader::read_source(files, "res://v2/shaders/compact_live.glsl"));
}

TEST(ForestPresentationEyes, OneOneShowsItsGhostPlatformsThroughTheBubbleWindow) { look_at_ghosts(0); }
TEST(ForestPresentationEyes, OneTwoShowsItsGhostPlatformsThroughTheBubbleWindow) { look_at_ghosts(1); }

}  // namespace
}  // namespace noralune
