// The telegraphing enemy AI of stage 4-1 on a small fake stage: sight, the state machine with its
// two-attacker limit, real-time telegraphs, protection, freezes, the attacks and their limits,
// dodging and drawing.
#include "src/classic/city_ai.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "classic/enemy_stage_fixture.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/math/math_util.hpp"
#include "src/classic/city_bubble.hpp"
#include "src/classic/levels.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::DrawKind;
using testing::EnemyStage;

// Enemies are spawned on a fake stage and stepped in ticks of 1/60 s while their AI moves through
// patrol, notice, telegraph, attack and recover. A test steers the AI through the shared host
// (safe, gripping, rate, visible, salt_aim) and the heroine's position, then reads back the AI's
// state and what the host recorded: hits, trails, hazards and sounds. Durations are checked by
// counting steps, so 0.65 s is 39 steps. Tests of a single attack skip the earlier states and
// enter Attack directly. Loops over several cases reuse one host, so they remove the enemy and
// reset the records they check.
constexpr Vec2 HOME{300, 207};  // standing on the ground at 224
// y grows downward, so the eye is 8 above the enemy's position; the sight cases are offsets from
// here.
constexpr Vec2 EYE = HOME + Vec2{0, -8};

class CityAiTest : public EnemyStage {
 protected:
  void SetUp() override {
    EnemyStage::SetUp();
    // Set after the base set-up, so this value is the one in force when a test spawns its enemies.
    host->chapter = 3;
  }
  void ground() { solid({0, 224, 2000, 90}); }
  CityAi* ai(Enemy* e) { return e->city_ai(); }
  // Steps until the AI is in `state`; the steps taken, or -1 when it never gets there.
  int run_until(Enemy* e, AiState state, int max = 900) {
    // The state is tested after a step, so the result is at least 1 even if the enemy was already
    // in that state. The default limit of 900 steps is 15 s; a timeout gives -1, which fails both
    // the ASSERT_GT checks and the step counts.
    for (int i = 1; i <= max; ++i) {
      steps(1);
      if (ai(e)->state == state) return i;
    }
    return -1;
  }
  // An enemy that attacks at once from where it stands, facing `facing`.
  Enemy* attacking(std::string kind, float facing, std::optional<Vec2> target = std::nullopt, int lift = -1) {
    Enemy* e = spawn(std::move(kind), HOME, 24, [&](Enemy& en) { en.lift = lift; });
    ai(e)->facing = facing;
    ai(e)->start = e->position;
    ai(e)->target = target;
    // Entering Attack fires the trail or hazard at once, without a step, so facing, start and
    // target must be set before this call.
    ai(e)->enter(AiState::Attack);
    return e;
  }
};

TEST_F(CityAiTest, EveryCityKindHasItsRow) {
  const CityProfile* salt = CityAi::profile_of("salt_shaker");
  ASSERT_NE(salt, nullptr);
  EXPECT_EQ(salt->attack, CityAttack::Salt);
  EXPECT_EQ(salt->range, 250);
  EXPECT_EQ(salt->tell, 0.9);
  for (std::string_view kind : Levels::CITY_KINDS) EXPECT_NE(CityAi::profile_of(kind), nullptr) << kind;
  EXPECT_EQ(CityAi::profile_of("gumdrop"), nullptr);

  ground();
  aim_body(EYE + Vec2{-30, 0});
  Enemy* stranger = spawn("gumdrop", HOME);
  // A kind without a row still gets an AI, but its profile has range 0. The heroine is just 30 in
  // front of it, so distance alone cannot explain why it stays on patrol.
  EXPECT_EQ(ai(stranger)->profile.range, 0);
  steps(30);
  EXPECT_EQ(ai(stranger)->state, AiState::Patrol);  // no sight at all: it never notices
}

