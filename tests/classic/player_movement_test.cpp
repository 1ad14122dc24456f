// The heroine's movement: her body, jumps with their buffer and coyote time, the double jump,
// her own time, run slowdowns, wings and balloons, the stage bounds, falls and hazards.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/classic/player_fixture.hpp"

namespace noralune::player_test {
namespace {

TEST(PlayerMovement, HerBoxStandsOnHerFeet) {
  Runtime s;
  s.ground();
  Player& hero = s.spawn({200, 150});
  s.step(60);
  EXPECT_TRUE(hero.is_on_floor());
  EXPECT_NEAR(hero.position.y, GROUND, 0.05f);
  EXPECT_NEAR(hero.box().position.x, 192.5f, 1e-3f);
  EXPECT_NEAR(hero.box().position.y, GROUND - 30, 0.05f);
  EXPECT_EQ(hero.box().size, Player::BODY_SIZE);
  EXPECT_EQ(hero.body_point(), (hero.position + Vec2{0, -22}));
}

// Jump presses before landing and after running off a ledge, in seconds; negative is before.
TEST(PlayerMovement, JumpBufferAndCoyoteTimeAllowGroundJumps) {
  struct Case {
    const char* name;
    bool ledge;
    double press_at;  // seconds after landing (buffer) or after leaving the ledge (coyote)
    bool jumps;
  };
  const Case cases[] = {
      {"pressed_0.1s_before_landing", false, -0.1, true},
      {"pressed_0.15s_before_landing", false, -0.15, false},
      {"pressed_0.05s_after_the_ledge", true, 0.05, true},
      {"pressed_0.15s_after_the_ledge", true, 0.15, false},
  };
  // The step in which she lands or leaves the floor, found without any press.
  auto event_step = [](bool ledge) {
    Runtime s;
    s.solid({0, GROUND, ledge ? 300.0f : 2000.0f, 90});
    Player& hero = s.spawn(ledge ? Vec2{280, GROUND} : Vec2{200, 150}, ledge ? Vec2{135, 0} : Vec2{});
    s.input.x = ledge ? 1.0f : 0.0f;
    if (ledge) s.step(2);
    for (int i = 1; i < 200; ++i) {
      s.step();
      if (hero.is_on_floor() != ledge) return i + (ledge ? 2 : 0);
    }
    return -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int event = event_step(c.ledge);
    ASSERT_GT(event, 0);
    Runtime s;
    s.solid({0, GROUND, c.ledge ? 300.0f : 2000.0f, 90});
    Player& hero = s.spawn(c.ledge ? Vec2{280, GROUND} : Vec2{200, 150}, c.ledge ? Vec2{135, 0} : Vec2{});
    s.input.x = c.ledge ? 1.0f : 0.0f;
    const int press = event + 1 + static_cast<int>(std::lround(c.press_at / STEP));
    float lowest_vy = 1e9f;
    for (int i = 1; i <= event + 20; ++i) {
      if (i == press) s.input.press_jump();
      s.step();
      lowest_vy = std::min(lowest_vy, hero.velocity.y);
    }
    EXPECT_EQ(lowest_vy < -250.0f, c.jumps) << lowest_vy;
    EXPECT_EQ(s.host.log.count("jump"), c.jumps ? 1 : 0);
  }
}

// The limits at their edges, on 100 steps a second: a press still counts 0.12 s before she
// lands and 0.10 s after she runs off a ledge, and one step (0.01 s) later it does not.
TEST(PlayerMovement, JumpBufferAndCoyoteTimeEndAtTheirExactLimits) {
  struct Case {
    const char* name;
    bool ledge;
    int steps;  // buffer: from the press to her first step on the floor; coyote: her airborne steps up to the press
    bool jumps;
  };
  const Case cases[] = {
      {"buffer_0.12s", false, 12, true},
      {"buffer_0.13s", false, 13, false},
      {"coyote_0.10s", true, 10, true},
      {"coyote_0.11s", true, 11, false},
  };
  auto setup = [](Runtime& s, bool ledge) -> Player& {
    s.tree.set_physics_ticks_per_second(100);
    s.solid({0, GROUND, ledge ? 300.0f : 2000.0f, 90});
    Player& hero = s.spawn(ledge ? Vec2{280, GROUND} : Vec2{200, 150}, ledge ? Vec2{135, 0} : Vec2{});
    s.input.x = ledge ? 1.0f : 0.0f;
    return hero;
  };
  // The last step before her floor contact changes (she lands, or leaves the ledge), found
  // without any press.
  auto last_step_before = [&](bool ledge) {
    Runtime s;
    Player& hero = setup(s, ledge);
    if (ledge) s.step(2);
    for (int i = ledge ? 3 : 1; i < 400; ++i) {
      s.step();
      if (hero.is_on_floor() != ledge) return i;
    }
    return -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int change = last_step_before(c.ledge);
    ASSERT_GT(change, 20);
    Runtime s;
    Player& hero = setup(s, c.ledge);
    // The first step after the change is her first on the floor, or her first in the air.
    const int press = c.ledge ? change + c.steps : change + 1 - c.steps;
    for (int i = 1; i <= change + 30; ++i) {
      if (i == press) s.input.press_jump();
      s.step();
      if (i == change) {
        ASSERT_NE(hero.is_on_floor(), c.ledge);
      }
    }
    EXPECT_EQ(s.host.log.count("jump"), c.jumps ? 1 : 0);
  }
}

TEST(PlayerMovement, DoubleJumpIsRefusedWhileRisingFastAndOncePerAirtime) {
  struct Case {
    const char* name;
    bool effect;
    float rising;   // vertical velocity at the press
    int presses;    // the second press comes 10 steps after the first
    float expected; // vertical velocity after the last press step
  };
  const float g = Player::GRAVITY * static_cast<float>(STEP);
  const Case cases[] = {
      {"rising_faster_than_150", true, -200, 1, -200 + g},
      {"rising_slower_than_150", true, -100, 1, Player::DOUBLE_JUMP_VELOCITY + g},
      {"a_second_one_in_the_same_airtime", true, -100, 2, Player::DOUBLE_JUMP_VELOCITY + 11 * g},
      {"without_the_effect", false, -100, 1, -100 + g},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Classic s;
    s.host.chapter = 3;
    s.host.economy_live = true;
    s.host.data.top = -1000.0f;
    if (c.effect) s.host.economy->effects["double_jump"] = 45.0;
    Player& hero = s.spawn({200, 150}, {0, c.rising});
    s.input.press_jump();
    s.step();
    if (c.presses == 2) {
      s.step(9);
      s.input.press_jump();
      s.step();
    }
    EXPECT_NEAR(hero.velocity.y, c.expected, 1e-3f);
  }
}

// With haste her time runs 1.25 times as fast: 20 steps take her as far as 25 steps at the
// normal rate, and her stored velocity is the same world velocity.
TEST(PlayerMovement, HerTimeRateScalesHerMotionButNotHerStoredVelocity) {
  struct Run {
    Vec2 moved;
    Vec2 velocity;
  };
  auto run = [](double rate, int steps, bool falling) {
    Classic s;
    s.host.chapter = 3;
    s.host.economy_live = true;
    s.host.data.top = -1000.0f;
    s.host.time_rate = rate;
    s.ground();
    Player& hero = s.spawn(falling ? Vec2{200, 0} : Vec2{200, GROUND}, {falling ? 0.0f : Player::RUN_SPEED, 0});
    s.input.x = falling ? 0.0f : 1.0f;
    if (!falling) s.step();  // settle on the ground
    const Vec2 from = hero.position;
    s.step(steps);
    return Run{hero.position - from, hero.velocity};
  };
  const Run fast_run = run(1.25, 20, false), plain_run = run(1.0, 25, false);
  EXPECT_NEAR(fast_run.moved.x, plain_run.moved.x, 1e-2f);
  EXPECT_NEAR(fast_run.velocity.x, Player::RUN_SPEED, 1e-3f);
  EXPECT_NEAR(plain_run.velocity.x, Player::RUN_SPEED, 1e-3f);
  const Run fast_fall = run(1.25, 20, true), plain_fall = run(1.0, 25, true);
  EXPECT_NEAR(fast_fall.velocity.y, plain_fall.velocity.y, 1e-2f);
  EXPECT_NEAR(fast_fall.velocity.y, Player::GRAVITY * 25 * STEP, 1e-2f);
  EXPECT_NEAR(fast_fall.moved.y, plain_fall.moved.y, 1.0f);
}

TEST(PlayerMovement, ToffeeSlowsHerMoreThanCaramelAndWins) {
  struct Case {
    double toffee;
    double caramel;
    float speed;
  };
  const Case cases[] = {{0, 0, 135.0f}, {10, 0, 135.0f * 0.55f}, {0, 10, 135.0f * 0.75f}, {10, 10, 135.0f * 0.55f}};
  for (const Case& c : cases) {
    Runtime s;
    s.ground();
    Player& hero = s.spawn({200, GROUND});
    hero.toffee_time = c.toffee;
    hero.caramel_slow = c.caramel;
    s.input.x = 1.0f;
    s.step(30);
    EXPECT_NEAR(hero.velocity.x, c.speed, 1e-3f) << c.toffee << " " << c.caramel;
  }
}

// Wings hold her at -120 plus one step of gravity for as long as breath lasts, at 5 a second,
// with no refill meanwhile.
TEST(PlayerMovement, WingsHoldHerRisingWhileBreathLasts) {
  Runtime s;
  Player& hero = s.spawn({200, 300});
  hero.wings = true;
  hero.breath = 5.05;
  s.input.jump = true;
  s.step(60);
  EXPECT_NEAR(hero.velocity.y, Player::WING_VELOCITY + Player::GRAVITY * STEP, 1e-3f);
  EXPECT_NEAR(hero.breath, 0.05, 1e-6);
  s.step(2);  // out of breath: she falls
  EXPECT_DOUBLE_EQ(hero.breath, 0.0);
  EXPECT_GT(hero.velocity.y, Player::WING_VELOCITY + Player::GRAVITY * STEP);
}

TEST(PlayerMovement, BalloonFlightRisesToTheLineY30AndSettlesIntoASlowFall) {
  Classic s;
  s.host.chapter = 3;
  s.host.economy_live = true;
  s.host.data.top = -1000.0f;
  s.host.shop().balloons = 1;
  Player& hero = s.spawn({200, 200});
  s.devices().action_press("balloon");
  s.step();
  EXPECT_EQ(s.host.shop().balloons, 0);
  EXPECT_NEAR(hero.balloon_time, Player::BALLOON_FLIGHT - STEP, 1e-9);
  EXPECT_EQ(s.host.log.count("bubble"), 1);

  s.input.jump = true;
  s.step(20);
  EXPECT_NEAR(hero.velocity.y, -95.0f, 1e-3f);  // rising toward -95
  float highest = hero.position.y;
  for (int i = 0; i < 240; ++i) {
    s.step();
    highest = std::min(highest, hero.position.y);
  }
  EXPECT_LT(hero.position.y, 30.0f);
  EXPECT_GT(highest, 15.0f);  // stopped soon after crossing the line
  EXPECT_NEAR(hero.velocity.y, 0.0f, 1e-3f);

  s.input.jump = false;
  s.step(30);
  EXPECT_NEAR(hero.velocity.y, 32.0f, 1e-3f);

  hero.balloon_time = 0.01;  // the flight runs out
  s.step();
  EXPECT_DOUBLE_EQ(hero.balloon_time, 0.0);
  EXPECT_EQ(s.host.log.count("pop"), 1);
  s.devices().action_release("balloon");
}

TEST(PlayerMovement, StageTopAndSidesBoundHer) {
  struct Case {
    const char* name;
    int chapter;
    bool forest;
    int stage;
    std::optional<float> left_limit;
    Vec2 start;
    Vec2 expected;
  };
  const Case cases[] = {
      {"other_stages_top_line_84", 4, false, 0, {}, {200, 10}, {200, 84}},
      {"stage_4_1_top_plus_40", 3, false, 0, {}, {200, -200}, {200, -60}},
      {"stage_1_2_top_plus_40", 0, true, 1, {}, {200, 10}, {200, 60}},
      {"stage_1_1_top_line_84", 0, true, 0, {}, {200, 10}, {200, 84}},
      {"left_limit_default_12", 1, false, 0, {}, {2, 150}, {12, 150}},
      {"left_limit_given", 1, false, 0, 40.0f, {2, 150}, {40, 150}},
      {"right_edge_width_less_12", 1, false, 0, {}, {1999, 150}, {1988, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Classic s;
    s.host.chapter = c.chapter;
    s.host.forest = c.forest;
    s.host.stage = c.stage;
    s.host.data.top = c.chapter == 3 ? -100.0f : 20.0f;
    s.host.data.left_limit = c.left_limit;
    Player& hero = s.spawn(c.start, {0, -100});
    s.step();
    EXPECT_NEAR(hero.position.x, c.expected.x, 1e-3f);
    if (c.expected.y != c.start.y) {
      EXPECT_NEAR(hero.position.y, c.expected.y, 1e-3f);
      EXPECT_EQ(hero.velocity.y, 0.0f);
    }
  }
}

TEST(PlayerMovement, FallsHazardsAndSoftHazards) {
  struct Case {
    const char* name;
    Vec2 start;
    bool hazard;
    bool soft;
    int falls;
    int soft_falls;
  };
  const Case cases[] = {
      {"below_the_stage", {200, 340}, false, false, 1, 0},
      {"hazard", {200, GROUND}, true, false, 1, 0},
      {"soft_hazard", {200, GROUND}, false, true, 0, 1},
      {"soft_hazard_over_a_hazard_only_returns_her", {200, GROUND}, true, true, 0, 1},
      {"nothing", {200, GROUND}, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Classic s;
    s.host.chapter = 1;
    s.solid({0, GROUND, 1000, 20});
    if (c.hazard) s.host.data.hazards.push_back({190, 200, 20, 24});
    if (c.soft) s.host.data.soft_hazards.push_back({{180, 190, 40, 40}, {50, GROUND}});
    s.spawn(c.start);
    s.step();
    EXPECT_EQ(s.host.log.hits, c.falls);
    EXPECT_EQ(s.host.log.falls, c.falls);
    ASSERT_EQ(static_cast<int>(s.host.log.soft_falls.size()), c.soft_falls);
    if (c.soft_falls) {
      EXPECT_EQ(s.host.log.soft_falls[0], (Vec2{50, GROUND}));
    }
  }
}

TEST(PlayerMovement, NothingHappensOnceTheStageHasEnded) {
  Runtime s;
  Player& hero = s.spawn({200, 150}, {50, 0});
  s.host.ended = true;
  s.input.press_jump();
  s.step(10);
  EXPECT_EQ(hero.position, (Vec2{200, 150}));
  EXPECT_TRUE(s.input.jump_edge);  // not even her controls' end of frame
}

}  // namespace
}  // namespace noralune::player_test
