// The classic stage host and the pieces of a classic stage fit into one tree together.
#include "src/classic/game.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene_tree.hpp"
#include "src/stage_ui/context_hints.hpp"
#include "src/stage_ui/hud.hpp"
#include "src/stage_ui/hud_bar.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_ai.hpp"
#include "src/classic/city_art.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/player.hpp"
#include "src/classic/stage_atmosphere.hpp"

namespace noralune {
namespace {

TEST(Game, EveryPieceOfAClassicStageEntersOneTree) {
  eng::SceneTree tree;
  auto made = std::make_unique<Game>();
  // Set before the host goes into the tree, so that whatever runs on entering already finds the
  // right chapter.
  made->chapter = 3;
  Game* host = tree.root()->add_child(std::move(made));
  host->economy = std::make_unique<CityEconomy>(*host);

  // The stage is put together by hand here, so the pieces that work with the host get their link
  // to it one by one.
  auto* atmosphere = host->create_child<StageAtmosphere>();
  atmosphere->game = host;
  auto* lift = host->create_child<BubbleLift>();
  lift->game = host;
  auto enemy = std::make_unique<Enemy>();
  enemy->game = host;
  enemy->ai = std::make_unique<CityAi>(*enemy);
  // add_child() takes the ownership and hands back a pointer, which is what the host's list then
  // refers to.
  host->enemies.emplace_back(host->add_child(std::move(enemy)));
  auto* player = host->create_child<Player>();
  player->game = host;
  host->player = player;
  auto* bubble = host->create_child<CityBubble>();
  bubble->game = host;
  auto* hazard = host->create_child<CityHazard>();
  hazard->game = host;
  hazard->source = host->enemies.front().get();
  auto* controls = host->create_child<Controls>();
  host->controls = controls;
  auto* hud = host->create_child<Hud>();
  hud->game = host;
  host->create_child<HudBar>();
  auto* hints = host->create_child<ContextHints>();
  hints->game = host;
  tree.service<CityArt>();

  // The frames run with all the pieces present at once; one that trips over another shows here,
  // before the links are checked.
  for (int i = 0; i < 3; ++i) tree.step_frame();

  EXPECT_EQ(&host->end_signal(), &host->finished);
  EXPECT_EQ(host->shop_requested_signal(), &host->shop_requested);
  EXPECT_EQ(host->shop_economy(), host->economy.get());
  EXPECT_EQ(host->touch_controls(), controls);
  EXPECT_EQ(player->classic(), host);
  // Both must give the same object: city_ai() is another way to reach what ai owns.
  EXPECT_EQ(host->enemies.front()->city_ai(), host->enemies.front()->ai.get());
  // Layer and mask are bit sets: she is on the layer of value 2 and meets only bodies on 1, the
  // layer a gum bridge lies on.
  EXPECT_EQ(player->collision_layer(), 2u);
  EXPECT_EQ(player->collision_mask(), 1u);
}

}  // namespace
}  // namespace noralune
