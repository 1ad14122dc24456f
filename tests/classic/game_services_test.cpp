// What the classic stage host offers its actors: capture and throw, the world 2 jars, ovens and
// restock, the world 3 wind, gum bridges, and in stage 4-1 city bubbles, hazards, salt and the
// safety and visibility tests.
#include <gtest/gtest.h>

#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/bubble_lift.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/city_hazard.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"
#include "src/classic/levels.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;
using game_bench::flat_level;

bool gone(const Enemy* e) { return e->is_queued_for_deletion(); }

// --- Capture and throw -------------------------------------------------------------------------------

TEST(GameCapture, TheBubbleTakesTheNearestEnemyInFrontOrJustBehind) {
  struct Case {
    float facing;
    std::vector<float> offsets;  // enemies at the heroine's x plus these, 15 above her feet
    int taken;                   // index of the enemy taken, -1 for none
  };
  // Each row bounds a limit from both sides. In front, 80 is taken and 105 is not; behind, 11 is
  // taken and 13 is not. Facing left mirrors the rule, so -80 is in front and 80 behind. Of two
  // enemies the nearer wins whatever the spawn order (60 and 30 give index 1), and at equal
  // distance the one spawned first does.
  const Case cases[] = {{1, {80}, 0},   {1, {105}, -1},     {1, {-11}, 0},      {1, {-13}, -1},
                        {-1, {-80}, 0}, {-1, {80}, -1},     {1, {60, 30}, 1},   {1, {30, 30}, 0}};
  for (const Case& c : cases) {
    Bench bench("capture-reach");
    Game* host = bench.start(2, 0, flat_level(2, 0));
    Player& p = bench.heroine();
    p.position = {500, 224};
    p.facing = c.facing;
    std::vector<Enemy*> foes;
    for (float dx : c.offsets) foes.push_back(host->spawn_enemy(Levels::enemy("whisk", 500 + dx, 209, 20)));
    Enemy* target = host->capture_target();
    EXPECT_EQ(target, c.taken < 0 ? nullptr : foes[static_cast<size_t>(c.taken)]) << c.facing << " " << c.offsets[0];
  }
}

TEST(GameCapture, ACaptureScoresOnceAndTheHeroineCarriesAndThrowsIt) {
  Bench bench("capture-carry");
  auto* host = bench.start(2, 0, flat_level(2, 0));
  Player& p = bench.heroine();
  p.position = {500, 224};
  p.facing = -1;
  Enemy* foe = host->spawn_enemy(Levels::enemy("macaron", 440, 207, 20));
  // At 30 from her the spare is nearer than the foe at 60, so without the caught flag set below
  // capture() would take it first.
  Enemy* spare = host->spawn_enemy(Levels::enemy("whisk", 470, 207, 20));
  spare->restocked = true;
  spare->caught = true;  // out of reach of the bubble for now
  EXPECT_FALSE(host->throw_enemy());
  ASSERT_TRUE(host->capture());
  EXPECT_TRUE(foe->caught);
  EXPECT_EQ(host->carried.get(), foe);
  EXPECT_EQ(host->score, 60);
  EXPECT_EQ(p.captures, 1);
  EXPECT_EQ(host->times_heard("bubble"), 1);
  EXPECT_FALSE(host->capture_enemy(foe));  // already caught

  ASSERT_TRUE(host->throw_enemy());
  EXPECT_FALSE(foe->caught);
  EXPECT_TRUE(foe->thrown);
  // The horizontal speed takes the sign of her facing, -1 here, so the throw goes left at 360; the
  // small negative y lifts it slightly, as y grows downward.
  EXPECT_EQ(foe->shot_velocity, (Vec2{-360, -20}));
  EXPECT_FALSE(host->carried.valid());
  EXPECT_TRUE(bench.prefs->learned_hints.has("throw"));
  EXPECT_EQ(host->times_heard("pop"), 1);

  spare->caught = false;
  ASSERT_TRUE(host->capture_enemy(spare));
  EXPECT_EQ(host->score, 60);  // a restocked enemy is worth nothing
}

