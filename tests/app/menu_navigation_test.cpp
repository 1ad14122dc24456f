/*
 * Checks the menu screens by injecting keys, pad buttons, stick values and touches, then reading
 * the application controller's public state. SetUp starts one application per test. A test puts up
 * a screen with show(), sends input and compares fields such as chapter_focus, stage_focus or
 * board_filter, the focused control's name and the stage ids collected in started. key, pad, stick
 * and tap run a frame themselves, but raw touch and drag calls and a direct press() do not, so
 * those need frames(1) before the result is read. Indexes count from 0 while control names and
 * stage ids count from 1: chapter_focus 1 with stage_focus 2 is Stage_2_3.
 */
#include <gtest/gtest.h>

#include "app/menu_journey_fixture.hpp"

namespace noralune {
namespace {

namespace JoyAxis = eng::JoyAxis;
namespace Key = eng::Key;
using menu_test::MenuFixture;
namespace JoyButton = eng::JoyButton;

class MenuNavigationTest : public MenuFixture {
 protected:
  // The headless display opens every stage, so the journeys can start 1-2 without any saved
  // progress. A test about locked stages has to switch that off first.
  void SetUp() override { start({.headless = true}); }
  // The node the current screen is built under: a rebuild replaces it.
  eng::Node* screen_root() const { return app->ui->get_child_count() ? app->ui->get_child(0) : nullptr; }
  // An empty focus name skips the focus check, for steps where only the screen matters.
  void expect_screen(const std::string& screen, const std::string& focus = "") {
    EXPECT_EQ(app->screen, screen);
    if (!focus.empty()) {
      EXPECT_EQ(focused_name(), focus) << "on " << screen;
    }
  }
};

// --- Chapters screen -----------------------------------------------------------------------

TEST_F(MenuNavigationTest, LeftStickChangesTheWorldOncePerPush) {
  show("chapters");
  struct Step {
    float value;
    int world;
  };
  // The rows run in order on one controller, so each world builds on the row before. 0.7 moves
  // world 0 to 1; 0.9, 0.5 and the second 0.7 change nothing because the stick has not come to
  // rest; 0.2 lets go, so the next 0.7 gives 2. After 0.1 the push to -0.66 goes back to 1, and
  // -0.64 still belongs to that push.
  const Step steps[] = {
      {0.7f, 1},   // pushed: one world on
      {0.9f, 1},   // still held
      {0.5f, 1},   // between: neither moves nor lets go
      {0.7f, 1},
      {0.2f, 1},   // back at rest
      {0.7f, 2},
      {0.1f, 2},
      {-0.66f, 1},
      {-0.64f, 1},
  };
  for (const Step& s : steps) {
    stick(JoyAxis::LEFT_X, s.value);
    EXPECT_EQ(app->chapter_focus, s.world) << "stick at " << s.value;
  }
  // The handler is called directly here because its return value, whether the event was taken, is
  // not visible through the injected input.
  eng::InputEvent rest;
  rest.type = eng::InputEventType::JoypadMotion;
  rest.axis = JoyAxis::LEFT_X;
  rest.axis_value = 0.05f;
  EXPECT_TRUE(app->chapter_input(rest));  // every event of that axis is taken
  rest.axis = JoyAxis::LEFT_Y;
  EXPECT_FALSE(app->chapter_input(rest));
}

TEST_F(MenuNavigationTest, HeldRightMovesTheStageOnceButStepsTheBoardFilterOnEveryRepeat) {
  show("chapters");
  // hold_key sends no release, and key with echo set sends just a repeat, so together they imitate
  // one long press: the press moves stage 0 to 1 and the three repeats leave it there.
  hold_key(Key::RIGHT);
  for (int i = 0; i < 3; ++i) key(Key::RIGHT, true);
  EXPECT_EQ(app->stage_focus, 1);
  eng::InputEvent other;  // repeats of keys the screen does not use go on
  other.type = eng::InputEventType::Key;
  other.physical_key = Key::W;
  other.pressed = true;
  other.echo = true;
  EXPECT_FALSE(app->chapter_input(other));

  show("leaderboard");
  // The press gives filter 0 and the three repeats give 1, 2 and 2 again: repeats do step the
  // filter, but it stops at its last value.
  hold_key(Key::RIGHT);
  EXPECT_EQ(app->board_filter, 0);
  key(Key::RIGHT, true);
  EXPECT_EQ(app->board_filter, 1);
  key(Key::RIGHT, true);
  key(Key::RIGHT, true);
  EXPECT_EQ(app->board_filter, 2);
}

TEST_F(MenuNavigationTest, WorldChangesStopAtBothEnds) {
  struct Case {
    int world;
    int key;
    int button;
  };
  // Worlds run from 0 to 8, and each row pushes outward from one end. A button of -1 means the row
  // has a key only.
  const Case cases[] = {{0, Key::Q, JoyButton::LEFT_SHOULDER}, {0, Key::PAGE_UP, -1}, {8, Key::E, JoyButton::RIGHT_SHOULDER}, {8, Key::PAGE_DOWN, -1}};
  for (const Case& c : cases) {
    // Set before show(), so that the screen is built on the world under test.
    app->chapter_focus = c.world;
    show("chapters");
    key(c.key);
    if (c.button >= 0) pad(c.button);
    EXPECT_EQ(app->chapter_focus, c.world);
  }
  // Goes on from the last row, at world 8: inward moves still work there, 8 to 7 by the shoulder
  // button and back to 8 by the key.
  pad(JoyButton::LEFT_SHOULDER);
  EXPECT_EQ(app->chapter_focus, 7);
  key(Key::PAGE_DOWN);
  EXPECT_EQ(app->chapter_focus, 8);
}

TEST_F(MenuNavigationTest, EachWorldRemembersItsStage) {
  app->chapter_focus = 1;
  show("chapters");
  // The first press on a card only selects it, which gives world 2 a remembered stage other than
  // its first. The frame lets the button's action run before the key leaves the world.
  button("Stage_2_3")->press();
  frames(1);
  key(Key::E);  // to world 3, never visited: its first stage
  EXPECT_EQ(app->chapter_focus, 2);
  EXPECT_EQ(app->stage_focus, 0);
  EXPECT_EQ(focused_name(), "Stage_3_1");
  key(Key::Q);
  EXPECT_EQ(app->chapter_focus, 1);
  EXPECT_EQ(app->stage_focus, 2);
  EXPECT_EQ(focused_name(), "Stage_2_3");
}

TEST_F(MenuNavigationTest, UpAndDownMoveBetweenTheWorldRowAndTheCards) {
  app->chapter_focus = 1;
  show("chapters");
  // Up from the cards lands on the entry of the current world, not on the first one in the row.
  key(Key::UP);
  EXPECT_EQ(focused_name(), "World_2");
  key(Key::LEFT);  // on the world row Left changes the world, the focus stays on the row
  EXPECT_EQ(app->chapter_focus, 0);
  EXPECT_EQ(focused_name(), "World_1");
  key(Key::DOWN);
  EXPECT_EQ(focused_name(), "Stage_1_1");
  // stage_focus stays 0 after Left on the first card, so the index alone can't show that the key
  // was handled; the replaced root node does.
  eng::Node* before = screen_root();
  key(Key::LEFT);  // the first card keeps the selection, the screen is built anew
  EXPECT_EQ(app->stage_focus, 0);
  EXPECT_NE(screen_root(), before);
  key(Key::D);
  EXPECT_EQ(app->stage_focus, 1);
  EXPECT_EQ(focused_name(), "Stage_1_2");
}

TEST_F(MenuNavigationTest, ACardSelectsFirstAndStartsWhenPressedAgain) {
  // Without this the headless display would leave 1-2 open, and the second press would start it
  // instead of showing the toast.
  app->ignore_progress = false;
  show("chapters");
  button("Stage_1_2")->press();
  frames(1);
  expect_screen("chapters", "Stage_1_2");
  EXPECT_EQ(app->stage_focus, 1);
  button("Stage_1_2")->press();  // locked: a toast, the screen stays
  frames(1);
  expect_screen("chapters");
  EXPECT_EQ(app->toast_key, "stage_locked");
  EXPECT_TRUE(started.empty());

  // Completing 1-1 opens 1-2. The card is still selected from before, so a single press now starts
  // it.
  prefs->completed.set("1-1", 1);
  button("Stage_1_2")->press();
  frames(1);
  expect_screen("game");
  EXPECT_EQ(started, std::vector<std::string>{"1-2"});
}

TEST_F(MenuNavigationTest, EventsTellWhichDeviceWasUsedLast) {
  struct Case {
    const char* screen;
    eng::InputEventType type;
    const char* device;
    int id;
  };
  // The id column is the expected hint_input_id. Each event carries device 3, yet only the guide's
  // pad row expects that number; the pad row of the chapters screen expects -1, as do keys and
  // touches.
  const Case cases[] = {
      {"chapters", eng::InputEventType::JoypadButton, "gamepad", -1},
      {"chapters", eng::InputEventType::Key, "keyboard", -1},
      {"chapters", eng::InputEventType::ScreenTouch, "touch", -1},
      {"guide", eng::InputEventType::JoypadMotion, "gamepad", 3},
      {"leaderboard", eng::InputEventType::Key, "keyboard", -1},
      {"leaderboard", eng::InputEventType::ScreenTouch, "touch", -1},
  };
  for (const Case& c : cases) {
    show(c.screen);
    // Both hints are reset after show(), so a value left by an earlier row can't make this one
    // pass.
    prefs->hint_input_device.clear();
    prefs->hint_input_id = -1;
    eng::InputEvent ev;
    ev.type = c.type;
    ev.device = 3;
    ev.button = JoyButton::Y;
    ev.axis = JoyAxis::RIGHT_X;
    ev.physical_key = Key::K;
    // The guide and the leaderboard share info_input, while the chapters screen has a handler of
    // its own.
    c.screen == std::string("chapters") ? app->chapter_input(ev) : app->info_input(ev);
    EXPECT_EQ(prefs->hint_input_device, c.device) << c.screen;
    EXPECT_EQ(prefs->hint_input_id, c.id) << c.screen;
  }
}

// --- Guide and leaderboard -----------------------------------------------------------------

TEST_F(MenuNavigationTest, GuideMovesClampTheCardIndex) {
  show("guide");
  struct Step {
    int from;
    int key;
    int to;
  };
  // Left and Right move by one card, Up and Down by two, and the result is held within 0 to 3: Up
  // from 1 would be -1 and becomes 0, Down from 2 would be 4 and becomes 3. A acts as Left.
  const Step steps[] = {{1, Key::RIGHT, 2}, {1, Key::UP, 0}, {2, Key::DOWN, 3}, {3, Key::RIGHT, 3}, {0, Key::LEFT, 0}, {2, Key::A, 1}};
  for (const Step& s : steps) {
    app->guide_card = s.from;
    key(s.key);
    EXPECT_EQ(app->guide_card, s.to) << "from " << s.from;
  }
  eng::JoypadInfo pad_info;  // a connected pad, so that the other axis of the stick is known
  tree->service<eng::Input>().set_joypad_connected(pad_info, true);
  app->guide_card = 0;
  // Down moves 0 to 2 and holds the latch, so the push to the right does nothing. Returning Y to 0
  // doesn't free it while X is still at 0.8; only X at 0.1 brings both axes to rest, and the next
  // push gives 3.
  stick(JoyAxis::LEFT_Y, 0.8f);
  stick(JoyAxis::LEFT_X, 0.8f);  // one latch for both axes
  EXPECT_EQ(app->guide_card, 2);
  stick(JoyAxis::LEFT_Y, 0.0f);
  stick(JoyAxis::LEFT_X, 0.9f);
  EXPECT_EQ(app->guide_card, 2);
  stick(JoyAxis::LEFT_X, 0.1f);
  stick(JoyAxis::LEFT_X, 0.7f);
  EXPECT_EQ(app->guide_card, 3);
}

TEST_F(MenuNavigationTest, WorldPagesStartAtTheCommonPageOnTheGuideAndAtWorldOneOnTheBoard) {
  // On the guide, page -1 is the common page and 0 is world 1, so Q goes from 0 to -1 and the
  // shoulder button then stays there.
  app->guide_chapter = 0;
  show("guide");
  key(Key::Q);
  EXPECT_EQ(app->guide_chapter, -1);
  pad(JoyButton::LEFT_SHOULDER);
  EXPECT_EQ(app->guide_chapter, -1);
  key(Key::E);
  EXPECT_EQ(app->guide_chapter, 0);

  // Q at world 1 changes nothing, so filter 2 survives. The filter and the row are reset only when
  // the world really changes.
  app->board_filter = 2;
  show("leaderboard");
  key(Key::Q);
  EXPECT_EQ(app->board_chapter, 0);
  EXPECT_EQ(app->board_filter, 2);
  pad(JoyButton::RIGHT_SHOULDER);
  EXPECT_EQ(app->board_chapter, 1);
  EXPECT_EQ(app->board_filter, -1);  // a new world shows all its stages from the top
  EXPECT_EQ(app->board_row, 0);
  app->board_chapter = 8;
  key(Key::E);
  EXPECT_EQ(app->board_chapter, 8);
}

TEST_F(MenuNavigationTest, BackKeysOfTheGuideAndTheLeaderboard) {
  struct Case {
    const char* screen;
    int key;
    int button;
    const char* to;
  };
  // A key or button of -1 marks the device the row doesn't use. Escape and B go one step back,
  // from the guide to how, whereas P and START go straight to the start screen.
  const Case cases[] = {
      {"guide", Key::ESCAPE, -1, "how"},
      {"guide", -1, JoyButton::B, "how"},
      {"guide", Key::P, -1, "start"},
      {"guide", -1, JoyButton::START, "start"},
      {"leaderboard", Key::ESCAPE, -1, "start"},
      {"leaderboard", -1, JoyButton::B, "start"},
  };
  for (const Case& c : cases) {
    show(c.screen);
    c.key >= 0 ? key(c.key) : pad(c.button);
    EXPECT_EQ(app->screen, c.to) << c.screen << " " << c.key << " " << c.button;
  }
}

// --- Candy shop touches --------------------------------------------------------------------

TEST_F(MenuNavigationTest, ShopButtonsAnswerOnlyFingersLiftedOverThem) {
  app->screen = "city_shop";  // the touch rule alone, over two buttons of our own
  auto* a = app->ui->create_child<eng::Button>("Buy_a");
  a->set_rect({100, 100, 60, 30});
  auto* b = app->ui->create_child<eng::Button>("Buy_b");
  b->set_rect({300, 100, 60, 30});
  int pressed_a = 0, pressed_b = 0;
  a->pressed.connect(a, [&] { ++pressed_a; });
  b->pressed.connect(b, [&] { ++pressed_b; });
  // on_a and on_b are the centres of the two buttons, and off lies below both. Touches run no
  // frame of their own, so frames(1) closes each gesture and gives a wrong press the chance to be
  // counted.
  const eng::Vec2 on_a{130, 115}, on_b{330, 115}, off{130, 200};

  touch(on_a, true);  // slides off before it is lifted
  drag(off);
  touch(off, false);
  frames(1);
  touch(on_a, true);  // down on one button, up on the other
  touch(on_b, false);
  frames(1);
  touch(on_a, true);  // cancelled by the system
  touch(on_a, false, 0, true);
  frames(1);
  EXPECT_EQ(pressed_a + pressed_b, 0);

  touch(on_a, true, 0);  // two fingers, each on its own button
  touch(on_b, true, 1);
  // The second finger lifts first, so each release has to be matched to its own press by finger
  // index, not by order.
  touch(on_b, false, 1);
  touch(on_a, false, 0);
  frames(1);
  EXPECT_EQ(pressed_a, 1);  // the mouse emulated from finger 0 presses nothing more
  EXPECT_EQ(pressed_b, 1);
  EXPECT_TRUE(app->shop_touches.empty());
}

// --- From the start screen and back, with one kind of device each ---------------------------

TEST_F(MenuNavigationTest, KeyboardJourney) {
  show("start");
  // Listed in the order of the buttons below Start_play, so entry i is reached with i + 1 Downs.
  // That count holds only if each return puts the focus back on Start_play, which the loop checks.
  const char* others[] = {"how", "settings", "leaderboard"};
  for (int i = 0; i < 3; ++i) {
    for (int d = 0; d <= i; ++d) key(Key::DOWN);
    key(Key::ENTER);
    expect_screen(others[i]);
    key(Key::ESCAPE);
    expect_screen("start", "Start_play");
  }
  key(Key::ENTER);
  expect_screen("chapters", "Stage_1_1");
  key(Key::RIGHT);
  key(Key::ENTER);
  expect_screen("game");
  EXPECT_EQ(started.back(), "1-2");
  key(Key::P);
  expect_screen("pause", "Pause_resume");
  key(Key::ENTER);
  expect_screen("game");
  // Escape pauses a running stage. The focus starts on Pause_resume, so two Downs pass Pause_retry
  // and reach Pause_settings.
  key(Key::ESCAPE);
  key(Key::DOWN);
  key(Key::DOWN);
  key(Key::ENTER);
  expect_screen("settings");
  key(Key::ESCAPE);
  expect_screen("pause", "Pause_resume");
  EXPECT_TRUE(tree->is_paused());
  for (int d = 0; d < 3; ++d) key(Key::DOWN);
  EXPECT_EQ(focused_name(), "Pause_menu");
  key(Key::ENTER);
  expect_screen("chapters", "Stage_1_2");
  key(Key::ESCAPE);
  expect_screen("start", "Start_play");
}

TEST_F(MenuNavigationTest, GamepadJourney) {
  show("start");
  const char* others[] = {"how", "settings", "leaderboard"};
  for (int i = 0; i < 3; ++i) {
    for (int d = 0; d <= i; ++d) pad(JoyButton::DPAD_DOWN);
    pad(JoyButton::A);
    expect_screen(others[i]);
    pad(JoyButton::B);
    expect_screen("start", "Start_play");
  }
  pad(JoyButton::A);
  expect_screen("chapters", "Stage_1_1");
  // One world on and one back ends at the first stage of world 1 again, so the move to the right
  // still selects 1-2.
  pad(JoyButton::RIGHT_SHOULDER);
  pad(JoyButton::LEFT_SHOULDER);
  pad(JoyButton::DPAD_RIGHT);
  pad(JoyButton::A);
  expect_screen("game");
  EXPECT_EQ(started.back(), "1-2");
  pad(JoyButton::START);
  expect_screen("pause", "Pause_resume");
  pad(JoyButton::B);
  expect_screen("game");
  // The second pause is left with A on the focused resume button, after B has closed the first
  // one.
  pad(JoyButton::START);
  pad(JoyButton::A);
  expect_screen("game");
  pad(JoyButton::START);
  pad(JoyButton::DPAD_DOWN);
  pad(JoyButton::DPAD_DOWN);
  pad(JoyButton::A);
  expect_screen("settings");
  pad(JoyButton::B);
  expect_screen("pause", "Pause_resume");
  for (int d = 0; d < 3; ++d) pad(JoyButton::DPAD_DOWN);
  pad(JoyButton::A);
  expect_screen("chapters", "Stage_1_2");
  pad(JoyButton::B);
  expect_screen("start", "Start_play");
}

TEST_F(MenuNavigationTest, TouchJourney) {
  const char* others[][2] = {{"Start_how", "how"}, {"Start_settings", "settings"}, {"Start_leaderboard", "leaderboard"}};
  for (const auto& [name, screen] : others) {
    show("start");
    tap(name);
    expect_screen(screen);  // their own back buttons are theirs to test
  }
  show("start");
  tap("Start_play");
  expect_screen("chapters");
  // Three controls change the world in turn: the row entry, the island and the arrow, giving
  // indexes 2, 1 and 0.
  tap("World_3");
  EXPECT_EQ(app->chapter_focus, 2);
  tap("Island_2");
  EXPECT_EQ(app->chapter_focus, 1);
  tap("WorldPrev");
  EXPECT_EQ(app->chapter_focus, 0);
  tap("ChapterBack");
  expect_screen("start");
  tap("Start_play");
  tap("Stage_1_2");
  expect_screen("chapters");
  tap("Stage_1_2");
  expect_screen("game");
  EXPECT_EQ(started.back(), "1-2");

  // The fake host stands in for the stage, so its signal is emitted by hand. The frame comes
  // before the tap, which needs the pause button to exist and have its place.
  host()->pause_requested.emit();  // the pause box of the stage's HUD
  frames(1);
  tap("Pause_resume");
  expect_screen("game");
  host()->pause_requested.emit();
  frames(1);
  tap("Pause_menu");
  expect_screen("chapters");
  tap("ChapterPlay");
  expect_screen("game");
  host()->pause_requested.emit();
  frames(1);
  tap("Pause_retry");
  expect_screen("game");
  // The second tap on the card, ChapterPlay and the retry each start 1-2 once; resuming adds no
  // entry.
  EXPECT_EQ(started, (std::vector<std::string>{"1-2", "1-2", "1-2"}));
  host()->pause_requested.emit();
  frames(1);
  tap("Pause_settings");
  expect_screen("settings");
  EXPECT_TRUE(app->settings_from_pause);
}

}  // namespace
}  // namespace noralune
