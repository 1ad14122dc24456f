// The heroine's bubble: breath, the Candy Forest window and its linger, exhaustion and recovery,
// the low-breath estimate, the world 3 launch, what the bubble button does in each stage family,
// the hurt frame and the balloon drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/canvas/command_list.hpp"
#include "engine/text/font.hpp"
#include "src/app/prefs.hpp"
#include "tests/classic/player_fixture.hpp"

namespace noralune::player_test {
namespace {

// A Candy Forest stage with the heroine on the ground.
struct Forest : Classic {
  // The flags and the floor are set before she is spawned, and one step is run, so each test
  // starts with her already settled on the ground.
  Forest() {
    host.forest = true;
    host.economy_live = true;
    ground();
    spawn({200, GROUND});
    step();
  }
};

// The two sizes lie on either side of the limit. Below it the release pops the bubble at once;
// from 0.15 on the window stays open, and the pop comes only when the linger ends.
TEST(PlayerBubble, ForestReleaseLingersFromSize0_15AndEndsWithAPop) {
  struct Case {
    double size;
    bool lingers;
  };
  for (const Case c : {Case{0.14, false}, Case{0.15, true}}) {
    SCOPED_TRACE(c.size);
    Forest s;
    Player& hero = *s.hero;
    // The bubble is put in her hands directly, since growing it by holding the button would not
    // land on the exact size.
    hero.bubbling = true;
    hero.bubble_size = c.size;
    s.step();  // the button is up: a release
    EXPECT_FALSE(hero.bubbling);
    EXPECT_EQ(s.host.log.count("pop"), c.lingers ? 0 : 1);
    if (!c.lingers) {
      EXPECT_FALSE(hero.window_open());
      continue;
    }
    EXPECT_TRUE(hero.window_open());
    // For size 0.15 this is 18 + 5.4 = 23.4.
    const float full = static_cast<float>(18 + 36 * c.size);
    EXPECT_NEAR(hero.window_radius(), full, 1e-4f);
    // The release step above already counts as part of the linger.
    int steps = 1;
    // The small margin keeps rounding in the countdown from adding a step at full size.
    while (hero.window_hold > 0.3 + 1e-9) {
      EXPECT_NEAR(hero.window_radius(), full, 1e-4f);  // keeps its size for 4.7 s
      s.step();
      ++steps;
    }
    s.step(9);  // half of the last 0.3 s
    steps += 9;
    // In the last 0.3 s the radius falls in a straight line with the time left, so half way
    // through it is about half of `full`.
    EXPECT_NEAR(hero.window_radius(), full * hero.window_hold / 0.3, 1e-3f);
    EXPECT_LT(hero.window_radius(), full * 0.6f);
    // The cap on steps ends the loop if the window never closes, and the checks below then fail
    // instead of the test hanging.
    while (hero.window_hold > 0.0 && steps < 400) {
      s.step();
      ++steps;
    }
    EXPECT_NEAR(steps * STEP, Player::WINDOW_LINGER, 2 * STEP);
    EXPECT_EQ(s.host.log.count("pop"), 1);
  }
}

TEST(PlayerBubble, HoldingDuringTheLingerResumesAtTheLingeringSize) {
  Forest s;
  Player& hero = *s.hero;
  hero.bubbling = true;
  hero.bubble_size = 0.5;
  s.step();
  // One second on, still well inside the time in which the window keeps its size.
  s.step(60);
  ASSERT_GT(hero.window_hold, 0.0);
  s.input.bubble = true;
  s.step();
  EXPECT_TRUE(hero.bubbling);
  // Growth goes on from 0.5 and not from zero, with one step of it already added.
  EXPECT_NEAR(hero.bubble_size, 0.5 + STEP * Player::BUBBLE_GROWTH, 1e-9);
  EXPECT_DOUBLE_EQ(hero.window_hold, 0.0);
  // The first bubble was set by hand and logged nothing, so this single entry comes from the
  // resumed one.
  EXPECT_EQ(s.host.log.count("bubble"), 1);
}

// After exhaustion the bubble stays away for 2 s of real time, even while haste speeds her up.
TEST(PlayerBubble, ExhaustionRecoveryRunsOnRealTime) {
  Forest s;
  // At this rate 2 s of game time would be over in 1.6 s, or 96 steps, and not the 120 expected
  // below. That gap is what tells the two clocks apart.
  s.host.time_rate = 1.25;
  Player& hero = *s.hero;
  // So little breath that the first held step uses it up.
  hero.breath = 0.05;
  s.input.bubble = true;
  s.step();
  EXPECT_FALSE(hero.bubbling);
  EXPECT_DOUBLE_EQ(hero.bubble_cooldown, Player::BUBBLE_RECOVERY);
  EXPECT_EQ(s.host.log.count("pop"), 1);
  int without = 0;
  // The button stays down throughout, so the bubble returns by itself as soon as the cooldown is
  // over.
  while (!hero.bubbling && without < 200) {
    s.step();
    ++without;
    EXPECT_TRUE(hero.bubbling || hero.breath > 0.0);  // breath refills meanwhile
  }
  EXPECT_NEAR(without * STEP, Player::BUBBLE_RECOVERY, 1.5 * STEP);
  EXPECT_EQ(s.host.log.count("pop"), 1);
}

TEST(PlayerBubble, TheBreathEffectKeepsBreathFullAndNeverWarns) {
  Forest s;
  s.host.economy->effects["breath"] = 45.0;
  Player& hero = *s.hero;
  s.input.bubble = true;
  // Ten seconds of holding. The `ASSERT`s stop at the first bad step and do not repeat the failure
  // hundreds of times.
  for (int i = 0; i < 600; ++i) {
    s.step();
    ASSERT_TRUE(hero.bubbling);
    ASSERT_FALSE(hero.bubble_warning());
    // With the effect active the bubble has no end, and the estimate says so with infinity and not
    // with a large number.
    ASSERT_TRUE(std::isinf(hero.bubble_seconds_left()));
  }
  EXPECT_GT(hero.breath, 99.0);
}

// The low-breath estimate foretells when a held bubble runs out, in real seconds.
TEST(PlayerBubble, TheBreathEstimateForetellsExhaustion) {
  struct Case {
    bool forest;
    double rate;
    double breath;
  };
  // The forest row runs at rate 1.25, so it fails if the estimate is given in game time and not in
  // real seconds.
  for (const Case c : {Case{false, 1.0, 30.0}, Case{false, 1.0, 6.0}, Case{true, 1.25, 30.0}}) {
    SCOPED_TRACE(c.breath);
    Classic s;
    s.host.chapter = 1;
    s.host.forest = c.forest;
    s.host.economy_live = c.forest;
    s.host.time_rate = c.rate;
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    s.step();
    hero.breath = c.breath;
    s.input.bubble = true;
    s.step();
    // Taken once, after the first held step; the loop below counts its steps from this moment.
    const double foretold = hero.bubble_seconds_left();
    int steps = 0;
    // The second flag starts true and is cleared by a missing warning, so a run that never gets
    // near the end does not count against it.
    bool warned_early = false, warned_late = true;
    while (hero.bubbling && steps < 1000) {
      // The warning should begin at about 2 s. Between 1.9 and 2.1 either answer is accepted,
      // which leaves room for the error of the estimate.
      const double left = foretold - steps * STEP;
      if (left > 2.1 && hero.bubble_warning()) warned_early = true;
      if (left < 1.9 && !hero.bubble_warning()) warned_late = false;
      s.step();
      ++steps;
    }
    EXPECT_NEAR(steps * STEP, foretold, 2 * STEP);
    EXPECT_FALSE(warned_early);
    EXPECT_TRUE(warned_late);
  }
}

TEST(PlayerBubble, World3BubbleRidesTheWindAndLaunchesOnPop) {
  struct Case {
    int held;  // steps
    float launch;
    int perfect;
  };
  // Gravity still acts in the step that launches her, so the speed seen afterwards is the launch
  // speed plus one step of it. Up is negative, so the sum is slightly weaker than the launch.
  const float g = Player::GRAVITY * static_cast<float>(STEP);
  // Held for 1.2 s the pop is perfect and launches at 365; at 1.5 s the moment has passed and only
  // 250 is left.
  for (const Case c : {Case{72, -365.0f + g, 1}, Case{90, -250.0f + g, 0}}) {
    SCOPED_TRACE(c.held);
    Classic s;
    s.host.chapter = 2;
    s.host.wind = {20, -30};
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    s.step();
    s.input.bubble = true;
    s.step(c.held);
    // The wind carries her only in a bubble of at least this size, so the checks below would mean
    // nothing without it.
    ASSERT_GE(hero.bubble_size, Player::RIDE_SIZE);
    EXPECT_NEAR(hero.velocity.x, 20.0f, 1e-3f);  // carried by the wind
    EXPECT_EQ(hero.animation, "ride");
    EXPECT_GT(hero.wind_distance, 0.0);
    s.input.bubble = false;
    s.step();
    EXPECT_NEAR(hero.velocity.y, c.launch, 1e-3f);
    EXPECT_EQ(hero.pop_boosts, c.perfect);
    // A perfect pop is announced with one toast, an ordinary one with none.
    EXPECT_EQ(s.host.log.toasts.size(), static_cast<size_t>(c.perfect));
    EXPECT_EQ(s.host.log.count("pop"), 1);
  }
}

TEST(PlayerBubble, ForestPressesThatActBlowNoBubble) {
  struct Case {
    const char* name;
    std::function<void(Forest&)> setup;
    int throws, captures, bridges;
    bool blows;
  };
  const Case cases[] = {
      {"nothing_to_act_on", [](Forest&) {}, 0, 0, 0, true},
      {"carrying_throws", [](Forest& s) { s.host.carried = s.enemy.get(); }, 1, 0, 0, false},
      {"a_target_is_captured", [](Forest& s) { s.host.target = s.enemy.get(); }, 0, 1, 0, false},
      {"bridge_in_the_air", [](Forest& s) {
         // The effect alone builds nothing while she stands on the floor, as the last row shows.
         // She is therefore lifted and one step is run, so that she counts as airborne before the
         // button goes down.
         s.host.economy->effects["bridge"] = 45.0;
         s.hero->position.y = 120;
         s.step();  // in the air
       }, 0, 0, 1, false},
      {"bridge_not_on_the_floor_only", [](Forest& s) { s.host.economy->effects["bridge"] = 45.0; }, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Forest s;
    c.setup(s);
    s.input.bubble = true;
    // Held for ten steps, yet the counts below stay at one: a press acts once and does not repeat
    // while the button is down.
    s.step(10);
    EXPECT_EQ(s.host.log.throws, c.throws);
    EXPECT_EQ(s.host.log.captures, c.captures);
    EXPECT_EQ(s.host.log.bridges, c.bridges);
    EXPECT_EQ(s.hero->bubbling, c.blows);
    // The flag marks a press that has been spent on an action, and it is what keeps the same hold
    // from blowing a bubble.
    EXPECT_EQ(s.hero->forest_consumed, !c.blows);
    s.input.bubble = false;  // letting go ends the hold
    s.step();
    EXPECT_FALSE(s.hero->forest_consumed);
    EXPECT_DOUBLE_EQ(s.hero->forest_press, 0.0);
  }
}

TEST(PlayerBubble, AForestBubbleCapturesWhatComesInFrontAndGoesOn) {
  Forest s;
  s.input.bubble = true;
  s.step(15);  // size above 0.15
  ASSERT_GE(s.hero->bubble_size, 0.15);
  // The target appears only once the bubble is there. Had it been there at the press, the press
  // itself would have captured it and no bubble would have grown, as in the test above.
  s.host.target = s.enemy.get();
  s.step();
  // At least one and not exactly one, because the test leaves the target in place.
  EXPECT_GE(s.host.log.captures, 1);
  EXPECT_TRUE(s.hero->bubbling);
}

TEST(PlayerBubble, Stage4_1PressesShootThrowOrShopAndNeverHoldABubble) {
  struct Case {
    const char* name;
    bool carrying, target, shop;
    int throws, shops, city_bubbles;
  };
  // The rows show the order of precedence: throwing what she carries wins over a target, and a
  // target wins over the shop. With none of them the press still shoots.
  const Case cases[] = {
      {"carrying_throws", true, true, true, 1, 0, 0},
      {"shop_in_reach_opens", false, false, true, 0, 1, 0},
      {"a_target_before_the_shop_shoots", false, true, true, 0, 0, 1},
      {"nothing_shoots", false, false, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Classic s;
    s.host.chapter = 3;
    s.host.economy_live = true;
    s.host.data.top = -1000.0f;
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    s.step();
    if (c.carrying) s.host.carried = s.enemy.get();
    if (c.target) s.host.target = s.enemy.get();
    s.host.shop().shop = c.shop;
    hero.breath = 50.0;
    // The button stays down after this press, so the later steps test a long hold too.
    s.input.press_bubble();
    s.step();
    EXPECT_EQ(s.host.log.throws, c.throws);
    EXPECT_EQ(s.host.shop().opened, c.shops);
    EXPECT_EQ(s.host.log.city_bubbles, c.city_bubbles);
    EXPECT_DOUBLE_EQ(hero.action_flash, 0.24);
    EXPECT_EQ(hero.animation, "blow");
    // With the step above this makes 60 steps, one second, in which 25 breath comes back. The
    // tolerance of 0.5 covers about one step of that.
    s.step(59);  // held on: no bubble, and breath refills
    EXPECT_FALSE(hero.bubbling);
    EXPECT_NEAR(hero.breath, 50.0 + 25.0, 0.5);
  }
}

TEST(PlayerBubble, OtherStagesPressToCookThrowOrCapture) {
  struct Case {
    const char* name;
    bool oven;
    int jars;
    bool carrying;
    int cooks, throws, captures;
  };
  // Cooking needs the oven and two jars together, and then wins even over something carried. With
  // one jar, or away from the oven, she throws what she carries.
  const Case cases[] = {
      {"two_jars_at_the_oven_cook", true, 2, true, 1, 0, 0},
      {"one_jar_at_the_oven_throws", true, 1, true, 0, 1, 0},
      {"carrying_throws", false, 2, true, 0, 1, 0},
      {"otherwise_captures", false, 0, false, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Classic s;
    s.host.chapter = 1;
    s.host.oven = c.oven;
    s.host.jars.assign(static_cast<size_t>(c.jars), "berry");
    if (c.carrying) s.host.carried = s.enemy.get();
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    s.input.press_bubble();
    s.step();
    EXPECT_EQ(s.host.log.cooks, c.cooks);
    EXPECT_EQ(s.host.log.throws, c.throws);
    EXPECT_EQ(s.host.log.captures, c.captures);
    EXPECT_TRUE(hero.bubbling);  // the same press blows a bubble while held
  }
}

TEST(PlayerBubble, TheHurtFrameShowsWhileMoreThanOneSecondOfInvulnerabilityIsLeft) {
  // The step takes its time off before the frame is chosen. 1.5 becomes about 1.48 and shows the
  // hurt frame; 1.01 becomes about 0.99 and does not.
  for (const double left : {1.5, 1.01}) {
    Runtime s;
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    hero.invincible = left;
    s.step();
    EXPECT_EQ(hero.animation == "hurt", left - STEP > 1.0) << left;
  }
}

TEST(PlayerBubble, BalloonsDrawThreeWithTheCountdownAndBlinkAtTheEnd) {
  Prefs prefs;
  prefs.font = std::make_shared<eng::Font>();
  struct Case {
    double left;
    bool drawn;
    const char* countdown;
  };
  // The countdown rounds up, so 14.2 reads "15" and 2.9 reads "3". Near the end the balloons
  // blink: they are drawn at 2.9 and hidden, number included, at 2.8.
  for (const Case& c : {Case{15.0, true, "15"}, Case{14.2, true, "15"}, Case{2.9, true, "3"}, Case{2.8, false, ""}}) {
    SCOPED_TRACE(c.left);
    Runtime s;
    Player& hero = s.spawn({200, 150});
    // No step is run after this, so the drawing sees exactly this value.
    hero.balloon_time = c.left;
    // The redraw has to be asked for before the commands are updated, because the time was changed
    // from outside.
    hero.queue_redraw();
    hero.update_commands();
    int circles = 0;
    std::string text;
    for (const eng::DrawCommand& cmd : hero.commands().commands) {
      circles += cmd.kind == eng::DrawKind::Circle;
      // Keeps the last text drawn; it stays empty when nothing is, which is what the hidden row
      // expects.
      if (cmd.kind == eng::DrawKind::Text) text = hero.commands().text_of(cmd);
    }
    EXPECT_EQ(circles, c.drawn ? 9 : 0);  // outline, body and highlight of each
    EXPECT_EQ(text, c.countdown);
  }
}

}  // namespace
}  // namespace noralune::player_test
