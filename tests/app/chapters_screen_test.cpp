/*
 * Tests the chapters screen through the menu fixture: the statistics behind a stage card, the
 * cards themselves, the world carousel, the layout on taller views and the captions for each input
 * device. The tests set progress, runs, focus or device on the preferences and the controller
 * first, call show("chapters") to build the screen from them, then find controls by name and read
 * them. Presses and pad events followed by frames cover what changes while the screen is up.
 */
#include <gtest/gtest.h>

#include "app/menu_journey_fixture.hpp"
#include "engine/ui/label.hpp"
#include "src/app/chapter_stats.hpp"

namespace noralune {
namespace {

using eng::Array;
using eng::Dictionary;
using menu_test::MenuFixture;

class ChaptersScreenTest : public MenuFixture {
 protected:
  // Indices count from zero. A nil `stars` or `seconds` leaves its key out altogether, while 0.0
  // is stored as a value, so tests can tell a missing time from a zero one.
  Dictionary run(int c, int s, eng::Variant stars, eng::Variant seconds) {
    Dictionary r{{"chapter", c}, {"stage", s}, {"score", 10}, {"date", 1.0}};
    if (!stars.is_nil()) r.set("stars", stars);
    if (!seconds.is_nil()) r.set("seconds", seconds);
    return r;
  }
  // Gives "(none)" for a missing card as well as for a missing label, so a table can expect
  // absence as plain text.
  std::string card_text(const std::string& card, const std::string& label) {
    eng::Node* c = find(card);
    auto* l = c ? dynamic_cast<eng::Label*>(c->find_child(label)) : nullptr;
    return l ? l->text() : "(none)";
  }
  // Counts the lit star sprites among the card's direct children; the card must exist.
  int stars_on(const std::string& card) {
    int n = 0;
    for (const auto& child : find(card)->children()) n += child->name() == "Sprite_star_on";
    return n;
  }
};

TEST_F(ChaptersScreenTest, StatisticsComeFromCompletedStagesAndKeptRuns) {
  start();
  struct Case {
    const char* what;
    bool completed;
    std::vector<Dictionary> runs;
    int stars;
    std::string best;
  };
  // All rows ask about stage 1-2. Completion alone is worth one star, kept runs give their best up
  // to three, and the best time is the shortest above zero with the fraction cut: 125.9 s is 2 x
  // 60 + 5, so 02:05. Minutes do not roll over into hours, so 6000 s is 100:00. A run without its
  // chapter counts for nothing.
  const Case cases[] = {
      {"nothing yet", false, {}, 0, "—"},
      {"completed, its runs dropped", true, {}, 1, "—"},
      {"best of several", true, {run(0, 1, 2, 140.0), run(0, 1, 1, 125.9)}, 2, "02:05"},
      {"no time adds stars only", false, {run(0, 1, 3, 0.0), run(0, 1, 1, eng::Variant())}, 3, "—"},
      {"a long run", false, {run(0, 1, 1, 6000.0)}, 1, "100:00"},
      {"stars are capped", false, {run(0, 1, 7, 30.0)}, 3, "00:30"},
      {"other stages and broken runs", true, {run(0, 2, 3, 10.0), run(1, 1, 3, 10.0), Dictionary{{"stage", 1}, {"stars", 3}}}, 1, "—"},
  };
  for (const Case& c : cases) {
    // The rows share one Prefs, so what the row before stored has to go first.
    prefs->completed.clear();
    prefs->runs.clear();
    if (c.completed) prefs->completed.set("1-2", 5);
    for (const Dictionary& r : c.runs) prefs->runs.push_back(r);
    ChapterStats stats = ChapterStats::of(*prefs, 0, 1);
    EXPECT_EQ(stats.stars, c.stars) << c.what;
    EXPECT_EQ(stats.best, c.best) << c.what;
  }
}

TEST_F(ChaptersScreenTest, StageCardsShowStarsBestTimeAndLocks) {
  start();
  prefs->completed.set("1-1", 100);
  prefs->completed.set("1-2", 50);  // its runs are no longer kept
  prefs->runs.push_back(run(0, 0, 2, 125.9));
  show("chapters");

  struct Case {
    const char* card;
    int stars;
    const char* best;
    const char* selected;
  };
  // 1-3 is open because 1-2 is completed, but it is unplayed: no stars, no time and no padlock
  // either.
  const Case cases[] = {
      {"Stage_1_1", 2, "Best 02:05", "Selected"},
      {"Stage_1_2", 1, "Best --:--", "(none)"},
      {"Stage_1_3", 0, "Best --:--", "(none)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stars_on(c.card), c.stars) << c.card;
    EXPECT_EQ(card_text(c.card, "StageBest"), c.best) << c.card;
    EXPECT_EQ(card_text(c.card, "StageSelected"), c.selected) << c.card;
    EXPECT_EQ(card_text(c.card, "StageLocked"), "(none)") << c.card;
  }
  EXPECT_EQ(card_text("Stage_1_1", "StageCaption"), "Stage 1-1");
  for (int s = 0; s < 3; ++s) {
    eng::Button* card = button("Stage_1_" + std::to_string(s + 1));
    ASSERT_NE(card, nullptr);
    // Cards are 138 wide at a step of 146, so x is 25, 171 and 317 with gaps of 8.
    EXPECT_EQ(card->get_rect(), eng::Rect2(25.0f + 146.0f * static_cast<float>(s), 195, 138, 43));
    EXPECT_EQ(card->get_meta("stage_card").to_int(), s);
    EXPECT_FALSE(card->get_meta("progress_locked").to_bool());
  }
  EXPECT_EQ(focused_name(), "Stage_1_1");

  // World 2 waits for 1-3: its cards show the padlock instead of stars and time, and stay enabled.
  app->chapter_focus = 1;
  show("chapters");
  for (int s = 0; s < 3; ++s) {
    std::string name = "Stage_2_" + std::to_string(s + 1);
    EXPECT_TRUE(button(name)->get_meta("progress_locked").to_bool()) << name;
    EXPECT_FALSE(button(name)->disabled()) << name;
    EXPECT_NE(find(name)->find_child("Lock"), nullptr) << name;
    EXPECT_EQ(card_text(name, "StageLocked"), "Clear the stage before it!") << name;
    EXPECT_EQ(card_text(name, "StageBest"), "(none)") << name;
    EXPECT_EQ(find(name)->find_child("Sprite_star_off"), nullptr) << name;
  }
  EXPECT_EQ(card_text("Stage_2_2", "StageCaption"), "Stage 2-2");
}

TEST_F(ChaptersScreenTest, IslandsAndArrowsStopAtTheEndsOfTheWorldList) {
  start();
  struct Case {
    int world;
    std::vector<int> islands;  // world numbers shown
    bool previous, next;
  };
  // The carousel holds the focused world, one before it and two after, cut to worlds 1 to 9: focus
  // 4 is world 5 and shows 4 to 7, while focus 8 shows only 8 and 9.
  const Case cases[] = {
      {0, {1, 2, 3}, false, true},
      {4, {4, 5, 6, 7}, true, true},
      {7, {7, 8, 9}, true, true},
      {8, {8, 9}, true, false},
  };
  for (const Case& c : cases) {
    app->chapter_focus = c.world;
    show("chapters");
    eng::Node* carousel = find("Carousel");
    ASSERT_NE(carousel, nullptr);
    std::vector<int> shown;
    for (const auto& child : carousel->children()) {
      const std::string& n = child->name();
      // "Sprite_island_" is 14 characters long; what follows is the world number.
      if (n.rfind("Sprite_island_", 0) == 0) shown.push_back(std::stoi(n.substr(14)));
    }
    EXPECT_EQ(shown, c.islands) << "world " << c.world + 1;
    // At the ends of the list the arrows are hidden, not removed, so visibility is what tells.
    EXPECT_EQ(find("WorldPrev")->visible, c.previous) << "world " << c.world + 1;
    EXPECT_EQ(find("WorldNext")->visible, c.next) << "world " << c.world + 1;
  }
}

TEST_F(ChaptersScreenTest, NeighbourIslandsChooseTheirWorldAndTheCarouselSlidesIn) {
  start();
  app->chapter_focus = 3;
  show("chapters");
  button("Island_5")->press();
  // One frame is enough for the new world to show and too short for its slide to finish.
  frames(1);
  EXPECT_EQ(app->chapter_focus, 4);
  eng::Control* carousel = find("Carousel");
  EXPECT_GT(carousel->position().x, 40.0f);  // shifted towards the side it comes from
  // The slide request is already used up, although the carousel is still moving.
  EXPECT_EQ(app->chapter_slide, 0);
  frames(20);  // a third of a second
  EXPECT_EQ(carousel->position().x, 0.0f);
  button("Island_4")->press();
  frames(1);
  EXPECT_EQ(app->chapter_focus, 3);
  // Going back to a lower world enters from the other side, so the shift is negative.
  EXPECT_LT(find("Carousel")->position().x, -40.0f);
}

TEST_F(ChaptersScreenTest, TitleAndWorldRowRiseOnTallerViews) {
  start();
  // These heights fit a rise of half the height beyond 270, by 6 at most: 276 gives 31 - 3 = 28,
  // and 300 stops at 25 instead of reaching 16.
  for (auto [height, chip_y] : {std::pair{270.0f, 31.0f}, {276.0f, 28.0f}, {300.0f, 25.0f}}) {
    tree->service<eng::Gui>().set_view_size({480, height});
    show("chapters");
    EXPECT_EQ(find("World_1")->position().y, chip_y) << height;
  }
}

TEST_F(ChaptersScreenTest, CaptionsAndHintsFollowTheInputDevice) {
  start();
  struct Case {
    const char* device;
    const char* back;
    const char* play;
    const char* world_hint;
  };
  const Case cases[] = {
      {"gamepad", "B  Back", "A  Play", "L1 / R1: world   D-pad: stage"},
      {"keyboard", "Esc  Back", "Enter  Play", "Q / E: world   Arrows: stage"},
      {"touch", "Back", "Play", "Tap an island to visit its world"},
  };
  for (const Case& c : cases) {
    prefs->hint_input_device = c.device;
    show("chapters");
    EXPECT_EQ(button("ChapterBack")->text(), c.back);
    EXPECT_EQ(button("ChapterPlay")->text(), c.play);
    EXPECT_EQ(find<eng::Label>("ChapterWorldHint")->text(), c.world_hint);
    EXPECT_EQ(find<eng::Label>("ChapterSelectHint")->text(), "Pick a stage, pick it again to play!");
  }
  // Before any input: a connected gamepad, else the keyboard on the desktop edition.
  prefs->hint_input_device.clear();
  // With no device recorded and no pad connected, the keyboard captions are the default.
  show("chapters");
  EXPECT_EQ(button("ChapterBack")->text(), "Esc  Back");
  eng::JoypadInfo pad;
  pad.name = "Test Pad";
  tree->service<eng::Input>().set_joypad_connected(pad, true);
  // Shown again so that the default is chosen anew, now with a pad connected.
  show("chapters");
  EXPECT_EQ(button("ChapterBack")->text(), "B  Back");
  EXPECT_EQ(button("ChapterPlay")->text(), "A  Play");
  // The arrows keep their pad captions whatever the device.
  EXPECT_EQ(button("WorldNext")->text(), "R1");
}

TEST_F(ChaptersScreenTest, HintsFollowEachEventWithoutARebuild) {
  start();
  prefs->hint_input_device = "touch";
  show("chapters");
  eng::Node* screen_root = app->ui->get_child(0);
  pad(eng::JoyButton::X);  // a button the screen does not use
  EXPECT_EQ(button("ChapterBack")->text(), "B  Back");
  // Finding the same root node as before the event proves that the captions changed in place.
  EXPECT_EQ(app->ui->get_child(0), screen_root);
}

TEST_F(ChaptersScreenTest, Capture) {
  menu_test::capture_screen("chapters", "chapters", [](AppController& app) {
    Prefs* p = Prefs::instance();
    p->completed.set("1-3", 300);  // opens 2-1
    p->completed.set("2-1", 300);  // opens 2-2; 2-3 stays locked
    // Gives 2-1 two stars and a best time of 02:05; the focused 2-2 has no run.
    p->runs.push_back(Dictionary{{"chapter", 1}, {"stage", 0}, {"score", 300}, {"stars", 2}, {"seconds", 125.9}, {"date", 1.0}});
    // Turned off so that the lock applies and 2-3 appears with its padlock.
    app.ignore_progress = false;
    app.chapter_focus = 1;
    app.stage_focus = 1;
  });
}

}  // namespace
}  // namespace noralune
