// Stages as a player sees them: each is started through the application, played for a few seconds
// (running right, jumping now and then) and its frame saved to user://captures/stage_<id>.png in
// the build's test user data folder, drawn from the packaged art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/sprite_2d.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/forest/sour_platform.hpp"
#include "src/stage_ui/hud.hpp"
#include "src/game_scenes.hpp"
#include "support/capture_app.hpp"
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
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree, shot.mobile);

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

// Stage 2-1 with "Into the jar!" on show while the heroine stands on the tall cake block: the toast
// takes its low box and leaves her in sight.
TEST(StageToastCapture, TheToastStaysClearOfTheHeroineOnTheTallCakeBlock) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::OsConfig c;
  c.args = {"--qa"};
  c.features = {"pc"};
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

  app->start_level(1, 0);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  Player* p = host->player.get();
  ASSERT_NE(p, nullptr);
  // The tallest block of the stage: 270 wide, its top at 100.
  const eng::Rect2 block{1450, 100, 270, 214};
  p->position = {block.position.x + 40, block.position.y - 2};
  p->velocity = {};
  for (int i = 0; i < 40; ++i) tree.step_frame();  // she lands and the camera settles on her
  ASSERT_EQ(app->screen, "game");
  host->toast("ingredient");
  for (int i = 0; i < 20; ++i) tree.step_frame();
  ASSERT_GT(host->toast_time, 0.0);
  EXPECT_NEAR(p->position.y, block.position.y, 1.0f) << "she stands on the block";

  ASSERT_NE(host->hud_painter, nullptr);
  EXPECT_TRUE(host->hud_painter->toast_low);
  // Her figure on the screen, in view units, against the toast box drawn over it.
  const eng::Vec2 feet = ctx.renderer().item_to_view_transform(*p).xform({});
  const eng::Rect2 figure{feet - eng::Vec2{12, 44}, {24, 44}};
  EXPECT_FALSE(figure.intersects(host->hud_painter->toast_rect())) << "feet at " << feet.x << "," << feet.y;

  eng::Status saved = ctx.renderer().save_png("user://captures/stage_2-1_toast_on_the_tall_block.png");
  ASSERT_TRUE(saved) << saved.error();
}

INSTANTIATE_TEST_SUITE_P(Stages, StageCapture,
                         ::testing::Values(Shot{0, 0, 200}, Shot{0, 2, 200}, Shot{1, 0, 200}, Shot{2, 1, 200}, Shot{3, 0, 200},
                                           Shot{2, 0, 120, true}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           return "stage_" + std::to_string(info.param.chapter + 1) + "_" +
                                  std::to_string(info.param.stage + 1) + (info.param.mobile ? "_touch" : "");
                         });

// Stage 1-1 with the bubble window open: the heroine stands on the chord of the first sour step,
// the sour forest shows inside the rim. On the way there every screen of the stage is drawn with
// the window open, and every forest picture the stage asked for was found in the package.
TEST(StageCaptureForest, TheBubbleWindowOverASourPlatform) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree, false);
  app->start_level(0, 0);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  Player* p = host->player.get();
  const auto window_at = [&](eng::Vec2 feet) {
    p->position = feet;
    p->velocity = {};
    p->invincible = 3.0;
    p->window_hold = 4.0;  // a lingering window at its full size
    p->window_size = 1.0;
  };
  for (float x = 240; x < host->data.width; x += 480) {
    window_at({x, 150});
    tree.step_frame();
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");
  const SourPlatform& step = *host->sour_bodies.front();
  window_at({step.rect.center().x, step.rect.position.y - 1});
  for (int i = 0; i < 40; ++i) tree.step_frame();
  EXPECT_TRUE(p->window_open());
  EXPECT_TRUE(step.active);
  EXPECT_NEAR(p->position.y, step.rect.position.y, 1.0f);  // standing on the chord
  EXPECT_EQ(tree.service<ForestArt>().missing(), std::vector<std::string>{});
  eng::Status saved = ctx.renderer().save_png("user://captures/stage_1-1_window.png");
  ASSERT_TRUE(saved) << saved.error();
}

