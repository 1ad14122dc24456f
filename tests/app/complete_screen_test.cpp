/*
 * Checks the screen shown after a cleared stage, from the figures it prints to the places its two
 * buttons lead. The layout and text tests fill the controller's chapter, stage and result by hand
 * through the fixture's show(), while the navigation test goes through finish(), so the controller
 * itself opens the screen. Chapters and stages are counted from zero here but from one in the
 * labels the tests expect. The last test only saves a picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/stage_screens_fixture.hpp"
#include "engine/input/keys.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/render/renderer.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using eng::Rect2;

class CompleteScreenTest : public testing::StageScreensTest {
 protected:
  // The controller's fields are filled before show_screen(), so the screen is built from this
  // result and not from the one of the previous case.
  void show(int chapter, int stage, Dictionary result) {
    controller->chapter = chapter;
    controller->stage = stage;
    controller->result = std::move(result);
    controller->show_screen("complete");
    tree->step_frame();
  }
};

TEST_F(CompleteScreenTest, StarsAndStatsReadTheRunResult) {
  struct Case {
    Dictionary result;
    int stars_on;
    const char* candies;
    const char* score;
    const char* time;
  };
  // Seconds are cut, not rounded: 59.9 gives 00:59, and 125.9 gives 2 * 60 + 5, so 02:05. Minutes
  // never roll over into hours: 3661 is 61 * 60 + 1, so 61:01. A missing star count means one
  // star, but a stored 0 stays 0.
  const Case cases[] = {
      {Dictionary{}, 1, "0 / 0", "0", "00:00"},  // nothing known: one star, zeros
      {Dictionary{{"stars", 3}, {"candies", 12}, {"total_candies", 40}, {"score", 1500}, {"seconds", 59.9}}, 3, "12 / 40", "1500", "00:59"},
      {Dictionary{{"stars", 2}, {"seconds", 125.9}}, 2, "0 / 0", "0", "02:05"},
      {Dictionary{{"stars", 0}, {"seconds", 3661.5}}, 0, "0 / 0", "0", "61:01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    show(0, 1, c.result);
    EXPECT_EQ(count_named("Sprite_star_on"), c.stars_on);
    EXPECT_EQ(count_named("Sprite_star_off"), 3 - c.stars_on);
    for (const char* value : {c.candies, c.score, c.time}) EXPECT_TRUE(shows(value)) << value;
    for (const char* title : {"candies", "score", "time"}) EXPECT_TRUE(shows(prefs->text(title))) << title;
  }
  // The translation key keeps the zero-based chapter, "ch2", while the visible number adds one to
  // both parts: 3-3.
  show(2, 2, {});
  EXPECT_TRUE(shows(prefs->text("ch2") + "  ·  3-3"));
}

TEST_F(CompleteScreenTest, TallViewsRaiseTheScreenByAtMost18) {
  struct Case {
    eng::Vec2 window;
    float lift;
  };
  // The lift is half the extra view height less 4, held between 0 and 18. For 1280x800 the whole
  // factor is 2, so the view is 640x400; that is 130 units taller than the 270 of the stage, 65 of
  // them above it.
  const Case cases[] = {
      {{1920, 1080}, 0},  // 16:9: the view is the design stage
      {{480, 290}, 6},    // 10 units above the stage, less 4
      {{1280, 800}, 18},  // 65 units above: capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.y);
    // The scale has to be in place before show(), because the positions checked below belong to a
    // screen built for this window.
    tree->service<eng::Renderer>().set_content_scale(eng::ContentScale::compute(c.window, eng::ContentScaleMode::WholeFactorExpand));
    show(0, 0, {});
    EXPECT_EQ(button("CompleteNext")->get_rect(), (Rect2{228, 229 - c.lift, 102, 31}));
    EXPECT_EQ(button("CompleteMenu")->get_rect(), (Rect2{336, 229 - c.lift, 94, 31}));
    EXPECT_EQ(find<eng::Control>("Sprite_star_on")->get_rect(), (Rect2{62, 69 - c.lift, 34, 34}));
  }
}

TEST_F(CompleteScreenTest, NextStartsTheFollowingStageAndMenuOpensTheStageSelect) {
  finish(0, 1, true, Dictionary{{"chapter", 0}, {"stage", 1}, {"score", 10}});
  tree->step_frame();
  EXPECT_EQ(controller->screen, "complete");
  EXPECT_EQ(focused(), "CompleteNext");
  key(eng::Key::ENTER);  // the keyboard alone goes on
  EXPECT_EQ(controller->screen, "game");
  EXPECT_EQ(made.back(), "1-3");

  // Index 2 is the third and last stage of the world, so the chapter goes up by one and the stage
  // starts again at the first.
  finish(0, 2, true, Dictionary{{"chapter", 0}, {"stage", 2}, {"score", 10}});
  press("CompleteNext");  // the last stage of a world leads to the next world
  EXPECT_EQ(made.back(), "2-1");

  finish(1, 0, true, {});
  press("CompleteMenu");
  EXPECT_EQ(controller->screen, "chapters");
}

TEST(CompleteScreenCapture, AfterAStage) {
  testing::save_capture("complete", [](testing::StageScreensWorld& w) {
    w.finish(0, 1, true, Dictionary{{"chapter", 0}, {"stage", 1}, {"stars", 2}, {"candies", 37}, {"total_candies", 52}, {"score", 2480}, {"seconds", 125.9}});
    w.tree->step_frame();
  });
}

}  // namespace
}  // namespace noralune