TEST_F(CityAiTest, SightHasARangeABlindBackAHeightLimitAndNeedsAClearLine) {
  ground();
  Enemy* beetle = spawn("sprinkle_beetle", HOME);  // range 180, looking left
  Enemy* gull = spawn("sugar_gull", HOME);         // range 245, dives
  // Both enemies look left, so negative x is in front. Behind them 11 is still seen and 13 is not.
  // The beetle's range of 180 lies between the cases 179 and 181. At 101 above the eye the beetle
  // loses her, while the diving gull still sees her.
  const struct {
    Vec2 delta;  // from the eye
    bool beetle;
    bool gull;
  } cases[] = {
      {{-50, 0}, true, true},   {{11, 0}, true, true},     {{13, 0}, false, false}, {{-179, 0}, true, true},
      {{-181, 0}, false, true}, {{-20, -101}, false, true}, {{-20, -99}, true, true}, {{-20, 20}, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ai(beetle)->can_see(EYE + c.delta), c.beetle) << c.delta.x << "," << c.delta.y;
    EXPECT_EQ(ai(gull)->can_see(EYE + c.delta), c.gull) << c.delta.x << "," << c.delta.y;
  }
  // The wall spans x 260 to 266 and y 150 to 210, so it cuts the level line at y 199 from the eye
  // at 300 to the point at 250.
  solid({260, 150, 6, 60});
  EXPECT_FALSE(ai(beetle)->can_see(EYE + Vec2{-50, 0}));
}

TEST_F(CityAiTest, APatrolWalksWithinItsRangeAndFlyersSway) {
  ground();
  Enemy* beetle = spawn("sprinkle_beetle", HOME, 24);
  Enemy* prop = spawn("marsh_prop", HOME, 24);
  float low = HOME.x, high = HOME.x;
  for (int i = 0; i < 300; ++i) {
    steps(1);
    low = std::min(low, beetle->position.x);
    high = std::max(high, beetle->position.x);
    EXPECT_EQ(beetle->position.y, HOME.y);
    EXPECT_NEAR(prop->position.y, HOME.y - std::sin(prop->clock * 2) * 5, 1e-3);
  }
  // Compared exactly: a patrol step that would overshoot is cut off at the end of the range.
  EXPECT_EQ(low, HOME.x - 24);
  EXPECT_EQ(high, HOME.x + 24);
  EXPECT_EQ(ai(beetle)->state, AiState::Patrol);
}

TEST_F(CityAiTest, AnEnemyNoticesTelegraphsAttacksRecoversAndPatrolsAgain) {
  ground();
  aim_body(EYE + Vec2{-50, 1});
  Enemy* e = spawn("sprinkle_beetle", HOME);
  CityAi* a = ai(e);

  EXPECT_EQ(run_until(e, AiState::Notice), 1);
  // 0.25 s * 60 = 15 steps. The tolerance of 1 allows for the step on which the accumulated time
  // crosses the limit.
  EXPECT_NEAR(run_until(e, AiState::Telegraph), 15, 1);  // 0.25 s
  EXPECT_EQ(host->sound_count("jump"), 1);
  EXPECT_EQ(a->start, e->position);
  ASSERT_TRUE(a->target.has_value());
  EXPECT_EQ(*a->target, hero->body_point(12));
  EXPECT_EQ(a->facing, -1.0f);

  EXPECT_NEAR(run_until(e, AiState::Attack), 39, 1);  // its tell, 0.65 s
  EXPECT_EQ(host->sound_count("pop"), 1);
  // The dash is measured from the point fixed at the telegraph, because patrolling may already
  // have moved the beetle off its home.
  const float from = a->start.x;
  EXPECT_NEAR(run_until(e, AiState::Recover), 39, 1);  // its duration, 0.65 s
  EXPECT_NEAR(e->position.x, from - 76, 0.5);    // the dash went out to its full reach
  EXPECT_GT(host->hits, 0);                       // through the heroine

  // Recovery ends on two conditions: at least 1.2 s * 60 = 72 steps have passed, and the enemy is
  // back within 4 of home.
  const int back = run_until(e, AiState::Patrol);
  EXPECT_GE(back, 72);                            // never before 1.2 s
  EXPECT_LE(e->position.distance_to(e->home), 4.0f);
  const std::vector<AiState> cycle{AiState::Patrol, AiState::Notice, AiState::Telegraph, AiState::Attack, AiState::Recover, AiState::Patrol};
  EXPECT_EQ(std::vector<AiState>(a->history.begin(), a->history.begin() + 6), cycle);
}

