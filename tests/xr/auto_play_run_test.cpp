/*
 * Runs stage 1-1 in a live host and steps the auto player by hand, checking what each step does to
 * the on-screen controls, the inflate action, the shop buttons and the marketing captures. The
 * bench starts the host, lets two frames pass and keeps plain pointers to the game, its controls
 * and the run. A test then calls inject, physics_tick or marketing directly, so an assertion sees
 * the effect of a single step. The last tests need no host: they cover file names, the output
 * folder and the text form of recorded frames.
 */
#include "src/xr/auto_play_run.hpp"

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/classic/controls.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/xr/inflate13.hpp"
#include "tests/xr/live_main_fixture.hpp"

namespace noralune {
namespace {

using testing::LiveBench;

// Stage 1-1 bound to a "--bot" host (or one with other arguments), its fingers lifted.
struct BotBench : LiveBench {
  // These three point into objects the host holds, so they are good only while the bench lives.
  // They stay null when the stage or the run did not come up, which is why the tests assert them
  // before the first use.
  Game* g = nullptr;
  Controls* touch = nullptr;
  AutoPlayRun* run = nullptr;

  // The game is looked up only after start() and two frames. The touches are then released,
  // because those frames may already have put a finger down, and the tests count from a state with
  // none.
  explicit BotBench(const std::vector<std::string>& args = {"--bot", "--qa-level=1"}) : LiveBench(args) {
    presentations = false;
    start();
    frames(2);
    g = host->valid_game();
    touch = g ? g->touch_controls() : nullptr;
    run = host->auto_play.get();
    if (run) run->release_touch();
  }
  // Looks at the action in the tree's Input service, the half of a bubble press that the touch
  // button's bubble_held() does not show.
  bool inflating() { return tree.service<eng::Input>().is_action_pressed(Inflate13::ACTION); }
};

// The command asks for a jump on all five ticks, so the gap on the third comes from inject itself:
// held, held, let go, held, held. A jump asked for without a break thus still gives a second
// press.
TEST(AutoPlayRun, AJumpAskedForOnFiveTicksInARowIsLetGoOnTheThird) {
  BotBench b;
  ASSERT_TRUE(b.g && b.touch && b.run);
  const bool held[] = {true, true, false, true, true};
  for (bool expected : held) {
    b.run->inject(*b.g, {.axis = 1.0f, .jump = true, .bubble = false});
    EXPECT_EQ(b.touch->jump_held(), expected);
    EXPECT_GT(b.touch->axis(), 0.9f) << "the stick finger is deflected right";
  }
  // Releasing lifts the stick finger as well as the jump; joystick_id is -1 while no finger holds
  // the stick.
  b.run->release_touch();
  EXPECT_FALSE(b.touch->jump_held());
  EXPECT_EQ(b.touch->joystick_id, -1);
}

TEST(AutoPlayRun, ABubbleHoldsBothButtonsUnlessTheInflatePressIsUsedUp) {
  BotBench b;
  ASSERT_TRUE(b.g && b.touch && b.run);
  // The cast gives null when the player carries another bubble rule, and the assertion then ends
  // the test before the flag below is written through it.
  auto* inflate = dynamic_cast<Inflate13*>(b.g->player->bubble_rule.get());
  ASSERT_NE(inflate, nullptr) << "world 1 has the inflate heroine";
  b.run->inject(*b.g, {.axis = 0.0f, .jump = false, .bubble = true});
  EXPECT_TRUE(b.touch->bubble_held());
  EXPECT_TRUE(b.inflating());
  // The first inject left both the button and the action pressed. With the flag set, the same
  // command has to let both go, not merely refrain from pressing them again.
  inflate->v2_b_consumed = true;
  b.run->inject(*b.g, {.axis = 0.0f, .jump = false, .bubble = true});
  EXPECT_FALSE(b.touch->bubble_held());
  EXPECT_FALSE(b.inflating());
}

TEST(AutoPlayRun, ReplayFramesAreUsedOnePerTickAndAMenuFrameInPlayStandsStill) {
  BotBench b({"--replay", "--qa-level=1"});
  ASSERT_TRUE(b.g && b.touch && b.run);
  EXPECT_FALSE(b.run->replay_frames.empty()) << "1-1's packaged replay is loaded";
  EXPECT_FALSE(b.run->touch_down);
  // Two known frames replace the packaged ones, and the index goes back to 0 because the frames
  // run by the bench may have moved it. The ticks below take it from 0 to 1, then to 2, where it
  // stays.
  b.run->replay_frames = {{.command = {.axis = 1.0f, .jump = false, .bubble = false}, .menu = {}}, {.command = {}, .menu = "Buy_yellow"}};
  b.run->replay_index = 0;
  b.run->physics_tick();
  EXPECT_GT(b.touch->axis(), 0.9f);
  // The frame that names a button is used up although no shop is open: the index moves on and the
  // stick returns to the middle.
  b.run->physics_tick();
  EXPECT_EQ(b.touch->axis(), 0.0f) << "a shop frame during play is the still command";
  EXPECT_EQ(b.run->replay_index, 2u);
  // Past the last frame a tick neither moves the index nor lifts the fingers; only release_touch()
  // would.
  b.run->physics_tick();
  EXPECT_EQ(b.run->replay_index, 2u);
  EXPECT_TRUE(b.run->touch_down) << "with every frame used the touches stay as they are";
}

TEST(AutoPlayRun, AShopFramePressesItsButtonOnlyWhenItIsThereAndEnabled) {
  BotBench b({"--replay", "--qa-level=1"});
  ASSERT_TRUE(b.g && b.run && b.host->app && b.host->app->ui);
  int bought = 0, closed = 0;
  // The buttons are found by name, so these must match: the first is what the recorded frame
  // names, the second is what a frame without a name presses. The screen owns both, and the
  // pointers are borrowed.
  auto* buy = b.host->app->ui->add_child(std::make_unique<eng::Button>("Buy_yellow"));
  auto* close = b.host->app->ui->add_child(std::make_unique<eng::Button>("ShopClose"));
  buy->pressed.connect([&bought] { ++bought; });
  close->pressed.connect([&closed] { ++closed; });
  b.host->app->screen = "city_shop";  // as the candy shop screen shows
  const ReplayFrame shop{.command = {}, .menu = "Buy_yellow"}, other{.command = {}, .menu = "Buy_blue"}, still{};
  // One frame a tick: the first buys, the second names a button that is not there, the third
  // closes the shop, and the fourth names the first button again once it is disabled. All four are
  // used up, so the index ends at 4.
  b.run->replay_frames = {shop, other, still, shop};
  b.run->replay_index = 0;
  b.run->physics_tick();
  EXPECT_EQ(bought, 1);
  b.run->physics_tick();  // a button the screen lacks: the tick passes
  EXPECT_EQ(bought + closed, 1);
  b.run->physics_tick();  // a frame without a button closes the shop
  EXPECT_EQ(closed, 1);
  // Disabled only now, after it has been pressed once, so the count staying at 1 shows that the
  // second press was held back.
  buy->set_disabled(true);
  b.run->physics_tick();
  EXPECT_EQ(bought, 1) << "a disabled button is not pressed";
  EXPECT_EQ(b.run->replay_index, 4u);
}

TEST(AutoPlayRun, MarketingCapturesOneThresholdAFrameInOrderOncePerProcess) {
  BotBench b({"--marketing", "--qa-level=1"});
  ASSERT_TRUE(b.g && b.run);
  // At 6100 she has passed the thresholds 200 and 6000 but not 10500. The first call takes only
  // the lowest of them.
  b.g->player->position.x = 6100;
  b.run->marketing();
  EXPECT_EQ(b.run->marketing_shots, (std::set<int>{200}));
  EXPECT_TRUE(b.run->capture_busy);
  // While capture_busy is set the call adds nothing, although 6000 is already passed; that
  // threshold has to wait until the first capture is done.
  b.run->marketing();
  EXPECT_EQ(b.run->marketing_shots.size(), 1u) << "one capture at a time";
  // The next frame saves it (here the null painter's failure is logged) and the host's own
  // stage sync takes the next threshold she has passed.
  b.frames(2);
  EXPECT_EQ(b.run->marketing_shots, (std::set<int>{200, 6000}));
  b.frames(2);
  EXPECT_FALSE(b.run->capture_busy);
  EXPECT_EQ(b.run->marketing_shots.size(), 2u) << "10500 is not reached and each threshold is taken once";
}

// World and stage are counted from 0 in the calls and from 1 in the names, so (0, 1) gives 1-2. A
// marketing name pads its threshold to five digits, 200 becoming 00200.
TEST(AutoPlayRun, FileNamesCarryTheWorldAndTheStage) {
  EXPECT_EQ(AutoPlayRun::report_name(0, 1), "render-bot-1-2.json");
  EXPECT_EQ(AutoPlayRun::report_name(1, 0), "render-bot-2-1.json");
  EXPECT_EQ(AutoPlayRun::marketing_name(0, 0, 200), "game_1-1_00200.png");
  EXPECT_EQ(AutoPlayRun::marketing_name(2, 1, 16800), "game_3-2_16800.png");
  EXPECT_EQ(AutoPlayRun::recording_name(1, 2), "replay-2-3.json");
  EXPECT_EQ(ReplayFile::path(1, 0), "res://v2/replays/2-1.json");
}

TEST(AutoPlayRun, TheOutputFolderIsMadeOnceAndAFolderThatCannotBeIsRefused) {
  eng::testing::TempDir dir("qa_out");
  dir.write("user/blocked", "a file where the folder would go");
  const eng::Files files(dir.path(), dir / "user");
  EXPECT_TRUE(AutoPlayRun::make_output_folder(files, "user://v2-qa"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "user/v2-qa"));
  EXPECT_TRUE(AutoPlayRun::make_output_folder(files, "user://v2-qa")) << "an existing folder is kept";
  EXPECT_FALSE(AutoPlayRun::make_output_folder(files, "user://blocked/v2-qa"));
}

TEST(ReplayFile, RecordedFramesReadBackAndBadFilesAreRefused) {
  const std::vector<ReplayFrame> frames{{.command = {.axis = -0.5f, .jump = true, .bubble = false}, .menu = {}},
                                        {.command = {}, .menu = "Buy_yellow"},
                                        {.command = {.axis = 1.0f, .jump = false, .bubble = true}, .menu = {}}};
  auto back = ReplayFile::parse(ReplayFile::to_text(frames));
  ASSERT_TRUE(back) << back.error();
  ASSERT_EQ(back->size(), frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ((*back)[i].menu, frames[i].menu);
    // For a frame that names a button only the name is compared, as its command has no part in the
    // shop. The sticks of the others, -0.5 and 1, are exact in binary, so plain equality holds
    // after the trip through text.
    if (frames[i].menu.empty()) {
      EXPECT_EQ((*back)[i].command.axis, frames[i].command.axis);
      EXPECT_EQ((*back)[i].command.jump, frames[i].command.jump);
      EXPECT_EQ((*back)[i].command.bubble, frames[i].command.bubble);
    }
  }
  // The text has neither jump nor bubble and is still read, so a frame may leave keys out. An axis
  // beyond the range is pulled back to 1 and does not make the file bad.
  EXPECT_EQ(ReplayFile::parse("[{\"axis\": 7}]")->front().command.axis, 1.0f) << "the stick is clamped";
  // Each text is wrong in its own way: no list at the top, an entry that is no object, a value of
  // the wrong type, an empty button name, deep nesting, or text that breaks off. A number does not
  // pass for a true or false.
  for (const char* bad : {"{}", "[1]", "[{\"axis\": \"left\"}]", "[{\"jump\": 1}]", "[{\"menu\": 3}]", "[{\"menu\": \"\"}]", "[[[[[[1]]]]]]", "[{"}) {
    EXPECT_FALSE(ReplayFile::parse(bad)) << bad;
  }
}

}  // namespace
}  // namespace noralune
