// Stage 1-2's rules on the built stage: the bell's strikes and its door, the valve's held charge
// and the transfer after it, a rail cart driven by the push and powered by the bubble window,
// drowning in the aqueduct with and without the blue bubble, the rain's leaves charged one by one,
// a weight's rise, the prism's turns, the heroine held on a started cart, and the bottle left and
// entered again.
#include "src/forest/forest_canopy_world.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/draw_command.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/shader_material.hpp"
#include "src/forest/bottle_tank.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/enemy.hpp"
#include "src/forest/bottle_challenge.hpp"
#include "src/forest/forest_ai.hpp"
#include "tests/classic/game_fixture.hpp"
#include "tests/forest/canopy_stage.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::HeardGame;
using namespace canopy_bench;

// Whether the bottle's drawing holds a rectangle at r (the gate's top rail, the chest's body...).
bool draws(BottleChallenge& bottle, Rect2 r) {
  eng::CommandList list;
  eng::Canvas canvas(list);
  bottle.draw(canvas);
  return std::any_of(list.commands.begin(), list.commands.end(),
                     [&](const eng::DrawCommand& c) { return c.kind == eng::DrawKind::Rect && c.rect == r; });
}

TEST(CanopyBell, TwoStrikesWithinItsRingOpenTheDoorAndPassingSolvesIt) {
  Stage12 s;
  eng::StaticBody2D* door = s.canopy.doors.at("bell");
  s.stand_at(8130);
  // Two strikes 2.1 s apart: the first ring has died and the count starts over.
  EXPECT_TRUE(s.canopy.interact());
  s.seconds(2.1);
  EXPECT_EQ(s.canopy.bell_hits, 0);
  EXPECT_TRUE(s.canopy.interact());
  s.bench.tree.flush_end_of_frame();
  EXPECT_FALSE(door->shape(0).disabled);
  // The second strike within the ring: open for 4 s.
  s.seconds(1);
  EXPECT_TRUE(s.canopy.interact());
  EXPECT_EQ(s.canopy.bell_hits, 2);
  EXPECT_TRUE(s.canopy.bell_gate_open());
  s.bench.tree.flush_end_of_frame();
  EXPECT_TRUE(door->shape(0).disabled);
  // Through the door and 16 past it in time.
  s.heroine.set_physics_process(false);
  s.heroine.position = {8240 + 17, 224};
  s.seconds(0.1);
  EXPECT_TRUE(s.canopy.is_solved("bell"));
}

TEST(CanopyValve, AHoldBrokenAt11SecondsStartsOverAndTheTransferTakes3Seconds) {
  Stage12 s;
  s.held_at({6920, 224}, true);
  s.seconds(1.1);
  EXPECT_NEAR(s.canopy.charge["valve"], 1.1, 0.02);
  s.held_at({6920, 224}, false);
  s.seconds(0.1);
  EXPECT_EQ(s.canopy.charge["valve"], 0.0);
  s.held_at({6920, 224}, true);
  s.seconds(1.25);
  EXPECT_TRUE(s.canopy.valve_open);
  EXPECT_FALSE(s.canopy.is_solved("valve"));
  s.seconds(2.9);
  EXPECT_FALSE(s.canopy.is_solved("valve"));
  s.seconds(0.2);
  EXPECT_TRUE(s.canopy.is_solved("valve"));
}

TEST(CanopyRail, TheCartRunsOnlyWhilePushedAndPoweredAndRollsBackOtherwise) {
  Stage12 s;
  Push push;
  s.host->controls = &push;
  VehicleState& cart = s.canopy.vehicles.front();
  ASSERT_EQ(cart.spec.id, "rail_550");
  s.held_at({550, 224}, true);
  EXPECT_TRUE(s.canopy.interact());
  EXPECT_TRUE(cart.mounted);
  s.seconds(1);
  EXPECT_NEAR(cart.pos.x, 550, 0.5);  // not pushed: it waits
  push.x = 1;
  s.seconds(1);
  EXPECT_NEAR(cart.pos.x, 605, 1.5);
  EXPECT_NEAR(s.heroine.position.x, cart.pos.x, 1.5);  // she rides along
  // The window shut: no power, it rolls back at 40 a second.
  s.heroine.bubbling = false;
  s.heroine.close_window();
  s.seconds(0.5);
  EXPECT_NEAR(cart.pos.x, 585, 1.5);
  // Powered again to its end: solved, and it stays there.
  s.heroine.bubbling = true;
  s.heroine.bubble_size = 1.0;
  s.seconds(3);
  EXPECT_TRUE(cart.done);
  EXPECT_TRUE(s.canopy.is_solved("rail_550"));
  EXPECT_EQ(cart.pos, (Vec2{710, 224}));
  s.host->controls = nullptr;
}