TEST_F(CityAiTest, AtMostTwoEnemiesPrepareOrAttackAtOnce) {
  ground();
  // She is at most 10 behind any of them, within the 11 that sight still allows at the back.
  aim_body({320, 195});  // straight above the middle one: all three see her whichever way they look
  Enemy* a = spawn("sprinkle_beetle", {310, 207});
  Enemy* b = spawn("sprinkle_beetle", {320, 207});
  Enemy* c = spawn("sprinkle_beetle", {330, 207});
  int third_started = -1, first_recovered = -1;
  for (int i = 1; i <= 600 && third_started < 0; ++i) {
    steps(1);
    EXPECT_LE(host->city_attackers(), CityAi::MAX_ATTACKERS) << "step " << i;
    if (first_recovered < 0 && (ai(a)->state == AiState::Recover || ai(b)->state == AiState::Recover)) first_recovered = i;
    if (ai(c)->state == AiState::Notice) third_started = i;
  }
  EXPECT_EQ(ai(a)->history[1], AiState::Notice);
  EXPECT_EQ(ai(b)->history[1], AiState::Notice);
  ASSERT_GT(third_started, 0);
  // The same step is allowed, since enemies are updated one after another and a place given up
  // early in a step can be taken later in it.
  EXPECT_GE(third_started, first_recovered);
}

TEST_F(CityAiTest, ATelegraphLastsItsTellInWorldTimeAndNeverUnderFourTenthsOfARealSecond) {
  ground();
  host->economy = true;
  const struct {
    double rate;
    // The tell is 0.65 s of world time. At rate 0.5 that is 1.3 real seconds, 78 steps; at 1.0 it
    // is 39. At 2.0 it would be 0.325 s, so the floor of 0.4 s applies and gives 24.
    int steps;  // real steps of 1/60 s from telegraph to attack
  } cases[] = {{0.5, 78}, {1.0, 39}, {2.0, 24}};
  for (const auto& c : cases) {
    host->rate = c.rate;
    aim_body(EYE + Vec2{-50, 1});
    Enemy* e = spawn("sprinkle_beetle", HOME);
    ASSERT_GT(run_until(e, AiState::Telegraph), 0);
    EXPECT_NEAR(run_until(e, AiState::Attack), c.steps, 1) << c.rate;
    e->queue_free();
    // queue_free is deferred; this step lets the removal happen before the next case spawns its
    // enemy.
    steps(1);
  }
}

TEST_F(CityAiTest, ATargetHiddenBehindASolidIsGivenUp) {
  ground();
  for (AiState hide_in : {AiState::Notice, AiState::Telegraph}) {
    aim_body(EYE + Vec2{-60, 1});
    Enemy* e = spawn("sprinkle_beetle", HOME);
    ASSERT_GT(run_until(e, hide_in), 0);
    eng::StaticBody2D* wall = solid({265, 150, 6, 70});
    steps(1);
    EXPECT_EQ(ai(e)->state, AiState::Recover) << hide_in;
    // The wall exists both as an entry in the stage data and as a physics body, so both must go.
    // It was added last, so pop_back leaves the ground in place.
    host->data.solids.pop_back();
    wall->queue_free();
    e->queue_free();
    steps(1);
  }
}

TEST_F(CityAiTest, AProtectedHeroineEndsAnyAttackInTheMaking) {
  ground();
  aim_body(EYE + Vec2{-50, 1});
  Enemy* e = spawn("sprinkle_beetle", HOME);
  ASSERT_GT(run_until(e, AiState::Telegraph), 0);
  host->safe = true;
  steps(1);
  EXPECT_EQ(ai(e)->state, AiState::Recover);
  steps(200);
  EXPECT_EQ(ai(e)->state, AiState::Patrol);  // and it does not notice her again while she is safe
  host->safe = false;

  // Not wholly on screen counts as protected too.
  ASSERT_GT(run_until(e, AiState::Notice), 0);
  // The view now starts at x 350 while she is near 250, so she is off its left side.
  host->visible = {HOME.x + 50, 0, 480, 270};
  steps(1);
  EXPECT_EQ(ai(e)->state, AiState::Recover);
}

