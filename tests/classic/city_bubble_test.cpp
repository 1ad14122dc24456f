// The city bubble: its flight in world time, its pop on solids and at the end of its reach, what
// it does to the enemy it reaches (capture, blue freeze, yellow freeze around), and its drawing.
#include "src/classic/city_bubble.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/canvas/command_list.hpp"
#include "tests/classic/city_stage_fixture.hpp"

namespace noralune {
namespace {

using testing::StillEnemy;

// Tests shoot bubbles into a stage and advance it in steps of 1/60 s, then read the bubble's
// fields and the host's counters. A bubble frees itself after its pop, so a pointer from shoot()
// must not be used beyond that; take a Weak first.
class CityBubbleTest : public testing::CityStage {
 protected:
  CityBubbleTest() { heroine({0, 60})->push = {}; }  // far away, out of every bubble's path

  // The fields are filled in before the host takes ownership, and the bubble is also entered in
  // the host's list of bubbles. The origin is kept apart from the position, as the flight wobbles
  // around the origin's height.
  CityBubble* shoot(Vec2 from, std::string_view power = "pink", float direction = 1) {
    auto made = std::make_unique<CityBubble>();
    made->game = host;
    made->origin = from;
    made->position = from;
    made->direction = direction;
    made->power = std::string(power);
    CityBubble* b = host->add_child(std::move(made));
    host->city_bubbles.emplace_back(b);
    return b;
  }
  static bool gone(const eng::Weak<CityBubble>& b) { return !StageHost::alive(b); }
};

TEST_F(CityBubbleTest, ItFliesOutInWorldTimeWobblingAndPopsAtTheEndOfItsReach) {
  host->rate = 0.5;
  CityBubble* b = shoot({100, 150}, "pink", -1);
  steps(30);  // half a second at half speed
  // Thirty steps are 0.5 s, halved by the rate to 0.25 s of world time: 220 * 0.25 = 55 to the
  // left.
  EXPECT_NEAR(b->distance, 220 * 0.25, 1e-3);
  EXPECT_NEAR(b->position.x, 100 - 55, 1e-3);
  EXPECT_NEAR(b->position.y, 150 + 2 * std::sin(b->age * 9), 1e-4);
  EXPECT_NEAR(b->age, 0.25, 1e-9);
  EXPECT_FALSE(b->popping());

  host->rate = 1;
  // World time is now 0.25 + 23/60 = 0.633 s, the first step past 0.618. Unclamped, the distance
  // would be about 139, so the next check also shows that it is held at the reach.
  steps(23);  // 136 reached after 0.618 s of world time
  EXPECT_FLOAT_EQ(b->distance, CityBubble::REACH);
  EXPECT_TRUE(b->popping());
  EXPECT_EQ(host->bubble_pops, 1);
  EXPECT_EQ(host->bubble_hits, 0);
  EXPECT_EQ(host->count("pop"), 1);

  // Taken while the bubble still exists, because the plain pointer dangles once the popping ends.
  eng::Weak<CityBubble> weak(b);
  steps(14);  // 0.233 s of popping
  EXPECT_FALSE(gone(weak));
  steps(1);
  EXPECT_TRUE(gone(weak));
  EXPECT_EQ(host->bubble_pops, 1);  // a pop counts once
}

TEST_F(CityBubbleTest, ASolidStopsItWhereItMeetsItAndTheShotIsBlockedAtAWall) {
  solid({150, 100, 20, 100});
  CityBubble* b = shoot({100, 150});
  steps(20);
  EXPECT_TRUE(b->popping());
  // One step covers about 3.7 units, so a tolerance of 0.6 demands that the contact point is found
  // more finely than step by step.
  EXPECT_NEAR(b->position.x, 150 - CityBubble::RADIUS, 0.6);
  EXPECT_EQ(host->bubble_pops, 1);
  EXPECT_EQ(host->bubble_hits, 0);

  EXPECT_TRUE(b->blocked({140, 150}, {152, 150}));  // the heroine's face against the wall
  EXPECT_FALSE(b->blocked({100, 150}, {112, 150}));
}

TEST_F(CityBubbleTest, WhatItDoesToTheFirstEnemyItReaches) {
  struct Case {
    const char* what;
    const char* power;
    int lift;
    double frozen;  // the enemy's freeze before the hit
    bool carrying;
    int hits;       // captures counted
    double frozen_after;
  };
  // The columns are power, lift, freeze before, carrying, captures and freeze after. Every case
  // ends in a counted pop, even those that leave the enemy alone.
  const Case cases[] = {
      {"pink captures", "pink", -1, 0, false, 1, 0},
      {"blue freezes a free enemy", "blue", -1, 0, false, 0, 3.0},
      {"blue captures a frozen enemy", "blue", -1, 1.0, false, 1, 1.0},
      {"blue captures an enemy that feeds a lift", "blue", 0, 0, false, 1, 0},
      {"nothing while the heroine carries one", "pink", -1, 0, true, 0, 0},
      {"nothing, blue, while carrying", "blue", -1, 0, true, 0, 0},
  };
  // All cases share one stage, so the counters are reset here and the actors are removed at the
  // end of each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->bubble_hits = 0;
    host->bubble_pops = 0;
    StillEnemy* target = enemy("jelly_cube", {140, 155}, c.lift);
    ai_of(*target).frozen = c.frozen;
    StillEnemy* held = c.carrying ? enemy("mint_slime", {0, 0}) : nullptr;
    // Marked as caught, the carried enemy is itself no target for the bubble.
    if (held) held->caught = true;
    host->carried = held;
    CityBubble* b = shoot({100, 150}, c.power);
    steps(6);
    EXPECT_TRUE(b->popping());
    EXPECT_LT(b->distance, 40);  // it popped on the enemy, not at the end of its reach
    EXPECT_EQ(host->bubble_hits, c.hits);
    EXPECT_EQ(host->bubble_pops, 1);
    EXPECT_DOUBLE_EQ(ai_of(*target).frozen, c.frozen_after);
    // A new freeze of 3.0 enters Recover exactly once; an enemy that was already frozen keeps its
    // 1.0 and enters nothing.
    EXPECT_EQ(ai_of(*target).entered, c.frozen_after == 3.0 ? std::vector<AiState>{AiState::Recover} : std::vector<AiState>{});
    target->queue_free();
    if (held) held->queue_free();
    // Longer than the 15 steps a pop lasts, so no old bubble reaches the next case.
    steps(20);
  }
}

TEST_F(CityBubbleTest, CaughtThrownAndRemovedEnemiesAreFlownThrough) {
  StillEnemy* caught = enemy("jelly_cube", {130, 155});
  caught->caught = true;
  StillEnemy* thrown = enemy("jelly_cube", {160, 155});
  thrown->thrown = true;
  // Freed before the first step, so the bubble must not react to it on the way.
  enemy("jelly_cube", {190, 155})->queue_free();
  CityBubble* b = shoot({100, 150});
  // Thirty steps carry it 110 units to x 210, past all three enemies but short of its reach, so a
  // pop could come only from an enemy.
  steps(30);
  EXPECT_FALSE(b->popping());
  EXPECT_GT(b->distance, 100);
  EXPECT_EQ(host->bubble_hits, 0);
}

TEST_F(CityBubbleTest, AYellowBubbleAlsoFreezesNeighboursInClearLine) {
  solid({100, 178, 120, 4});  // below the flight, between the hit enemy and one neighbour
  StillEnemy* hit = enemy("jelly_cube", {140, 155});
  StillEnemy* beside = enemy("mint_slime", {180, 155});
  StillEnemy* below_wall = enemy("mint_slime", {140, 205});
  StillEnemy* far = enemy("mint_slime", {140 + 70, 155});
  // An enemy without an ai stands close to the hit, so the freeze has to skip it and not touch a
  // null ai.
  StillEnemy* without_ai = enemy("marsh_prop", {140, 130}, -1, false);
  shoot({100, 150}, "yellow");
  steps(6);
  EXPECT_EQ(host->bubble_hits, 1);
  // The enemy that was hit is captured, not frozen; the freeze goes to the neighbours. At 40 from
  // it one is frozen, at 70 no longer.
  EXPECT_DOUBLE_EQ(ai_of(*hit).frozen, 0);
  EXPECT_DOUBLE_EQ(ai_of(*beside).frozen, CityBubble::YELLOW_FREEZE);
  EXPECT_DOUBLE_EQ(ai_of(*below_wall).frozen, 0);
  EXPECT_DOUBLE_EQ(ai_of(*far).frozen, 0);
  EXPECT_EQ(without_ai->ai, nullptr);
}

TEST_F(CityBubbleTest, NothingMovesOnceTheStageHasEnded) {
  CityBubble* b = shoot({100, 150});
  host->ended = true;
  steps(10);
  EXPECT_EQ(b->distance, 0);
  EXPECT_EQ(b->age, 0);
}

TEST_F(CityBubbleTest, ItGrowsFromHalfSizeInItsTintAndPopsIntoEightSparks) {
  CityBubble* b = shoot({100, 150}, "blue");
  // The test changes fields directly, so each reading asks for a redraw and records the commands
  // anew. Without a circle it returns an empty command, and the radius checks fail.
  const auto disc = [&] {
    b->queue_redraw();
    b->update_commands();
    for (const eng::DrawCommand& c : b->commands().commands) {
      if (c.kind == eng::DrawKind::Circle) return c;
    }
    return eng::DrawCommand{};
  };
  EXPECT_FLOAT_EQ(disc().radius, 6);
  EXPECT_EQ(disc().color, eng::Color::hex("89deff").with_alpha(0.4f));
  // Growth is tied to age: 6 at the start, 9 at 0.05, and held at 12 once grown.
  b->age = 0.05;
  EXPECT_FLOAT_EQ(disc().radius, 9);
  b->age = 0.3;
  EXPECT_FLOAT_EQ(disc().radius, 12);
  b->power = "yellow";
  EXPECT_EQ(disc().color, eng::Color::hex("ffda77").with_alpha(0.4f));

  b->pop_age = 0.12;
  b->queue_redraw();
  b->update_commands();
  const eng::CommandList& sparks = b->commands();
  // Eight commands in all means that the disc is no longer drawn while popping.
  ASSERT_EQ(sparks.commands.size(), 8u);
  EXPECT_EQ(sparks.commands[0].rect, (Rect2{18 - 1.5f, -1.5f, 3, 3}));
  // The sparks sit 45 degrees apart on a ring of radius 18 at this age, so the third one lies
  // straight along y.
  EXPECT_NEAR(sparks.commands[2].rect.center().y, 18, 1e-4);
  EXPECT_FLOAT_EQ(sparks.commands[0].color.a, 0.5f);
}

}  // namespace
}  // namespace noralune