TEST(CanopyWater, SheDrownsAfter045SecondsAndComesBackByTheBlueBubble) {
  for (bool blue : {false, true}) {
    Stage12 s;
    s.held_at({6500, 300}, false);
    s.heroine.invincible = 0;
    if (blue) s.host->economy->effects["blue"] = 30;
    const int health = s.host->health;
    s.seconds(0.4);
    EXPECT_EQ(s.host->health, health) << blue;
    EXPECT_TRUE(s.canopy.wet()) << blue;
    s.seconds(0.1);
    EXPECT_EQ(s.host->health, health - 1) << blue;
    const Vec2 back = blue ? Vec2{6320, 224} : Vec2{6210, 224};
    EXPECT_NEAR(s.heroine.position.x, back.x, 1) << blue;
    EXPECT_GT(s.heroine.invincible, 1.0) << blue;
    EXPECT_EQ(s.host->economy->has("blue"), blue) << blue;
  }
}

TEST(CanopyBell, ItsRingWakesTheShadowMothsEverywhere) {
  LevelData d = quiet_stage_1_2();
  d.enemies = {Levels::enemy("shadow_moth", 8370, 178, 80)};
  Bench bench("forest-moth");
  HeardGame* host = bench.start(0, 1, d);
  auto& canopy = *dynamic_cast<ForestCanopyWorld*>(host->forest);
  bench.heroine().position = {1000, 224};  // far from it, window shut
  bench.steps(2);
  auto* ai = dynamic_cast<ForestAi*>(host->enemies.front()->ai.get());
  ASSERT_NE(ai, nullptr);
  EXPECT_FALSE(ai->active);
  canopy.resonance = 2.0;
  bench.steps(1);
  EXPECT_TRUE(ai->active);
}

TEST(CanopyMechanisms, RainWeightPrismAndIris) {
  Stage12 s;
  // Rain: a window of 42 or more at the cistern charges both leaves, 2 s in all.
  s.held_at({2550, 224}, true);
  s.seconds(1.9);
  EXPECT_FALSE(s.canopy.is_solved("rain"));
  s.seconds(0.2);
  EXPECT_TRUE(s.canopy.is_solved("rain"));
  s.bench.tree.flush_end_of_frame();
  EXPECT_FALSE(s.canopy.rain_bridge->shape(0).disabled);  // the bridge is solid
  // Weight a (rise 64): released by a press, raised at 40 a second under the window, lowered
  // again when she leaves it.
  s.stand_at(4380);
  EXPECT_TRUE(s.canopy.interact());
  s.held_at({4380, 224}, true);
  s.seconds(1.0);
  EXPECT_NEAR(s.canopy.cube_height["weight_a"], 40, 1.5);
  s.held_at({4200, 178}, true);
  s.seconds(0.5);
  EXPECT_NEAR(s.canopy.cube_height["weight_a"], 20, 1.5);
  s.held_at({4380, 224}, true);
  s.seconds(1.2);
  EXPECT_TRUE(s.canopy.is_solved("weight_a"));
  // Prism: turned by presses, solved only at turn 2 after 0.5 s.
  s.stand_at(10160);
  EXPECT_TRUE(s.canopy.interact());
  s.seconds(0.6);
  EXPECT_FALSE(s.canopy.is_solved("prism"));
  EXPECT_TRUE(s.canopy.interact());
  EXPECT_EQ(s.canopy.prism_turn, 2);
  s.seconds(0.4);
  EXPECT_FALSE(s.canopy.is_solved("prism"));
  s.seconds(0.15);
  EXPECT_TRUE(s.canopy.is_solved("prism"));
  // Iris: a press starts its 2 s turn; then the bridge is solid.
  s.stand_at(12040);
  EXPECT_TRUE(s.canopy.interact());
  EXPECT_EQ(s.canopy.iris_age, 0.0);
  EXPECT_TRUE(s.canopy.interaction_points().empty() ||
              std::none_of(s.canopy.interaction_points().begin(), s.canopy.interaction_points().end(),
                           [](Vec2 p) { return p == Vec2{12040, 136}; }));  // no prompt while it turns
  s.seconds(2.05);
  EXPECT_TRUE(s.canopy.is_solved("iris"));
  s.bench.tree.flush_end_of_frame();
  EXPECT_FALSE(s.canopy.iris_bridge->shape(0).disabled);
}

