/*
 * Checks the start screen's button column, where its buttons lead and where the version label
 * sits. One table of rows feeds both button tests, and the fixture's start() has to run before
 * show() in the tests that use them directly.
 */
#include <gtest/gtest.h>

#include "app/menu_journey_fixture.hpp"
#include "engine/ui/label.hpp"
#include "src/app/version.hpp"

namespace noralune {
namespace {

using menu_test::MenuFixture;

class StartScreenTest : public MenuFixture {};

struct StartRow {
  const char* name;
  const char* caption;
  const char* opens;
};

// Listed from top to bottom: the index of a row also gives its expected height on screen. Rows
// start at y 82, 122, 162 and 202, leaving 10 units between buttons 30 high.
constexpr StartRow START_ROWS[] = {
    {"Start_play", "Play", "chapters"},
    {"Start_how", "How to Play", "how"},
    {"Start_settings", "Settings", "settings"},
    {"Start_leaderboard", "Leaderboard", "leaderboard"},
};

TEST_F(StartScreenTest, FourButtonsInAColumnWithTheFocusOnPlay) {
  start();
  show("start");
  for (size_t i = 0; i < std::size(START_ROWS); ++i) {
    eng::Button* b = button(START_ROWS[i].name);
    ASSERT_NE(b, nullptr) << START_ROWS[i].name;
    EXPECT_EQ(b->text(), START_ROWS[i].caption);
    EXPECT_EQ(b->get_rect(), eng::Rect2(60, 82.0f + 40.0f * static_cast<float>(i), 176, 30)) << START_ROWS[i].name;
  }
  EXPECT_EQ(focused_name(), "Start_play");
}

TEST_F(StartScreenTest, EachButtonOpensItsScreen) {
  start();
  for (const StartRow& row : START_ROWS) {
    // The previous press left another screen open, so the start screen is brought back before the
    // next button is looked up.
    show("start");
    button(row.name)->press();
    frames(1);
    EXPECT_EQ(app->screen, row.opens) << row.name;
  }
}

TEST_F(StartScreenTest, VersionLabelIsPinnedInsideTheSafeCorner) {
  start();
  show("start");
  auto* version = find<eng::Label>("StartVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), Version::label(tree->os()));
  EXPECT_EQ(version->horizontal_alignment, eng::HAlign::Right);
  // Maps the label's own far corner to screen space, so the check covers the final position
  // whatever anchors or parents produced it. The expected corner is (475, 268).
  eng::Vec2 bottom_right = version->get_screen_transform().xform(version->size());
  EXPECT_NEAR(bottom_right.x, 480 - 5, 0.01);
  EXPECT_NEAR(bottom_right.y, 270 - 2, 0.01);
}

TEST_F(StartScreenTest, Capture) {
  menu_test::capture_screen("start", "start");
}

}  // namespace
}  // namespace noralune
