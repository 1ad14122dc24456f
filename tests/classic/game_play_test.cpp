// The classic stage while it runs: hits and their saves, the stage timer and its time-out,
// toasts, candies, lamps and breath refills, the gate and its bonus, bursts, and the run result.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.hpp"
#include "engine/input/joypad_backend.hpp"
#include "engine/math/math_util.hpp"
#include "engine/physics/static_body_2d.hpp"
#include "engine/render/camera_2d.hpp"
#include "src/classic/candy_pop.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/enemy.hpp"
#include "src/classic/levels.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using game_bench::Bench;
using game_bench::flat_level;

// Every `finished` a host sends.
struct Ends {
  // Outcomes stay in the order they were sent, so the tests can check both how many there were and
  // what the first one carried. The connected lambda holds this object's address, so the object
  // has to stay in place for as long as the host can still finish.
  std::vector<std::pair<bool, Dictionary>> seen;
  void listen(Game& host) {
    host.finished.connect([this](bool ok, Dictionary result) { seen.emplace_back(ok, result); });
  }
};

// Each row gets a bench of its own, because a hit changes health, shield, grace time and history
// together. The rows pair one kind of hit with one protection at a time, so a failing name points
// at a single rule.
TEST(GameDamage, TheTableOfHitsSavesAndShields) {
  struct Case {
    const char* name;
    // Counted from zero: chapter 3 with stage 0 is the stage the row names call 4-1.
    int chapter;
    double invincible;
    int shield;
    bool fall;
    bool timeout;
    int health;          // after the hit
    int shield_after;
    // 1.5 after a hit that cost a heart, 1.2 after one the shield took, and the starting value
    // where the hit was ignored.
    double invincible_after;
    size_t records;
  };
  // Grace time stops enemy hits and falls but not a time-out. The shield works in chapter 0, not
  // in chapter 1, and it stops enemy hits only. A time-out row sets fall as well, since a time-out
  // is handled as a kind of fall.
  const Case cases[] = {
      {"an enemy hit", 1, 0, 0, false, false, 2, 0, 1.5, 1},
      {"a fall", 1, 0, 0, true, false, 2, 0, 1.5, 1},
      {"an enemy hit while invincible", 1, 0.5, 0, false, false, 3, 0, 0.5, 0},
      {"a fall while invincible", 1, 0.5, 0, true, false, 3, 0, 0.5, 0},
      {"a time-out while invincible", 1, 0.5, 0, true, true, 2, 0, 1.5, 1},
      {"the shield takes an enemy hit", 0, 0, 1, false, false, 3, 0, 1.2, 0},
      {"the shield ignores a fall", 0, 0, 1, true, false, 2, 1, 1.5, 1},
      {"the shield ignores a time-out", 0, 0, 1, true, true, 2, 1, 1.5, 1},
      {"no shield where the economy sleeps", 1, 0, 1, false, false, 2, 1, 1.5, 1},
      {"stage 4-1: no enemy hit by a lamp", 3, 0, 0, false, false, 3, 0, 0, 0},
      {"stage 4-1: a fall by a lamp still costs", 3, 0, 0, true, false, 2, 0, 1.5, 1},
  };
  for (const Case& c : cases) {
    Bench bench("damage");
    LevelData level = flat_level(c.chapter, 0);
    level.checkpoints = {{300, 224}};  // a lamp right where she is hit
    Game* host = bench.start(c.chapter, 0, level);
    Player& p = bench.heroine();
    // Differs from the spawn at (100, 224) and from the place of the hit, so standing at the
    // checkpoint afterwards shows that she was really moved.
    host->checkpoint = {60, 221};
    p.position = {300, 180};
    p.velocity = {90, -40};
    p.breath = 20;
    p.invincible = c.invincible;
    // Set directly, even for chapter 1, so that row shows a shield in stock being neither used nor
    // spent there.
    host->economy->shield = c.shield;
    host->damage(c.fall, c.timeout);
    EXPECT_EQ(host->health, c.health) << c.name;
    EXPECT_EQ(host->economy->shield, c.shield_after) << c.name;
    EXPECT_DOUBLE_EQ(p.invincible, c.invincible_after) << c.name;
    ASSERT_EQ(host->damage_history.size(), c.records) << c.name;
    // An ignored or shielded hit leaves the history empty, so reading entry 0 below would run past
    // its end.
    if (c.records == 0) continue;
    // The record holds the place where she was hit, so it has to be taken before the respawn moves
    // her.
    EXPECT_EQ(host->damage_history[0].position, (Vec2{300, 180})) << c.name;
    EXPECT_EQ(host->damage_history[0].fall, c.fall) << c.name;
    // Compared with the host's checkpoint instead of (60, 221), because a hit can itself move the
    // checkpoint to a lamp she has already passed.
    EXPECT_EQ(p.position, host->checkpoint) << c.name;  // respawned
    EXPECT_EQ(p.velocity, (Vec2{})) << c.name;
    EXPECT_DOUBLE_EQ(p.breath, 100) << c.name;
  }
}