TEST(GameCapture, StageFourOneSeesPastNoWallAndRewardsAnEnemyOnce) {
  for (bool wall : {false, true}) {
    Bench bench("capture-city");
    LevelData level = flat_level(3, 0);
    if (wall) level.solids.push_back({560, 150, 10, 74});
    Game* host = bench.start(3, 0, level);
    bench.heroine().position = {500, 224};
    Enemy* foe = host->spawn_enemy(Levels::enemy("jelly_cube", 600, 224, 20));
    EXPECT_EQ(host->capture_target(), wall ? nullptr : foe);
    if (wall) continue;
    foe->rewarded = true;
    ASSERT_TRUE(host->capture());
    EXPECT_EQ(host->score, 0);
    EXPECT_EQ(host->carried.get(), foe);  // no lift took it
  }
}

// --- World 2 ---------------------------------------------------------------------------------------

TEST(GameJars, IngredientsFillTwoJarsAndAThirdCaptureIsRefused) {
  Bench bench("jars");
  Game* host = bench.start(1, 0, flat_level());
  bench.heroine().position = {500, 224};
  Enemy* bee = host->spawn_enemy(Levels::enemy("bee", 540, 209, 20));
  Enemy* caramel = host->spawn_enemy(Levels::enemy("caramel", 560, 209, 20));
  Enemy* wasp = host->spawn_enemy(Levels::enemy("wasp", 580, 209, 20));
  ASSERT_TRUE(host->capture());
  ASSERT_TRUE(host->capture());
  EXPECT_EQ(host->jars, (std::vector<std::string>{"bee", "caramel"}));
  EXPECT_TRUE(gone(bee) && gone(caramel));
  EXPECT_EQ(host->particles.size(), 16u);
  EXPECT_EQ(host->toast_text, bench.prefs->text("ingredient"));
  EXPECT_FALSE(host->capture());
  EXPECT_EQ(host->toast_text, bench.prefs->text("jars_full"));
  // Full jars block the capture but not the search: the wasp is still the target and stays in the
  // stage.
  EXPECT_EQ(host->capture_target(), wasp);
  EXPECT_FALSE(gone(wasp));
}

TEST(GameJars, CookingTwoIngredientsAtAnOven) {
  struct Case {
    std::vector<std::string> jars;
    bool wings;
  };
  const Case cases[] = {{{"bee", "caramel"}, true},  {{"caramel", "bee"}, true}, {{"wasp", "caramel"}, true},
                        {{"bee", "wasp"}, false},    {{"caramel", "caramel"}, false}};
  for (const Case& c : cases) {
    Bench bench("cook");
    LevelData level = flat_level();
    // A second oven 40 from her, while the level's own stands at 450, shows that nearest_oven()
    // compares distances and does not simply return the first.
    level.ovens = {level.oven, {1240, 224}};
    auto* host = bench.start(1, 0, level);
    Player& p = bench.heroine();
    p.position = {1200, 224};
    // Breath and health start low so that the two outcomes can be told apart: a heal brings them
    // to 100 and 3, while wings leave them at 30 and 1 and pay 250 points.
    p.breath = 30;
    host->health = 1;
    host->jars = c.jars;
    EXPECT_EQ(host->nearest_oven(), (Vec2{1240, 224}));
    ASSERT_TRUE(host->cook());
    EXPECT_EQ(p.wings, c.wings);
    EXPECT_EQ(host->score, c.wings ? 250 : 0);
    EXPECT_EQ(host->health, c.wings ? 1 : 3);
    EXPECT_DOUBLE_EQ(p.breath, c.wings ? 30 : 100);
    EXPECT_EQ(host->recipes_cooked, 1);
    EXPECT_TRUE(host->jars.empty());
    EXPECT_EQ(host->times_heard("cook"), 1);
    EXPECT_EQ(host->toast_text, bench.prefs->text(c.wings ? "honey_wings" : "sweet_health"));
    ASSERT_FALSE(host->particles.empty());
    EXPECT_EQ(host->particles[0].position, (Vec2{1240, 186}));
  }
}