TEST_F(CityAiTest, AGumGripProtectsFromAllButSaltShakersWhichSaltHerTrail) {
  ground();
  host->gripping = true;
  aim_body(EYE + Vec2{-50, 1});
  const Vec2 trail_dot{240, 224};
  host->salt_aim = trail_dot;
  Enemy* beetle = spawn("sprinkle_beetle", HOME);
  Enemy* shaker = spawn("salt_shaker", {340, 207});
  ASSERT_GT(run_until(shaker, AiState::Attack), 0);
  // The beetle has her in range and in front of it, yet the grip keeps it on patrol. The shaker
  // goes on because its target is the trail dot, 100 to its left, and not her body.
  EXPECT_EQ(ai(beetle)->state, AiState::Patrol);
  ASSERT_EQ(host->trails.size(), 1u);
  EXPECT_EQ(host->trails[0].source, shaker->position);
  EXPECT_EQ(host->trails[0].target, std::optional<Vec2>(trail_dot));
  EXPECT_EQ(ai(shaker)->facing, -1.0f);
  steps(60);
  EXPECT_EQ(host->hits, 0);

  // Without a trail dot on screen the shaker has nothing to aim at.
  host->salt_aim.reset();
  Enemy* idle = spawn("salt_shaker", {400, 207});
  steps(30);
  EXPECT_EQ(ai(idle)->state, AiState::Patrol);
}

TEST_F(CityAiTest, AFrozenEnemyHoldsStillButItsDodgeCooldownRunsAndANeedleCanBeCaught) {
  ground();
  aim_body(EYE + Vec2{-40, 1});
  Enemy* needle = attacking("pear_needle", -1);
  steps(5);
  EXPECT_FALSE(needle->city_catchable());  // lunging
  CityAi* a = ai(needle);
  a->frozen = 1.0;
  a->dodge_cooldown = 2.0;
  const Vec2 at = needle->position;
  const double time = a->time;
  // The five steps of lunging may already have hit her, so the count starts again from the freeze.
  host->hits = 0;
  steps(30);
  EXPECT_EQ(needle->position, at);
  EXPECT_EQ(a->time, time);
  EXPECT_EQ(a->state, AiState::Attack);
  EXPECT_EQ(host->hits, 0);
  // 30 steps are 0.5 s: the freeze falls from 1.0 to 0.5 and the cooldown from 2.0 to 1.5, while
  // the attack's own time stands still.
  EXPECT_NEAR(a->frozen, 0.5, 1e-9);
  EXPECT_NEAR(a->dodge_cooldown, 1.5, 1e-9);
  EXPECT_TRUE(needle->city_catchable());
}

TEST_F(CityAiTest, AttacksStopAtWallsWalkersKeepToTheirPlatformAndFlyersCrossGaps) {
  // A platform from 250 to 350 over a gap, and a wall on the right.
  solid({250, 224, 100, 90});
  solid({335, 150, 10, 60});
  const struct {
    const char* kind;
    float facing;
    float lowest;   // the smallest x reached must be at least this
    float highest;  // and the largest at most this
    bool crosses;   // reaches beyond the platform's left end (x < 258)
  } cases[] = {
      {"sprinkle_beetle", -1, 258, 300, false},  // a dash of 76 stops 8 in from the edge
      {"sprinkle_beetle", 1, 300, 335, false},   // a dash into the wall stops at it
      {"gum_fish", -1, 232, 300, true},          // a leap of 68 may leave the platform
      {"sugar_gull", -1, 200, 300, true},        // a dive of 100 toward its target
  };
  for (const auto& c : cases) {
    hero->position = {-5000, 224};
    Enemy* e = attacking(c.kind, c.facing, HOME + Vec2{-150, 0});
    float low = e->position.x, high = e->position.x;
    for (int i = 0; i < 60 && ai(e)->state == AiState::Attack; ++i) {
      steps(1);
      low = std::min(low, e->position.x);
      high = std::max(high, e->position.x);
    }
    EXPECT_GE(low, c.lowest - 0.5f) << c.kind << " " << c.facing;
    EXPECT_LE(high, c.highest) << c.kind << " " << c.facing;
    EXPECT_EQ(low < 258, c.crosses) << c.kind << " " << c.facing;
    e->queue_free();
    steps(1);
  }
}