// Runs the same hit twice, differing only in the fall flag. Timed effects and the balloon are lost
// to a fall alone, while the extra jump and the 1.2 seconds of glide come back either way.
TEST(GameDamage, AFallEndsTheEffectsAndTheBalloonFlightAndEveryHitRestoresTheAirMoves) {
  for (bool fall : {false, true}) {
    Bench bench("damage-fall");
    Game* host = bench.start(0, 0, flat_level(0, 0));
    Player& p = bench.heroine();
    host->economy->effects["magnet"] = 10;
    p.balloon_time = 5;
    p.extra_jump_used = true;
    p.glide_left = 0;
    host->damage(fall);
    // Both sides are booleans: the effects must be gone after a fall and still there after an
    // enemy hit.
    EXPECT_EQ(host->economy->effects.empty(), fall);
    EXPECT_DOUBLE_EQ(p.balloon_time, fall ? 0.0 : 5.0);
    EXPECT_FALSE(p.extra_jump_used);
    EXPECT_DOUBLE_EQ(p.glide_left, 1.2);
  }
}

// The first hit takes health from 1 to 0 and sends the failure. The second hit and the call to
// complete come after the end, so they must neither send again nor turn the failure into a
// success.
TEST(GameDamage, TheLastHeartEndsTheStageOnceAndLeavesTheHeroineWhereSheWasHit) {
  Bench bench("damage-last");
  Game* host = bench.start(1, 0, flat_level());
  Ends ends;
  ends.listen(*host);
  host->health = 1;
  bench.heroine().position = {700, 200};
  host->damage(false);
  host->damage(true);
  host->complete();
  ASSERT_EQ(ends.seen.size(), 1u);
  EXPECT_FALSE(ends.seen[0].first);
  EXPECT_TRUE(host->ended);
  // A hit that ends the stage skips the respawn, unlike one that leaves hearts over.
  EXPECT_EQ(bench.heroine().position, (Vec2{700, 200}));
  EXPECT_EQ(ends.seen[0].second.get("health").to_int(), 0);
  // One star for the run and one for the candies, since an empty level counts as fully collected;
  // at health 0 the health star is missing.
  EXPECT_EQ(ends.seen[0].second.get("stars").to_int(), 2);  // no candies in the level: the candy star
}

TEST(GameDamage, QaModeLogsEveryHitThatCostsAHeart) {
  Bench bench("damage-qa", {"--qa"});
  Game* host = bench.start(1, 0, flat_level());
  bench.heroine().position = {320, 224};
  host->elapsed = 2.5;
  // Capture starts after the bench and the host are up, so the exact comparison below sees only
  // what the two hits print.
  testing::internal::CaptureStdout();
  host->damage(true);
  bench.heroine().invincible = 1;
  host->damage(false);  // ignored: no line
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "DAMAGE {\"fall\":true,\"position\":[320.0,224.0],\"seconds\":2.5}\n");
}

TEST(GameDamage, ASoftFallPutsHerBackWithoutAHit) {
  Bench bench("soft-fall");
  Game* host = bench.start(2, 0, flat_level(2, 0));
  Enemy* held = host->spawn_enemy(Levels::enemy("whisk", 300, 207, 20));
  // Caught and carried are set by hand, which puts her in the state of holding an enemy without
  // playing the catch.
  held->caught = true;
  host->carried = held;
  Player& p = bench.heroine();
  p.breath = 5;
  p.bubble_size = 0.5;
  host->soft_fall({420, 224});
  EXPECT_EQ(p.position, (Vec2{420, 224}));
  EXPECT_DOUBLE_EQ(p.invincible, 0.8);
  EXPECT_DOUBLE_EQ(p.breath, 100);
  EXPECT_DOUBLE_EQ(p.bubble_size, 0.5);  // her bubble is left alone
  EXPECT_EQ(host->health, 3);
  EXPECT_TRUE(host->damage_history.empty());
  EXPECT_TRUE(held->is_queued_for_deletion());
  // The handle may still be valid until the end of the frame, when queued nodes are freed, so
  // either an empty handle or one already queued counts as let go.
  EXPECT_FALSE(host->carried.valid() && !host->carried->is_queued_for_deletion());
  // The toast can be seen here because the stage is in chapter 2; chapters 0 and 3 suppress most
  // toasts.
  EXPECT_DOUBLE_EQ(host->toast_time, 3.5);
  EXPECT_EQ(host->particles.size(), 8u);
}