TEST(GameJars, NoCookingAwayFromAnOvenOrWithoutTwoJars) {
  Bench bench("cook-not");
  Game* host = bench.start(1, 0, flat_level());
  Player& p = bench.heroine();
  host->jars = {"bee", "caramel"};
  p.position = {520, 224};  // 70 from the oven at 450
  EXPECT_FALSE(host->near_oven());
  EXPECT_FALSE(host->cook());
  // 60 from the oven still counts as near, so the limit lies between 60 and 70.
  p.position = {510, 224};
  EXPECT_TRUE(host->near_oven());
  host->jars = {"bee"};
  EXPECT_FALSE(host->cook());
}

TEST(GameJars, TheFirstTwoIngredientsComeBackAfterAHitOrADiscardUntilSheHasWings) {
  Bench bench("restock");
  LevelData level = flat_level();
  level.enemies = {Levels::enemy("bee", 285, 198, 22), Levels::enemy("caramel", 365, 208, 20),
                   Levels::enemy("cookie", 850, 87, 18)};
  Game* host = bench.start(1, 0, level);
  Player& p = bench.heroine();
  p.position = {260, 224};
  ASSERT_TRUE(host->capture_enemy(host->enemies[0].get()));
  ASSERT_TRUE(host->capture_enemy(host->enemies[1].get()));
  host->enemies[2]->queue_free();  // not an ingredient: never restocked
  host->damage(false);
  // The three old enemies are still in the list though marked for deletion, because no step has
  // run; the two new ones are appended at indices 3 and 4.
  ASSERT_EQ(host->enemies.size(), 5u);
  EXPECT_EQ(host->enemies[3]->kind, "bee");
  EXPECT_EQ(host->enemies[4]->kind, "caramel");
  EXPECT_TRUE(host->enemies[3]->restocked);
  EXPECT_EQ(host->enemies[3]->home, (Vec2{285, 198}));

  host->discard_ingredients();  // both are back already: nothing more
  EXPECT_EQ(host->enemies.size(), 5u);
  EXPECT_TRUE(host->jars.empty());
  EXPECT_EQ(host->toast_text, bench.prefs->text("restocked"));

  // The bee is missing again, which would call for a new one; with wings neither the discard nor
  // the hit brings it back.
  host->enemies[3]->queue_free();
  p.wings = true;
  host->discard_ingredients();
  p.invincible = 0;
  host->damage(false);
  EXPECT_EQ(host->enemies.size(), 5u);
}

// --- World 3 ---------------------------------------------------------------------------------------

TEST(GameWind, ZonesBlowWithAPulseAndTheStageWindElsewhere) {
  Bench bench("wind");
  LevelData level = flat_level(2, 1);
  level.wind = {96, -42};
  level.wind_zones = {{500, 1080, {150, -36}, {28, -12}}, {1500, 2300, {105, -72}, {30, -20}}};
  Game* host = bench.start(2, 1, level);
  host->elapsed = 0.5;
  const float pulse = static_cast<float>(std::sin(0.9));
  EXPECT_EQ(host->wind_at({500, 0}), (Vec2{150 + 28 * pulse, -36 - 12 * pulse}));
  // The start of a zone belongs to it and the end does not: 1079 is still inside, while 1080 gets
  // the stage wind, with no pulse added.
  EXPECT_EQ(host->wind_at({1079, 0}), (Vec2{150 + 28 * pulse, -36 - 12 * pulse}));
  EXPECT_EQ(host->wind_at({1080, 0}), (Vec2{96, -42}));
  EXPECT_EQ(host->wind_at({1600, 0}), (Vec2{105 + 30 * pulse, -72 - 20 * pulse}));
}

// --- Candy Forest gum bridges ----------------------------------------------------------------------

