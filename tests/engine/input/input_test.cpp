/*
 * Feeds made-up events to the Input service and checks the held state of actions, the frames in
 * which a press or release counts as new, and the events that nodes receive. parse_input_event()
 * changes what is held at once, as the checks made without stepping a frame show, while the hooks
 * of a node look at the just-pressed state as frames run. InputMap decides which events belong to
 * an action. Both services come from the tree of the fixture, so a test reaches the same state as
 * the nodes in it.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_map.hpp"

namespace eng {
namespace {

// Notes in which frames the physics and process hooks saw "jump" as just pressed.
class JumpWatcher : public Node {
 public:
  // Frame numbers in the order seen. One entry is added per hook call, so two physics steps of one
  // frame that both saw the press would list that frame twice.
  std::vector<uint64_t> physics_frames, process_frames, released_frames;

 protected:
  void physics_process(double) override {
    // Asked separately from process(), because a frame may run no physics step at all and the
    // press then has to wait for one.
    if (input().is_action_just_pressed("jump")) physics_frames.push_back(get_tree()->frame_count());
  }
  void process(double) override {
    if (input().is_action_just_pressed("jump")) process_frames.push_back(get_tree()->frame_count());
    if (input().is_action_just_released("jump")) released_frames.push_back(get_tree()->frame_count());
  }

 private:
  Input& input() { return get_tree()->service<Input>(); }
};

// Modifier flags keep their defaults; a test that needs Shift sets it on the returned event.
InputEvent key(int physical, bool pressed, bool echo = false) {
  InputEvent ev;
  ev.type = InputEventType::Key;
  ev.physical_key = physical;
  ev.pressed = pressed;
  ev.echo = echo;
  return ev;
}

InputEvent button(int b, bool pressed) {
  InputEvent ev;
  ev.type = InputEventType::JoypadButton;
  ev.button = b;
  ev.pressed = pressed;
  return ev;
}

// The value is signed: on LEFT_Y a negative one is the stick pushed up, the half that "jump" is
// bound to.
InputEvent axis(int a, float value) {
  InputEvent ev;
  ev.type = InputEventType::JoypadMotion;
  ev.axis = a;
  ev.axis_value = value;
  return ev;
}

// gtest builds a new fixture for each test, so held keys and changed bindings do not leak from one
// test into the next. The watcher is made through the root node and the pointer kept here is not
// deleted by the fixture.
class InputTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& map = tree.service<InputMap>();
    map.add_action("jump");
    map.action_add_binding("jump", InputBinding::key(Key::SPACE));
    map.action_add_binding("jump", InputBinding::joy_button(JoyButton::A));
    map.action_add_binding("jump", InputBinding::joy_axis(JoyAxis::LEFT_Y, -1));
    watcher = tree.root()->create_child<JumpWatcher>();
  }
  Input& input() { return tree.service<Input>(); }
  SceneTree tree;
  JumpWatcher* watcher = nullptr;
};

TEST_F(InputTest, EachSourceIsJustPressedInExactlyOneFrame) {
  struct Case {
    const char* source;
    InputEvent press;
    InputEvent release;
  };
  const Case cases[] = {
      {"key", key(Key::SPACE, true), key(Key::SPACE, false)},
      {"pad button", button(JoyButton::A, true), button(JoyButton::A, false)},
      {"stick up", axis(JoyAxis::LEFT_Y, -0.9f), axis(JoyAxis::LEFT_Y, 0.0f)},
  };
  for (const Case& c : cases) {
    watcher->physics_frames.clear();
    watcher->process_frames.clear();
    watcher->released_frames.clear();
    // Read before the event goes in: a press parsed between frames belongs to the next frame
    // stepped, whose hooks still see this count.
    uint64_t frame = tree.frame_count();
    input().parse_input_event(c.press);
    // Held for four frames, so an edge that lasted longer than one would be listed more than once.
    for (int i = 0; i < 4; ++i) tree.step_frame();
    EXPECT_TRUE(input().is_action_pressed("jump")) << c.source;
    input().parse_input_event(c.release);
    tree.step_frame();
    EXPECT_EQ(watcher->physics_frames, std::vector<uint64_t>{frame}) << c.source;
    EXPECT_EQ(watcher->process_frames, std::vector<uint64_t>{frame}) << c.source;
    // The press was held through frames frame to frame + 3, and the release is parsed after those.
    // Starting at frame 10, the lists read 10, 10 and 14.
    EXPECT_EQ(watcher->released_frames, std::vector<uint64_t>{frame + 4}) << c.source;
    EXPECT_FALSE(input().is_action_pressed("jump")) << c.source;
  }
}

TEST_F(InputTest, AFrameWithoutPhysicsStepsHandsThePressToTheNextStep) {
  input().parse_input_event(key(Key::SPACE, true));
  // Four frames of 1/240 s add up to 1/60 s, when the first step is due. The process hook sees the
  // press once, in an earlier frame; the physics hook must still get it, or short presses would be
  // lost to code that runs there.
  tree.iterate(1.0 / 240.0);  // no physics step in this frame
  tree.iterate(1.0 / 240.0);
  tree.iterate(1.0 / 240.0);
  tree.iterate(1.0 / 240.0);  // the first step comes now
  EXPECT_EQ(watcher->process_frames.size(), 1u);
  EXPECT_EQ(watcher->physics_frames.size(), 1u);
}

TEST_F(InputTest, StickInsideTheDeadZoneAndEchoesDoNothing) {
  input().parse_input_event(axis(JoyAxis::LEFT_Y, -0.3f));  // dead zone 0.5
  tree.step_frame();
  EXPECT_FALSE(input().is_action_pressed("jump"));
  EXPECT_EQ(input().get_action_strength("jump"), 0.0f);
  EXPECT_TRUE(watcher->process_frames.empty());

  input().parse_input_event(axis(JoyAxis::LEFT_Y, -0.75f));
  // (0.75 - 0.5) / (1 - 0.5) = 0.5, so strength grows from 0 at the edge of the dead zone instead
  // of jumping to 0.5 there. The raw strength leaves out this rescaling.
  EXPECT_FLOAT_EQ(input().get_action_strength("jump"), 0.5f);  // rescaled past the dead zone
  EXPECT_FLOAT_EQ(input().get_action_raw_strength("jump"), 0.75f);
  // The stick lets go first, since a key pressed while it holds the action would be no new press.
  // Clearing the list then drops whatever the stick left in it.
  input().parse_input_event(axis(JoyAxis::LEFT_Y, 0.0f));
  tree.step_frame();

  watcher->process_frames.clear();
  input().parse_input_event(key(Key::SPACE, true));
  tree.step_frame();
  input().parse_input_event(key(Key::SPACE, true, true));  // auto-repeat
  tree.step_frame();
  EXPECT_EQ(watcher->process_frames.size(), 1u);
  EXPECT_FALSE(tree.service<InputMap>().is_action_pressed(key(Key::SPACE, true, true), "jump"));
  // The last argument lets echoes count as presses, which the call above refuses by default.
  EXPECT_TRUE(tree.service<InputMap>().is_action_pressed(key(Key::SPACE, true, true), "jump", true));
}

TEST_F(InputTest, TwoSourcesHoldTheActionUntilBothLetGo) {
  input().parse_input_event(key(Key::SPACE, true));
  input().parse_input_event(button(JoyButton::A, true));
  input().parse_input_event(key(Key::SPACE, false));
  // The release of the key must not end the action while the button still holds it.
  EXPECT_TRUE(input().is_action_pressed("jump"));
  input().parse_input_event(button(JoyButton::A, false));
  EXPECT_FALSE(input().is_action_pressed("jump"));
  // Holds the action from code with no device behind it, so no release event would ever end it;
  // release_all() has to cover this case too.
  input().action_press("jump");
  EXPECT_TRUE(input().is_action_pressed("jump"));
  input().release_all();
  EXPECT_FALSE(input().is_action_pressed("jump"));
}

TEST_F(InputTest, ModifiersSeparateFocusNextFromFocusPrevious) {
  auto& map = tree.service<InputMap>();
  InputEvent tab = key(Key::TAB, true);
  InputEvent shift_tab = tab;
  shift_tab.shift = true;
  // Each event must match one of the two actions and not the other, or a single key press would
  // move the focus both ways.
  EXPECT_TRUE(map.is_action_pressed(tab, "ui_focus_next"));
  EXPECT_FALSE(map.is_action_pressed(tab, "ui_focus_prev"));
  EXPECT_TRUE(map.is_action_pressed(shift_tab, "ui_focus_prev"));
  EXPECT_FALSE(map.is_action_pressed(shift_tab, "ui_focus_next"));
  // Plain bindings ignore extra modifiers: Shift held while jumping still jumps.
  EXPECT_TRUE(map.is_action_pressed([] { auto e = key(Key::SPACE, true); e.shift = true; return e; }(), "jump"));
}

TEST_F(InputTest, ActionsComeAndGoAtRunTime) {
  auto& map = tree.service<InputMap>();
  // SetUp adds none of these: the map comes with them.
  for (const char* ui : {"ui_accept", "ui_cancel", "ui_up", "ui_down", "ui_left", "ui_right", "ui_focus_next", "ui_focus_prev"}) {
    EXPECT_TRUE(map.has_action(ui)) << ui;
  }
  map.erase_action("jump");
  EXPECT_FALSE(map.has_action("jump"));
  input().parse_input_event(key(Key::SPACE, true));
  EXPECT_FALSE(input().is_action_pressed("jump"));
  // Keys are tracked apart from the actions, so the key reads as held although nothing is bound to
  // it any more.
  EXPECT_TRUE(input().is_physical_key_pressed(Key::SPACE));
}

TEST_F(InputTest, TheFirstFingerActsAsTheMouseWithTheEmulationDevice) {
  // Keeps mouse button events only, so the touches themselves do not upset the count.
  struct MouseLog : Node {
    std::vector<InputEvent> seen;
    void input(InputEvent& ev) override {
      if (ev.type == InputEventType::MouseButton) seen.push_back(ev);
    }
  };
  auto* log = tree.root()->create_child<MouseLog>();
  InputEvent touch;
  touch.type = InputEventType::ScreenTouch;
  touch.position = {40, 30};
  touch.pressed = true;
  input().parse_input_event(touch);
  // Everything else is unchanged, so the index alone decides that no second click is made.
  touch.index = 1;  // a second finger is only a touch
  input().parse_input_event(touch);
  tree.step_frame();
  ASSERT_EQ(log->seen.size(), 1u);
  // The device id is what tells a click made from a touch apart from one of a real mouse.
  EXPECT_EQ(log->seen[0].device, DEVICE_ID_EMULATION);
  EXPECT_EQ(log->seen[0].position, (Vec2{40, 30}));
  EXPECT_TRUE(input().is_mouse_button_pressed(MouseButton::LEFT));
}

TEST_F(InputTest, GamepadsConnectAndLeaveLettingGoOfTheirButtons) {
  std::vector<std::pair<int, bool>> seen;
  input().joy_connection_changed.connect([&](int d, bool c) { seen.emplace_back(d, c); });
  JoypadInfo pad;
  // button() and axis() leave the device of their events at its default, which the queries for
  // device 0 below rely on.
  pad.device = 0;
  pad.name = "Test Pad";
  pad.vendor = 0x1234;
  input().set_joypad_connected(pad, true);
  input().parse_input_event(button(JoyButton::A, true));
  input().parse_input_event(axis(JoyAxis::LEFT_X, 0.5f));
  EXPECT_TRUE(input().is_joy_button_pressed(0, JoyButton::A));
  EXPECT_EQ(input().get_joy_axis(0, JoyAxis::LEFT_X), 0.5f);
  EXPECT_EQ(input().get_joy_name(0), "Test Pad");
  EXPECT_EQ(input().joypad(0)->vendor, 0x1234);
  // No release event is sent for the button, so the disconnect itself has to let go of it;
  // otherwise "jump" would stay held.
  input().set_joypad_connected(pad, false);
  EXPECT_FALSE(input().is_action_pressed("jump"));
  EXPECT_TRUE(input().get_connected_joypads().empty());
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
  input().start_joy_vibration(0, 1.0f, 1.0f, 0.2);  // no backend: quietly nothing
  EXPECT_EQ(input().key_display_name(Key::SPACE), "Space");
}

}  // namespace
}  // namespace eng