// --- The stage timer -------------------------------------------------------------------------------

TEST(GameTimer, WarningsSoundEveryFiveSecondsFromThirtyAndATimeOutCostsAHeart) {
  Bench bench("timer");
  auto* host = bench.start(1, 0, flat_level());
  // One second above the first warning at 30, so the countdown crosses each warning mark while the
  // test is stepping.
  host->time_left = 31.0;
  host->health = 5;
  int steps = 0;
  // The step limit, 32 * 60 = 1920, lies one second beyond the expected end, so a timer that does
  // not run out fails the checks below instead of looping forever.
  while (host->timeouts == 0 && steps < 32 * 60) {
    bench.steps(1);
    ++steps;
  }
  // 31 seconds at 60 steps a second is 1860; one step of slack absorbs rounding in the repeated
  // subtraction.
  EXPECT_NEAR(steps, 31 * 60, 1);
  EXPECT_EQ(host->times_heard("jump"), 7);  // 30, 25, 20, 15, 10, 5 and 0 seconds left
  EXPECT_EQ(host->timeouts, 1);
  EXPECT_EQ(host->health, 4);
  EXPECT_DOUBLE_EQ(host->time_left, 300);
  // Back at its starting mark, so the warnings can sound again during the fresh 300 seconds.
  EXPECT_EQ(host->timer_warning, -1);
  EXPECT_EQ(host->toast_text, bench.prefs->text("timer_out"));
  EXPECT_DOUBLE_EQ(host->toast_time, 3.5);
  ASSERT_EQ(host->damage_history.size(), 1u);
  // A time-out goes into the history as a fall, so a reader of the record cannot tell the two
  // apart by this flag.
  EXPECT_TRUE(host->damage_history[0].fall);
}

TEST(GameTimer, ATimeOutOnTheLastHeartEndsTheRunWithAFreshTimer) {
  Bench bench("timer-last");
  LevelData level = flat_level();
  level.candies = {{900, 190}, {950, 190}};
  Game* host = bench.start(1, 0, level);
  Ends ends;
  ends.listen(*host);
  host->health = 1;
  // Less than one step of 1/60 (about 0.0167), so the first of the three steps runs the timer out
  // and the other two must change nothing.
  host->time_left = 0.01;
  bench.steps(3);
  ASSERT_EQ(ends.seen.size(), 1u);
  const Dictionary& r = ends.seen[0].second;
  EXPECT_FALSE(ends.seen[0].first);
  // The timer is refilled and the time-out counted before the hit is dealt. The result is built
  // inside that hit, so it already carries 300 and 1.
  EXPECT_DOUBLE_EQ(r.get("time_left").to_real(), 300);
  EXPECT_EQ(r.get("timeouts").to_int(), 1);
  EXPECT_EQ(r.get("health").to_int(), 0);
  // Only the star for the run is left: neither of the two candies was collected and health is 0.
  EXPECT_EQ(r.get("stars").to_int(), 1);
  EXPECT_NEAR(host->elapsed, 1.0 / 60, 1e-9);  // nothing runs once the stage has ended
  EXPECT_TRUE(host->toast_text.empty());       // no "timer_out" after the end
}

