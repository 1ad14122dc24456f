// The bubble lifts: which kinds a lift takes, stacking heaviest lowest, routing captures to a
// lift, the ride (rise, top, sink, deflate and its score), the bubble flights, the restock of the
// source enemies, and the drawing of the stack and its empty slots.
#include "src/classic/bubble_lift.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/command_list.hpp"
#include "tests/classic/city_stage_fixture.hpp"

namespace noralune {
namespace {

using testing::StandingHeroine;

class BubbleLiftTest : public testing::CityStage {
 protected:
  static constexpr Vec2 BASE{200, 224};

  BubbleLift* lift(std::vector<std::string> needs, int required = -1, Rect2 zone = {0, 0, 400, 300}, Vec2 base = BASE,
                   float top = 100) {
    auto made = std::make_unique<BubbleLift>();
    made->game = host;
    made->index = static_cast<int>(host->lifts.size());
    made->spec.base = base;
    made->spec.top = top;
    made->spec.required = required < 0 ? static_cast<int>(needs.size()) : required;
    made->spec.needs = std::move(needs);
    made->spec.any_kind = made->spec.needs.empty();
    made->spec.zone = zone;
    host->data.lifts.push_back(made->spec);
    BubbleLift* l = host->add_child(std::move(made));
    host->lifts.push_back(l);
    return l;
  }
  // The ground, the lift's column at x 200 and the upper ledge to its right at y 100.
  void ground_and_ledge() {
    solid({0, 224, 1000, 90});
    solid({230, 100, 200, 20});
  }
};

TEST_F(BubbleLiftTest, ALiftWithNeedsTakesOnlyTheMissingKindsAndOneWithoutTakesAnyUntilFull) {
  BubbleLift* picky = lift({"jelly_cube", "jelly_cube", "marsh_prop"});
  BubbleLift* open = lift({}, 2);
  EXPECT_TRUE(picky->wants("jelly_cube"));
  EXPECT_FALSE(picky->wants("mint_slime"));
  picky->add("jelly_cube", BASE);
  EXPECT_EQ(picky->missing(), (std::vector<std::string>{"jelly_cube", "marsh_prop"}));
  picky->add("jelly_cube", BASE);
  EXPECT_FALSE(picky->wants("jelly_cube"));
  EXPECT_TRUE(picky->wants("marsh_prop"));

  EXPECT_TRUE(open->wants("scissor_bug"));
  EXPECT_TRUE(open->missing().empty());
  open->add("scissor_bug", BASE);
  open->add("gum_fish", BASE);
  EXPECT_FALSE(open->accepting());
  EXPECT_FALSE(open->wants("gum_fish"));
  EXPECT_EQ(open->state, "ready");
}

TEST_F(BubbleLiftTest, StackingPutsHeavyKindsLowestWhateverTheCaptureOrder) {
  BubbleLift* l = lift({}, 4);
  for (const char* kind : {"marsh_prop", "jelly_cube", "caramel_box", "scissor_bug"}) l->add(kind, {50, 100});
  ASSERT_EQ(l->stack.size(), 4u);
  EXPECT_EQ(l->stack[0], "caramel_box");
  EXPECT_EQ(l->stack[3], "marsh_prop");
  EXPECT_EQ(BubbleLift::weight("salt_shaker"), 3);
  EXPECT_EQ(BubbleLift::weight("scissor_bug"), 2);
  EXPECT_FLOAT_EQ(l->top_y, BASE.y - 4 * BubbleLift::BUBBLE);
  EXPECT_EQ(l->position, (Vec2{BASE.x, BASE.y - 88}));
  EXPECT_EQ(l->state, "ready");
  EXPECT_EQ(host->count("cook"), 1);
  EXPECT_EQ(l->sprites.size(), 4u);
  // The column's box hangs from its top, as tall as the stack.
  EXPECT_FALSE(l->shape(0).disabled);
  EXPECT_EQ(l->shape(0).size, (Vec2{BubbleLift::WIDTH, 88}));
  EXPECT_EQ(l->shape(0).position, (Vec2{0, 44}));
}

TEST_F(BubbleLiftTest, AnEmptyLiftHasNoBoxAndAGrowingColumnLiftsTheHeroineStandingInIt) {
  BubbleLift* l = lift({}, 2);
  EXPECT_TRUE(l->shape(0).disabled);
  StandingHeroine* h = heroine({BASE.x + 20, BASE.y});
  h->push = {};
  h->velocity = {0, 40};
  l->add("jelly_cube", {0, 0});
  EXPECT_FLOAT_EQ(h->position.y, BASE.y - 22 - 0.3f);
  EXPECT_EQ(h->velocity.y, 0);
  h->position.x = BASE.x + 25;  // beyond 24.5 of the column
  l->add("jelly_cube", {0, 0});
  EXPECT_FLOAT_EQ(h->position.y, BASE.y - 22 - 0.3f);
}

TEST_F(BubbleLiftTest, ACaptureGoesToItsOwnLiftWhileThatWantsItElseToALiftWhoseZoneHoldsItOrTheHeroine) {
  BubbleLift* first = lift({"jelly_cube"}, -1, {0, 0, 300, 300});
  BubbleLift* second = lift({"jelly_cube", "mint_slime"}, -1, {600, 0, 300, 300}, {700, 224});
  heroine({700, 220})->push = {};  // in the second lift's zone
  Enemy* sourced = enemy("jelly_cube", {1200, 207}, 0);
  Enemy* stray = enemy("jelly_cube", {100, 207});
  Enemy* lost = enemy("mint_slime", {100, 207});
  EXPECT_EQ(BubbleLift::lift_for(*host, *sourced), first);
  EXPECT_EQ(BubbleLift::lift_for(*host, *stray), first);   // in the first zone, which comes first
  EXPECT_EQ(BubbleLift::lift_for(*host, *lost), second);   // wanted only by the lift the heroine stands by
  first->add("jelly_cube", {});
  EXPECT_EQ(BubbleLift::lift_for(*host, *sourced), second);  // its own lift is full
  host->player.get()->position = {1500, 220};
  EXPECT_EQ(BubbleLift::lift_for(*host, *lost), nullptr);
}

TEST_F(BubbleLiftTest, ACompleteLiftRisesWithItsRiderStopsAtTheTopAndPopsAfterHerLanding) {
  ground_and_ledge();
  BubbleLift* l = lift({"jelly_cube"});
  l->add("jelly_cube", {100, 200});
  StandingHeroine* h = heroine({BASE.x, l->top_y - 0.3f});
  steps(1);
  EXPECT_EQ(l->state, "rise");
  EXPECT_EQ(host->count("bubble"), 1);
  steps(60);
  EXPECT_NEAR(l->top_y, 202 - 62 * (60.0 / 60), 0.05);
  EXPECT_NEAR(h->position.y, l->top_y, BubbleLift::RIDE_HEIGHT);  // carried along
  EXPECT_TRUE(l->rider());
  steps(40);
  EXPECT_EQ(l->state, "top");
  EXPECT_FLOAT_EQ(l->top_y, 100);
  EXPECT_EQ(host->lifts_ridden, 1);

  h->position = {BASE.x + 40, 99.5f};  // onto the upper ledge
  steps(45);
  EXPECT_EQ(l->state, "top");
  EXPECT_GT(l->landed_time, 0.7);
  steps(5);
  EXPECT_EQ(l->state, "build");
  EXPECT_TRUE(l->stack.empty());
  EXPECT_FLOAT_EQ(l->top_y, BASE.y);
  EXPECT_EQ(l->pops, 1);
  EXPECT_EQ(host->score, 100);
  EXPECT_EQ(host->count("pop"), 1);
  EXPECT_EQ(host->bursts.size(), 1u);
  EXPECT_NEAR(h->position.y, 100, 1);  // left on the ledge

  // Rebuilt and popped again: the score is paid on the first pop only.
  l->add("jelly_cube", {});
  l->deflate();
  EXPECT_EQ(l->pops, 2);
  EXPECT_EQ(host->score, 100);
}

TEST_F(BubbleLiftTest, JumpingOffDoesNotStopItLandingBesideSinksItAndSteppingBackRaisesItAgain) {
  ground_and_ledge();
  BubbleLift* l = lift({}, 2);
  l->add("jelly_cube", {});
  l->add("mint_slime", {});
  StandingHeroine* h = heroine({BASE.x, l->top_y - 0.3f});
  steps(20);
  ASSERT_EQ(l->state, "rise");

  h->push = {0, -120};  // a jump off the column
  const float before = l->top_y;
  steps(5);
  ASSERT_FALSE(h->is_on_floor());
  EXPECT_EQ(l->state, "rise");
  EXPECT_LT(l->top_y, before);

  h->push = {0, 30};
  h->position = {BASE.x - 60, 223.5f};  // on the ground beside it
  steps(2);
  EXPECT_EQ(l->state, "sink");
  const float sinking = l->top_y;
  steps(10);
  EXPECT_NEAR(l->top_y - sinking, 99.2f * 10 / 60, 0.05);

  h->position = {BASE.x, l->top_y - 0.3f};
  steps(1);
  EXPECT_EQ(l->state, "rise");

  h->position = {BASE.x - 60, 223.5f};
  steps(2);
  ASSERT_EQ(l->state, "sink");
  steps(120);
  EXPECT_EQ(l->state, "ready");
  EXPECT_FLOAT_EQ(l->top_y, l->base_top());
}

TEST_F(BubbleLiftTest, BubbleFlightsReachTheBaseInAThirdOfASecondOfWorldTime) {
  host->rate = 0.5;
  BubbleLift* l = lift({}, 3);
  heroine({0, 0})->push = {};
  l->add("jelly_cube", {100, 150});
  ASSERT_EQ(l->flights.size(), 1u);
  eng::Node2D* art = l->flights[0].art;
  EXPECT_EQ(art->global_position(), (Vec2{100, 150}));
  EXPECT_EQ(art->scale, (Vec2{0.5f, 0.5f}));
  steps(21);  // 0.175 s of world time: half way
  EXPECT_NEAR(art->position.x, (100 - BASE.x) / 2, 0.5);
  steps(22);
  EXPECT_TRUE(l->flights.empty());
}

TEST_F(BubbleLiftTest, TheRestockRespawnsOneMissingSourceFarFromTheHeroineInTheZone) {
  BubbleLift* l = lift({"jelly_cube", "mint_slime"});
  host->data.enemies = {
      {"jelly_cube", {100, 207}, 12, 0},   // too close to the heroine
      {"jelly_cube", {300, 207}, 12, 0},
      {"mint_slime", {350, 207}, 12, 0},
      {"mint_slime", {390, 207}, 12, 1},   // another lift's
  };
  StandingHeroine* h = heroine({50, 220});
  h->push = {};
  const EnemySpec* choice = BubbleLift::restock_choice(*host);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->pos, (Vec2{300, 207}));