TEST(GameGumBridges, AThirdBridgeRemovesTheFirstAndEachLastsFourSeconds) {
  Bench bench("bridges");
  auto* host = bench.start(0, 0, flat_level(0, 0));
  Player& p = bench.heroine();
  std::vector<eng::StaticBody2D*> laid;
  // Nothing is stepped between the three, so all are of the same age and only the limit of two can
  // remove the first.
  for (float x : {300.0f, 400.0f, 500.0f}) {
    p.position = {x, 150};
    host->gum_bridge();
    laid.push_back(host->gum_bridges.back().body);
  }
  ASSERT_EQ(host->gum_bridges.size(), 2u);
  EXPECT_TRUE(laid[0]->is_queued_for_deletion());
  // Deletion is deferred, so the shape is switched off at once; otherwise the removed bridge would
  // go on holding her until the body is gone.
  EXPECT_TRUE(laid[0]->shape(0).disabled);
  EXPECT_EQ(laid[1]->position, (Vec2{400, 156}));
  EXPECT_EQ(laid[1]->shape(0).size, (Vec2{54, 8}));
  EXPECT_TRUE(laid[1]->shape(0).one_way);
  // Layer 1 is the one in the heroine's collision mask; on another layer she would fall through
  // the bridge.
  EXPECT_EQ(laid[1]->collision_layer(), 1u);
  EXPECT_EQ(host->times_heard("bubble"), 3);
  // Four seconds are 240 steps at 60 a second. The checks stand one step before and one after
  // that, which leaves room for rounding in the summed age.
  bench.steps(239);
  EXPECT_EQ(host->gum_bridges.size(), 2u);
  bench.steps(2);
  EXPECT_TRUE(host->gum_bridges.empty());
  EXPECT_TRUE(laid[2]->is_queued_for_deletion());
}

// --- Stage 4-1 ---------------------------------------------------------------------------------------

TEST(GameCity, ABlownBubbleLeavesHerMouthAndAHitClearsThemAll) {
  Bench bench("city-bubble");
  auto* host = bench.start(3, 0, flat_level(3, 0));
  Player& p = bench.heroine();
  p.position = {600, 224};
  p.facing = -1;
  // The origin checked below is 12 ahead of her position and 24 above it: 600 - 12 = 588 when she
  // faces left, and 224 - 24 = 200.
  host->blow_city_bubble();
  ASSERT_EQ(host->city_bubbles.size(), 1u);
  auto* bubble = dynamic_cast<CityBubble*>(host->city_bubbles[0].get());
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->game, host);
  EXPECT_EQ(bubble->origin, (Vec2{588, 200}));
  EXPECT_EQ(bubble->direction, -1);
  EXPECT_EQ(bubble->power, "pink");
  EXPECT_FLOAT_EQ(bubble->reach, CityBubble::REACH);
  EXPECT_EQ(host->bubble_shots, 1);
  EXPECT_EQ(host->times_heard("bubble"), 1);
  host->damage(true);
  EXPECT_TRUE(host->city_bubbles.empty());
  EXPECT_TRUE(bubble->is_queued_for_deletion());
}