TEST(GameTimer, ToastsShowInWorldsTwoAndThreeAndTheTimeOutEverywhere) {
  struct Case {
    int chapter, stage;
    const char* key;
    bool shown;
  };
  // Chapters 1 and 2 show the keys tried here, while chapters 0 and 3 let only "timer_out"
  // through. A suppressed toast leaves its time at 0.
  const Case cases[] = {{1, 0, "checkpoint", true}, {2, 2, "splash", true},       {0, 0, "checkpoint", false},
                        {0, 2, "timer_out", true},  {3, 0, "need_wings", false},  {3, 0, "timer_out", true},
                        {3, 0, "stage_locked", false}};
  for (const Case& c : cases) {
    Bench bench("toasts");
    Game* host = bench.start(c.chapter, c.stage, flat_level(c.chapter, c.stage));
    host->toast(c.key);
    EXPECT_EQ(host->toast_time > 0, c.shown) << c.chapter << "-" << c.stage << " " << c.key;
    if (c.shown) {
      EXPECT_EQ(host->toast_text, bench.prefs->text(c.key));
    }
  }
}

// --- Candies ---------------------------------------------------------------------------------------

TEST(GameCandies, CandiesWithinReachOfHerBodyAreCollectedEachInItsOwnColour) {
  Bench bench("candies");
  LevelData level = flat_level();
  // Her body point is 22 above her feet at (100, 224): (100, 202).
  level.candies = {{121, 202}, {121, 202}, {124, 202}};
  // Styles belong to candies by index, so the two candies in reach are mint and lemon and the one
  // left behind is pink.
  level.candy_styles = {"mint", "lemon", "pink"};
  auto* host = bench.start(1, 0, level);
  bench.steps(1);
  EXPECT_EQ(host->candy_count, 2);
  EXPECT_EQ(host->score, 20);
  EXPECT_EQ(host->times_heard("collect"), 2);
  ASSERT_EQ(host->collectibles.size(), 1u);
  EXPECT_EQ(host->collectibles[0].pos, (Vec2{124, 202}));
  // A multiset checks which colours appeared and how often, without fixing the order in which the
  // sparkles were added to the host.
  std::multiset<std::string> sparkles;
  for (const auto& child : host->children()) {
    if (auto* pop = dynamic_cast<CandyPop*>(child.get())) sparkles.insert(pop->variant);
  }
  EXPECT_EQ(sparkles, (std::multiset<std::string>{"lemon", "mint"}));
  EXPECT_EQ(host->data.candies.size(), 3u);  // the level keeps its count for the run result
}

TEST(GameCandies, EveryHundredthCandyGivesAHeartBeyondThree) {
  Bench bench("candy-heart");
  LevelData level = flat_level();
  level.candies = {{100, 202}};
  auto* host = bench.start(1, 0, level);
  // One candy short of a hundred, with the last one lying exactly on her body point, so a single
  // step reaches the mark.
  host->candy_count = 99;
  bench.steps(1);
  EXPECT_EQ(host->candy_count, 100);
  EXPECT_EQ(host->health, 4);
  EXPECT_EQ(host->times_heard("bubble"), 1);
  EXPECT_EQ(host->particles.size(), 8u);
}

TEST(GameCandies, TheMagnetPullsCandiesWithTheirColours) {
  Bench bench("candy-magnet");
  LevelData level = flat_level(0, 0);
  level.candies = {{200, 202}};
  level.candy_styles = {"lemon"};
  auto* host = bench.start(0, 0, level);
  host->economy->effects["magnet"] = 30;
  bench.steps(1);
  ASSERT_EQ(host->collectibles.size(), 1u);
  // The pull is 280 units a second, so one step of 1/60 moves the candy about 4.67, from 200 to
  // about 195.33. The tolerance allows for positions kept in single precision.
  EXPECT_NEAR(host->collectibles[0].pos.x, 200 - 280.0 / 60, 1e-3);
  EXPECT_EQ(host->collectibles[0].colour, "lemon");
  // After 21 steps in all the pull would cover 98 of the 100 units between them, which is well
  // inside collecting reach.
  bench.steps(20);
  EXPECT_EQ(host->candy_count, 1);
}

// --- Lamps -------------------------------------------------------------------------------------------

