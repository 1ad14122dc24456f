/*
 * Checks the leaderboard screen: which runs it lists, in what order, what each row shows, and how
 * it scrolls. Tests push run dictionaries into prefs->runs, pick a world and stage filter through
 * board_chapter and board_filter, and then call show("leaderboard"), which builds the board from
 * that state. Results are read back from metadata on the screen and its rows, or from the row
 * widgets themselves. Worlds and stages count from 0 in the data and from 1 in the texts.
 */
#include <gtest/gtest.h>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "menu_test_bench.hpp"
#include "src/app/info_text.hpp"
#include "src/app/screen_factory.hpp"
#include "support/gl_test_context.hpp"

namespace noralune {
namespace {

using eng::Dictionary;
using menu_bench::Bench;

// A run with only the fields needed for filtering and ordering. Time, candies, stars and player
// are left out, which the row test relies on for its dashes and default name.
Dictionary run(int chapter, int stage, int score, double date) {
  return Dictionary{{"chapter", chapter}, {"stage", stage}, {"score", score}, {"date", date}};
}

// The default of -1 tells a screen without the metadata apart from a board that counted 0 rows.
int count(const Bench& b) { return static_cast<int>(b.find<eng::Control>("Screen")->get_meta("board_count", -1).to_int()); }

// The run a row was built from, or an empty dictionary when there is no such row.
Dictionary row_run(const Bench& b, int i) {
  auto* row = b.find<eng::Control>("BoardRow_" + std::to_string(i));
  return row ? row->get_meta("run").as_dictionary() : Dictionary();
}

// The row itself must exist, since its lookup is dereferenced unchecked; a missing Fill gives a
// default colour instead, which then fails the comparison.
eng::Color fill(const Bench& b, int i) {
  auto* f = dynamic_cast<eng::ColorRect*>(b.find("BoardRow_" + std::to_string(i))->find_child("Fill"));
  return f ? f->color : eng::Color();
}

// The texts of a row's cells, left to right.
std::vector<std::string> cells(const Bench& b, int i) {
  std::vector<std::string> out;
  // Only InfoText children are collected, so a medal or star drawn as a texture adds no entry and
  // the list can be shorter than the number of columns.
  for (const auto& child : b.find<eng::Control>("BoardRow_" + std::to_string(i))->children()) {
    if (auto* t = dynamic_cast<InfoText*>(child.get())) out.push_back(t->text());
  }
  return out;
}

TEST(LeaderboardScreen, RowsOfTheWorldBestScoreFirstAndTiesNewestFirst) {
  Bench b("board-order");
  auto& runs = b.prefs->runs;
  runs.push_back(run(0, 0, 500, 10));
  runs.push_back(run(0, 1, 900, 20));
  runs.push_back(run(1, 0, 5000, 30));  // another world
  runs.push_back(run(0, 2, 500, 40));   // ties with the first, newer
  runs.push_back(Dictionary{{"stage", 0}, {"score", 9999}, {"date", 50.0}});  // no world: matches nothing
  runs.push_back(Dictionary{{"chapter", 0}, {"date", 60.0}});                 // no score, no stage
  struct Case {
    int filter;
    std::vector<double> dates;  // of the rows, top to bottom
  };
  // Filter -1 takes all stages of the world: 900 comes first, then the two runs of 500 with date
  // 40 before date 10, and the run without a score last. Filter 0 yields only date 10, so a
  // missing stage or world is not read as 0.
  const Case cases[] = {{-1, {20, 40, 10, 60}}, {0, {10}}, {2, {40}}, {1, {20}}};
  for (const Case& c : cases) {
    b.app->board_filter = c.filter;
    b.show("leaderboard");
    // A wrong count ends the test before rows are compared by index.
    ASSERT_EQ(count(b), static_cast<int>(c.dates.size())) << "filter " << c.filter;
    for (size_t i = 0; i < c.dates.size(); ++i) EXPECT_EQ(row_run(b, int(i)).get("date").to_real(), c.dates[i]) << "filter " << c.filter << " row " << i;
  }
}

TEST(LeaderboardScreen, RowsShowMedalsTheBestTagAndDashesForWhatIsMissing) {
  Bench b("board-rows");
  b.prefs->runs.push_back(Dictionary{{"chapter", 2}, {"stage", 1}, {"score", 700}, {"seconds", 125.9}, {"candies", 12}, {"stars", 2}, {"date", 1.0}, {"player", "Mira"}});
  b.prefs->runs.push_back(run(2, 0, 600, 2));
  b.prefs->runs.push_back(run(2, 2, 500, 3));
  b.prefs->runs.push_back(run(2, 0, 400, 4));
  b.app->board_chapter = 2;
  b.show("leaderboard");
  ASSERT_EQ(count(b), 4);
  // Row 0: medal 1 (its art carries the number; a drawn stand-in gets it as text), best tag, a full run.
  EXPECT_NE(b.find("BoardRow_0")->find_child("medal_1"), nullptr);
  // Puts the rank number in front of the expected cells unless the medal is a TextureRect. This
  // lets the same expectations hold whether or not the medal art was loaded.
  auto rank_text = [&](int row, std::vector<std::string> rest) {
    if (!dynamic_cast<eng::TextureRect*>(b.find("BoardRow_" + std::to_string(row))->find_child("medal_" + std::to_string(row + 1)))) {
      rest.insert(rest.begin(), std::to_string(row + 1));
    }
    return rest;
  };
  // Chapter 2, stage 1 reads "3-2", and 125.9 seconds reads "02:05" because the fraction is
  // dropped, not rounded. The list ends at the candies because the stars are not text here.
  EXPECT_EQ(cells(b, 0), rank_text(0, {"Mira", "3-2", b.prefs->text("board_best"), "700", "02:05", "12"}));
  EXPECT_NE(b.find("BoardRow_0")->find_child("star_on"), nullptr);
  EXPECT_NE(b.find("BoardRow_0")->find_child("star_off"), nullptr);
  EXPECT_EQ(fill(b, 0), eng::Color::hex("#b1e7c0"));
  // Rows 1 and 2: medals 2 and 3; a score alone shows dashes elsewhere.
  EXPECT_NE(b.find("BoardRow_1")->find_child("medal_2"), nullptr);
  EXPECT_NE(b.find("BoardRow_2")->find_child("medal_3"), nullptr);
  // Without a player the row shows "Noralune". The three dashes stand for time, candies and stars,
  // so missing stars do become a text cell.
  EXPECT_EQ(cells(b, 1), rank_text(1, {"Noralune", "3-1", "600", "—", "—", "—"}));
  EXPECT_EQ(fill(b, 1), eng::Color::hex("#fff4df"));
  EXPECT_EQ(fill(b, 2), eng::Color::hex("#f8e7dc"));
  // Row 3: its number.
  EXPECT_EQ(b.find("BoardRow_3")->find_child("medal_4"), nullptr);
  EXPECT_EQ(cells(b, 3).front(), "4");
}

TEST(LeaderboardScreen, ScrollRangeFollowsTheRowCount) {
  struct Case {
    int runs;
    int last_row;
  };
  // The last reachable first row is the run count less 7, but not below 0: 12 runs give 5, while 7
  // or 3 give 0.
  for (const Case& c : {Case{12, 5}, Case{7, 0}, Case{3, 0}}) {
    Bench b("board-scroll");
    for (int i = 0; i < c.runs; ++i) b.prefs->runs.push_back(run(0, i % 3, 100 * i, i));
    b.show("leaderboard");
    auto* scroll = b.find<eng::ScrollContainer>("BoardScroll");
    ASSERT_NE(scroll, nullptr);
    // Ten steps are more than any case allows, so the row has to stop at its limit; the loop
    // further down does the same at the top.
    for (int i = 0; i < 10; ++i) b.app->menu_factory->scroll_board(+1);
    EXPECT_EQ(b.app->board_row, c.last_row) << c.runs << " runs";
    // One row is 17 units high, so row 5 puts the scroll offset at 85.
    EXPECT_FLOAT_EQ(scroll->scroll_vertical(), 17.0f * static_cast<float>(c.last_row));
    b.app->menu_factory->scroll_board(-1);
    EXPECT_EQ(b.app->board_row, std::max(0, c.last_row - 1));
    for (int i = 0; i < 10; ++i) b.app->menu_factory->scroll_board(-1);
    EXPECT_EQ(b.app->board_row, 0);
  }
}

TEST(LeaderboardScreen, ARebuiltBoardScrollsBackToItsRow) {
  Bench b("board-row");
  for (int i = 0; i < 12; ++i) b.prefs->runs.push_back(run(0, 0, i, i));
  // Set before show, so the new board has to take its offset from the stored row: 3 rows of 17 are
  // 51. With 12 runs the limit is 5, so 3 is not cut back.
  b.app->board_row = 3;
  b.show("leaderboard");
  EXPECT_FLOAT_EQ(b.find<eng::ScrollContainer>("BoardScroll")->scroll_vertical(), 51.0f);
}

TEST(LeaderboardScreen, AnEmptyWorldOrFilterShowsTheTrophyLines) {
  Bench b("board-empty");
  b.prefs->runs.push_back(run(0, 0, 100, 1));
  // World 1 has no runs at all, while world 0 has one on stage 0 that filter 2 leaves out. Both
  // must end in the same empty view.
  for (auto [world, filter] : {std::pair{1, -1}, std::pair{0, 2}}) {
    b.app->board_chapter = world;
    b.app->board_filter = filter;
    b.show("leaderboard");
    EXPECT_EQ(count(b), 0);
    EXPECT_EQ(b.find("BoardScroll"), nullptr);
    bool empty_line = false;
    for (const auto& child : b.find<eng::Control>("Stage")->children()) {
      auto* t = dynamic_cast<InfoText*>(child.get());
      empty_line = empty_line || (t && t->text() == b.prefs->text("board_empty"));
    }
    EXPECT_TRUE(empty_line) << world << " " << filter;
    // With no scroll container present, a scroll step must still be accepted and leave the row at
    // 0.
    b.app->menu_factory->scroll_board(+1);
    EXPECT_EQ(b.app->board_row, 0);
  }
}

TEST(LeaderboardScreen, FiltersWorldRowFooterAndHeads) {
  Bench b("board-filters");
  // The language is chosen before show, so the screen is built with the Turkish texts expected
  // below.
  b.prefs->settings.set("language", "tr");
  b.prefs->runs.push_back(run(1, 1, 100, 1));
  b.app->board_chapter = 1;
  b.app->board_filter = 1;
  b.prefs->hint_input_device = "keyboard";
  b.show("leaderboard");
  const char* captions[] = {"Tümü", "2-1", "2-2", "2-3"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(b.button("BoardFilter_" + std::to_string(i))->text(), captions[i]);
  // Button 0 is the "all" filter, so filter n sits on button n + 1 and filter 1 focuses
  // BoardFilter_2.
  EXPECT_EQ(b.focused(), "BoardFilter_2");
  EXPECT_EQ(b.button("BoardWorldPrev")->text(), "Q");
  EXPECT_EQ(b.button("InfoBack")->text(), "Esc Geri");
  EXPECT_EQ(b.find("BoardWorld_Common"), nullptr);
  std::vector<std::string> heads;
  for (const auto& child : b.find<eng::Control>("Stage")->children()) {
    auto* t = dynamic_cast<InfoText*>(child.get());
    // The column heads have no names to look up and are recognised by their y position of 103.
    // Moving the head line means changing this number, or the list comes out empty.
    if (t && t->position().y == 103) heads.push_back(t->text());
  }
  EXPECT_EQ(heads, (std::vector<std::string>{"SIRA", "OYUNCU", "BÖLÜM", "SKOR", "SÜRE", "ŞEKERLER", "YILDIZ"}));
  b.press("InfoBack");
  EXPECT_EQ(b.app->screen, "start");
}

// Compares global rectangles, since chips and ribbon may have different parents. The chip's side
// is the control that frame_of returns for the button, not the button's own rectangle.
TEST(LeaderboardScreen, TheWorldChipsStandClearOfTheTitleRibbon) {
  for (bool desktop : {true, false}) {
    Bench b("board-ribbon", desktop);
    b.show("leaderboard");
    auto* ribbon = b.find<eng::Control>("Ribbon");
    ASSERT_NE(ribbon, nullptr);
    const eng::Rect2 band = ribbon->get_global_rect();
    for (int world = 1; world <= 9; ++world) {
      eng::Control* face = ScreenFactory::frame_of(b.button("BoardWorld_" + std::to_string(world)));
      ASSERT_NE(face, nullptr) << world;
      EXPECT_FALSE(face->get_global_rect().intersects(band)) << "chip " << world << (desktop ? " desktop" : " touch");
    }
  }
}

TEST(LeaderboardScreen, Captures) {
  for (bool empty : {false, true}) {
    // Each pass gets its own context, declared before the Bench that uses its tree, so the Bench
    // is destroyed first.
    eng::testing::GlTestContext ctx(480, 270);
    if (!ctx.ok()) GTEST_FAIL() << "no off-screen GL context: " << ctx.error;
    Bench b("board-capture", true, ctx.tree.get());
    if (!empty) {
      // Nine runs are two more than the board shows at once. The values vary by row: stars run
      // through 0 to 3, and times go from 40 to 148 seconds.
      for (int i = 0; i < 9; ++i) {
        Dictionary r = run(0, i % 3, 1000 + 137 * i, i);
        r.set("seconds", 40.0 + 13.5 * i);
        r.set("candies", 3 * i);
        r.set("stars", i % 4);
        b.prefs->runs.push_back(r);
      }
    }
    b.prefs->hint_input_device = "gamepad";
    b.show("leaderboard");
    b.frame();
    EXPECT_TRUE(ctx.renderer().save_png(Bench::capture_path(empty ? "leaderboard_empty" : "leaderboard")));
  }
}

}  // namespace
}  // namespace noralune
