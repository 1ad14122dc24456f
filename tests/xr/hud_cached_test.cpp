// The headset's HUD painter and touch controls: the forest HUD repaints only when what it shows
// changes, other worlds every frame; the touch controls keep answering touches but paint nothing.
#include "src/xr/hud_cached.hpp"

#include <gtest/gtest.h>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/command_list.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/label.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/xr/input_without_touch_art.hpp"
#include "tests/classic/game_fixture.hpp"

namespace noralune {
namespace {

using game_bench::Bench;

// Starts a real game on a bench and swaps in the cached painter, so each test can count repaints
// frame by frame. The pointers refer to objects of the running game and are valid only while the
// bench lives.
struct Stage {
  Bench bench{"hud-cached"};
  Game* host = nullptr;
  HudCached* painter = nullptr;

  Stage(int chapter, int stage) {
    LevelData d = *Levels::make(chapter, stage);
    // Edits a local copy of the level; without enemies, nothing they do can disturb the repaint
    // counts.
    d.enemies.clear();
    host = bench.start(chapter, stage, std::move(d));
    bench.tree.step_frame();
    // Cleared after the first frame and before the install, so a toast still showing from the
    // start cannot add repaints.
    host->toast_time = 0.0;
    painter = HudCached::install(*host);
  }
  // Repaints asked for over n frames.
  int repaints(int n) {
    // Takes the difference, so repaints from earlier calls do not count.
    const int before = painter->draw_revision;
    for (int i = 0; i < n; ++i) bench.tree.step_frame();
    return painter->draw_revision - before;
  }
};

TEST(HudCached, TheForestHudRepaintsOnlyWhenTheTimerReachesANewWholeSecond) {
  Stage s(0, 0);
  ASSERT_NE(s.painter, nullptr);
  s.host->time_left = 100.75;  // shows 101 until it falls below 100
  s.repaints(1);               // the first state is always painted
  EXPECT_EQ(s.repaints(40), 0) << "standing still, full breath, no bubble, no product running";
  // The 0.75 s above 100 must outlast the first 41 frames and run out within these 30. At 60
  // frames a second, 41 frames take about 0.68 s and 71 take about 1.18 s.
  EXPECT_EQ(s.repaints(30), 1) << "101 becomes 100 once";
  EXPECT_FALSE(s.painter->redraw_pending());
}

TEST(HudCached, OtherWorldsRepaintEveryFrame) {
  // Chapters count from 0, so these are worlds 2 and 3; each pass starts a fresh game.
  for (auto [chapter, stage] : {std::pair{1, 0}, {2, 1}}) {
    Stage s(chapter, stage);
    ASSERT_NE(s.painter, nullptr);
    EXPECT_EQ(s.repaints(12), 12) << "world " << chapter + 1;
  }
}

TEST(HudCached, TakesTheClassicPaintersPlaceAndItsToast) {
  Stage s(0, 0);
  ASSERT_NE(s.painter, nullptr);
  EXPECT_EQ(s.host->hud_painter, s.painter);
  EXPECT_EQ(s.painter->get_parent(), s.host->hud);
  ASSERT_NE(s.painter->toast_label, nullptr);
  EXPECT_EQ(s.painter->toast_label->get_parent(), s.painter);
  EXPECT_EQ(s.painter->game, s.host);
  EXPECT_EQ(HudCached::install(*s.host), s.painter) << "installed once";
  s.host->toast_text = "hello";
  s.host->toast_time = 2.0;
  s.repaints(1);
  EXPECT_TRUE(s.painter->toast_label->visible);
  EXPECT_EQ(s.painter->toast_label->text(), "hello");
}

TEST(InputWithoutTouchArt, AnswersTouchesAndPaintsNothing) {
  Stage s(0, 0);
  Controls& before = *s.host->touch_controls();
  // Both values are set before the install, because the test expects the replacement to take them
  // over.
  before.set_touch_visible(true);
  before.pause_rect = {1, 2, 3, 4};
  InputWithoutTouchArt* quiet = InputWithoutTouchArt::install(*s.host);
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(s.host->controls, quiet);
  EXPECT_EQ(s.host->touch_controls(), quiet);
  EXPECT_TRUE(quiet->touch_visible());
  EXPECT_EQ(quiet->pause_rect, (eng::Rect2{1, 2, 3, 4}));

  eng::InputEvent ev;
  ev.type = eng::InputEventType::ScreenTouch;
  ev.index = 0;
  ev.position = quiet->jump_center();
  ev.pressed = true;
  // The event is fed in first and a frame stepped after it, before the held state is read.
  s.bench.tree.service<eng::Input>().parse_input_event(ev);
  s.bench.tree.step_frame();
  EXPECT_TRUE(quiet->jump_held()) << "the jump button still answers";

  eng::CommandList list;
  eng::Canvas canvas(list);
  // The controls were still marked visible after the install, so an empty list shows that drawing
  // itself emits nothing, not that the controls were hidden.
  quiet->draw(canvas);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace noralune
