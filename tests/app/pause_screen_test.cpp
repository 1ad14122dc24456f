/*
 * Checks the pause screen over a fake stage: which buttons it has, and what each does to the
 * screen, the tree's pause and the running host. pause_in() builds the situation, and a button
 * press followed by one frame carries out the action.
 */
#include <gtest/gtest.h>

#include "app/menu_journey_fixture.hpp"

namespace noralune {
namespace {

using menu_test::MenuFixture;

class PauseScreenTest : public MenuFixture {
 protected:
  // A stage of the world playing and paused, its pause screen shown with the focus settled.
  void pause_in(int world) {
    // Builds a new tree and controller on each call, so pointers from an earlier call must not be
    // used again. The started list belongs to the fixture and outlives them, hence the clearing.
    start({.headless = true});
    started.clear();
    app->start_level(world, 0);
    app->pause();
    frames(1);
  }
};

TEST_F(PauseScreenTest, FourButtonsAndTheDiscardButtonOnlyInWorldTwo) {
  for (int world : {0, 2, 1}) {  // world 2 last
    pause_in(world);
    const char* names[] = {"Pause_resume", "Pause_retry", "Pause_settings", "Pause_menu"};
    for (int i = 0; i < 4; ++i) {
      ASSERT_NE(button(names[i]), nullptr) << names[i];
      // The tops are 62, 102, 142 and 182; a height of 32 leaves gaps of 8.
      EXPECT_EQ(button(names[i])->get_rect(), eng::Rect2(172, 62.0f + 40.0f * static_cast<float>(i), 136, 32));
    }
    EXPECT_EQ(focused_name(), "Pause_resume");
    EXPECT_EQ(button("Pause_discard") != nullptr, world == 1) << "world " << world + 1;
  }
  EXPECT_EQ(button("Pause_discard")->text(), "Empty the jars");
}

TEST_F(PauseScreenTest, EachButtonLeavesThePauseItsOwnWay) {
  struct Case {
    const char* name;
    const char* screen;
    bool paused;
    bool same_host;
  };
  const Case cases[] = {
      {"Pause_resume", "game", false, true},
      {"Pause_retry", "game", false, false},
      {"Pause_settings", "settings", true, true},
      {"Pause_menu", "chapters", false, false},
  };
  for (const Case& c : cases) {
    pause_in(1);
    // A weak handle, since a new host could reuse the old one's address and a bare pointer
    // comparison would then take it for the same.
    eng::Weak<StageHost> before(app->game.get());
    button(c.name)->press();
    frames(1);
    EXPECT_EQ(app->screen, c.screen) << c.name;
    EXPECT_EQ(tree->is_paused(), c.paused) << c.name;
    EXPECT_EQ(before.valid() && app->game.get() == before.get(), c.same_host) << c.name;
  }
  EXPECT_FALSE(app->game.valid());  // the menu button ends the run
  EXPECT_EQ(started, (std::vector<std::string>{"2-1"}));
}

TEST_F(PauseScreenTest, RetryStartsTheSameStageAnewAndSettingsComeBackHere) {
  pause_in(1);
  button("Pause_retry")->press();
  frames(1);
  EXPECT_EQ(started, (std::vector<std::string>{"2-1", "2-1"}));

  app->pause();
  frames(1);
  button("Pause_settings")->press();
  frames(1);
  EXPECT_TRUE(app->settings_from_pause);
  key(eng::Key::ESCAPE);
  EXPECT_EQ(app->screen, "pause");
  EXPECT_TRUE(tree->is_paused());
}

TEST_F(PauseScreenTest, DiscardEmptiesTheJarsAndResumes) {
  pause_in(1);
  auto* h = host();
  button("Pause_discard")->press();
  frames(1);
  EXPECT_EQ(h->discards, 1);
  EXPECT_EQ(app->screen, "game");
  EXPECT_FALSE(tree->is_paused());
}

TEST_F(PauseScreenTest, Capture) {
  // World index 1 is the one with the discard button, so the picture shows all five.
  menu_test::capture_screen("pause", "pause", [](AppController& app) { app.chapter = 1; });
}

}  // namespace
}  // namespace noralune