  Enemy* jelly = enemy("jelly_cube", {300, 207}, 0);  // a live source of the missing jelly
  choice = BubbleLift::restock_choice(*host);
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->pos, (Vec2{350, 207}));

  jelly->thrown = true;  // no longer a source, and no longer holding its spawn point
  EXPECT_EQ(BubbleLift::restock_choice(*host)->pos, (Vec2{300, 207}));
  jelly->thrown = false;
  Enemy* mint = enemy("mint_slime", {360, 207}, 0);
  mint->home = {350, 207};
  EXPECT_EQ(BubbleLift::restock_choice(*host), nullptr);  // every missing kind has its source
  mint->queue_free();
  steps(1);

  h->position = {500, 220};  // outside the zone
  EXPECT_EQ(BubbleLift::restock_choice(*host), nullptr);
  h->position = {50, 220};
  l->add("mint_slime", {});
  l->add("jelly_cube", {});  // full: no longer accepting
  EXPECT_EQ(BubbleLift::restock_choice(*host), nullptr);
}

TEST_F(BubbleLiftTest, TheRestockClockRunsOnePassEveryOnePointTwoWorldSeconds) {
  BubbleLift::restock(*host, 0.5);
  BubbleLift::restock(*host, 0.5);
  EXPECT_DOUBLE_EQ(host->restock_clock, 1.0);
  BubbleLift::restock(*host, 0.25);
  EXPECT_DOUBLE_EQ(host->restock_clock, 0.0);
}