TEST_F(CityAiTest, AnEnemyThatFeedsALiftStaysNearHomeAndReachesLess) {
  ground();
  hero->position = {-5000, 224};
  const struct {
    int lift;
    float travel;
  } cases[] = {{-1, 76}, {0, 28}};
  for (const auto& c : cases) {
    Enemy* e = attacking("sprinkle_beetle", -1, std::nullopt, c.lift);
    ASSERT_GT(run_until(e, AiState::Recover), 0);
    EXPECT_NEAR(HOME.x - e->position.x, c.travel, 0.5) << c.lift;
    e->queue_free();
    steps(1);
  }
  // The tether: patrol + 20 for a feeder, patrol + reach otherwise.
  Enemy* feeder = spawn("sprinkle_beetle", HOME, 24, [](Enemy& en) { en.lift = 1; });
  ai(feeder)->move_safe(HOME + Vec2{-80, 0});
  // 24 + 20 = 44 stops the feeder short of the 80 asked for; the free beetle gets 24 + 76 = 100 of
  // its 150.
  EXPECT_EQ(feeder->position.x, HOME.x - 44);
  Enemy* free_one = spawn("sprinkle_beetle", HOME, 24);
  ai(free_one)->move_safe(HOME + Vec2{-150, 0});
  EXPECT_EQ(free_one->position.x, HOME.x - 100);
}

TEST_F(CityAiTest, StartingAnAttackLaysSaltOrLeavesAHazard) {
  ground();
  const Vec2 aim{250, 200};
  struct Case {
    const char* kind;
    size_t trails;
    std::optional<Vec2> trail_target;
    const char* hazard;  // "" for none
    Vec2 hazard_offset;
    Vec2 velocity;
    double life;
  };
  // All cases pass the same aim, but just the salt shaker hands it to its trail; the scissor bug's
  // trail has no target. The bonbon flies the way the enemy faces, and the toffee lies still, 24
  // ahead and 12 below.
  const Case cases[] = {
      {"salt_shaker", 1, aim, "", {}, {}, 0},
      {"scissor_bug", 1, std::nullopt, "", {}, {}, 0},
      {"bonbon_gunner", 0, std::nullopt, "bonbon", {0, -8}, {105, 0}, 2.2},
      {"toffee_snail", 0, std::nullopt, "toffee", {24, 12}, {0, 0}, 3.0},
      {"sprinkle_beetle", 0, std::nullopt, "", {}, {}, 0},
  };
  for (const Case& c : cases) {
    host->trails.clear();
    host->hazards.clear();
    host->sounds.clear();
    Enemy* e = attacking(c.kind, 1, aim);
    ASSERT_EQ(host->trails.size(), c.trails) << c.kind;
    if (c.trails) {
      EXPECT_EQ(host->trails[0].source, HOME);
      EXPECT_EQ(host->trails[0].target, c.trail_target) << c.kind;
    }
    if (*c.hazard) {
      ASSERT_EQ(host->hazards.size(), 1u) << c.kind;
      EXPECT_EQ(host->hazards[0].kind, c.hazard);
      EXPECT_EQ(host->hazards[0].pos, HOME + c.hazard_offset);
      EXPECT_EQ(host->hazards[0].velocity, c.velocity);
      EXPECT_EQ(host->hazards[0].life, c.life);
      EXPECT_EQ(host->hazards[0].source, e);
    } else {
      EXPECT_TRUE(host->hazards.empty()) << c.kind;
    }
    EXPECT_EQ(host->sounds, std::vector<std::string>{"pop"}) << c.kind;
    e->queue_free();
    steps(1);
  }
}

TEST_F(CityAiTest, AnAttackHurtsWithinItsReachOnlyInSightAndOnScreen) {
  ground();
  const struct {
    const char* kind;
    float distance;  // of the heroine's body point from the enemy's feet, to its right
    bool on_screen;
    int hits;
  } cases[] = {
      {"jelly_cube", 45, true, 1},   {"jelly_cube", 52, true, 0},   {"toffee_snail", 20, true, 1},
      {"toffee_snail", 26, true, 0}, {"toffee_snail", 20, false, 0}, {"salt_shaker", 5, true, 0},
  };
  for (const auto& c : cases) {
    host->hits = 0;
    host->visible = c.on_screen ? Rect2{-2000, -2000, 8000, 4000} : Rect2{HOME.x + 50, 0, 480, 270};
    aim_body(HOME + Vec2{c.distance, 0});
    Enemy* e = attacking(c.kind, 1, HOME);
    steps(1);
    EXPECT_EQ(host->hits, c.hits) << c.kind << " at " << c.distance;
    e->queue_free();
    steps(1);
  }
}

