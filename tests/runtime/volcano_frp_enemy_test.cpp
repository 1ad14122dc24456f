// The special enemies of world 8: the effect cap, trails and the caramel slow, the phoenix's
// rebirth and the release after a hit of the heroine.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/sprite_2d.hpp"
#include "runtime/enemy_fixture.hpp"
#include "src/runtime/volcano_frp_ai.hpp"
#include "src/runtime/volcano_frp_effect.hpp"
#include "src/runtime/volcano_frp_enemy.hpp"

namespace noralune {
namespace {

using enemy_test::special;
using enemy_test::Street;

// The id goes in twice, as the enemy's own id and again as the last argument of special(). x
// defaults to 300 for tests that don't depend on where the enemy stands.
eng::Dictionary volcano(const std::string& eid, float x = 300) { return special(eid, x, "volcano_frp", eid); }

// The order of the two kinds matters: a trail may join a living shot, but a shot may not join a
// living trail. The fourth pair shows that two kinds that are no trails don't mix either.
TEST(VolcanoFrpEnemy, AtMostTwoEffectsLiveAndOnlyTrailsShareTheEnemy) {
  struct Case {
    const char* first;
    const char* second;
    bool second_made;
  };
  for (const Case& c : {Case{"trail", "trail", true}, Case{"trail", "shot", false}, Case{"shot", "trail", true},
                        Case{"wave", "drop", false}}) {
    // A new street for each pair, since an effect left over from the pair before would count
    // against the cap.
    Street s(std::string("volcano-cap-") + c.first + c.second, {volcano("e21")});
    auto* e = s.enemy<VolcanoFrpEnemy>(0);
    ASSERT_TRUE(e->effect(c.first, {300, 222}, {}, 160));
    EXPECT_EQ(e->effect(c.second, {320, 222}, {}, 160), c.second_made) << c.first << " then " << c.second;
  }
  // The cap holds among trails too: they may share, but the third is refused while two still lie.
  Street s("volcano-cap-three", {volcano("e21")});
  auto* e = s.enemy<VolcanoFrpEnemy>(0);
  EXPECT_TRUE(e->effect("trail", {300, 222}, {}, 0));
  EXPECT_TRUE(e->effect("trail", {310, 222}, {}, 0));
  EXPECT_FALSE(e->effect("trail", {320, 222}, {}, 0));
  EXPECT_EQ(e->live_effects(), 2u);
  s.seconds(VolcanoFrpEffect::TRAIL_LIFE + 0.1);
  EXPECT_EQ(e->live_effects(), 0u) << "trails lie 2 s";
}

TEST(VolcanoFrpEnemy, ATrailSlowsTheHeroineAndCapturingItsSlugClearsTrailsAndSlowAtOnce) {
  Street s("volcano-trail", {volcano("e21", 140)});
  auto* slug = s.enemy<VolcanoFrpEnemy>(0);
  ASSERT_TRUE(slug->effect("trail", {100, 222}, {}, 0));
  s.hero().invincible = 100;
  s.frames(1);
  EXPECT_GT(s.hero().caramel_slow, 0.0);
  slug->volcano_ai()->enter(AiState::Recover);
  ASSERT_TRUE(s.rt->capture());
  // No frame runs between capture() and these two checks, so the trails and the slow have to be
  // gone when capture() returns, not at a later update.
  EXPECT_EQ(slug->live_effects(), 0u);
  EXPECT_EQ(s.hero().caramel_slow, 0.0);
}

TEST(VolcanoFrpEnemy, AnAttackingSlugLaysTwoTrailsSideBySide) {
  Street s("volcano-slug-attack", {volcano("e21", 200)});
  auto* slug = s.enemy<VolcanoFrpEnemy>(0);
  s.hero().position = {140, 224};
  // She stands 60 to the left of the slug, so it is turned to face her. Entering both states by
  // hand skips the wait of the telegraph.
  slug->volcano_ai()->facing = -1;
  slug->volcano_ai()->enter(AiState::Telegraph);
  slug->volcano_ai()->enter(AiState::Attack);
  s.hero().invincible = 100;  // she does not cut the attack short: the slug hurts by its trails only
  // Half a second is well inside the 2 s a trail lies, so the trails laid and the trails still
  // alive are the same two.
  s.seconds(0.5);
  EXPECT_EQ(slug->live_effects(), 2u);
  EXPECT_EQ(slug->volcano_ai()->trail_count, 2);
}

TEST(VolcanoFrpEnemy, AThrownPhoenixIsRebornAndCatchableForTwoSeconds) {
  Street s("volcano-phoenix", {volcano("e29", 300)});
  auto* bird = s.enemy<VolcanoFrpEnemy>(0);
  s.hero().invincible = 100;
  bird->thrown = true;
  // Moved off its home first, otherwise the check that the rebirth puts it back there would prove
  // nothing.
  bird->position = {200, 210};
  bird->defeat();
  EXPECT_TRUE(bird->visible);
  EXPECT_EQ(bird->position, bird->home);
  EXPECT_EQ(bird->phoenix_releases, 1);
  EXPECT_FALSE(bird->thrown);
  s.seconds(VolcanoFrpEnemy::REBIRTH_SECONDS + 0.05);
  EXPECT_GT(bird->release_grace, 0.0);
  EXPECT_TRUE(bird->city_catchable());
  // The absolute value leaves the sign out, so the check holds whichever way the sprite is
  // mirrored.
  EXPECT_FLOAT_EQ(std::abs(bird->sprite->scale.x), VolcanoFrpEnemy::REBORN_SCALE);
  // Knocked out by another enemy's throw (not thrown itself), it is gone as usual.
  bird->defeat();
  EXPECT_TRUE(bird->is_queued_for_deletion());
}

TEST(VolcanoFrpEnemy, AfterAHitOfTheHeroineEveryVolcanoEnemyIsHomeAndCatchableForTwoSeconds) {
  Street s("volcano-hit", {volcano("e22", 260), volcano("e26", 320), volcano("e24", 380)});
  for (size_t i = 0; i < 3; ++i) {
    auto* e = s.enemy<VolcanoFrpEnemy>(i);
    // Each enemy starts 15 off its home and in the middle of an attack, so damage() has both a
    // place and a state to undo.
    e->position.x += 15;
    e->volcano_ai()->state = AiState::Attack;
  }
  s.rt->damage();
  s.hero().position = {240, 224};
  // At 60 frames a second 110 steps are about 1.83 s, just inside the two seconds. Checking every
  // step also catches an enemy that leaves and comes back.
  for (int step = 0; step < 110; ++step) {
    s.frames(1);
    for (size_t i = 0; i < 3; ++i) {
      auto* e = s.enemy<VolcanoFrpEnemy>(i);
      ASSERT_EQ(e->position, e->home) << i << " step " << step;
      ASSERT_TRUE(e->city_catchable()) << i << " step " << step;
    }
  }
}

TEST(VolcanoFrpEnemy, TheBlinkerIsCaughtOnPatrolAndNeverBlinksNextToTheHeroine) {
  Street s("volcano-blink", {volcano("e24", 300)});
  auto* blinker = s.enemy<VolcanoFrpEnemy>(0);
  EXPECT_TRUE(blinker->city_catchable()) << "patrolling";
  s.hero().position = {372, 224};  // right at its blink point
  blinker->volcano_ai()->enter(AiState::Telegraph);
  // The blink point lies 72 from home on her side: 300 + 72 = 372, exactly where she stands, so
  // the attack that follows must leave it at home.
  EXPECT_FLOAT_EQ(blinker->volcano_ai()->destination.x, 372.0f);
  blinker->volcano_ai()->enter(AiState::Attack);
  EXPECT_EQ(blinker->position, blinker->home);
  s.hero().position = {120, 224};
  blinker->volcano_ai()->enter(AiState::Telegraph);
  blinker->volcano_ai()->enter(AiState::Attack);
  // With her at 120 the point is 300 - 72 = 228, which is 108 away from her, and the blink goes
  // ahead.
  EXPECT_FLOAT_EQ(blinker->position.x, 300.0f - 72.0f);
}

}  // namespace
}  // namespace noralune
