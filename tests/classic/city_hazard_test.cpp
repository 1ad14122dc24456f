// The enemy hazards: a bonbon's flight in world time and its ends (life, solids, the screen's
// edge, its gunner), the touch on the heroine, the toffee puddle's slowness, and their drawing.
#include "src/classic/city_hazard.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/command_list.hpp"
#include "tests/classic/city_stage_fixture.hpp"

namespace noralune {
namespace {

using testing::StandingHeroine;
using testing::StillEnemy;

class CityHazardTest : public testing::CityStage {
 protected:
  // The heroine joins the tree before any hazard. Her push is cleared so that she hangs where she
  // is put, with no floor needed.
  CityHazardTest() {
    her = heroine({0, 60});
    her->push = {};
  }

  // The tree owns the hazard while the host's list refers to it weakly, so hazards may remove
  // themselves. A test that expects this should hold a Weak, not the returned pointer.
  CityHazard* hazard(std::string_view kind, Vec2 at, Vec2 velocity, double life = 2.2, Enemy* source = nullptr) {
    auto made = std::make_unique<CityHazard>();
    made->game = host;
    made->kind = std::string(kind);
    made->position = at;
    made->velocity = velocity;
    made->life = life;
    made->source = source;
    CityHazard* h = host->add_child(std::move(made));
    host->city_hazards.emplace_back(h);
    return h;
  }
  static bool gone(const eng::Weak<CityHazard>& h) { return !StageHost::alive(h); }