TEST(GameLamps, ALampLightsOnceAnEarlierOneNeverTakesItBackAndBreathRefillsAfterASecondInAll) {
  // Her own step is off, so in this test only the host changes her breath. That makes the refill
  // time measurable in steps.
  Bench bench("lamps");
  LevelData level = flat_level();
  level.checkpoints = {{600, 224}, {1200, 224}};
  level.checkpoint = level.checkpoints[0];
  auto* host = bench.start(1, 0, level);
  Player& p = bench.heroine();

  p.position = {1210, 224};
  bench.steps(1);
  EXPECT_TRUE(host->checkpoint_reached);
  // The respawn point lies 3 above the lamp's own y of 224, while the list of visited lamps keeps
  // the lamp's position unchanged.
  EXPECT_EQ(host->checkpoint, (Vec2{1200, 221}));
  EXPECT_EQ(host->visited_lamps, (std::vector<Vec2>{{1200, 224}}));
  EXPECT_EQ(host->toast_text, bench.prefs->text("checkpoint"));

  p.position = {600, 224};
  p.breath = 10;
  bench.steps(30);
  p.position = {900, 224};  // away: the half second is kept
  bench.steps(30);
  EXPECT_DOUBLE_EQ(p.breath, 10);
  p.position = {610, 224};
  // 30 + 31 = 61 steps beside the lamp, one more than a full second, so rounding cannot leave the
  // refill just short.
  bench.steps(31);
  EXPECT_DOUBLE_EQ(p.breath, 100);
  EXPECT_EQ(host->checkpoint_refills, 1);
  EXPECT_EQ(host->checkpoint, (Vec2{1200, 221}));  // the earlier lamp did not take it back
  EXPECT_EQ(host->visited_lamps.size(), 1u);
}

TEST(GameLamps, ALampPassedOnTheFloorBecomesTheRespawnPointAfterAHitExceptInStageFourOne) {
  for (int chapter : {1, 3}) {
    Bench bench("lamps-pass");
    LevelData level = flat_level(chapter, 0);
    level.checkpoints = {{600, 224}, {1200, 224}, {1600, 224}};
    level.checkpoint = level.checkpoints[0];
    Game* host = bench.start(chapter, 0, level);
    bench.heroine().position = {1300, 224};
    // Set by hand because no step runs here to track it. 1300 lies past the lamps at 600 and 1200
    // but short of 1600, so 1200 is the furthest one she has passed.
    host->furthest_x = 1300;
    host->damage(true);
    if (chapter == 1) {
      EXPECT_EQ(host->checkpoint, (Vec2{1200, 221}));
      EXPECT_TRUE(host->checkpoint_reached);
    } else {
      // In chapter 3 a passed lamp does not count, so the checkpoint stays at the spawn it started
      // from.
      EXPECT_EQ(host->checkpoint, level.spawn);
      EXPECT_FALSE(host->checkpoint_reached);
    }
    // Taking over a passed lamp at a hit is silent: the lamp is not listed as visited and no toast
    // is shown.
    EXPECT_TRUE(host->visited_lamps.empty());
    EXPECT_DOUBLE_EQ(host->toast_time, 0);
  }
}

TEST(GameLamps, LampOrderNamesTheFirstLampNearThePoint) {
  Bench bench("lamp-order");
  LevelData level = flat_level();
  level.checkpoints = {{600, 224}, {1200, 224}};
  Game* host = bench.start(1, 0, level);
  // Numbers start at 1 and 0 means no lamp is near. An offset of (3, -2) still matches, while 10
  // units to the side does not.
  EXPECT_EQ(host->lamp_order({600, 224}), 1);
  EXPECT_EQ(host->lamp_order({1203, 222}), 2);
  EXPECT_EQ(host->lamp_order({1210, 224}), 0);
  EXPECT_EQ(host->lamp_order({100, 224}), 0);
}

// --- The gate and the end ----------------------------------------------------------------------------

TEST(GameGate, TheCompletionBonusPaysHeartsAndTime) {
  struct Case {
    int health;
    double seconds;
    int64_t bonus;
  };
  // Each heart pays 150, and time pays 600 less 3 for each second, not below 0. So 3 hearts at 100
  // s give 450 + 300 = 750, and 1 heart at 250 s gives 150 + 0. At 199.9 s the 0.3 left over
  // counts as a whole point: 750 + 1.
  const Case cases[] = {{3, 100, 750}, {1, 250, 150}, {2, 0, 900}, {5, 199.9, 751}};
  for (const Case& c : cases) {
    Bench bench("gate-bonus");
    Game* host = bench.start(2, 0, flat_level(2, 0));
    host->health = c.health;
    host->elapsed = c.seconds;
    // A score already earned shows that the bonus is added to it and does not replace it.
    host->score = 40;
    host->complete();
    EXPECT_EQ(host->score, 40 + c.bonus) << c.health << " " << c.seconds;
  }
}