TEST_F(CityAiTest, DodgersStepBackFromANearbyFlyingBubble) {
  ground();
  const struct {
    const char* kind;
    int lift;
    bool popping;
    float distance;
    bool dodges;
  } cases[] = {
      {"sprinkle_beetle", -1, false, 60, true}, {"scissor_bug", -1, false, 60, true},
      {"sugar_gull", -1, false, 70, false},     {"sprinkle_beetle", -1, true, 60, false},
      {"sprinkle_beetle", 0, false, 60, false}, {"caramel_box", -1, false, 60, false},
  };
  for (const auto& c : cases) {
    auto bubble = std::make_unique<CityBubble>();
    bubble->position = HOME + Vec2{-c.distance, 0};
    if (c.popping) bubble->pop_age = 0.1;
    // The host holds a bare pointer while this iteration owns the bubble, so the list is cleared
    // below before the bubble is destroyed.
    host->city_bubbles = {bubble.get()};
    Enemy* e = spawn(c.kind, HOME, 24, [&](Enemy& en) { en.lift = c.lift; });
    steps(1);
    const CityAi* a = ai(e);
    EXPECT_EQ(a->state == AiState::Recover, c.dodges) << c.kind << " " << c.distance;
    if (c.dodges) {
      // Within one step it first walks speed / 60 to the left on patrol, then jumps 10 to the
      // right, away from the bubble.
      EXPECT_NEAR(e->position.x, HOME.x - a->profile.speed / 60.0f + 10.0f, 1e-3);  // back, against its facing
      EXPECT_EQ(a->dodge_cooldown, 3.0);
    }
    e->queue_free();
    steps(1);
    host->city_bubbles.clear();
  }
}

TEST_F(CityAiTest, AFrozenEnemyShowsAnIceBlockAndASparkShowsItsRays) {
  ground();
  Enemy* e = attacking("jelly_cube", 1);
  eng::CommandList list;
  eng::Canvas canvas(list);
  ai(e)->draw(canvas);
  ASSERT_EQ(list.commands.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    const auto& ray = list.commands[static_cast<size_t>(i)];
    EXPECT_EQ(ray.kind, DrawKind::Line);
    EXPECT_EQ(ray.color, Color::hex("91f5ed"));
    EXPECT_EQ(ray.width, 2.0f);
    EXPECT_NEAR(ray.a.distance_to({0, -8}), 26, 1e-4);
    EXPECT_NEAR(ray.b.distance_to({0, -8}), 46, 1e-4);
  }
  // Six rays share a full turn, so ray 1 points at 60 degrees, which is PI / 3.
  EXPECT_NEAR(list.commands[1].a.angle_to_point(list.commands[1].b), eng::PI / 3, 1e-4);

  list.clear();
  // Assigned directly instead of through enter, so just the drawing changes. Recover draws nothing
  // here, which leaves the ice block as the single command.
  ai(e)->state = AiState::Recover;
  ai(e)->frozen = 1;
  ai(e)->draw(canvas);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
  EXPECT_EQ(list.commands[0].rect, Rect2(-18, -30, 36, 36));
  EXPECT_EQ(list.commands[0].color, Color(0.3f, 0.8f, 1, 0.3f));
}

TEST_F(CityAiTest, TheHistoryKeepsTheLastThirtyTwoStates) {
  Enemy* e = spawn("sprinkle_beetle", HOME);
  // Keeps the AI from changing state by itself between the forced ones. The last forced index is
  // 39, which is odd, so the newest entry is Recover.
  e->set_physics_process(false);
  for (int i = 0; i < 40; ++i) ai(e)->enter(i % 2 ? AiState::Recover : AiState::Patrol);
  EXPECT_EQ(ai(e)->history.size(), 32u);
  EXPECT_EQ(ai(e)->history.back(), AiState::Recover);
}

}  // namespace
}  // namespace noralune
