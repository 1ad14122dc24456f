// The packaged content is complete: a run through the opening, every menu screen (the chapters
// screen on every world, every guide page and card) and the stages of worlds 2 to 4 up to their
// result screens asks the content tree for nothing it does not hold, apart from the stages' layout
// documents, which are alternatives to the stages' own data.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/menu_journey_fixture.hpp"
#include "engine/io/files.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"

namespace noralune {
namespace {

// Authored layout documents of the classic stages: without one a stage is built from its own data.
bool optional_layout(const std::string& path) {
  return path.starts_with("res://data/stages/") && path.ends_with("_layout.json");
}

class ContentPresence : public menu_test::MenuFixture {
 protected:
  void SetUp() override { start({.headless = true, .real_stages = true}); }

  Game* host() const { return dynamic_cast<Game*>(app->game.get()); }

  void visit_menus() {
    app->show_intro();
    frames(3);
    for (const char* screen : {"start", "how", "settings", "leaderboard", "world9_ending"}) show(screen);
    for (int world = 0; world < 9; ++world) {
      app->chapter_focus = world;
      show("chapters");
      app->board_chapter = world;
      show("leaderboard");
    }
    for (int page = -1; page < 9; ++page) {
      for (int card = 0; card < 8; ++card) {
        app->guide_chapter = page;
        app->guide_card = card;
        show("guide");
      }
    }
  }

  // A few seconds of the stage, then its end: at the gate, or out of time on the last heart.
  void play(int chapter, int stage, bool success) {
    app->start_level(chapter, stage);
    ASSERT_NE(host(), nullptr);
    frames(120);
    Player* p = host()->player.get();
    if (success) {
      p->wings = true;
      p->position = host()->data.gate;
    } else {
      host()->health = 1;
      host()->time_left = 0.01;
    }
    frames(2);
    EXPECT_EQ(app->screen, success ? "complete" : "gameover");
  }
};

TEST_F(ContentPresence, NothingTheGameLoadsIsMissing) {
  visit_menus();
  for (int chapter = 1; chapter <= 3; ++chapter) {
    const int stages = chapter == 3 ? 1 : 3;
    for (int stage = 0; stage < stages; ++stage) play(chapter, stage, stage != 1);
  }
  app->start_level(3, 0);
  app->open_city_shop();
  frames(2);

  std::set<std::string> missing = tree->os().files().content_misses();
  std::erase_if(missing, optional_layout);
  std::string list;
  for (const std::string& path : missing) list += "\n  " + path;
  EXPECT_TRUE(missing.empty()) << "missing from content/:" << list;
}

}  // namespace
}  // namespace noralune
