// Stage 1-3's arena as a player sees it, in each phase of the Heartwood: asleep, its core open in
// the bubble window at each hit count, the healing seed on the channel, the sprout growing, the
// dawn rising and the dawn complete. Each frame is saved to user://captures/stage_1-3_<phase>.png
// in the build's test user data folder, drawn from the packaged art; on the way every screen of
// the stage is drawn with the window open, and every forest picture asked for must be found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"
#include "src/game_scenes.hpp"
#include "support/capture_app.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

struct Phase {
  const char* name;
  Vec2 feet;
  std::function<void(HeartwoodBoss&, Game&)> set;
};

TEST(FinaleCapture, TheArenaInEachPhaseOfTheHeartwood) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree);
  app->start_level(0, 2);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  auto* finale = dynamic_cast<ForestFinaleWorld*>(host->forest);
  ASSERT_NE(finale, nullptr);
  HeartwoodBoss& boss = *finale->boss;
  Player* p = host->player.get();
  const auto window_at = [&](Vec2 feet) {
    p->position = feet;
    p->velocity = {};
    p->invincible = 3.0;
    p->window_hold = 4.0;
    p->window_size = 1.0;
  };
  for (float x = 240; x < host->data.width; x += 480) {
    window_at({x, 150});
    tree.step_frame();
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");

  const Phase phases[] = {
      {"asleep", {16780, 224}, [](HeartwoodBoss&, Game&) {}},
      {"core_0", {16990, 206}, [](HeartwoodBoss& b, Game&) { b.active = true, b.age = 5.0; }},
      {"core_1", {16990, 206}, [](HeartwoodBoss& b, Game&) { b.active = true, b.hits = 1, b.age = 7.0; }},
      {"core_2", {16990, 206}, [](HeartwoodBoss& b, Game&) { b.active = true, b.hits = 2, b.age = 8.0; }},
      {"tell", {16830, 224}, [](HeartwoodBoss& b, Game&) { b.active = true, b.hits = 2, b.age = 0.3; }},
      {"healing_seed", {17180, 224},
       [](HeartwoodBoss& b, Game& g) {
         b.hits = 3, b.age = 1.15;
         g.economy->effects["blue"] = 60;
       }},
      {"sprout", {17100, 224},
       [](HeartwoodBoss& b, Game& g) {
         b.hits = 3, b.sprout_age = 0.9;
         g.economy->effects["blue"] = 60;
       }},
      {"dawn_rising", {17120, 224}, [](HeartwoodBoss& b, Game&) { b.hits = 3, b.healed = true, b.dawn = 0.3; }},
      {"dawn", {17120, 224}, [](HeartwoodBoss& b, Game&) { b.hits = 3, b.healed = true, b.dawn = 0.97; }},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    host->economy->effects.clear();
    boss.reset_transient();
    boss.hits = 0;
    boss.healed = boss.victory = false;
    boss.dawn = 0.0;
    finale->projectiles.clear();
    phase.set(boss, *host);
    window_at(phase.feet);
    p->bubbling = true;
    p->bubble_size = 1.0;
    for (int i = 0; i < 24; ++i) {
      p->position = phase.feet;  // held where the phase wants her
      p->velocity = {};
      if (i >= 22) p->invincible = 0.0;  // steady, not blinking, in the frame
      tree.step_frame();
    }
    ASSERT_EQ(app->screen, "game");
    eng::Status saved = ctx.renderer().save_png(std::string("user://captures/stage_1-3_") + phase.name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
  EXPECT_EQ(tree.service<ForestArt>().missing(), std::vector<std::string>{});
}

// The stage's other set pieces with the window open: the pool with its air nodes and roots, a
// loom open with its thread, the heart seed carried towards its socket.
TEST(FinaleCapture, ThePoolALoomAndTheHeartSeed) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree);
  app->start_level(0, 2);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  auto* finale = dynamic_cast<ForestFinaleWorld*>(host->forest);
  ASSERT_NE(finale, nullptr);
  Player* p = host->player.get();
  struct Scene {
    const char* name;
    Vec2 feet;
    std::function<void()> set;
  };
  const Scene scenes[] = {
      {"pool", {2770, 224}, [&] { host->economy->effects["blue"] = 60; }},
      {"loom", {10060, 224}, [&] { finale->loom_left["loom_a"] = 4.0, finale->solve("loom_a"); }},
      {"heart", {15150, 224}, [&] { finale->heart_carried = true; }},
  };
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    scene.set();
    for (int i = 0; i < 30; ++i) {
      p->position = scene.feet;
      p->velocity = {};
      p->invincible = i >= 28 ? 0.0 : 3.0;
      p->bubbling = true;
      p->bubble_size = 1.0;
      tree.step_frame();
    }
    ASSERT_EQ(app->screen, "game");
    eng::Status saved = ctx.renderer().save_png(std::string("user://captures/stage_1-3_") + scene.name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
  EXPECT_EQ(tree.service<ForestArt>().missing(), std::vector<std::string>{});
}

}  // namespace
}  // namespace noralune
