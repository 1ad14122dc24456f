/*
 * Checks what a failed run leads to: the screen with its empty hearts, the default focus, and the
 * two ways on. Each test ends a stage with finish() and a false outcome, so the controller picks
 * the screen by itself, and then acts by key or button.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/stage_screens_fixture.hpp"
#include "engine/input/keys.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using eng::Rect2;

using GameOverScreenTest = testing::StageScreensTest;

TEST_F(GameOverScreenTest, AFailedRunShowsEmptyHeartsAndNothingOfTheRun) {
  // The run carries a score and a time on purpose: 77 seconds would read 01:17, so the two
  // negative checks below look for text that this result could really produce.
  finish(1, 2, false, Dictionary{{"chapter", 1}, {"stage", 2}, {"score", 4321}, {"seconds", 77.0}});
  tree->step_frame();
  EXPECT_EQ(controller->screen, "gameover");
  EXPECT_EQ(focused(), "GameOverRetry");
  EXPECT_EQ(count_named("Sprite_heart_off"), 3);
  EXPECT_TRUE(shows(prefs->text("gameover")));
  EXPECT_FALSE(shows("4321"));
  EXPECT_FALSE(shows("01:17"));
  EXPECT_EQ(button("GameOverRetry")->get_rect(), (Rect2{168, 126, 144, 34}));
  EXPECT_EQ(button("GameOverRetry")->text(), prefs->text("retry"));
  EXPECT_EQ(button("GameOverMenu")->get_rect(), (Rect2{168, 172, 144, 34}));
  EXPECT_EQ(button("GameOverMenu")->text(), prefs->text("menu"));
}

TEST_F(GameOverScreenTest, RetryPlaysTheSameStageAndMenuOpensTheStageSelect) {
  finish(1, 2, false, {});
  tree->step_frame();
  key(eng::Key::ENTER);  // retry has the focus
  EXPECT_EQ(controller->screen, "game");
  // One entry comes from finish() and one from the retry, both for chapter 1, stage 2 counted from
  // zero. Comparing the whole list also proves that no further stage was made.
  EXPECT_EQ(made, (std::vector<std::string>{"2-3", "2-3"}));

  // host() is asked again here because the retry made a second stage; the run that ends now is
  // that one.
  host()->finished.emit(false, Dictionary{});
  press("GameOverMenu");
  EXPECT_EQ(controller->screen, "chapters");
  // Leaving for the stage select drops the stage, so the handle must no longer resolve.
  EXPECT_FALSE(controller->game.valid());
}

TEST(GameOverScreenCapture, AfterAFailedRun) {
  testing::save_capture("gameover", [](testing::StageScreensWorld& w) {
    w.finish(1, 2, false, {});
    w.tree->step_frame();
  });
}

}  // namespace
}  // namespace noralune