TEST(GameGate, WorldTwoWantsWingsAtTheGate) {
  Bench bench("gate-wings");
  Game* host = bench.start(1, 0, flat_level());
  Ends ends;
  ends.listen(*host);
  Player& p = bench.heroine();
  // 20 units short of the gate is already within its reach, so the missing wings are the only
  // thing holding her back.
  p.position = host->data.gate - Vec2{20, 0};
  bench.steps(2);
  EXPECT_TRUE(ends.seen.empty());
  EXPECT_EQ(host->toast_text, bench.prefs->text("need_wings"));
  p.wings = true;
  // The success comes from the same spot without moving her, and the extra step checks that it is
  // sent just once.
  bench.steps(2);
  ASSERT_EQ(ends.seen.size(), 1u);
  EXPECT_TRUE(ends.seen[0].first);
  EXPECT_TRUE(bench.prefs->learned_hints.has("gate"));
}

TEST(GameGate, TheRunResultHasItsThirtyTwoKeysInOrder) {
  Bench bench("result");
  LevelData level = flat_level(2, 1);
  level.candies = {{700, 190}, {800, 190}, {900, 190}, {1000, 190}};
  Game* host = bench.start(2, 1, level);
  Player& p = bench.heroine();
  p.captures = 4;
  p.wind_distance = 321.5;
  p.pop_boosts = 2;
  host->candy_count = 2;
  host->recipes_cooked = 1;
  host->timeouts = 1;
  // Set before the hit, because the damage record copies the elapsed time at that moment and is
  // read back below as 42.
  host->elapsed = 42.0;
  host->damage(true);
  const Dictionary r = host->result();
  // An assertion that stops the test, since the loop below indexes the key list once for each
  // entry of the result.
  ASSERT_EQ(r.size(), Game::RESULT_KEYS.size());
  size_t i = 0;
  for (const auto& [key, value] : r) EXPECT_EQ(key.to_string(), Game::RESULT_KEYS[i++]);
  EXPECT_EQ(r.get("chapter").to_int(), 2);
  EXPECT_EQ(r.get("stage").to_int(), 1);
  EXPECT_EQ(r.get("candies").to_int(), 2);
  EXPECT_EQ(r.get("total_candies").to_int(), 4);
  // One for the run, one for 2 of 4 candies, which is exactly half, and one for the 2 hearts left
  // after the fall.
  EXPECT_EQ(r.get("stars").to_int(), 3);
  EXPECT_DOUBLE_EQ(r.get("seconds").to_real(), 42.0);
  EXPECT_EQ(r.get("health").to_int(), 2);
  EXPECT_EQ(r.get("captures").to_int(), 4);
  EXPECT_EQ(r.get("recipes").to_int(), 1);
  EXPECT_DOUBLE_EQ(r.get("wind_distance").to_real(), 321.5);
  EXPECT_EQ(r.get("perfect_pops").to_int(), 2);
  ASSERT_EQ(r.get("damage").as_array().size(), 1u);
  const Dictionary hit = r.get("damage").as_array()[0].as_dictionary();
  EXPECT_TRUE(hit.get("fall").to_bool());
  EXPECT_DOUBLE_EQ(hit.get("seconds").to_real(), 42.0);
  EXPECT_EQ(hit.get("position").as_array().size(), 2u);
  EXPECT_EQ(r.get("timeouts").to_int(), 1);
  EXPECT_TRUE(r.get("forest_solved").as_dictionary().empty());
  EXPECT_TRUE(r.get("forest_events").as_array().empty());
  EXPECT_EQ(r.get("balance").to_int(), host->candy_balance());
}

TEST(GameGate, StarsForCandiesAndHealth) {
  struct Case {
    int candies, total, health, stars;
  };
  // One star is given outright, one for at least half the candies, and one for at least 2 hearts.
  // So 5 of 10 with 2 hearts gives 3, and 4 of 10 with 2 hearts gives 2. A level with no candies
  // earns the candy star.
  const Case cases[] = {{0, 0, 3, 3}, {5, 10, 2, 3}, {4, 10, 2, 2}, {5, 10, 1, 2}, {0, 10, 0, 1}, {9, 10, 0, 2}};
  for (const Case& c : cases) {
    Bench bench("stars");
    LevelData level = flat_level();
    // All candies may share one point because no step runs; only their number enters the result.
    level.candies.assign(static_cast<size_t>(c.total), Vec2{1500, 100});
    Game* host = bench.start(1, 0, level);
    host->candy_count = c.candies;
    host->health = c.health;
    EXPECT_EQ(host->result().get("stars").to_int(), c.stars) << c.candies << "/" << c.total << " " << c.health;
  }
}