TEST(CanopyBottle, InThroughTheMouthThreeHeartsAndTheFlightOverTheGate) {
  Stage12 s;
  BottleChallenge& bottle = *s.canopy.bottle;
  s.stand_at(6630);
  const Rect2 gate_rail{7209, 66, 30, 5}, chest_body{6723, 205, 34, 19};
  EXPECT_TRUE(draws(bottle, gate_rail));
  EXPECT_FALSE(draws(bottle, chest_body));  // no chest before the bottle is empty
  // Full: the press goes on elsewhere, and no prompt or hint shows.
  EXPECT_FALSE(bottle.interact());
  EXPECT_TRUE(bottle.points().empty());
  EXPECT_EQ(bottle.hint(), "");
  s.canopy.valve_transfer = 1.0;  // drained
  EXPECT_EQ(bottle.points(), (std::vector<Vec2>{{6630, 154}}));
  EXPECT_TRUE(s.canopy.interact());
  ASSERT_TRUE(bottle.scripted());
  s.seconds(0.3);
  EXPECT_TRUE(s.canopy.interact());  // swallowed mid-hop
  EXPECT_TRUE(s.canopy.safe());
  s.seconds(0.8);
  EXPECT_FALSE(bottle.scripted());
  EXPECT_TRUE(bottle.inside_bottle);
  EXPECT_TRUE(bottle.front_glass->visible);  // the glass in front of her, shown drained
  ASSERT_NE(bottle.front_glass->tank, nullptr);
  EXPECT_EQ(std::get<float>(*bottle.front_glass->tank->get_param("transfer")), 1.0f);
  EXPECT_NEAR(s.heroine.position.x, 6665, 1);
  // The chest: three hearts over 1.24 s, past the usual three.
  s.stand_at(6740);
  const int health = s.host->health;
  EXPECT_TRUE(s.canopy.interact());
  EXPECT_TRUE(bottle.chest_open);
  s.seconds(1.3);
  EXPECT_EQ(bottle.rewards, 3);
  EXPECT_EQ(s.host->health, health + 3);
  // The outlet: the gate opens for the flight, which lands beyond it.
  EXPECT_FALSE(s.canopy.lamp_enabled({7220, 224}));
  s.stand_at(6950);
  EXPECT_TRUE(s.canopy.interact());
  s.seconds(0.2);
  s.bench.tree.flush_end_of_frame();
  EXPECT_TRUE(bottle.gate->shape(0).disabled);
  s.seconds(1.2);
  EXPECT_TRUE(bottle.flight_complete);
  EXPECT_TRUE(s.canopy.is_solved("bottle_exit"));
  EXPECT_TRUE(s.canopy.lamp_enabled({7220, 224}));
  EXPECT_NEAR(s.heroine.position.x, 7248, 2);
  EXPECT_FALSE(draws(bottle, gate_rail));  // the gate stays open
  EXPECT_TRUE(draws(bottle, chest_body));
}

TEST(CanopyRain, OneLeafAloneChargesOnlyItselfAndNothingGatheredIsLost) {
  Stage12 s;
  // Below the left leaf, out of the cistern's reach, the window round that leaf only.
  s.held_at({2504, 280}, true);
  ASSERT_FALSE(s.canopy.mechanism_reachable(*s.canopy.mechanism("rain")));
  s.seconds(1.0);
  EXPECT_NEAR(s.canopy.charge["rain_left"], 1.0, 0.02);
  EXPECT_EQ(s.canopy.charge["rain_right"], 0.0);
  s.held_at({2200, 224}, false);  // away, the window shut: the charge stays
  s.seconds(0.5);
  EXPECT_NEAR(s.canopy.charge["rain_left"], 1.0, 0.02);
  // At the cistern with a big window both charge; the left one is full first.
  s.held_at({2550, 224}, true);
  s.seconds(1.05);
  EXPECT_EQ(s.canopy.charge["rain_left"], 2.0);
  EXPECT_FALSE(s.canopy.is_solved("rain"));
  s.seconds(1.0);
  EXPECT_TRUE(s.canopy.is_solved("rain"));
}