  StandingHeroine* her = nullptr;
};

// At rate 0.5, sixty steps are half a second of world time: 120 * 0.5 = 60 travelled and 0.5 of
// life used. The life of 1.0 therefore lasts about 120 steps, so the bonbon is still there after
// 118 and gone after 121.
TEST_F(CityHazardTest, ABonbonFliesInWorldTimeUntilItsLifeRunsOut) {
  host->rate = 0.5;
  CityHazard* shot = hazard("bonbon", {100, 100}, {120, 0}, 1.0);
  eng::Weak<CityHazard> weak(shot);
  steps(60);
  EXPECT_NEAR(shot->position.x, 160, 1e-3);
  EXPECT_NEAR(shot->life, 0.5, 1e-9);
  steps(58);
  EXPECT_FALSE(gone(weak));
  steps(3);  // its last half second of world time is over
  EXPECT_TRUE(gone(weak));
}

TEST_F(CityHazardTest, ABonbonEndsAtASolidAndAtTheEdgeOfTheVisibleScreen) {
  solid({150, 50, 20, 100});
  eng::Weak<CityHazard> at_wall(hazard("bonbon", {100, 100}, {240, 0}));
  Vec2 last;
  // The frame is split in two: after the physics step the ended bonbon still exists and its
  // position can be read, and the flush then frees it. A whole step_frame() would lose the point
  // of contact.
  for (int i = 0; i < 20 && !gone(at_wall); ++i) {
    tree.step_physics();
    last = at_wall->position;
    tree.flush_end_of_frame();
  }
  EXPECT_TRUE(gone(at_wall));
  // It moves 4 per step, so a tolerance of 0.5 asks for the contact point itself, not just the
  // last free step.
  EXPECT_NEAR(last.x, 150 - CityHazard::RADIUS, 0.5);  // where it met the wall

  // The 72 steps below take 1.2 s, well within the default life of 2.2, so what disappears here
  // has left the screen and not run out of time.
  host->visible = {0, 0, 480, 270};
  eng::Weak<CityHazard> leaving(hazard("bonbon", {460, 200}, {-120, 0}));
  eng::Weak<CityHazard> inside(hazard("bonbon", {400, 200}, {0, 60}));
  eng::Weak<CityHazard> puddle(hazard("toffee", {476, 260}, {}));  // a still puddle may stand at the edge
  steps(1);
  EXPECT_FALSE(gone(leaving));
  EXPECT_FALSE(gone(inside));
  EXPECT_FALSE(gone(puddle));
  // 1200 per second is 20 per step, taking it from 458 to 478, where its radius crosses the right
  // edge at 480.
  leaving->velocity = {1200, 0};  // its next box would stick out past 480
  steps(1);
  EXPECT_TRUE(gone(leaving));
  EXPECT_FALSE(gone(inside));
  // It falls 1 per step from y 200, so 70 more steps carry it past the bottom edge at 270.
  steps(70);  // lower down its box leaves the bottom
  EXPECT_TRUE(gone(inside));
  EXPECT_FALSE(gone(puddle));
}

// The source is asked again on every step, not only when the shot is fired. The toffee without a
// source is the control: it must outlast every one of these changes.
TEST_F(CityHazardTest, AHazardVanishesAtOnceWhenItsSourceCanNoLongerAttack) {
  struct Case {
    const char* what;
    void (*spoil)(StillEnemy&, testing::BareHost&);
    bool stays;
  };
  const Case cases[] = {
      {"a source that can attack", [](StillEnemy&, testing::BareHost&) {}, true},
      {"its gunner is captured", [](StillEnemy& e, testing::BareHost&) { e.caught = true; }, false},
      {"its gunner is thrown", [](StillEnemy& e, testing::BareHost&) { e.thrown = true; }, false},
      {"its gunner is removed", [](StillEnemy& e, testing::BareHost&) { e.queue_free(); }, false},
      {"its gunner is off screen", [](StillEnemy&, testing::BareHost& h) { h.attack_visible = false; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->attack_visible = true;
    StillEnemy* gunner = enemy("bonbon_gunner", {100, 100});
    // One case frees the gunner, so the clean-up needs a weak reference to learn whether the
    // pointer may still be used.
    const eng::Weak<StillEnemy> gunner_ref(gunner);
    eng::Weak<CityHazard> shot(hazard("bonbon", {120, 100}, {60, 0}, 2.2, gunner));
    eng::Weak<CityHazard> sourceless(hazard("toffee", {300, 100}, {}));
    steps(1);
    ASSERT_FALSE(gone(shot));
    c.spoil(*gunner, *host);
    steps(1);
    EXPECT_EQ(!gone(shot), c.stays);
    EXPECT_FALSE(gone(sourceless));  // a hazard without a source does not ask
    host->attack_visible = true;
    // Survivors are freed and flushed by one more step, so that nothing from this case reaches the
    // next.
    if (!gone(shot)) shot->queue_free();
    sourceless->queue_free();
    if (StageHost::alive(gunner_ref)) gunner->queue_free();
    steps(1);
  }
}

TEST_F(CityHazardTest, ABonbonHitsTheHeroineInClearLineUnlessSheIsSafe) {
  her->position = {200, 200};
  // The shot has no speed and stays on her, so only the safe flag decides. While it is set, the
  // shot neither hurts her nor is used up; afterwards it hits once and ends.
  eng::Weak<CityHazard> shot(hazard("bonbon", {200, 195}, {}));
  host->safe = true;  // gripping a gum track, on a lift, at a lamp, invincible
  steps(3);
  EXPECT_EQ(host->hits, 0);
  EXPECT_FALSE(gone(shot));
  host->safe = false;
  steps(1);
  EXPECT_EQ(host->hits, 1);
  EXPECT_TRUE(gone(shot));

  // A thin wall at x 208 to 210 stands between her at 200 and the shot at 218, so there is no
  // clear line.
  solid({208, 150, 2, 80});
  eng::Weak<CityHazard> behind_wall(hazard("bonbon", {218, 192}, {}));
  steps(3);
  EXPECT_EQ(host->hits, 1);
  EXPECT_FALSE(gone(behind_wall));
}

TEST_F(CityHazardTest, AToffeePuddleSlowsTheHeroineWhileSheStandsInItAndStays) {
  her->position = {200, 200};
  eng::Weak<CityHazard> puddle(hazard("toffee", {200, 196}, {}, 5.0));
  host->safe = true;
  steps(1);
  EXPECT_EQ(her->toffee_time, 0);
  host->safe = false;
  for (int i = 0; i < 3; ++i) {
    // Lowered first, so that the check sees the puddle write the value again. StandingHeroine
    // never counts it down, which is why exact comparison works here and after she steps out.
    her->toffee_time = 0.1;
    steps(1);
    EXPECT_DOUBLE_EQ(her->toffee_time, CityHazard::TOFFEE_SLOW);  // set again every step she is in it
  }
  EXPECT_EQ(host->hits, 0);
  EXPECT_FALSE(gone(puddle));
  EXPECT_EQ(puddle->position, (Vec2{200, 196}));
  her->position.x = 260;
  her->toffee_time = 0.1;
  steps(1);
  EXPECT_DOUBLE_EQ(her->toffee_time, 0.1);
}

TEST_F(CityHazardTest, NothingHappensOnceTheStageHasEnded) {
  // The life of 0.01 is shorter than one step of 1/60 s, so a single step of running time would
  // already end the bonbon.
  CityHazard* shot = hazard("bonbon", {100, 100}, {120, 0}, 0.01);
  host->ended = true;
  steps(5);
  EXPECT_EQ(shot->position, (Vec2{100, 100}));
  EXPECT_DOUBLE_EQ(shot->life, 0.01);
}

TEST_F(CityHazardTest, APuddleIsARoundedToffeeBoxAndABonbonARimmedDisc) {
  CityHazard* puddle = hazard("toffee", {0, 0}, {});
  puddle->update_commands();
  ASSERT_EQ(puddle->commands().commands.size(), 1u);
  const eng::DrawCommand& box = puddle->commands().commands[0];
  EXPECT_EQ(box.kind, eng::DrawKind::StyleBox);
  EXPECT_EQ(box.rect, (Rect2{-21, -4, 42, 7}));
  // A style box command carries no style itself; its `first` is the index into the list's
  // style_boxes.
  const eng::StyleBoxFlat& style = puddle->commands().style_boxes[box.first];
  EXPECT_EQ(style.bg_color, eng::Color::hex("d5904f"));
  EXPECT_EQ(style.border_color, eng::Color::hex("fff2b8"));
  EXPECT_EQ(style.corner_radius[0], 3);

  CityHazard* bonbon = hazard("bonbon", {0, 0}, {});
  bonbon->update_commands();
  const auto& drawn = bonbon->commands().commands;
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].kind, eng::DrawKind::Circle);
  EXPECT_EQ(drawn[0].radius, 6);
  EXPECT_EQ(drawn[0].color, eng::Color::hex("f7b6dc"));
  EXPECT_EQ(drawn[2].kind, eng::DrawKind::Line);
  EXPECT_EQ(drawn[2].color, eng::Color::hex("fff4df"));
}

}  // namespace
}  // namespace noralune
