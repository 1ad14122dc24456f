// The touch controls: touches, drags and pause taps injected as events, the input actions of
// the game merged in, and the drawing on the recorded commands.
#include "src/classic/controls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/canvas/canvas_layer.hpp"
#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/text/font.hpp"
#include "src/stage_ui/hud_bar.hpp"
#include "stage_ui/hud_fixture.hpp"

namespace noralune {
namespace {

using eng::InputEvent;
using eng::InputEventType;
using eng::Vec2;

// Sits before the controls in the tree, so it sees in `input` only what they leave alone; and
// reads the facade in its physics step, as the heroine does.
class Probe : public eng::Node {
 public:
  Probe() : eng::Node("Probe") {}
  std::vector<int> touches_seen;  // indices of touch and drag events that reached it
  Controls* controls = nullptr;
  bool jump_pressed = false;
  bool bubble_pressed = false;

 protected:
  void input(InputEvent& ev) override {
    if (ev.is_touch()) touches_seen.push_back(ev.index);
  }
  void physics_process(double) override {
    if (!controls) return;
    jump_pressed = controls->jump_pressed();
    bubble_pressed = controls->bubble_pressed();
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  // The probe has to be created before the layer to stand ahead of the controls in the tree; its
  // pointer is filled in once they exist. One frame runs here, before the first event of a test.
  ControlsTest() : world("controls") {
    probe = world.tree->root()->create_child<Probe>();
    layer = world.tree->root()->create_child<eng::CanvasLayer>("HudLayer", 1);
    controls = layer->create_child<Controls>();
    controls->pause_rect = HudBar::pause_rect(*world.tree->root());
    controls->pause_tapped.connect(controls, [this] { ++taps; });
    probe->controls = controls;
    world.tree->step_frame();
  }

  // Hands over the event and runs a whole frame, physics step included. Each touch, drag or key
  // therefore costs one frame, and the probe's two flags hold what the facade answered during that
  // frame.
  void send(const InputEvent& ev) {
    world.tree->service<eng::Input>().parse_input_event(ev);
    world.tree->step_frame();
  }
  void touch(int index, Vec2 at, bool pressed = true, bool canceled = false) {
    InputEvent ev;
    ev.type = InputEventType::ScreenTouch;
    ev.index = index;
    ev.position = at;
    ev.pressed = pressed;
    ev.canceled = canceled;
    send(ev);
  }
  void lift(int index, Vec2 at) { touch(index, at, false); }
  void drag(int index, Vec2 at) {
    InputEvent ev;
    ev.type = InputEventType::ScreenDrag;
    ev.index = index;
    ev.position = at;
    send(ev);
  }
  void key(int physical_key, bool pressed) {
    InputEvent ev;
    ev.type = InputEventType::Key;
    ev.physical_key = physical_key;
    ev.pressed = pressed;
    send(ev);
  }
  // True once the probe has received an event with this index. The record is not emptied between
  // touches, so a test uses a fresh index or clears it before asking about the same finger again.
  bool left_alone(int index) const {
    return std::find(probe->touches_seen.begin(), probe->touches_seen.end(), index) != probe->touches_seen.end();
  }
  Vec2 pause_point() const { return controls->pause_rect.center(); }

  hud_test::HudWorld world;
  Probe* probe = nullptr;
  eng::CanvasLayer* layer = nullptr;
  Controls* controls = nullptr;
  int taps = 0;
};

TEST_F(ControlsTest, SitInTheSafeRectangle) {
  EXPECT_EQ(controls->joy_center(), Vec2(42.4f, 232));
  EXPECT_EQ(controls->jump_center(), Vec2(452, 232));
  EXPECT_EQ(controls->bubble_center(), Vec2(402.4f, 232));
  // The touch rectangle is 43.2 by 40 around its centre: 100 - 21.6 = 78.4 and 100 - 20 = 80.
  EXPECT_EQ(controls->button_rect(Vec2{100, 100}), (eng::Rect2{78.4f, 80, 43.2f, 40}));
  EXPECT_EQ(controls->size(), Vec2(480, 270));

  // Cut-outs of 20 on the left and 10 at the bottom move them in.
  world.tree->root()->set_meta("qa_safe_insets", eng::Array{20, 0, 0, 10});
  // The left inset moves the joystick from 42.4 to 62.4 and the bottom one lifts both controls
  // from 232 to 222. The jump button keeps x = 452 because the right inset is 0.
  EXPECT_EQ(controls->joy_center(), Vec2(62.4f, 222));
  EXPECT_EQ(controls->jump_center(), Vec2(452, 222));
}

TEST_F(ControlsTest, JoystickFollowsItsFingerWithinItsTravel) {
  const Vec2 c = controls->joy_center();
  // Full travel is 21.6 units, so an offset of 10.8 reads as half.
  touch(1, c + Vec2{10.8f, 0});
  EXPECT_FALSE(left_alone(1));
  EXPECT_EQ(controls->joystick_id, 1);
  EXPECT_FLOAT_EQ(controls->axis(), 0.5f);
  drag(1, c + Vec2{0, 60});  // beyond its travel: a full push down
  EXPECT_FLOAT_EQ(controls->joystick.y, 1.0f);
  EXPECT_FLOAT_EQ(controls->joystick_y(), 1.0f);
  // The recorded touch keeps the finger's true position; the clamp to full travel applies to the
  // joystick value.
  EXPECT_EQ(controls->touches.at(1), (c + Vec2{0, 60}));
  lift(1, c + Vec2{0, 60});
  EXPECT_EQ(controls->joystick_id, -1);
  EXPECT_EQ(controls->joystick, Vec2());
  EXPECT_TRUE(controls->touches.empty());

  // A second finger cannot take a joystick that is held.
  touch(1, c);
  touch(2, c + Vec2{5, 0});
  EXPECT_EQ(controls->joystick_id, 1);
  EXPECT_TRUE(left_alone(2));
}

TEST_F(ControlsTest, ButtonsHoldUntilLiftedAndTheirEdgeLastsUntilEndFrame) {
  touch(3, controls->jump_center());
  EXPECT_TRUE(controls->jump_edge);
  EXPECT_TRUE(probe->jump_pressed);
  EXPECT_TRUE(controls->jump_held());
  // The edge outlived the frame that set it; end_frame is what clears it. The hold is separate and
  // follows the finger.
  controls->end_frame();
  EXPECT_FALSE(controls->jump_pressed());
  EXPECT_TRUE(controls->jump_held());

  // Sliding anywhere keeps the hold; sliding onto the other button does not press it.
  drag(3, controls->bubble_center());
  // The hold belongs to the finger's index, not to where the finger is now, and a button takes a
  // finger when it goes down, not when it slides in.
  EXPECT_TRUE(controls->jump_held());
  EXPECT_FALSE(controls->bubble_held());
  EXPECT_FALSE(controls->bubble_edge);
  lift(3, controls->bubble_center());
  EXPECT_FALSE(controls->jump_held());

  // A finger pressed again without a release lets go of what it held first.
  touch(3, controls->jump_center());
  touch(3, controls->bubble_center());
  EXPECT_FALSE(controls->jump_held());
  EXPECT_TRUE(controls->bubble_held());
  lift(3, controls->bubble_center());

  touch(4, controls->bubble_center() + Vec2{20, 0});  // inside its 43.2 x 40 rectangle
  EXPECT_TRUE(controls->bubble_pressed());
  EXPECT_TRUE(controls->bubble_held());
  controls->clear();
  EXPECT_FALSE(controls->bubble_pressed());
  EXPECT_FALSE(controls->bubble_held());
  EXPECT_TRUE(controls->touches.empty());
}

TEST_F(ControlsTest, HidingClearsEveryTouchAndStopsTakingThem) {
  touch(1, controls->joy_center() + Vec2{-21.6f, 0});
  touch(2, controls->jump_center());
  touch(3, controls->bubble_center());
  ASSERT_TRUE(controls->jump_held() && controls->bubble_held());
  ASSERT_EQ(controls->axis(), -1.0f);

  controls->set_touch_visible(false);
  EXPECT_FALSE(controls->touch_visible());
  EXPECT_FALSE(controls->jump_held());
  EXPECT_FALSE(controls->bubble_held());
  EXPECT_FALSE(controls->jump_pressed());
  EXPECT_EQ(controls->axis(), 0.0f);
  EXPECT_TRUE(controls->touches.empty());
  EXPECT_TRUE(controls->jump_ids.empty() && controls->bubble_ids.empty());

  // Indices 5 and 6 are new to the probe, so finding them in its list shows that the hidden
  // controls let these touches pass.
  touch(5, controls->jump_center());
  touch(6, controls->joy_center());
  EXPECT_TRUE(left_alone(5));
  EXPECT_TRUE(left_alone(6));
  EXPECT_FALSE(controls->jump_held());
  EXPECT_TRUE(hud_test::redraw(*controls).commands.empty());
}

TEST_F(ControlsTest, AFingerSlidingOntoTheJoystickTakesItOnlyIfNothingTookItFirst) {
  const Vec2 c = controls->joy_center();
  // An empty spot, so no control claims the finger and it stays free for the joystick to take on a
  // later drag.
  touch(1, {240, 150});
  EXPECT_TRUE(left_alone(1));
  drag(1, c + Vec2{0, -10.8f});
  EXPECT_EQ(controls->joystick_id, 1);
  EXPECT_FLOAT_EQ(controls->joystick.y, -0.5f);
  EXPECT_TRUE(controls->touches.contains(1));
  lift(1, c);
  EXPECT_EQ(controls->joystick_id, -1);

  // This finger already belongs to the jump button. Passing over the joystick neither moves the
  // stick nor ends the hold.
  touch(2, controls->jump_center());
  drag(2, c + Vec2{10.8f, 0});
  EXPECT_EQ(controls->joystick_id, -1);
  EXPECT_EQ(controls->axis(), 0.0f);
  EXPECT_TRUE(controls->jump_held());
}

TEST_F(ControlsTest, APauseTapPausesOnlyWhenItStaysInThePauseBox) {
  struct Case {
    const char* name;
    bool visible;
    bool slide_out_and_back;
    bool canceled;
    int taps;
  };
  // The last row expects a tap although the controls are hidden: hiding them does not turn off the
  // pause box.
  const Case cases[] = {
      {"tap", true, false, false, 1},
      {"slid out and back", true, true, false, 0},
      {"cancelled", true, false, true, 0},
      {"tap with the controls hidden", false, false, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps = 0;
    // Index 7 is used in each row, and a record left by an earlier row would spoil the left_alone
    // check below.
    probe->touches_seen.clear();
    controls->set_touch_visible(c.visible);
    touch(7, pause_point());
    EXPECT_EQ(controls->pause_id, 7);
    EXPECT_FALSE(left_alone(7));
    if (c.slide_out_and_back) {
      drag(7, {240, 150});
      // Leaving the box gives up the claim for good: the drag back in does not restore pause_id,
      // so the release counts as no tap.
      EXPECT_EQ(controls->pause_id, -1);
      drag(7, pause_point());
    }
    touch(7, pause_point(), false, c.canceled);
    EXPECT_EQ(taps, c.taps);
    EXPECT_EQ(controls->pause_id, -1);
    EXPECT_TRUE(controls->touches.empty());
  }
}

TEST_F(ControlsTest, TheJoystickDecidesTheAxisOnlyBeyondItsDeadZone) {
  struct Case {
    float push;     // the joystick's x
    int held_key;   // 0: none
    float axis;
  };
  const Case cases[] = {
      {0.1f, eng::Key::D, 1.0f},       // barely pushed: the key decides
      {0.14f, eng::Key::A, -1.0f},
      {-0.5f, eng::Key::D, -0.5f},     // pushed further: the joystick wins over the key
      {1.0f, eng::Key::LEFT, 1.0f},
      {0.1f, 0, 0.0f},                 // nothing else: a small push counts for nothing
  };
  const Vec2 c = controls->joy_center();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.push);
    if (k.held_key) key(k.held_key, true);
    // Turns the wanted joystick value into a finger offset: a push of -0.5 lands 10.8 units left
    // of the centre.
    touch(1, c + Vec2{k.push * Controls::JOY_TRAVEL, 0});
    // The joystick keeps its raw value even where axis() ignores it: in the last row it reads 0.1
    // while the axis is 0.
    EXPECT_NEAR(controls->joystick.x, k.push, 1e-5f);
    EXPECT_NEAR(controls->axis(), k.axis, 1e-5f);
    lift(1, c);
    if (k.held_key) key(k.held_key, false);
  }
}

TEST_F(ControlsTest, ActionsOfKeysAndPadsCountLikeTheButtons) {
  key(eng::Key::SPACE, true);
  EXPECT_TRUE(probe->jump_pressed);
  EXPECT_TRUE(controls->jump_held());
  // A second frame with the key still down: the press has had its one step and the hold goes on,
  // with no end_frame call needed.
  world.tree->step_frame();
  EXPECT_FALSE(probe->jump_pressed);
  EXPECT_TRUE(controls->jump_held());
  key(eng::Key::SPACE, false);
  EXPECT_FALSE(controls->jump_held());

  InputEvent pad;
  pad.type = InputEventType::JoypadButton;
  pad.button = eng::JoyButton::X;
  pad.pressed = true;
  send(pad);
  EXPECT_TRUE(probe->bubble_pressed);
  EXPECT_TRUE(controls->bubble_held());
  pad.pressed = false;
  send(pad);
  EXPECT_FALSE(controls->bubble_held());

  InputEvent stick;
  stick.type = InputEventType::JoypadMotion;
  stick.axis = eng::JoyAxis::LEFT_X;
  stick.axis_value = -1.0f;
  send(stick);
  EXPECT_FLOAT_EQ(controls->axis(), -1.0f);
}

TEST_F(ControlsTest, TouchesAreReadInTheControlsOwnCoordinates) {
  layer->offset = {30, -20};
  layer->scale = {0.5f, 0.5f};
  // The layer shifts and halves the controls, so a screen position has to be taken back through
  // its transform before it is compared with a button.
  const Vec2 on_screen = layer->get_transform().xform(controls->jump_center());
  touch(1, on_screen);
  EXPECT_TRUE(controls->jump_held());
  touch(2, controls->jump_center());  // where it would be without the layer's placement
  EXPECT_TRUE(left_alone(2));
}

TEST_F(ControlsTest, CaptionsShrinkToFitDownToSix) {
  EXPECT_EQ(controls->label_size("Jump"), 10);
  const std::string wide = "Zıplamak için dokunun";
  // Guards the test's own premise: this text is too wide even at 6, so a result of 6 is the lower
  // limit and not a fit.
  ASSERT_GT(world.prefs->font->string_width(wide, 6), Controls::LABEL_WIDTH);
  EXPECT_EQ(controls->label_size(wide), 6);
  // A caption that fits only below 10 takes the largest size at which it fits.
  const std::string medium = "Baloncukk";
  const int size = controls->label_size(medium);
  EXPECT_LT(size, 10);
  EXPECT_GT(size, 6);
  EXPECT_LE(world.prefs->font->string_width(medium, static_cast<float>(size)), Controls::LABEL_WIDTH);
  // One size larger no longer fits, which proves that the largest fitting size was chosen.
  EXPECT_GT(world.prefs->font->string_width(medium, static_cast<float>(size + 1)), Controls::LABEL_WIDTH);

  // The drawn caption of a long text is centred at size 6, wider than its 46 units.
  world.prefs->strings.set("en", eng::Dictionary{{"jump", wide}, {"bubble", "Bubble"}});
  const eng::CommandList& list = hud_test::redraw(*controls);
  const eng::DrawCommand* caption = hud_test::text_command(list, wide);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(hud_test::text_size(list, *caption), 6);
  // Captions are drawn from their left end in the button's own coordinates, so starting half the
  // width to the left of 0 centres them.
  EXPECT_FLOAT_EQ(caption->a.x, -world.prefs->font->string_width(wide, 6) / 2);
  EXPECT_EQ(caption->a.y, 19);
  const eng::DrawCommand* bubble = hud_test::text_command(list, "Bubble");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(hud_test::text_size(list, *bubble), 10);
  EXPECT_EQ(bubble->a.y, 20);
}

TEST_F(ControlsTest, DrawsTheJoystickAndButtonsAtTheirCentresWithTheKnobPushed) {
  touch(1, controls->joy_center() + Vec2{0, Controls::JOY_TRAVEL});
  const eng::CommandList& list = hud_test::redraw(*controls);
  // The commands are told apart by transform: each control is drawn around its own centre at scale
  // 0.8.
  const eng::Transform2D joy{{0.8f, 0}, {0, 0.8f}, controls->joy_center()};
  const eng::Transform2D jump{{0.8f, 0}, {0, 0.8f}, controls->jump_center()};
  const eng::Transform2D bubble{{0.8f, 0}, {0, 0.8f}, controls->bubble_center()};
  int joystick_discs = 0, knobs = 0, arrows = 0, boxes = 0;
  for (const eng::DrawCommand& c : list.commands) {
    if (c.kind == eng::DrawKind::Circle && c.transform == joy) {
      joystick_discs += c.radius == 37 && c.a == Vec2();
      // The knob of a full push sits at 25 in drawing units, which is 20 on the controls' scale.
      knobs += c.radius == 15 && c.a == Vec2(0, 25);
    }
    if (c.kind == eng::DrawKind::Polygon && c.transform == joy) ++arrows;
    if (c.kind == eng::DrawKind::StyleBox && (c.transform == jump || c.transform == bubble)) {
      // At scale 0.8 this box of 54 by 50 covers 43.2 by 40, the same size as the touch rectangle.
      EXPECT_EQ(c.rect, eng::Rect2(-27, -25, 54, 50));
      ++boxes;
    }
  }
  EXPECT_EQ(joystick_discs, 1);
  EXPECT_EQ(knobs, 1);
  EXPECT_EQ(arrows, 4);
  EXPECT_EQ(boxes, 2);
}

}  // namespace
}  // namespace noralune