// Stage 1-2 at its aqueduct and at its bottle. On the way every screen of the stage is drawn with
// the window open, and every forest picture the stage asked for was found in the package. The
// aqueduct is caught while the bottle drains into the left pit (the stream and the startled fish),
// the bottle with the heroine inside it beside the opened chest. Then each set piece of the
// stage with the window open beside it.
TEST(StageCaptureCanopy, TheAqueductAndTheBottle) {
  eng::testing::GlTestContext ctx(960, 540);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree, false);
  app->start_level(0, 1);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host->forest);
  ASSERT_NE(canopy, nullptr);
  Player* p = host->player.get();
  const auto stand_at = [&](eng::Vec2 feet, bool window) {
    p->position = feet;
    p->velocity = {};
    p->invincible = 3.0;
    p->window_hold = window ? 4.0 : 0.0;
    p->window_size = window ? 1.0 : 0.0;
  };
  for (float x = 240; x < host->data.width; x += 480) {
    stand_at({x, 150}, true);
    tree.step_frame();
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");
  for (auto& e : host->enemies) {
    if (e) e->position.x += 40000;  // out of the way of the pictures
  }

  stand_at({6330, 224}, false);
  canopy->valve_open = true;
  canopy->valve_transfer = 0.4;
  for (int i = 0; i < 40; ++i) tree.step_frame();
  ASSERT_EQ(app->screen, "game");
  EXPECT_GT(canopy->fish_startle, 0.9);
  eng::Status saved = ctx.renderer().save_png("user://captures/stage_1-2_aqueduct.png");
  ASSERT_TRUE(saved) << saved.error();

  // Down in the right pit with the blue bubble: the jellyfish, and the window clearing the water.
  host->economy->effects["blue"] = 30;
  stand_at({7100, 300}, true);
  for (int i = 0; i < 40; ++i) {
    p->position = {7100, 300};
    p->velocity = {};
    tree.step_frame();
  }
  ASSERT_EQ(app->screen, "game");
  saved = ctx.renderer().save_png("user://captures/stage_1-2_aqueduct_pit.png");
  ASSERT_TRUE(saved) << saved.error();
  host->economy->effects.erase("blue");

  canopy->valve_transfer = 1.0;
  BottleChallenge& bottle = *canopy->bottle;
  bottle.inside_bottle = true;
  bottle.chest_open = true;
  bottle.rewards = BottleChallenge::HEARTS;
  stand_at({6800, 224}, false);
  for (int i = 0; i < 40; ++i) tree.step_frame();
  ASSERT_EQ(app->screen, "game");
  saved = ctx.renderer().save_png("user://captures/stage_1-2_bottle.png");
  ASSERT_TRUE(saved) << saved.error();
  struct Piece {
    const char* name;
    eng::Vec2 feet;
    bool window = true;
  };
  for (const Piece& piece :
       {Piece{"cart", {560, 224}}, Piece{"track", {640, 224}, false}, Piece{"cistern", {2520, 224}, false},
        Piece{"weight", {4380, 224}}, Piece{"bell", {8130, 224}}, Piece{"prism", {10160, 224}}, Piece{"iris", {12040, 224}},
        Piece{"swamp", {12860, 224}}, Piece{"garden_swamp", {12860, 224}, false}, Piece{"canopy", {14300, 224}, false},
        Piece{"lifts", {17660, 224}}}) {
    stand_at(piece.feet, piece.window);
    const bool riding = std::string_view(piece.name) == "track";  // the first cart halfway over its pit
    for (int i = 0; i < 30; ++i) {
      if (piece.window) p->window_hold = 4.0;
      if (riding) {
        canopy->vehicles.front().pos = piece.feet;
        p->position = piece.feet;
        p->velocity = {};
      }
      tree.step_frame();
    }
    ASSERT_EQ(app->screen, "game");
    saved = ctx.renderer().save_png(std::string("user://captures/stage_1-2_") + piece.name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
  EXPECT_EQ(tree.service<ForestArt>().missing(), std::vector<std::string>{});
}

// The aqueduct's pits on a 4:3 screen, which shows them deeper: the startled school under the
// stream on the left, the jellyfish on the right.
TEST(StageCaptureCanopy, TheAqueductsPitsOnATallScreen) {
  eng::testing::GlTestContext ctx(960, 720);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::SceneTree& tree = *ctx.tree;
  AppController* app = capture_test::start_app(tree, false, true);
  app->start_level(0, 1);
  auto* host = dynamic_cast<Game*>(app->game.get());
  ASSERT_NE(host, nullptr);
  auto* canopy = dynamic_cast<ForestCanopyWorld*>(host->forest);
  ASSERT_NE(canopy, nullptr);
  Player* p = host->player.get();
  for (auto& e : host->enemies) {
    if (e) e->position.x += 40000;
  }
  canopy->valve_open = true;
  canopy->valve_transfer = 0.3;
  for (const auto& [name, x] : {std::pair{"left", 6620.0f}, std::pair{"right", 7000.0f}}) {
    for (int i = 0; i < 60; ++i) {
      p->position = {x, 224};
      p->velocity = {};
      p->invincible = i < 55 ? 3.0 : 0.0;  // not blinking when the frame is taken
      tree.step_frame();
    }
    ASSERT_EQ(app->screen, "game");
    EXPECT_GT(host->city_visible_rect().size.y, 300.0f);
    eng::Status saved = ctx.renderer().save_png(std::string("user://captures/stage_1-2_aqueduct_tall_") + name + ".png");
    ASSERT_TRUE(saved) << saved.error();
  }
}

}  // namespace
}  // namespace noralune