TEST_F(BubbleLiftTest, ItDrawsItsBubblesAndWhileBuildingItsEmptySlots) {
  BubbleLift* l = lift({"jelly_cube", "mint_slime", "marsh_prop"});
  l->add("mint_slime", {});
  l->queue_redraw();
  l->update_commands();
  std::vector<const eng::DrawCommand*> discs, slots;
  for (const eng::DrawCommand& c : l->commands().commands) {
    if (c.kind == eng::DrawKind::Circle) discs.push_back(&c);
    if (c.kind == eng::DrawKind::Arc && c.radius == 11) slots.push_back(&c);
  }
  ASSERT_EQ(discs.size(), 1u);
  EXPECT_NEAR(discs[0]->radius, 0.56f * 22, 1e-5);
  EXPECT_NEAR(discs[0]->a.y, 11, 1e-5);
  EXPECT_FLOAT_EQ(discs[0]->color.a, 0.32f);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_NEAR(slots[0]->a.y, 22 - 22 * 1.5f, 1e-5);  // above the stack, from the node at its top
  EXPECT_NEAR(slots[1]->a.y, 22 - 22 * 2.5f, 1e-5);
  EXPECT_FLOAT_EQ(slots[0]->width, 1.5f);

  l->add("jelly_cube", {});
  l->add("marsh_prop", {});
  l->queue_redraw();
  l->update_commands();
  int rings = 0;
  for (const eng::DrawCommand& c : l->commands().commands) rings += c.kind == eng::DrawKind::Arc && c.radius == 11;
  EXPECT_EQ(rings, 0);
}

TEST_F(BubbleLiftTest, NothingMovesOnceTheStageHasEnded) {
  BubbleLift* l = lift({}, 1);
  l->add("jelly_cube", {0, 0});
  heroine({BASE.x, l->top_y - 0.3f})->push = {};
  host->ended = true;
  steps(10);
  EXPECT_EQ(l->state, "ready");
  EXPECT_EQ(l->flights.size(), 1u);
}

}  // namespace
}  // namespace noralune