TEST(CanopyWeight, ARiseOf96Needs24SecondsOfHold) {
  Stage12 s;
  s.stand_at(5190);
  ASSERT_TRUE(s.canopy.interact());
  EXPECT_TRUE(s.canopy.released.contains("weight_b"));
  EXPECT_FALSE(s.canopy.consumes_bubble_on_interact());  // a held interaction
  s.held_at({5190, 224}, true);
  s.seconds(2.35);
  EXPECT_FALSE(s.canopy.is_solved("weight_b"));
  s.seconds(0.1);
  EXPECT_TRUE(s.canopy.is_solved("weight_b"));
}

TEST(CanopyPrism, PressesGoRoundAndOnlyHalfASecondAtTurnTwoSolvesIt) {
  Stage12 s;
  s.stand_at(10160);
  std::vector<int> turns;
  for (int press = 0; press < 6; ++press) {
    ASSERT_TRUE(s.canopy.interact());
    EXPECT_TRUE(s.canopy.consumes_bubble_on_interact());  // a press, not a hold
    turns.push_back(s.canopy.prism_turn);
    s.seconds(0.3);  // never long enough at turn 2
    EXPECT_FALSE(s.canopy.is_solved("prism")) << press;
  }
  EXPECT_EQ(turns, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  s.seconds(0.25);
  EXPECT_TRUE(s.canopy.is_solved("prism"));
}

TEST(CanopyRide, SheCannotWalkOffAStartedCartButCanOffOneAtRestOrDone) {
  struct Case {
    const char* what;
    bool started, done;
    bool walks;
  };
  for (const Case& c : {Case{"started", true, false, false}, Case{"not started", false, false, true},
                        Case{"done", true, true, true}}) {
    Stage12 s;
    Push push;
    s.host->controls = &push;
    VehicleState& cart = s.canopy.vehicles.front();
    cart.started = cart.mounted = c.started;
    cart.done = c.done;
    if (c.done) cart.pos = cart.spec.to;
    s.seconds(2.0 / FPS);  // the collider follows the cart
    s.heroine.set_physics_process(true);
    s.heroine.position = cart.pos - Vec2{0, 2};
    s.seconds(0.2);
    ASSERT_EQ(s.canopy.vehicle_under(), &cart) << c.what;
    const float x = s.heroine.position.x;
    push.x = 1;
    s.seconds(0.3);
    EXPECT_EQ(s.heroine.position.x - x > 10, c.walks) << c.what << ": " << s.heroine.position.x - x;
    s.host->controls = nullptr;
  }
}

TEST(CanopyBottle, LeftAndEnteredAgainTheOutletIsOfferedAtOnceAndTheChestNever) {
  Stage12 s;
  BottleChallenge& bottle = *s.canopy.bottle;
  s.canopy.valve_transfer = 1.0;
  bottle.inside_bottle = true;
  bottle.chest_open = true;
  bottle.rewards = BottleChallenge::HEARTS;
  s.held_at({6590, 224}, false);  // out over the left pit's edge
  s.seconds(0.1);
  EXPECT_FALSE(bottle.inside_bottle);
  s.stand_at(6630);
  EXPECT_EQ(bottle.points(), (std::vector<Vec2>{BottleChallenge::ENTRY - Vec2{0, 70}}));
  ASSERT_TRUE(s.canopy.interact());
  s.seconds(1.1);
  ASSERT_TRUE(bottle.inside_bottle);
  s.stand_at(6740);  // at the chest: no second opening
  EXPECT_TRUE(bottle.points().empty());
  const int health = s.host->health;
  EXPECT_FALSE(bottle.interact());
  s.seconds(1.5);
  EXPECT_EQ(s.host->health, health);
  s.stand_at(6950);
  EXPECT_EQ(bottle.points(), (std::vector<Vec2>{BottleChallenge::OUTLET - Vec2{0, 70}}));
}

}  // namespace
}  // namespace noralune
