// The auto-play pilot's decisions on a small stage of our own: a classic host that is never
// started, whose level dictionary, heroine and enemies a test sets as it needs. (Whole stages
// played by the pilot through the application are the autoplay_* runs of the executable.)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/qa/demo_pilot.hpp"
#include "src/qa/finale_driver.hpp"
#include "src/qa/route_driver.hpp"

namespace noralune {
namespace {

struct Stage {
  explicit Stage(int chapter) {
    game.chapter = chapter;
    heroine = game.add_child(std::make_unique<Player>());
    game.player = heroine;
  }
  Enemy* enemy(Vec2 home, float patrol = 24) {
    auto e = std::make_unique<Enemy>();
    e->home = e->position = home;
    e->patrol = patrol;
    Enemy* added = game.add_child(std::move(e));
    game.enemies.emplace_back(added);
    return added;
  }

  Game game;
  Player* heroine = nullptr;
  RouteDriver pilot;
};

TEST(RouteDriver, AtTheGateItOnlyWalksOntoItAndResumesAfterFallingBackMoreThan200) {
  Stage s(2);  // world 3: a hazard field near the gate would make the route hold the bubble
  s.game.data.gate = {1000, 224};
  s.game.data.hazards = {Rect2{850, 230, 60, 20}};
  struct Step {
    float x;
    float axis;
    bool bubble;
  };
  // Walking on, at the gate (finishing), falling back 100 (still finishing), then 210 (routes again).
  for (const Step& step : {Step{600, 1.0f, false}, Step{990, 0.5f, false}, Step{1010, -0.5f, false},
                           Step{900, 1.0f, false}, Step{790, 1.0f, true}}) {
    s.heroine->position = {step.x, 224};
    const PilotCommand c = s.pilot.step(s.game);
    EXPECT_FLOAT_EQ(c.axis, step.axis) << step.x;
    EXPECT_FALSE(c.jump) << step.x;
    EXPECT_EQ(c.bubble, step.bubble) << step.x;
  }
}

TEST(RouteDriver, ARestingPlaceKeepsClearOfEveryPatrol) {
  Stage s(2);
  const Rect2 floor{0, 224, 300, 40};
  s.enemy({100, 210});              // keeps 21..179 clear
  Enemy* second = s.enemy({260, 210});  // keeps 181..339 clear
  EXPECT_FLOAT_EQ(s.pilot.safe_rest(s.game, floor), -1.0f);
  second->caught = true;  // a caught enemy guards nothing
  EXPECT_FLOAT_EQ(s.pilot.safe_rest(s.game, floor), 195.0f);
  // Short of breath on a floor without a resting place, she does not rest.
  second->caught = false;
  s.game.data.solids = {floor};
  s.heroine->position = {150, 224};
  s.heroine->breath = 10;
  s.pilot.step(s.game);
  EXPECT_FALSE(s.pilot.resting);
}

TEST(RouteDriver, WorldTwoWalksToItsIngredientAndTapsOnlyWithinReach) {
  Stage s(1);
  s.game.data.gate = {3000, 224};
  s.game.data.enemies = {EnemySpec{.kind = "gumdrop", .pos = {400, 210}}, EnemySpec{.kind = "gumdrop", .pos = {700, 210}}};
  s.enemy({400, 210});
  s.heroine->position = {200, 224};
  s.heroine->facing = 1;
  s.pilot.tick = 11;  // the next update is a tap update
  PilotCommand c = s.pilot.step(s.game);
  EXPECT_FLOAT_EQ(c.axis, 1.0f);
  EXPECT_FALSE(c.bubble) << "too far to capture";
  s.heroine->position = {350, 224};
  s.pilot.tick = 23;
  c = s.pilot.step(s.game);
  EXPECT_NEAR(c.axis, 8.0f / 15.0f, 1e-5);  // she stands 42 left of it
  EXPECT_TRUE(c.bubble);
  EXPECT_FALSE(c.jump) << "no jump before the wings";
  // Without its ingredient on the stage the route walks right.
  s.game.enemies.clear();
  c = s.pilot.step(s.game);
  EXPECT_FLOAT_EQ(c.axis, 1.0f);
  EXPECT_FALSE(c.bubble);
}

TEST(RouteDriver, TheShopButtonIsCloseWhenTheWantedOneIsMissingOrDisabled) {
  AppController app;
  auto ui = std::make_unique<eng::Control>();
  app.ui = ui.get();
  Stage s(3);
  s.game.economy = std::make_unique<CityEconomy>(s.game);
  auto shop = std::make_shared<ShopRecord>();
  shop->type = "balloon";
  s.game.economy->active = shop;
  app.game = &s.game;
  RouteDriver& pilot = s.pilot;
  EXPECT_EQ(pilot.menu_button(app), "ShopClose") << "no such button";
  auto* yellow = ui->add_child(std::make_unique<eng::Button>());
  yellow->set_name("Buy_yellow");
  EXPECT_EQ(pilot.menu_button(app), "Buy_yellow");
  yellow->set_disabled(true);
  EXPECT_EQ(pilot.menu_button(app), "ShopClose") << "not enough candies";
  yellow->set_disabled(false);
  s.game.economy->effects["yellow"] = 10.0;
  EXPECT_EQ(pilot.menu_button(app), "ShopClose") << "already active";
  // A clock buys time only below 360 seconds left.
  shop->type = "clock";
  auto* time = ui->add_child(std::make_unique<eng::Button>());
  time->set_name("Buy_time");
  s.game.time_left = 400;
  EXPECT_EQ(pilot.menu_button(app), "ShopClose");
  s.game.time_left = 300;
  EXPECT_EQ(pilot.menu_button(app), "Buy_time");
}

TEST(RouteDriver, BeforeTheSealStageOneOneTurnsBackToTheBalloonShopAndTapsThere) {
  Stage s(0);  // stage 1-1, the seal not solved, no yellow bubble
  s.game.data.gate = {18900, 224};
  struct Step {
    float x;
    float axis;
    bool bubble;
  };
  // Beyond the shop she walks back; at it she taps, and a tap is a press, then a release with the
  // stick centred.
  for (const Step& step : {Step{8400, -1.0f, false}, Step{8300, -1.0f, false}, Step{8184, -0.2f, true},
                           Step{8184, 0.0f, false}}) {
    s.heroine->position = {step.x, 224};
    const PilotCommand c = s.pilot.step(s.game);
    EXPECT_FLOAT_EQ(c.axis, step.axis) << step.x;
    EXPECT_EQ(c.bubble, step.bubble) << step.x;
    EXPECT_FALSE(c.jump) << step.x;
  }
}

TEST(DemoPilot, NeverHoldsAJumpForMoreThanTwoUpdatesAndLetsAUsedPressGo) {
  Stage s(1);  // world 2 on wings: the route holds jump all the way
  s.game.data.gate = {3000, 224};
  s.game.data.solids = {Rect2{0, 224, 200, 40}};
  s.heroine->wings = true;
  s.heroine->position = {600, 150};
  DemoPilot pilot;
  std::vector<bool> jumps;
  for (int i = 0; i < 6; ++i) jumps.push_back(pilot.step(s.game).jump);
  EXPECT_EQ(jumps, (std::vector<bool>{true, true, false, true, true, false}));
  s.enemy({620, 140});  // close enough that the route blows at it
  EXPECT_TRUE(pilot.step(s.game).bubble);
  s.heroine->forest_consumed = true;
  EXPECT_FALSE(pilot.step(s.game).bubble);
}

TEST(FinaleDriver, TheShopChoiceOfStageOneThree) {
  Stage s(0);
  s.game.stage = 2;
  s.game.economy = std::make_unique<CityEconomy>(s.game);
  auto shop = std::make_shared<ShopRecord>();
  s.game.economy->active = shop;
  FinaleDriver pilot;
  struct Case {
    const char* type;
    float x;
    bool returning;
    const char* bought;  // already bought, or empty
    const char* product;
  };
  for (const Case& c : {Case{"balloon", 12000, false, "", "yellow"}, Case{"balloon", 2330, false, "", "blue"},
                        Case{"clock", 3950, true, "", "teleport"}, Case{"clock", 3950, true, "teleport", ""},
                        Case{"clock", 3950, false, "", "time"}, Case{"candy", 13830, false, "", ""}}) {
    shop->type = c.type;
    shop->pos = {c.x, 224};
    pilot.returning = c.returning;
    s.game.economy->purchases.clear();
    if (*c.bought) s.game.economy->purchases.push_back({.product = c.bought});
    EXPECT_EQ(pilot.menu_key(s.game), c.product) << c.type << " " << c.x << " " << c.bought;
  }
  // Three "time" left of 5000 are enough; a clock further on sells up to six.
  shop->type = "clock";
  pilot.returning = false;
  for (int i = 0; i < 3; ++i) s.game.economy->purchases.push_back({.product = "time"});
  shop->pos = {3950, 224};
  EXPECT_EQ(pilot.menu_key(s.game), "");
  shop->pos = {13540, 224};
  EXPECT_EQ(pilot.menu_key(s.game), "time");
}

}  // namespace
}  // namespace noralune
