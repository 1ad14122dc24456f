// The enemy actor on a small fake stage: its patrols, the caught and thrown handling, its AI and
// art by stage and kind, the authored records, animation and drawing.
#include "src/classic/enemy.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "classic/enemy_stage_fixture.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/canvas/polygon_2d.hpp"
#include "engine/canvas/sprite_2d.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/io/image.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/art.hpp"
#include "src/classic/city_ai.hpp"

namespace noralune {
namespace {

using eng::Color;
using eng::DrawKind;
using testing::EnemyStage;
using testing::FakeForestAi;

constexpr Vec2 HOME{200, 207};

class EnemyTest : public EnemyStage {
 protected:
  // An enemy whose clock reads `t` after its next step.
  Enemy* spawn_at_clock(std::string kind, double t, float range = 20.0f) {
    // One step adds STEP to the clock when the world rate does not apply, so starting one step
    // early makes it read t at the check.
    return spawn(std::move(kind), HOME, range, [&](Enemy& e) { e.clock = t - STEP; });
  }
  static std::unique_ptr<EnemyAi> forest_ai(Enemy& e) { return std::make_unique<FakeForestAi>(e); }
  static std::unique_ptr<eng::Sprite2D> forest_sheet(Enemy& e) {
    // The maker puts the material on the mask and not on the sheet. That the raster ends up
    // sharing it is the enemy's work, which the window test checks.
    if (e.window_mask) e.window_mask->material = std::make_shared<eng::ShaderMaterial>();
    auto sheet = std::make_unique<eng::Sprite2D>("ForestSheet");
    sheet->set_texture(std::make_shared<eng::Texture>(eng::Image(12, 4, Color(1, 1, 1))));
    sheet->set_hframes(3);
    return sheet;
  }
  FakeForestAi* forest_ai_of(Enemy* e) { return dynamic_cast<FakeForestAi*>(e->ai.get()); }
  // Call before spawning: the enemy picks its AI and its sheet when it enters the tree. Both
  // makers are static members of Enemy and outlive the test, so the base fixture's TearDown resets
  // them to null.
  void go_forest() {
    host->forest = true;
    host->chapter = 0;
    Enemy::make_forest_ai = forest_ai;
    Enemy::make_forest_sheet = forest_sheet;
  }
  void picture(const std::string& path) {
    std::filesystem::create_directories((dir / path).parent_path());
    ASSERT_TRUE(eng::Image(8, 8, Color(1, 0, 0)).save_png(eng::Files(), (dir / path).string()));
  }
  const eng::CommandList& drawn(Enemy* e) {
    e->queue_redraw();
    e->update_commands();
    return e->commands();
  }
};

// --- Plain patrols of worlds 2 and 3 ------------------------------------------------------------

TEST_F(EnemyTest, PlainPatrolsSwingAroundHomeAtTheirKindsRateAndHeight) {
  host->chapter = 1;
  struct Case {
    const char* kind;
    double rate;
    float (*lift)(double clock);  // added to the home height
  };
  // The rate scales the sideways swing alone; the height runs on the bare clock. At t = 1.3 the
  // snail is at 200 + sin(1.04) * 20, about 217.2, and a gumdrop hangs |sin 2.6| * 8, about 4.1,
  // above home. Flyers swing between 17 above home and 1 below it, since y grows downwards.
  const Case cases[] = {
      {"cookie", 1.0, [](double) { return 0.0f; }},
      {"snail", 0.8, [](double) { return 0.0f; }},
      {"licorice", 1.7, [](double) { return 0.0f; }},
      {"wasp", 1.7, [](double t) { return static_cast<float>(std::sin(t * 2.6) * 9 - 8); }},
      {"stormbat", 1.7, [](double t) { return static_cast<float>(std::sin(t * 2.6) * 9 - 8); }},
      {"bee", 1.0, [](double t) { return static_cast<float>(std::sin(t * 2.6) * 9 - 8); }},
      {"gumdrop", 1.0, [](double t) { return static_cast<float>(-std::abs(std::sin(t * 2)) * 8); }},
      {"mint_slime", 1.0, [](double t) { return static_cast<float>(-std::abs(std::sin(t * 2)) * 8); }},
  };
  const double t = 1.3;
  for (const Case& c : cases) {
    Enemy* e = spawn_at_clock(c.kind, t);
    steps(1);
    EXPECT_NEAR(e->clock, t, 1e-9) << c.kind;
    EXPECT_NEAR(e->position.x, HOME.x + std::sin(t * c.rate) * 20, 1e-3) << c.kind;
    EXPECT_NEAR(e->position.y, HOME.y + c.lift(t), 1e-3) << c.kind;
    EXPECT_EQ(e->ai, nullptr) << c.kind;
    e->queue_free();
    steps(1);
  }
}

TEST_F(EnemyTest, MushroomsAndWhisksRockTheirHolder) {
  host->chapter = 2;
  Enemy* whisk = spawn_at_clock("whisk", 0.4);
  steps(1);
  // The holder tilts by at most 0.08 radians, with three radians of phase per second of clock:
  // sin(1.2) * 0.08 is about 0.075.
  EXPECT_NEAR(whisk->sprite->rotation, std::sin(0.4 * 3) * 0.08, 1e-5);
}

TEST_F(EnemyTest, AStandingPatrollerHurtsOnlyWithinReach) {
  host->chapter = 1;
  // A patrol range of 0 makes the swing zero, so the enemy stays at home and dx is the true
  // distance to the heroine's body point.
  Enemy* e = spawn("cookie", HOME, 0.0f);
  const struct {
    float dx;
    int hits;
  } cases[] = {{22.5f, 1}, {-22.5f, 1}, {23.5f, 0}};
  for (const auto& c : cases) {
    host->hits = 0;
    aim_body(HOME + Vec2{c.dx, 0});
    steps(1);
    EXPECT_EQ(e->position, HOME);
    EXPECT_EQ(host->hits, c.hits) << c.dx;
  }
}

// --- Time ----------------------------------------------------------------------------------------

TEST_F(EnemyTest, TheWorldRateScalesTheClockOnlyWhereTheEconomyIsLive) {
  const struct {
    bool economy;
    double rate;
  } cases[] = {{true, 0.5}, {true, 1.25}, {false, 0.5}};
  for (const auto& c : cases) {
    host->economy = c.economy;
    host->rate = c.rate;
    Enemy* e = spawn("cookie", HOME);
    steps(6);
    // Six steps are 0.1 seconds: the live economy turns them into 0.05 or 0.125, and without it
    // the rate of 0.5 is ignored.
    EXPECT_NEAR(e->clock, 6 * STEP * (c.economy ? c.rate : 1.0), 1e-9);
    e->queue_free();
    steps(1);
  }
}

TEST_F(EnemyTest, NothingMovesOnceTheStageHasEnded) {
  host->chapter = 1;
  Enemy* e = spawn("cookie", HOME, 30.0f);
  // She stands right in the enemy, so a running stage would count a hit. Zero hits therefore show
  // that the contact check stops along with the clock and the movement.
  aim_body(HOME);
  host->ended = true;
  steps(10);
  EXPECT_EQ(e->clock, 0.0);
  EXPECT_EQ(e->position, HOME);
  EXPECT_EQ(host->hits, 0);
}

// --- Caught and thrown ---------------------------------------------------------------------------

TEST_F(EnemyTest, ACaughtEnemyFloatsBeforeTheHeroinesHeadInItsBubble) {
  Enemy* e = spawn("sprinkle_beetle", HOME, 24.0f, [](Enemy& en) { en.caught = true; });
  hero->position = {300, 224};
  hero->facing = -1;
  steps(3);
  // Facing -1 puts the enemy 32 to her left. The bob of 3 either way is computed from the clock
  // after the three steps, the value the last one used.
  const Vec2 expected = hero->body_point(34) + Vec2{-32, static_cast<float>(3 * std::sin(e->clock * 4))};
  EXPECT_NEAR(e->position.x, expected.x, 1e-4);
  EXPECT_NEAR(e->position.y, expected.y, 1e-4);

  const auto& list = drawn(e);
  ASSERT_EQ(list.commands.size(), 3u);
  const auto& disc = list.commands[0];
  EXPECT_EQ(disc.kind, DrawKind::Circle);
  EXPECT_EQ(disc.a, Vec2(0, -12));
  EXPECT_EQ(disc.radius, 20.0f);
  EXPECT_EQ(disc.color, Color(1, 0.4f, 0.76f, 0.18f));
  EXPECT_EQ(list.commands[1].kind, DrawKind::Arc);
  EXPECT_EQ(list.commands[1].color, Color::hex("ffb7e4"));
  EXPECT_EQ(list.commands[1].width, 2.0f);
  const auto& shine = list.commands[2];
  // The highlight is centred 2 left of and 2 above the disc, with a radius of 16 inside the disc's
  // 20. With y growing downwards, 3.8 to 4.6 radians runs from the upper left to nearly straight
  // up.
  EXPECT_EQ(shine.a, Vec2(-2, -14));
  EXPECT_EQ(shine.radius, 16.0f);
  EXPECT_FLOAT_EQ(shine.start_angle, 3.8f);
  EXPECT_FLOAT_EQ(shine.end_angle, 4.6f);
  EXPECT_EQ(shine.color, Color(1, 1, 1));
}

TEST_F(EnemyTest, AShotKnocksOutTheFirstFreeEnemyItReachesAndScoresUnlessAlreadyPaid) {
  // A hit pays 120 unless the enemy was restocked or has been rewarded already; either flag alone
  // is enough to bring it to 0.
  const struct {
    bool restocked;
    bool rewarded;
    int64_t score;
  } cases[] = {{false, false, 120}, {true, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    host->score = 0;
    host->bursts.clear();
    // A shot far from the heroine is removed, and the fixture parks her at x = -5000, so she has
    // to come near first.
    hero->position = {100, 224};
    Enemy* shot = spawn("cookie", {200, 180}, 0, [](Enemy& e) {
      e.thrown = true;
      e.shot_velocity = {360, -20};
    });
    Enemy* other = spawn("cookie", {230, 180}, 0, [&](Enemy& e) {
      e.restocked = c.restocked;
      e.rewarded = c.rewarded;
    });
    other->set_physics_process(false);  // keeps its spot
    // Physics alone runs here: the two enemies are queued for deletion but still exist, so their
    // pointers can be read until the flush below frees them.
    tree.step_physics();
    EXPECT_TRUE(shot->is_queued_for_deletion());
    EXPECT_TRUE(other->is_queued_for_deletion());
    EXPECT_EQ(host->score, c.score);
    EXPECT_EQ(host->bursts.size(), 2u);
    EXPECT_EQ(host->sound_count("pop"), 0);
    tree.flush_end_of_frame();
  }
}

TEST_F(EnemyTest, AShotSparesThrownAndCaughtEnemiesAndOnesBehindAWall) {
  hero->position = {100, 224};
  // A thin floor between the shot and an enemy just below it: the shot's circle clears it, the
  // line between them does not.
  solid({150, 109, 100, 2});
  Enemy* shot = spawn("cookie", {200, 100}, 0, [](Enemy& e) {
    e.thrown = true;
    // At 6 per second the shot covers 0.1 a step, 0.5 in the five steps, and so stays close to its
    // neighbours the whole time.
    e.shot_velocity = {6, 0};
  });
  Enemy* below = spawn("cookie", {200, 125}, 0);
  // These two are nearer to the shot than the enemy that gets knocked out in the test before; what
  // spares them is their state, not their distance.
  Enemy* flying = spawn("cookie", {210, 100}, 0, [](Enemy& e) { e.thrown = true; });
  Enemy* held = spawn("cookie", {190, 100}, 0, [](Enemy& e) { e.caught = true; });
  for (Enemy* e : {below, flying, held}) e->set_physics_process(false);
  steps(5);
  EXPECT_FALSE(shot->is_queued_for_deletion());
  EXPECT_NEAR(shot->position.x, 200.5f, 1e-3);
  for (Enemy* e : {below, flying, held}) EXPECT_FALSE(e->is_queued_for_deletion());
  EXPECT_EQ(host->score, 0);
}

TEST_F(EnemyTest, AShotPopsOnASolidAndVanishesFarFromTheHeroine) {
  hero->position = {100, 224};
  solid({300, 0, 40, 300});
  // Into a wall: it stops where its circle touches the wall and pops there.
  Enemy* into_wall = spawn("cookie", {250, 150}, 0, [](Enemy& e) {
    e.thrown = true;
    // 3600 per second is 60 a step, which would take it from 250 to 310, inside the wall. The move
    // is swept, so it ends at 280, with 20 left to the wall's face at 300.
    e.shot_velocity = {3600, 0};
  });
  // Already inside one: it pops where it is.
  Enemy* inside = spawn("cookie", {320, 150}, 0, [](Enemy& e) {
    e.thrown = true;
    e.shot_velocity = {360, -20};
  });
  tree.step_physics();
  EXPECT_TRUE(into_wall->is_queued_for_deletion());
  EXPECT_NEAR(into_wall->position.x, 280.0f, 0.5f);
  EXPECT_TRUE(inside->is_queued_for_deletion());
  EXPECT_EQ(inside->position, Vec2(320, 150));
  EXPECT_EQ(host->bursts.size(), 2u);
  EXPECT_EQ(host->sound_count("pop"), 2);
  tree.flush_end_of_frame();

  // Out of range: gone without a burst or a sound.
  host->bursts.clear();
  host->sounds.clear();
  Enemy* far = spawn("cookie", {-460, 150}, 0, [](Enemy& e) {
    e.thrown = true;
    e.shot_velocity = {-360, 0};
  });
  // A whole frame frees the enemy, so the raw pointer must not be used afterwards; the weak handle
  // tells that it is gone.
  const eng::Weak<Enemy> gone(far);
  steps(1);
  EXPECT_FALSE(gone.valid());
  EXPECT_TRUE(host->bursts.empty());
  EXPECT_TRUE(host->sounds.empty());
}

// --- The AI by stage -----------------------------------------------------------------------------

TEST_F(EnemyTest, TheAiComesFromTheStage) {
  // Of these rows, the one with chapter 3 brings the city AI. The forest flag needs a maker to be
  // set as well; without one the enemy enters with no AI.
  const struct {
    bool forest;
    int chapter;
    bool maker;
    const char* expected;  // "city", "forest" or "none"
  } cases[] = {
      {false, 3, false, "city"}, {false, 1, false, "none"}, {false, 2, false, "none"},
      {true, 0, true, "forest"}, {true, 0, false, "none"},  {false, 4, false, "none"},
  };
  for (const auto& c : cases) {
    host->forest = c.forest;
    host->chapter = c.chapter;
    Enemy::make_forest_ai = c.maker ? forest_ai : nullptr;
    Enemy* e = spawn("sprinkle_beetle", HOME);
    const std::string got = e->city_ai() ? "city" : forest_ai_of(e) ? "forest" : e->ai ? "other" : "none";
    EXPECT_EQ(got, c.expected) << c.chapter << " forest " << c.forest;
    e->queue_free();
    steps(1);
  }
  // An AI given before the enemy enters is kept.
  host->chapter = 3;
  // Chapter 3 would make a city AI here, so finding the given one shows that an AI already present
  // is not replaced.
  Enemy* given = spawn("sprinkle_beetle", HOME, 24, [](Enemy& e) { e.ai = std::make_unique<FakeForestAi>(e); });
  EXPECT_NE(forest_ai_of(given), nullptr);
}

TEST_F(EnemyTest, CatchabilityIsTheAisWord) {
  host->chapter = 1;
  EXPECT_TRUE(spawn("cookie", HOME)->city_catchable());
  host->chapter = 3;
  Enemy* needle = spawn("pear_needle", HOME);
  // An attacking needle cannot be caught, but freezing it overrides that while the state is still
  // Attack. Without an AI, as with the cookie above, the answer is yes.
  needle->city_ai()->state = AiState::Attack;
  EXPECT_FALSE(needle->city_catchable());
  needle->city_ai()->frozen = 1.0;
  EXPECT_TRUE(needle->city_catchable());
}

TEST_F(EnemyTest, EmbeddedMeansTheBodyBoxOverlapsALevelSolid) {
  host->data.solids.push_back({100, 224, 200, 90});
  Enemy* e = spawn("cookie", HOME);
  // The solid spans x 100 to 300 with its top at 224. The box reaches about 11 to the side: from
  // 89 it stays clear of the edge at 100, and from 89.5 it overlaps.
  const struct {
    Vec2 p;
    bool embedded;
  } cases[] = {{{200, 207}, false}, {{200, 210.5f}, true}, {{89, 230}, false}, {{89.5f, 230}, true}};
  for (const auto& c : cases) EXPECT_EQ(e->embedded_at(c.p), c.embedded) << c.p.x << "," << c.p.y;
}

// --- Authored patrols ----------------------------------------------------------------------------

eng::Dictionary behaviour(const char* mode, double left, double right, double speed) {
  // left and right are offsets from home, so -30 and 30 around x = 200 give the range 170 to 230;
  // speed is in units per second.
  return eng::Dictionary{{"mode", mode}, {"left", left}, {"right", right}, {"speed", speed}};
}

TEST_F(EnemyTest, AnAuthoredWalkerTurnsAtTheEndsOfItsRangeAndBeforeASolid) {
  host->chapter = 3;
  Enemy* walker = spawn("sprinkle_beetle", HOME, 24, [](Enemy& e) {
    e.editor_behavior = behaviour("walk", -30, 30, 60);
    e.direction = -1;
    e.visible = false;
  });
  steps(1);
  EXPECT_TRUE(walker->visible);
  EXPECT_NEAR(walker->position.x, HOME.x - 1, 1e-4);
  EXPECT_EQ(walker->city_ai()->facing, -1.0f);
  float low = HOME.x, high = HOME.x;
  // The walker covers 1 unit a step, so 240 steps are enough to cross its range of 60 about four
  // times.
  for (int i = 0; i < 240; ++i) {
    steps(1);
    low = std::min(low, walker->position.x);
    high = std::max(high, walker->position.x);
    EXPECT_EQ(walker->city_ai()->facing, static_cast<float>(walker->direction));
  }
  // Exact equality: the walker is held at the ends of its range and does not overshoot before
  // turning.
  EXPECT_EQ(low, HOME.x - 30);
  EXPECT_EQ(high, HOME.x + 30);
  EXPECT_EQ(walker->city_ai()->state, AiState::Patrol);  // the authored patrol replaces the AI's tick

  // A wall 20 to the right: it turns before its box would enter the wall.
  host->data.solids.push_back({HOME.x + 20, 150, 20, 74});
  for (int i = 0; i < 240; ++i) {
    steps(1);
    // The turn comes no later than x = 209, where a box reaching 11 to the side meets the wall's
    // face at 220.
    EXPECT_LE(walker->position.x, HOME.x + 9);
  }
}

TEST_F(EnemyTest, AuthoredModesFlyThroughSolidsJumpAndStandFixed) {
  host->chapter = 1;
  host->data.solids.push_back({HOME.x + 26, 150, 20, 74});
  Enemy* flyer = spawn("cookie", HOME, 24, [](Enemy& e) { e.editor_behavior = behaviour("fly", -40, 40, 60); });
  Enemy* jumper = spawn("cookie", HOME, 24, [](Enemy& e) {
    e.editor_behavior = eng::Dictionary{{"mode", "jump"}};  // range and speed by default
    // A clock of 0.5 makes the height |sin(2 * 0.5)| * 24, about 20.2 above home. Sideways it
    // moves 35 / 60, the default speed for one step.
    e.clock = 0.5 - STEP;
  });
  Enemy* fixed = spawn("cookie", HOME, 24, [](Enemy& e) { e.editor_behavior = behaviour("fixed", -40, 40, 60); });
  steps(1);
  EXPECT_NEAR(jumper->position.x, HOME.x + 35 * STEP, 1e-3);
  EXPECT_NEAR(jumper->position.y, HOME.y - std::abs(std::sin(1.0)) * 24, 1e-3);
  steps(40);
  EXPECT_GT(flyer->position.x, HOME.x + 30);  // through the solid
  EXPECT_NEAR(flyer->position.y, HOME.y + std::sin(flyer->clock * 2.6) * 9, 1e-3);
  EXPECT_EQ(fixed->position, HOME);
}

// --- Candy Forest ---------------------------------------------------------------------------------

TEST_F(EnemyTest, AForestStepThatBuriesTheEnemyIsUndoneAndEndsTheAttack) {
  go_forest();
  host->data.solids.push_back({HOME.x + 20, 150, 40, 74});
  Enemy* e = spawn("gum_ram", HOME);
  FakeForestAi* ai = forest_ai_of(e);
  ai->step = {4, 0};
  ai->state = AiState::Attack;
  steps(2);
  // Two ticks of 4 take it to 208. A third would reach 212 and bury the box, so the position goes
  // back and the AI is told through blocked_by_solid, which in the fake ends the attack.
  EXPECT_EQ(e->position, HOME + Vec2(8, 0));
  steps(1);  // to 212: its box would reach into the solid at 220
  EXPECT_EQ(e->position, HOME + Vec2(8, 0));
  EXPECT_EQ(ai->blocked, 1);
  EXPECT_EQ(ai->state, AiState::Recover);

  // Already buried: moving on inside the solid is not undone.
  e->position = HOME + Vec2(20, 0);
  // The undo applies to a step that goes from free to buried. If it also applied here, an enemy
  // that started inside a solid could not walk out of it.
  steps(1);
  EXPECT_EQ(e->position, HOME + Vec2(24, 0));
  EXPECT_EQ(ai->blocked, 1);
}

TEST_F(EnemyTest, ForestSheetsShowTheBehavioursFramesAndFaceItsWay) {
  go_forest();
  Enemy* e = spawn("gum_ram", HOME);
  FakeForestAi* ai = forest_ai_of(e);
  ASSERT_NE(e->raster, nullptr);
  EXPECT_EQ(e->raster->name(), "ForestSheet");
  const struct {
    AiState state;
    double clock;
    int frame;
    bool shaking;
  } cases[] = {{AiState::Attack, 0.0, 2, false}, {AiState::Tell, 0.3, 0, true}, {AiState::Idle, 0.1, 0, false}, {AiState::Idle, 0.3, 1, false},
               {AiState::Recover, 0.45, 0, false}};
  for (const auto& c : cases) {
    ai->state = c.state;
    e->clock = c.clock - STEP;
    steps(1);
    // Attack has its own frame 2, Tell rests on frame 0 with the tint, and the other states
    // alternate: clocks of 0.1, 0.3 and 0.45 give 0, 1 and 0.
    EXPECT_EQ(e->raster->frame(), c.frame) << c.state << " " << c.clock;
    EXPECT_EQ(e->sprite->modulate, c.shaking ? Color::hex("fff2ce") : Color(1, 1, 1)) << c.state;
  }
  ai->facing = -1;
  steps(1);
  EXPECT_EQ(e->sprite->scale.x, -1.0f);  // forest art faces its behaviour's way
}

TEST_F(EnemyTest, TheJellyHopMovesAJellyBeforeAnyAuthoredPatrolAndPicksItsFrame) {
  go_forest();
  Enemy* jelly = spawn("jelly_green_r36", HOME, 24, [](Enemy& e) {
    e.editor_behavior = behaviour("walk", -30, 30, 60);
    // Set before the enemy enters, so this AI is kept and the jelly flag is in place from the
    // first step. The walk record is there to lose: an unchanged position shows that it did not
    // run.
    auto ai = std::make_unique<FakeForestAi>(e);
    ai->jelly = true;
    e.ai = std::move(ai);
  });
  jelly->motion = eng::Dictionary{{"state", "hop"}, {"frame", 2}};
  steps(3);
  FakeForestAi* ai = forest_ai_of(jelly);
  EXPECT_EQ(ai->hops, 3);
  EXPECT_EQ(ai->ticks, 0);
  EXPECT_EQ(jelly->position, HOME);
  EXPECT_EQ(jelly->raster->frame(), 2);
}

TEST_F(EnemyTest, AWindowOnlyLeaperIsMaskedToTheBubbleWindowUnlessAlwaysVisible) {
  go_forest();
  Enemy* hidden = spawn("licorice_leaper", HOME);
  Enemy* always = spawn("licorice_leaper", HOME, 24, [](Enemy& e) { e.visibility_rule = "always"; });
  Enemy* other = spawn("gum_ram", HOME);
  EXPECT_FALSE(always->window_mask.has_value());
  EXPECT_FALSE(other->window_mask.has_value());
  ASSERT_TRUE(hidden->window_mask.has_value());

  EXPECT_EQ(hidden->raster->material, hidden->window_mask->material);

  hero->position = {150, 224};
  steps(1);
  // The window is centred 42 above the heroine's position: 224 - 42 = 182. The shader parameter is
  // checked as well, because that is the copy the picture is drawn with.
  EXPECT_EQ(hidden->window_mask->center, Vec2(150, 182));
  EXPECT_EQ(hidden->window_mask->radius, hero->window_radius());
  const eng::ShaderParam* centre = hidden->window_mask->material->get_param("center");
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(std::get<Vec2>(*centre), Vec2(150, 182));

  hidden->visible = false;
  hidden->caught = true;
  steps(1);
  // Once caught, the enemy has to show wherever it is held, so the window grows too large to cut
  // off a part of it.
  EXPECT_EQ(hidden->window_mask->radius, 100000.0f);
  EXPECT_TRUE(hidden->visible);
}

// --- Art, the layout record and animation -------------------------------------------------------------

TEST_F(EnemyTest, TheArtFollowsTheKindAndFallsBackToABubbleOrAPlainDisc) {
  host->chapter = 1;
  dir.write("content/assets/art/vector/cookie.svg",
            "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'><rect width='16' height='16' "
            "fill='#c08040'/></svg>");

  Enemy* cookie = spawn("cookie", HOME);
  ASSERT_NE(cookie->raster, nullptr);
  EXPECT_NE(cookie->raster->texture(), nullptr);
  EXPECT_EQ(cookie->raster->scale, Vec2(0.82f, 0.82f));
  EXPECT_EQ(cookie->raster->position, Vec2(0, -14));
  EXPECT_EQ(cookie->sprite->find_child("Placeholder"), nullptr);

  // No picture anywhere: the bubble stand-in has nothing to show either, so a plain disc does.
  Enemy* waffle = spawn("waffle", HOME);
  ASSERT_NE(waffle->raster, nullptr);
  EXPECT_EQ(waffle->raster->texture(), nullptr);
  auto* disc = dynamic_cast<eng::Polygon2D*>(waffle->sprite->find_child("Placeholder"));
  ASSERT_NE(disc, nullptr);
  EXPECT_FALSE(disc->polygon().empty());

  // A city kind without its strip shows the art library's bubble when there is one.
  picture("content/assets/art/bubble.png");
  tree.service<Art>().clear_cache();  // the missing bubble was remembered
  host->chapter = 3;
  Enemy* beetle = spawn("sprinkle_beetle", HOME);
  ASSERT_NE(beetle->raster, nullptr);
  EXPECT_NE(beetle->raster->texture(), nullptr);
  EXPECT_EQ(beetle->sprite->find_child("Placeholder"), nullptr);

  // Cut-out kinds: the reference art in the holder, no raster; the wasp wears the bee tinted.
  host->chapter = 1;
  Enemy* wasp = spawn("wasp", HOME);
  EXPECT_EQ(wasp->raster, nullptr);
  ASSERT_EQ(wasp->sprite->get_child_count(), 1u);
  auto* piece = dynamic_cast<eng::Polygon2D*>(wasp->sprite->get_child(0));
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->name(), "Piece_bee");
  EXPECT_EQ(piece->modulate, Color::hex("ffe6a8"));
  auto* gumdrop = dynamic_cast<eng::Polygon2D*>(spawn("gumdrop", HOME)->sprite->get_child(0));
  ASSERT_NE(gumdrop, nullptr);
  EXPECT_EQ(gumdrop->modulate, Color(1, 1, 1));
}

TEST_F(EnemyTest, TheLayoutRecordSetsDrawingOrderScaleAndFlip) {
  host->chapter = 1;
  const struct {
    // A recorded scale of 0.25 is the normal size, so the holder gets the record divided by 0.25:
    // 0.5 and 0.75 become 2 and 3. Flip turns the sign of x alone, and z replaces the default
    // layer.
    eng::Dictionary record;
    int z;
    Vec2 holder;  // scale, on a clock whose cosine is positive
  } cases[] = {
      {eng::Dictionary{}, Enemy::LAYER, {1, 1}},
      {eng::Dictionary{{"z", 7.0}, {"scale", eng::Array{0.5, 0.75}}}, 7, {2, 3}},
      {eng::Dictionary{{"z", -3}, {"scale", eng::Array{0.25, 0.25}}, {"flip", true}}, -3, {-1, 1}},
  };
  for (const auto& c : cases) {
    Enemy* e = spawn("cookie", HOME, 20, [&](Enemy& en) { en.layout_record = c.record; });
    EXPECT_EQ(e->z_index, c.z);
    steps(1);
    EXPECT_FLOAT_EQ(e->sprite->scale.x, c.holder.x);
    EXPECT_FLOAT_EQ(e->sprite->scale.y, c.holder.y);
    e->queue_free();
    steps(1);
  }
}

TEST_F(EnemyTest, HoldersMirrorByTheSwingOrTheAiAndBob) {
  host->chapter = 1;
  Enemy* plain = spawn_at_clock("cookie", 2.0);  // cos 2 < 0
  // The chapter is read when an enemy enters, so the cookie spawned before stays without an AI and
  // the beetle gets one.
  host->chapter = 3;
  Enemy* city = spawn("sprinkle_beetle", HOME);
  steps(1);
  EXPECT_EQ(plain->sprite->scale.x, -1.0f);
  EXPECT_NEAR(plain->sprite->position.y, std::sin(2.0 * 7) * 0.5, 1e-5);
  EXPECT_EQ(plain->sprite->position.x, 0.0f);
  // The city art faces left: an AI looking left shows it unmirrored.
  EXPECT_EQ(city->city_ai()->facing, -1.0f);
  EXPECT_EQ(city->sprite->scale.x, 1.0f);
}

TEST_F(EnemyTest, APreparingEnemyShakesAndIsTintedUnlessCaught) {
  Enemy* e = spawn("sprinkle_beetle", HOME);
  // Keeps the AI from ticking, so the states set by hand below are still there when preparing() is
  // asked.
  e->set_physics_process(false);
  const struct {
    AiState state;
    bool caught;
    bool shaking;
  } cases[] = {{AiState::Notice, false, true},  {AiState::Telegraph, false, true}, {AiState::Tell, false, true},
               {AiState::Attack, false, false}, {AiState::Patrol, false, false},   {AiState::Telegraph, true, false}};
  for (const auto& c : cases) {
    e->ai->state = c.state;
    e->caught = c.caught;
    e->clock = 0.3;
    EXPECT_EQ(e->preparing(), c.shaking) << c.state;
  }
  e->ai->state = AiState::Telegraph;
  e->caught = false;
  e->clock = 0.3 - STEP;
  e->set_physics_process(true);
  e->city_ai()->frozen = 5;  // holds it where it is
  steps(1);
  EXPECT_NEAR(e->sprite->position.x, std::sin(0.3 * 38) * 1.2, 1e-4);
  EXPECT_EQ(e->sprite->modulate, Color::hex("fff2ce"));
}

TEST_F(EnemyTest, CitySheetsCycleOrShowTheirAttackPose) {
  // On patrol at a clock of 0.5 the jelly cube's cycle has reached frame 2 while the gull shows 0.
  // In the attack rows the gull and the gunner switch to frame 1, but the jelly cube at clock 0
  // stays on its cycle's first frame.
  const struct {
    const char* kind;
    AiState state;
    double clock;
    int frame;
  } cases[] = {
      {"sugar_gull", AiState::Attack, 0.0, 1}, {"sugar_gull", AiState::Patrol, 0.5, 0}, {"bonbon_gunner", AiState::Attack, 0.9, 1},
      {"jelly_cube", AiState::Attack, 0.0, 0}, {"jelly_cube", AiState::Patrol, 0.5, 2}, {"jelly_cube", AiState::Patrol, 0.65, 0},
  };
  for (const auto& c : cases) {
    Enemy* e = spawn(c.kind, HOME);
    // A three-frame strip in place of the packaged one.
    e->raster->set_hframes(3);
    e->city_ai()->state = c.state;
    // A frozen AI stays in its state for the step, so the frame belongs to the state set above.
    e->city_ai()->frozen = 5;
    e->clock = c.clock - STEP;
    steps(1);
    EXPECT_EQ(e->raster->frame(), c.frame) << c.kind << " " << c.state << " " << c.clock;
    e->queue_free();
    steps(1);
  }
}

TEST_F(EnemyTest, AFreeEnemyDrawsItsAisMarks) {
  Enemy* e = spawn("jelly_cube", HOME);
  EXPECT_TRUE(drawn(e).commands.empty());
  e->city_ai()->frozen = 2;
  const auto& list = drawn(e);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
}

}  // namespace
}  // namespace noralune