TEST(GameGate, AHostTakenAwayByItsListenerTouchesNothingAfterFinishing) {
  // What the application controller does in answer: stop the host at once, free it at the end
  // of the frame.
  for (bool success : {true, false}) {
    Bench bench("finish-free");
    Game* host = bench.start(1, 0, flat_level());
    // Tells whether the host still exists without keeping it alive; the plain pointer must not be
    // used once the frame has ended.
    eng::Weak<Game> weak(host);
    int ends = 0;
    // The listener runs inside the host's own update, so control returns to the host after it has
    // been disabled and queued for deletion. Whatever follows the signal there has to cope with
    // that.
    host->finished.connect([&](bool, Dictionary) {
      ++ends;
      host->set_process_mode(eng::ProcessMode::Disabled);
      host->visible = false;
      host->queue_free();
    });
    if (success) {
      // Chapter 1 does not let her through the gate without wings, so the success branch needs
      // them.
      bench.heroine().wings = true;
      bench.heroine().position = host->data.gate;
    } else {
      host->health = 1;
      host->time_left = 0.001;
    }
    bench.tree.step_frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(weak.valid());
    // One more frame with the host gone, to bring out anything in the tree that still refers to
    // it.
    bench.tree.step_frame();
  }
}

// --- Bursts and time -----------------------------------------------------------------------------------

TEST(GameSounds, HandheldsBuzzForHurtAndCookWhileVibrationIsOn) {
  // Stands in for the real pad backend and records only the handheld buzzes, in milliseconds; pad
  // rumble is refused.
  struct Buzzer : eng::JoypadBackend {
    std::vector<int> buzzes;
    bool start_vibration(int, float, float, double) override { return false; }
    void stop_vibration(int) override {}
    std::string key_display_name(int) const override { return {}; }
    void vibrate_handheld(int milliseconds) override { buzzes.push_back(milliseconds); }
  };
  struct Case {
    bool mobile, vibration;
    std::vector<int> buzzes;
  };
  // Only "hurt" and "cook" buzz, 35 ms each, and only with both the mobile feature and the
  // vibration setting on. Lacking either one, the list stays empty.
  const Case cases[] = {{true, true, {35, 35}}, {true, false, {}}, {false, true, {}}};
  for (const Case& c : cases) {
    Bench bench("buzz", {}, {}, c.mobile ? std::vector<std::string>{"mobile"} : std::vector<std::string>{"pc"});
    Buzzer buzzer;
    bench.tree.service<eng::Input>().set_backend(&buzzer);
    bench.prefs->settings.set("vibration", c.vibration);
    auto* host = bench.start(1, 0, flat_level());
    for (const char* key : {"hurt", "collect", "cook", "pop"}) host->sfx(key);
    EXPECT_EQ(buzzer.buzzes, c.buzzes) << c.mobile << c.vibration;
    // The pool of five players is taken in turn.
    EXPECT_EQ(host->effect_index, 4);
    host->queue_free();
    bench.tree.step_frame();
    // The service was given the address of a local that is destroyed before the bench, so it has
    // to be detached while the buzzer still exists.
    bench.tree.service<eng::Input>().set_backend(nullptr);
  }
}

TEST(GameBursts, EightSparksFlyApartAndFadeInWorldTime) {
  Bench bench("burst");
  Game* host = bench.start(1, 0, flat_level());
  host->burst({500, 100});
  ASSERT_EQ(host->particles.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_NEAR(host->particles[k].velocity.length(), 42, 1e-4);
    // Sparks are 45 degrees apart, but the angle of a vector is reported between -180 and 180.
    // From the sixth spark on a full turn is taken off: k = 5 gives 225 - 360 = -135. At k = 4 the
    // value stays 180.
    EXPECT_NEAR(host->particles[k].velocity.angle(), eng::deg_to_rad(45.0 * k) - (k > 4 ? eng::TAU : 0), 1e-5);
    EXPECT_DOUBLE_EQ(host->particles[k].life, 0.55);
  }
  bench.steps(30);
  EXPECT_NEAR(host->particles[0].position.x, 500 + 42 * 0.5, 1e-3);
  // 34 steps make about 0.567 s, just past the life of 0.55, while after the first 30 steps, at
  // 0.5 s, the sparks were still there.
  bench.steps(4);
  EXPECT_TRUE(host->particles.empty());
}

