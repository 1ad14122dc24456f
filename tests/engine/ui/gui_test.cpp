/*
 * Drives the GUI service through a real scene tree: made-up key and mouse events go in through
 * SceneTree::dispatch_input(), and the tests read back focus, button signals, hit tests, slider
 * values and layout. The fixture holds the tree, so a test starts with an empty one and no focus
 * or scroll offset crosses over from another test. Within a test the order of steps matters,
 * because each step starts from the focus, pointer state or value that the step before it left.
 */
#include "engine/ui/gui.hpp"

#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_map.hpp"
#include "engine/input/keys.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/h_slider.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/v_box_container.hpp"

namespace eng {
namespace {

// The physical key is the only key identity filled in. The tests send no release after a press, so
// what they expect has to happen on the press alone.
InputEvent key(int physical, bool pressed = true) {
  InputEvent ev;
  ev.type = InputEventType::Key;
  ev.physical_key = physical;
  ev.pressed = pressed;
  return ev;
}

// A device of 0 stands for an ordinary mouse here; the button test passes DEVICE_ID_EMULATION
// instead to play a touch.
InputEvent mouse(Vec2 at, bool pressed, int device = 0) {
  InputEvent ev;
  ev.type = InputEventType::MouseButton;
  ev.index = MouseButton::LEFT;
  ev.position = at;
  ev.pressed = pressed;
  ev.device = device;
  return ev;
}

InputEvent motion(Vec2 at, Vec2 relative = {}) {
  InputEvent ev;
  ev.type = InputEventType::MouseMotion;
  ev.position = at;
  ev.relative = relative;
  return ev;
}

class GuiTest : public testing::Test {
 protected:
  Button* button(const char* name, Rect2 rect, Node* parent = nullptr) {
    auto* b = (parent ? parent : tree.root())->create_child<Button>(name);
    b->set_rect(rect);
    return b;
  }
  // Takes the event by value, so the handled flag set during dispatch is lost; a test that needs
  // it calls dispatch_input() on its own event.
  void send(InputEvent ev) { tree.dispatch_input(ev); }
  Gui& gui() { return tree.service<Gui>(); }
  SceneTree tree;
};

TEST_F(GuiTest, FocusMovesToTheNearestControlInTheDirectionPreferringOverlap) {
  // A row of three, and a row of two below it, the second nearer to the middle one.
  Button* left = button("Left", {10, 10, 40, 20});
  Button* middle = button("Middle", {100, 10, 40, 20});
  Button* right = button("Right", {190, 10, 40, 20});
  Button* below_far = button("BelowFar", {10, 100, 40, 20});
  Button* below_near = button("BelowNear", {110, 60, 40, 20});
  gui();
  left->grab_focus();
  send(key(Key::RIGHT));
  EXPECT_EQ(gui().focus_owner(), middle);
  send(key(Key::RIGHT));
  EXPECT_EQ(gui().focus_owner(), right);
  send(key(Key::RIGHT));  // no wrap-around
  EXPECT_EQ(gui().focus_owner(), right);
  middle->grab_focus();
  send(key(Key::DOWN));
  // BelowNear covers x 110 to 150, which overlaps Middle's 100 to 140, and starts 30 below it.
  // BelowFar shares no columns with Middle and is 70 below.
  EXPECT_EQ(gui().focus_owner(), below_near);
  // An explicit neighbour wins over geometry; disabled and hidden buttons are skipped.
  below_near->set_focus_neighbor(SIDE_LEFT, below_far);
  // Nothing to the left shares rows with BelowNear (y 60 to 80), so it is the neighbour set above
  // that settles the answer.
  send(key(Key::LEFT));
  EXPECT_EQ(gui().focus_owner(), below_far);
  middle->set_disabled(true);
  right->visible = false;
  left->grab_focus();
  send(key(Key::RIGHT));
  // With Middle and Right out of the running, BelowNear is the only control left to the right. It
  // shares no rows with Left, so overlap is a preference and not a condition.
  EXPECT_EQ(gui().focus_owner(), below_near);
  send(key(Key::TAB));  // tree order, wrapping
  EXPECT_EQ(gui().focus_owner(), left);
}

TEST_F(GuiTest, ButtonActivatesOnlyWhenReleasedInsideOrByAccept) {
  Button* b = button("Play", {100, 100, 80, 30});
  int presses = 0, downs = 0, ups = 0;
  b->pressed.connect([&] { ++presses; });
  b->button_down.connect([&] { ++downs; });
  b->button_up.connect([&] { ++ups; });

  // No motion came first, so the press itself has to set the hover state as well.
  send(mouse({120, 110}, true));
  EXPECT_EQ(b->get_draw_mode(), Button::DrawMode::HoverPressed);
  send(motion({300, 200}));
  EXPECT_EQ(b->get_draw_mode(), Button::DrawMode::Normal);
  send(mouse({300, 200}, false));  // released outside
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(downs, 1);
  // button_up pairs with button_down wherever the release lands; only the pressed signal depends
  // on the position.
  EXPECT_EQ(ups, 1);

  send(mouse({120, 110}, true, DEVICE_ID_EMULATION));  // a touch, as the mouse sees it
  send(mouse({125, 112}, false, DEVICE_ID_EMULATION));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(b->has_focus());  // pressing took the focus

  send(key(Key::ENTER));
  EXPECT_EQ(presses, 2);
  b->set_disabled(true);
  send(mouse({120, 110}, true));
  send(mouse({120, 110}, false));
  // A direct press() call is refused like the pointer while the button is disabled, so the count
  // stays at 2.
  b->press();
  EXPECT_EQ(presses, 2);
}

TEST_F(GuiTest, PointerGoesToTheTopmostControlAndThroughPassFilters) {
  Button* under = button("Under", {0, 0, 100, 100});
  // Created after Under with the same rect, so at equal z_index it lies in front.
  auto* overlay = tree.root()->create_child<Control>("Overlay");
  overlay->set_rect({0, 0, 100, 100});
  overlay->mouse_filter = MouseFilter::Ignore;
  EXPECT_EQ(gui().control_at({50, 50}), under);
  overlay->mouse_filter = MouseFilter::Stop;
  EXPECT_EQ(gui().control_at({50, 50}), overlay);
  under->z_index = 1;  // drawn in front now
  EXPECT_EQ(gui().control_at({50, 50}), under);

  // A press on a Pass child reaches its Stop parent too.
  struct Catcher : Control {
    using Control::Control;
    int got = 0;
    // Leaves the event untouched, so the handled flag checked below is set by the dispatch and not
    // by this handler.
    void gui_input(InputEvent&) override { ++got; }
  };
  auto* parent = tree.root()->create_child<Catcher>("Parent");
  parent->set_rect({200, 0, 100, 100});
  auto* child = parent->create_child<Catcher>("Child");
  // Relative to the parent at (200, 0), so the child covers x 210 to 230 and y 10 to 30, and the
  // press at (215, 15) lands on it.
  child->set_rect({10, 10, 20, 20});
  child->mouse_filter = MouseFilter::Pass;
  InputEvent press = mouse({215, 15}, true);
  tree.dispatch_input(press);
  EXPECT_EQ(child->got, 1);
  EXPECT_EQ(parent->got, 1);
  EXPECT_TRUE(press.handled);
}

TEST_F(GuiTest, SliderStepsOncePerKeyAndSnapsCleanly) {
  auto* s = tree.root()->create_child<HSlider>();
  s->min_value = 0.0;
  s->max_value = 1.0;
  s->step = 0.05;
  s->set_rect({0, 0, 100, 10});
  s->set_value_no_signal(0.65);
  std::vector<double> seen;
  s->value_changed.connect([&](double v) { seen.push_back(v); });
  s->grab_focus();
  send(key(Key::RIGHT));
  send(key(Key::RIGHT));
  // Compared exactly on purpose: plain 0.65 + 0.05 gives 0.7000000000000001 in doubles, so the
  // slider has to round the drift away.
  EXPECT_EQ(seen, (std::vector<double>{0.7, 0.75}));
  s->set_value(1.2);  // clamped
  s->set_value(1.0);  // no change, no signal
  EXPECT_EQ(seen.back(), 1.0);
  EXPECT_EQ(seen.size(), 3u);
  // x 25 on a track 100 wide is a quarter of the range 0 to 1.
  send(mouse({25, 5}, true));
  EXPECT_DOUBLE_EQ(s->value(), 0.25);
  send(key(Key::DOWN));  // up and down still move the focus
  EXPECT_TRUE(s->has_focus());
}

TEST_F(GuiTest, BoxStacksChildrenAndScrollFollowsFocus) {
  auto* scroll = tree.root()->create_child<ScrollContainer>();
  scroll->set_rect({0, 0, 100, 50});
  auto* box = scroll->create_child<VBoxContainer>();
  box->separation = 2;
  std::vector<Button*> rows;
  for (int i = 0; i < 6; ++i) {
    auto* b = box->create_child<Button>("Row" + std::to_string(i));
    b->custom_minimum_size = {80, 20};
    b->update_layout();
    rows.push_back(b);
  }
  // Six rows of 20 and five gaps of 2 make 130, which less the 50 visible leaves the 80 of scroll
  // range below.
  EXPECT_EQ(box->get_combined_minimum_size(), (Vec2{80, 6 * 20 + 5 * 2}));
  EXPECT_EQ(rows[3]->position(), (Vec2{0, 66}));
  EXPECT_EQ(rows[3]->size(), (Vec2{100, 20}));  // filled across
  EXPECT_FLOAT_EQ(scroll->max_scroll(), 80);
  rows[4]->grab_focus();
  // Row 4 starts at 4 * 22 = 88 and ends at 108. Scrolling to 58 is just enough to bring its lower
  // edge to the bottom of the view.
  EXPECT_FLOAT_EQ(scroll->scroll_vertical(), 88 + 20 - 50);
  // Rows scrolled out of view cannot be hit.
  EXPECT_EQ(gui().control_at({10, 5}), rows[2]);
  // Content y is 60 + 58 = 118, inside row 5, but the point lies below the 50 high container.
  EXPECT_EQ(gui().control_at({10, 60}), nullptr);
}

TEST_F(GuiTest, AnchorsFollowTheParentSize) {
  auto* frame = tree.root()->create_child<Control>();
  frame->set_rect({0, 0, 480, 270});
  auto* full = frame->create_child<Control>();
  full->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  auto* centre = frame->create_child<Control>();
  centre->set_size({100, 50});
  // Centring keeps the size set just before: (480 - 100) / 2 = 190 and (270 - 50) / 2 = 110. After
  // the resize the same sum gives 430 and 245.
  centre->set_anchors_and_offsets_preset(LayoutPreset::Center);
  EXPECT_EQ(centre->position(), (Vec2{190, 110}));
  frame->set_size({960, 540});
  EXPECT_EQ(full->size(), (Vec2{960, 540}));
  EXPECT_EQ(centre->get_rect(), (Rect2{430, 245, 100, 50}));
  // Top-level controls anchor to the view.
  auto* top = tree.root()->create_child<Control>();
  top->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  gui().set_view_size({640, 360});
  EXPECT_EQ(top->size(), (Vec2{640, 360}));
}

}  // namespace
}  // namespace eng