TEST(GameCity, AtMostThreeHazardsAndNoneFromAnAttackerOffScreen) {
  Bench bench("city-hazards");
  Game* host = bench.start(3, 0, flat_level(3, 0));
  Enemy* near = host->spawn_enemy(Levels::enemy("bonbon_gunner", 240, 200, 20));
  Enemy* far = host->spawn_enemy(Levels::enemy("bonbon_gunner", 1500, 200, 20));
  // The hazard's own spot is on screen, so it is the place of the attacker at 1500 that rules it
  // out.
  host->add_city_hazard({300, 180}, {0, 0}, "toffee", 2.0, far);
  EXPECT_TRUE(host->city_hazards.empty());
  for (int i = 0; i < 4; ++i) host->add_city_hazard({300, 180}, {-120, 0}, "bonbon", 2.2, near);
  ASSERT_EQ(host->city_hazards.size(), 3u);
  CityHazard* first = host->city_hazards[0].get();
  EXPECT_EQ(first->game, host);
  EXPECT_EQ(first->kind, "bonbon");
  EXPECT_EQ(first->velocity, (Vec2{-120, 0}));
  EXPECT_EQ(first->source.get(), near);
  EXPECT_EQ(first->z_index, Game::ACTOR_LAYER);
  first->queue_free();  // a dead one makes room
  // Without a source there is no attacker to place on screen, and the hazard is accepted with a
  // null source. The list still holds three because the dead one has been dropped from it.
  host->add_city_hazard({310, 180}, {}, "toffee", 1.0);
  EXPECT_EQ(host->city_hazards.size(), 3u);
  EXPECT_EQ(host->city_hazards.back()->source.get(), nullptr);
  bench.heroine().position = {800, 224};
  host->damage(true);
  EXPECT_TRUE(host->city_hazards.empty());
}

TEST(GameCity, NearALampNothingHurtsHerAndSaltNeitherLiesNorBites) {
  Bench bench("city-safe");
  LevelData level = flat_level(3, 0);
  level.checkpoints = {{1000, 224}};
  auto* host = bench.start(3, 0, level);
  Player& p = bench.heroine();
  p.position = {1080, 224};
  EXPECT_TRUE(host->city_safe());
  host->salt_trail({1200, 200}, Vec2{1080, 224});
  EXPECT_TRUE(host->salt_patches.empty());

  p.position = {1500, 224};
  EXPECT_FALSE(host->city_safe());
  p.track = GumTrack{};
  EXPECT_TRUE(host->city_safe());
  // With false the gum track no longer counts as protection, and she is far from the lamp, so
  // nothing else covers her.
  EXPECT_FALSE(host->city_safe(false));
  p.track.reset();
  p.invincible = 0.3;
  EXPECT_TRUE(host->city_safe());
  // Must be cleared again, or the salt below could be refused while she counts as protected.
  p.invincible = 0;

  host->salt_trail({1600, 200}, Vec2{1500, 224});
  ASSERT_EQ(host->salt_patches.size(), 1u);
  EXPECT_FLOAT_EQ(host->salt_patches[0].radius, 48);
  EXPECT_EQ(host->times_heard("pop"), 1);
  EXPECT_FALSE(host->gum_salted({1520, 224}));  // not settled yet
  // 49 steps are about 0.82 seconds, by which time the patch has settled. Its radius of 48 covers
  // 1520, 20 from the centre, but not 1560, which is 60 away.
  bench.steps(49);
  EXPECT_TRUE(host->gum_salted({1520, 224}));
  EXPECT_FALSE(host->gum_salted({1560, 224}));
  p.position = {1040, 224};
  EXPECT_FALSE(host->gum_salted({1520, 224}));  // by the lamp, salt does nothing
  p.position = {1500, 224};
  // Together with the 49 steps before, this makes 302, two more than the five seconds a patch
  // lasts.
  bench.steps(5 * 60 - 49 + 2);
  EXPECT_TRUE(host->salt_patches.empty());
}

TEST(GameCity, SaltAimsAtTheGumTrailDotNearestTheHeroine) {
  Bench bench("city-salt-aim");
  Game* host = bench.start(3, 0, flat_level(3, 0));
  Player& p = bench.heroine();
  p.position = {300, 224};
  host->world_clock = 20;
  // The second number of each dot is when it was left, so against a clock of 20 the ages are 0.4,
  // 1, 8.5, 5 and 2 seconds. The dot at 290 is nearest to her but too old, which leaves 280 ahead
  // of 250.
  p.trail = {{{200, 200}, 19.6},   // too fresh
             {{250, 200}, 19.0},   // a candidate
             {{290, 200}, 11.5},   // too old
             {{280, 200}, 15.0},   // the nearest candidate
             {{700, 200}, 18.0}};  // beyond the salter's reach and off screen
  EXPECT_EQ(host->salt_target({550, 200}), (Vec2{280, 200}));
  // A radius of 48 around 300 covers the dot at 280 but not the one at 250, which is 50 away.
  host->salt_patches.push_back({{300, 200}, 20.0, 48});  // salted over: the next one
  EXPECT_EQ(host->salt_target({550, 200}), (Vec2{250, 200}));
  host->salt_patches.clear();
  EXPECT_EQ(host->salt_target({5000, 200}), Game::NO_POINT);
  // Without a target, the salter lays its patch at that dot, seen or not.
  host->salt_trail({550, 200});
  ASSERT_EQ(host->salt_patches.size(), 1u);
  EXPECT_EQ(host->salt_patches[0].pos, (Vec2{280, 200}));
}

