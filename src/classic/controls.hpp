#pragma once
// The touch controls: the classic stage host's input facade. A full-screen control in the
// host's HUD layer that merges the named input actions (`left`, `right`, `jump`, `bubble`;
// keyboard and gamepad) with an on-screen joystick, a jump button and a bubble button inside the
// safe rectangle, and that turns a tap on the HUD strip's pause box into `pause_tapped`. It fills
// its parent and ignores the mouse; touches reach it through `input`, before the UI sees them.
//
// Hooks:
//   input(ev)           every input event, before the GUI: touches and drags on the controls or
//                       the pause box are taken (and consumed), others are left alone; every
//                       event it sees, keys and pad events included, asks for a redraw.
//   draw(canvas)        the joystick, the two buttons and their captions, only while the
//                       controls are visible.
//   resized_internal()  asks for a redraw.
//
// Its state is in plain members so that another edition can copy it into a variant of this
// node; `touch_visible` is the one property, because hiding the controls also forgets touches.
#include <map>
#include <set>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/math/rect2.hpp"
#include "engine/ui/control.hpp"
#include "src/classic/input_facade.hpp"

namespace noralune {

class Controls : public eng::Control, public InputFacade {
 public:
  static constexpr float CONTROL_SCALE = 0.8f;
  static constexpr float JOY_TRAVEL = 27.0f * CONTROL_SCALE;        // knob travel of a full axis
  static constexpr float JOY_TOUCH_RADIUS = 45.0f * CONTROL_SCALE;  // the joystick answers within this
  static constexpr eng::Vec2 BUTTON_HALF{27.0f * CONTROL_SCALE, 25.0f * CONTROL_SCALE};
  static constexpr float LABEL_WIDTH = 46.0f;
  static constexpr float ROW_ABOVE_BOTTOM = 38.0f;  // the controls' row above the safe bottom
  static constexpr float AXIS_DEAD_ZONE = 0.15f;    // the joystick's x below this leaves the actions the axis

  Controls();

  // --- State -----------------------------------------------------------------------------------
  eng::Rect2 pause_rect;            // the pause area in this control's coordinates (the host's layout_hud)
  int pause_id = -1;                // the touch that began in the pause area
  std::map<int, eng::Vec2> touches; // touch index to its last point, for every touch taken
  int joystick_id = -1;             // the touch holding the joystick
  eng::Vec2 joystick;               // inside the unit circle
  std::set<int> jump_ids;
  std::set<int> bubble_ids;
  bool jump_edge = false;           // a button was touched since the last end_frame
  bool bubble_edge = false;

  // A touch that began in the pause area ended there and was not cancelled.
  eng::Signal<> pause_tapped;

  // --- The input facade ------------------------------------------------------------------------
  float axis() const override;
  bool jump_pressed() const override;
  bool jump_held() const override;
  bool bubble_pressed() const override;
  bool bubble_held() const override;
  void end_frame() override;
  void clear() override;
  float joystick_y() const override;
  bool has_touch_visible() const override { return true; }
  // Hiding the controls clears every touch; any change redraws.
  void set_touch_visible(bool visible) override;
  bool touch_visible() const { return touch_visible_; }

  // --- Geometry, from the safe rectangle, in this control's coordinates --------------------------
  eng::Vec2 joy_center() const;
  eng::Vec2 jump_center() const;
  eng::Vec2 bubble_center() const;
  eng::Rect2 button_rect(eng::Vec2 center) const;
  // Sets the joystick vector from a touch point.
  void update_joy(eng::Vec2 point);

  void draw(eng::Canvas& canvas) override;
  // A caption centred in LABEL_WIDTH at the largest size from 10 down to 6 that fits.
  void draw_label(eng::Canvas& canvas, std::string_view text, eng::Vec2 center, float y) const;
  int label_size(std::string_view text) const;

 protected:
  void input(eng::InputEvent& ev) override;
  void resized_internal() override;

 private:
  bool touch_visible_ = true;
};

}  // namespace noralune
