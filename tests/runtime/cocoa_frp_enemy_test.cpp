// The special enemies of world 6: capture windows, the thief, the splitting slime, the web and
// the pickaxe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/enemy_fixture.hpp"
#include "src/runtime/cocoa_frp_ai.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/cocoa_projectile.hpp"
#include "src/runtime/cocoa_web.hpp"

namespace noralune {
namespace {

using enemy_test::special;
using enemy_test::Street;

// Pads to two digits, so 8 gives "e08" and 12 gives "e12".
std::string design(int n) { return (n < 10 ? "e0" : "e") + std::to_string(n); }

// The design's name serves as both record id and proposal_id, which is why the slime's copies
// below are called "e06_part0" and "e06_part1".
eng::Dictionary cocoa(const std::string& eid, float x = 300) { return special(eid, x, "cocoa_frp", eid); }

// State and light are written straight into the AI and no frame is run between, so
// city_catchable() is judged on those two values alone.
TEST(CocoaFrpEnemy, EveryDesignIsCaughtOnlyWhileRecoveringTheLanternOneOnlyWhileLit) {
  for (int n = 1; n <= 15; ++n) {
    const std::string eid = design(n);
    Street s("cocoa-catch-" + eid, {cocoa(eid)});
    auto* e = s.enemy<CocoaFrpEnemy>(0);
    CocoaFrpAi* ai = e->cocoa_ai();
    ASSERT_TRUE(ai) << eid;
    for (AiState state : {AiState::Patrol, AiState::Buried, AiState::Telegraph, AiState::Attack, AiState::Recover}) {
      ai->state = state;
      for (double lit : {0.0, 2.0}) {
        ai->lit_seconds = lit;
        // For e10 the state does not count: it can be caught on patrol while lit, and not while
        // recovering with the light at 0.
        const bool expected = eid == "e10" ? lit > 0.0 : state == AiState::Recover;
        EXPECT_EQ(e->city_catchable(), expected) << eid << " " << state << " lit " << lit;
      }
    }
  }
  // No state is set here: e08 has to start buried by itself.
  Street s("cocoa-buried", {cocoa("e08")});
  EXPECT_EQ(s.enemy(0)->ai->state, AiState::Buried);
  EXPECT_FALSE(s.enemy(0)->city_catchable());
}

// Each way of getting the candies back runs in a fresh street, with the thief 30 px in front of
// the heroine, near enough for the capture case.
TEST(CocoaFrpEnemy, TheThiefHoldsAtMostThreeAndGivesThemBack) {
  enum class Back { Capture, Hit, RunResult, StageEnd };
  for (Back back : {Back::Capture, Back::Hit, Back::RunResult, Back::StageEnd}) {
    Street s("cocoa-thief-" + std::to_string(static_cast<int>(back)), {cocoa("e03", 130)});
    auto* thief = s.enemy<CocoaFrpEnemy>(0);
    s.rt->reward_candies = 5;
    // Taken before the thefts, so the later comparison shows that moving candies from
    // reward_candies to the thief leaves the total as it was.
    const int64_t balance = s.rt->candy_balance();
    for (int i = 0; i < 3; ++i) thief->steal();
    EXPECT_EQ(thief->stolen, 3);
    EXPECT_EQ(s.rt->reward_candies, 2);
    EXPECT_EQ(s.rt->candy_balance(), balance) << "stolen candies still count when the stage is left";
    switch (back) {
      case Back::Capture:
        // The thief can be caught only while recovering, so the capture would fail without this.
        thief->cocoa_ai()->enter(AiState::Recover);
        ASSERT_TRUE(s.rt->capture());
        break;
      case Back::Hit:
        s.rt->damage();
        break;
      case Back::RunResult:
        s.rt->run_result();
        break;
      case Back::StageEnd:
        s.rt->end_run(true);
        // Only this case gets a frame before the checks; after the other three the candies must be
        // back at once.
        s.frames(1);
        break;
    }
    EXPECT_EQ(thief->stolen, 0);
    EXPECT_EQ(s.rt->reward_candies, 5);
  }
  Street s("cocoa-thief-poor", {cocoa("e03", 130)});
  s.rt->reward_candies = 1;
  s.enemy<CocoaFrpEnemy>(0)->steal();
  EXPECT_EQ(s.enemy<CocoaFrpEnemy>(0)->stolen, 1) << "no more than she has";
}

TEST(CocoaFrpEnemy, TheSlimeSplitsWhenKnockedOutAndACaughtCopyBringsItBackWhole) {
  Street s("cocoa-split", {cocoa("e06")});
  auto* slime = s.enemy<CocoaFrpEnemy>(0);
  slime->defeat();
  // The parent stays in the list at index 0, hidden, and its two copies follow at 1 and 2.
  ASSERT_EQ(s.rt->enemies.size(), 3u);
  EXPECT_TRUE(slime->split_parent);
  EXPECT_FALSE(slime->visible);
  auto* left = s.enemy<CocoaFrpEnemy>(1);
  auto* right = s.enemy<CocoaFrpEnemy>(2);
  ASSERT_TRUE(left && right);
  EXPECT_EQ(left->spec.get("id"), eng::Variant("e06_part0"));
  EXPECT_EQ(right->spec.get("id"), eng::Variant("e06_part1"));
  EXPECT_FLOAT_EQ(left->position.x, slime->home.x - 22);
  EXPECT_FLOAT_EQ(right->position.x, slime->home.x + 22);
  EXPECT_EQ(left->spec.get("stack_units").to_int(), 0);
  EXPECT_TRUE(left->split_child);
  // Copies start out recovering, which is the state in which they can be caught.
  EXPECT_EQ(left->ai->state, AiState::Recover);
  left->defeat();  // a copy knocked out is simply gone
  EXPECT_TRUE(left->is_queued_for_deletion());
  // The left copy is queued for deletion, so its pointer is not used again after this frame.
  s.frames(1);
  // The heroine catches the other copy: the whole slime is in her bubble.
  s.hero().position = {right->position.x - 30, 224};
  // Entered afresh, so that the capture does not hang on how much of the recovery the frame above
  // used up.
  right->cocoa_ai()->enter(AiState::Recover);
  ASSERT_TRUE(s.rt->capture());
  // The bubble holds the original slime, not the copy that was caught; the copy goes away.
  EXPECT_EQ(s.rt->held_enemy.get(), slime);
  EXPECT_TRUE(slime->caught);
  EXPECT_TRUE(slime->visible);
  EXPECT_FALSE(slime->split_parent);
  EXPECT_TRUE(right->is_queued_for_deletion());
  slime->defeat();  // caught, it does not split again
  EXPECT_FALSE(slime->split_parent);
}

// No frame runs after the hit, so both copies are still in the list and can be asked whether they
// are queued for deletion.
TEST(CocoaFrpEnemy, AHitOfTheHeroineRecombinesASplitSlime) {
  Street s("cocoa-split-hit", {cocoa("e06")});
  auto* slime = s.enemy<CocoaFrpEnemy>(0);
  slime->defeat();
  s.rt->damage();
  EXPECT_FALSE(slime->split_parent);
  EXPECT_TRUE(slime->visible);
  EXPECT_TRUE(s.enemy(1)->is_queued_for_deletion());
  EXPECT_TRUE(s.enemy(2)->is_queued_for_deletion());
}

TEST(CocoaFrpEnemy, AnOccupiedWebWaitsTwoSecondsAtExpiryThenSinksTo226) {
  Street s("cocoa-web", {cocoa("e12", 300)});
  auto* spinner = s.enemy<CocoaFrpEnemy>(0);
  spinner->make_web();
  CocoaWeb* web = spinner->web.get();
  ASSERT_TRUE(web);
  EXPECT_FLOAT_EQ(web->position.y, 184.0f);
  // A second call while a web stands must leave the first in place, so the pointer stays the same.
  spinner->make_web();
  EXPECT_EQ(spinner->web.get(), web) << "one web at a time";
  s.hero().position = web->position;
  s.hero().invincible = 1000;
  // This ends 0.1 s before the grace runs out but well after LIFE, so only her standing there
  // still holds the web up.
  s.seconds(CocoaWeb::LIFE + CocoaWeb::GRACE - 0.1);
  ASSERT_TRUE(spinner->web.valid());
  EXPECT_FLOAT_EQ(web->position.y, 184.0f);
  // She stays on it (her own update is off, so the test keeps her there).
  for (int i = 0; i < 36 && spinner->web.valid(); ++i) {
    s.hero().position = web->position;
    s.frames(1);
  }
  ASSERT_TRUE(spinner->web.valid());
  EXPECT_GT(web->position.y, 184.0f);
  // The web pointer may be read only while the weak link is valid, so the loop asks the link
  // before each step. The limit of 200 frames keeps a web that never goes from hanging the test.
  for (int i = 0; i < 200 && spinner->web.valid(); ++i) {
    s.hero().position = web->position;
    s.frames(1);
  }
  EXPECT_FALSE(spinner->web.valid()) << "removed at y 226";
}

TEST(CocoaFrpEnemy, TheSinkingWebCarriesTheHeroineOnlyDownToTheGround) {
  Street s("cocoa-web-ride", {cocoa("e12", 600)});
  auto* spinner = s.enemy<CocoaFrpEnemy>(0);
  spinner->make_web();
  CocoaWeb* web = spinner->web.get();
  ASSERT_TRUE(web);
  // The street switches her own update off; here it is needed, because she has to land on the web
  // and be carried by it.
  s.hero().set_physics_process(true);
  s.hero().invincible = 1000;
  // Starts 3 px above the web, as y grows downward, so that she comes down onto it.
  s.hero().position = web->position - eng::Vec2{0, 3};
  float lowest = 0.0f;
  int riding = 0;  // updates in which she stood on the web well below its first height
  for (int i = 0; i < 60 * 10 && spinner->web.valid(); ++i) {
    s.frames(1);
    lowest = std::max(lowest, s.hero().position.y);
    // Counts only frames with the web below y 200, so standing on it before it sinks, at 184, does
    // not pass for a ride.
    if (spinner->web.valid() && web->position.y > 200 && std::abs(s.hero().position.y - web->position.y) < 4) ++riding;
  }
  EXPECT_FALSE(spinner->web.valid());
  EXPECT_GT(riding, 10) << "she rode it down";
  // The web sinks on to 226, 2 px under the ground at 224, so the ground has to stop her first;
  // half a pixel is allowed.
  EXPECT_LE(lowest, 224.5f) << "never below the ground line";
}

// With nobody on it the web gets no grace: it is gone 0.1 s after LIFE.
TEST(CocoaFrpEnemy, AnUnoccupiedWebGoesAtExpiry) {
  Street s("cocoa-web-empty", {cocoa("e12", 300)});
  auto* spinner = s.enemy<CocoaFrpEnemy>(0);
  spinner->make_web();
  s.hero().position = {100, 224};
  s.seconds(CocoaWeb::LIFE + 0.1);
  EXPECT_FALSE(spinner->web.valid());
}

TEST(CocoaFrpEnemy, APickaxeTurnsBackAfterASecondAndIsGoneBy2point4) {
  Street s("cocoa-pickaxe", {cocoa("e01", 300)});
  auto* miner = s.enemy<CocoaFrpEnemy>(0);
  miner->projectile("pickaxe", {75, 0});
  CocoaProjectile* axe = nullptr;
  // The pickaxe is added to the world and not handed back, so it is looked up by type among the
  // world's children.
  for (size_t i = 0; i < s.rt->world->get_child_count(); ++i) {
    if (auto* p = dynamic_cast<CocoaProjectile*>(s.rt->world->get_child(i))) axe = p;
  }
  ASSERT_TRUE(axe);
  // The raw pointer is read only up to 1.5 s, while the axe still flies; the weak link then tells
  // at 2.5 s that it is gone.
  eng::Weak<CocoaProjectile> link(axe);
  s.seconds(1.0);
  const float out = axe->position.x;
  EXPECT_GT(out, miner->position.x + 60);
  s.seconds(0.5);
  EXPECT_LT(axe->position.x, out) << "flying back";
  s.seconds(1.0);
  EXPECT_FALSE(link.valid());
}

// The fixture's telegraph lasts 0.5 s, so in 2 s a running clock would have left that state long
// ago. At 700 px from her, the time must stay exactly 0.
TEST(CocoaFrpEnemy, FarFromTheHeroineItIsDormantAndItsTimeStands) {
  Street s("cocoa-dormant", {cocoa("e11", 900)});
  auto* e = s.enemy<CocoaFrpEnemy>(0);
  e->cocoa_ai()->enter(AiState::Telegraph);
  s.hero().position = {200, 224};
  s.seconds(2);
  EXPECT_EQ(e->ai->state, AiState::Telegraph);
  EXPECT_DOUBLE_EQ(e->cocoa_ai()->time, 0.0);
}

}  // namespace
}  // namespace noralune