TEST(GameTime, TimedEffectsScaleWorldAndHeroineTime) {
  struct Case {
    bool haste, slow;
    double world, heroine;
  };
  // Haste raises both rates by a quarter and slow halves the world alone. Together they are not
  // multiplied to 0.625: both rates return to 1.0.
  const Case cases[] = {{false, false, 1.0, 1.0}, {true, false, 1.25, 1.25}, {false, true, 0.5, 1.0}, {true, true, 1.0, 1.0}};
  for (const Case& c : cases) {
    Bench bench("rates");
    Game* host = bench.start(3, 0, flat_level(3, 0));
    // 15 seconds outlasts the single second stepped below, so the rate stays constant throughout
    // the measurement.
    if (c.haste) host->economy->effects["haste"] = 15;
    if (c.slow) host->economy->effects["world_slow"] = 15;
    EXPECT_DOUBLE_EQ(host->world_rate(), c.world);
    EXPECT_DOUBLE_EQ(host->player_time_rate(), c.heroine);
    EXPECT_DOUBLE_EQ(host->legacy_player_speed(), 1.0);
    host->world_clock = 0;
    bench.steps(60);
    EXPECT_NEAR(host->world_clock, c.world, 1e-9);
    // The run time counts real steps, so one second passes here whatever the world rate is.
    EXPECT_NEAR(host->elapsed, 1.0, 1e-9);
  }
}

// A bubble she holds shields her from an enemy: it pops, she has 0.6 s of grace and keeps her
// heart, and nothing is recorded; a fall goes through it.
TEST(GameDamage, AHeldBubbleTakesAnEnemyHitButNotAFall) {
  struct Case {
    const char* name;
    bool fall;
    int health;
    double invincible_after;
    size_t records;
  };
  const Case cases[] = {{"an enemy hit", false, 3, 0.6, 0}, {"a fall", true, 2, 1.5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench bench("bubble_shield");
    Game* host = bench.start(1, 0, flat_level());
    Player& p = bench.heroine();
    p.bubbling = true;
    p.bubble_size = 0.5;
    // Checks the starting state first, so a failure further down concerns the hit and not a bubble
    // that was not protecting her.
    ASSERT_TRUE(p.shielded());
    host->damage(c.fall);
    EXPECT_EQ(host->health, c.health);
    EXPECT_DOUBLE_EQ(p.invincible, c.invincible_after);
    EXPECT_EQ(host->damage_history.size(), c.records);
    if (!c.fall) {
      EXPECT_FALSE(p.bubbling || p.shielded());
    }
  }
}

// `effect_index` counts every effect started; the pool of five is taken in turn by it.
TEST(GameSounds, EffectIndexCountsEveryEffectPlayed) {
  Bench bench("effect_count");
  auto* host = bench.start(1, 0, flat_level());
  // Seven goes past the pool of five, so a counter that wrapped with the pool would read 2 here.
  for (int i = 0; i < 7; ++i) host->sfx("collect");
  EXPECT_EQ(host->effect_index, 7);
  EXPECT_EQ(host->times_heard("collect"), 7);
}

// The fixed step run by hand with 0 lets no time pass but brings the camera to a heroine who
// was moved.
TEST(GameStep, AFixedStepOfZeroBringsTheCameraToAMovedHeroine) {
  Bench bench("fixed_step");
  Game* host = bench.start(1, 0, flat_level());
  ASSERT_NE(host->camera, nullptr);
  const double elapsed = host->elapsed;
  const double time_left = host->time_left;
  const float before = host->camera->position.x;
  bench.heroine().position = {1200, 224};
  host->fixed_step(0.0);
  // Compared exactly, without tolerance, because a step of zero must leave both clocks untouched.
  EXPECT_EQ(host->elapsed, elapsed);
  EXPECT_EQ(host->time_left, time_left);
  // She moved 1100 units; 500 is a loose bound that shows the camera followed without fixing where
  // it settles. A follow scaled only by the step length would not move at all here.
  EXPECT_GT(host->camera->position.x, before + 500);
}

}  // namespace
}  // namespace noralune