TEST(GameCity, AttackersAreTheFreeEnemiesBetweenNoticingAndAttacking) {
  Bench bench("city-attackers");
  Game* host = bench.start(3, 0, flat_level(3, 0));
  // Notice, Telegraph and both Attacks count, four in all; Patrol and Recover do not.
  const AiState states[] = {AiState::Patrol, AiState::Notice, AiState::Telegraph, AiState::Attack, AiState::Recover, AiState::Attack};
  for (AiState state : states) {
    Enemy* e = host->spawn_enemy(Levels::enemy("sprinkle_beetle", 900, 207, 20));
    e->ai = std::make_unique<EnemyAi>(state, 1.0f);
  }
  host->spawn_enemy(Levels::enemy("salt_shaker", 900, 207, 20));  // no AI
  EXPECT_EQ(host->city_attackers(), 4);
  // Index 5 is the second Attack and index 1 the Notice, so Telegraph and one Attack remain. The
  // marked enemy is still in the list and has to be skipped there.
  host->enemies[5]->caught = true;
  host->enemies[1]->queue_free();
  EXPECT_EQ(host->city_attackers(), 2);
}

TEST(GameCity, TheVisibleRectFollowsTheCamera) {
  Bench bench("city-visible");
  Game* host = bench.start(3, 0, flat_level(3, 0));
  // The view is 480 by 270 with 8 taken off each side: 480 - 16 = 464 and 270 - 16 = 254.
  EXPECT_EQ(host->city_visible_rect(), (Rect2{8, 8, 464, 254}));
  EXPECT_TRUE(host->city_attack_visible({60, 50}));
  // Inside the visible rect, yet not visible for an attack: this test keeps a wider margin at the
  // left edge, somewhere between 40 and 60.
  EXPECT_FALSE(host->city_attack_visible({40, 50}));
  host->camera->position = {1240, 135};
  // Moves the view to the new position at once instead of gliding there. The left edge is then
  // 1240 - 240 + 8 = 1008.
  host->camera->reset_smoothing();
  EXPECT_EQ(host->city_visible_rect(), (Rect2{1008, 8, 464, 254}));
}

TEST(GameCity, ACapturedEnemyGoesToTheLiftThatWantsIt) {
  Bench bench("city-lift");
  Game* host = bench.start(3, 0);
  ASSERT_GE(host->lifts.size(), 2u);
  BubbleLift* own = host->lifts[0];
  const std::string kind = own->spec.needs.empty() ? "jelly_cube" : own->spec.needs[0];
  // Placed in the zone of lift 1 but assigned to lift 0, so the two ways of choosing a lift
  // disagree and the assignment has to win.
  EnemySpec spec = Levels::enemy(kind, host->lifts[1]->spec.zone.center().x, 200, 20);
  spec.lift = 0;
  Enemy* foe = host->spawn_enemy(spec);
  bench.heroine().position = host->lifts[1]->spec.zone.center();
  EXPECT_EQ(host->lift_for(*foe), own);  // its own lift, wherever she stands
  ASSERT_TRUE(host->capture_enemy(foe));
  EXPECT_TRUE(gone(foe));
  EXPECT_EQ(own->stack.size(), 1u);
}

}  // namespace
}  // namespace noralune
