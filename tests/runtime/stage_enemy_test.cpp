// The default layout enemy: its patrol modes on the fixture street (ground to x 800, a gap to
// 864, ground again), contact damage, and its throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "engine/canvas/sprite_2d.hpp"
#include "runtime/enemy_fixture.hpp"
#include "src/runtime/cocoa_frp_enemy.hpp"
#include "src/runtime/stage43_enemy.hpp"
#include "src/runtime/stage_enemy.hpp"
#include "src/runtime/volcano_frp_enemy.hpp"

namespace noralune {
namespace {

using enemy_test::patrol;
using enemy_test::record;
using enemy_test::Street;

// typeid on the object itself compares the exact class. A cast would also accept a class derived
// from the expected one, and a record that chose the wrong subclass could pass.
TEST(StageEnemy, TheRecordChoosesTheEnemyClassAndTheGroundsAreTheLevelsSolids) {
  Street s("enemy-classes", {record("plain", 200), enemy_test::telegraphing("city", 260, "jelly_cube"),
                             enemy_test::special("cocoa", 320, "cocoa_frp", "e01"),
                             enemy_test::special("volcano", 380, "volcano_frp", "e22")});
  EXPECT_EQ(typeid(*s.enemy(0)), typeid(StageEnemy));
  EXPECT_EQ(typeid(*s.enemy(1)), typeid(Stage43Enemy));
  EXPECT_EQ(typeid(*s.enemy(2)), typeid(CocoaFrpEnemy));
  EXPECT_EQ(typeid(*s.enemy(3)), typeid(VolcanoFrpEnemy));
  EXPECT_EQ(s.enemy(0)->ai, nullptr);
  EXPECT_EQ(s.enemy(0)->kind, "candy_crab");
  EXPECT_EQ(s.enemy(1)->kind, "jelly_cube");
  EXPECT_EQ(s.enemy(0)->home, Vec2(200, 210));
  EXPECT_EQ(s.rt->data.solids, s.rt->grounds);
}

TEST(StageEnemy, ModesWalkTurnBeforeTheEdgeFlyOverGapsAndStandFixed) {
  struct Case {
    const char* mode;
    float lowest_max_x;   // the enemy reaches at least this far right ...
    float highest_max_x;  // ... and never further
    float lowest_y;       // the least y it takes
  };
  // From x 760 heading right toward the gap at 800, its beat reaching 880.
  for (const Case& c : {Case{"walk", 795, 796, 210}, Case{"jump", 795, 796, 178}, Case{"fly", 879, 880, 201},
                        Case{"fixed", 760, 760, 210}}) {
    // The beat is given relative to the record's x: -40 and 120 around 760 make 720 to 880. It
    // deliberately reaches beyond the edge at 800, so a walker has to turn because of the ground
    // and not because its beat ends.
    Street s(std::string("enemy-mode-") + c.mode, {record("e", 760, {{"behavior", patrol(60, -40, 120, c.mode)}})});
    StageEnemy* e = s.enemy(0);
    // The heroine stands far to the left, where she doesn't touch the enemy during its patrol.
    s.hero().position = {100, 224};
    float max_x = e->position.x, min_y = e->position.y;
    for (int i = 0; i < 240; ++i) {
      // One frame at a time, because the extremes lie along the way: an enemy has turned or landed
      // again by the last frame. The jump is expected to rise 210 - 178 = 32 units and the flight
      // 9.
      s.frames(1);
      max_x = std::max(max_x, e->position.x);
      min_y = std::min(min_y, e->position.y);
    }
    EXPECT_GE(max_x, c.lowest_max_x) << c.mode;
    EXPECT_LE(max_x, c.highest_max_x) << c.mode;
    EXPECT_NEAR(min_y, c.lowest_y, 1.0f) << c.mode;
  }
}

TEST(StageEnemy, EveryModeHurtsOnContactAndAFixedOneIsStillAnimated) {
  for (const char* mode : {"walk", "fly", "jump", "fixed"}) {
    // With speed 0 the enemy stays at 300 in the moving modes too, so one position of the heroine
    // serves all four. The last argument, -1, is the direction that the mirrored sprite is checked
    // against.
    Street s(std::string("enemy-touch-") + mode,
             {record("e", 300, {{"behavior", patrol(0, -40, 40, mode, -1)},
                                {"frames", enemy_test::frames_of("city", "jelly_cube")}})});
    StageEnemy* e = s.enemy(0);
    s.hero().position = {300, 224 + 2};  // her body point (12) lies on the enemy
    s.frames(1);
    EXPECT_EQ(s.rt->health, StageRuntime::LIVES - 1) << mode;
    EXPECT_LT(e->sprite->scale.x, 0.0f) << mode << ": mirrored by its direction";
  }
  Street s("enemy-fixed-frames", {record("e", 300, {{"behavior", patrol(0, -40, 40, "fixed")},
                                                    {"frames", enemy_test::frames_of("city", "jelly_cube")}})});
  StageEnemy* e = s.enemy(0);
  // The texture is held as the starting picture. At sixty frames a second the 15 frames below last
  // a quarter of a second, longer than the fifth that one picture stands.
  const auto first = e->raster->texture();
  s.frames(15);
  EXPECT_NE(e->raster->texture(), first) << "five frames a second";
  EXPECT_EQ(e->position.x, 300.0f);
}

// The hidden and the stacked enemy both stand at 260, between the shot at 200 and the target at
// 300, so the shot can reach the target only by passing them.
TEST(StageEnemy, AThrownDefaultEnemyPassesHiddenAndStackedEnemiesAndDefeatsTheOneItHits) {
  Street s("enemy-throw", {record("shot", 200), record("hidden", 260, {{"behavior", patrol(0, 0, 0, "fixed")}}),
                           record("stacked", 260, {{"behavior", patrol(0, 0, 0, "fixed")}}),
                           record("target", 300, {{"behavior", patrol(0, 0, 0, "fixed")}})});
  StageEnemy* shot = s.enemy(0);
  s.enemy(1)->visible = false;
  s.enemy(2)->in_stack = true;
  s.hero().position = {150, 224};
  s.hero().invincible = 10;
  // The throw is set up directly on the enemy, without the heroine picking it up first. It has 100
  // units to cover to the target, and at 360 a second that takes less than a third of a second.
  shot->thrown = true;
  shot->shot_velocity = {360, 0};
  s.frames(30);
  // A defeated enemy leaves an invalid entry in its place, so the indexes still match the order of
  // the records. The shot is used up together with the enemy it hits.
  EXPECT_FALSE(s.rt->enemies[0].valid());
  EXPECT_TRUE(s.rt->enemies[1].valid()) << "hidden";
  EXPECT_TRUE(s.rt->enemies[2].valid()) << "stacked";
  EXPECT_FALSE(s.rt->enemies[3].valid()) << "hit";
  // Exactly one reward: neither the passed enemies nor the loss of the shot itself adds to the
  // score.
  EXPECT_EQ(s.rt->score, Enemy::SHOT_SCORE);

}

}  // namespace
}  // namespace noralune
