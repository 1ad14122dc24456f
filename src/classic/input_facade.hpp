#pragma once
// What the heroine reads from her host's controls each fixed-rate step: a horizontal axis and
// the jump and bubble buttons. The classic host answers with its touch controls (which merge the
// input actions with on-screen buttons); the layout runtime with an object of its own.
namespace noralune {

class InputFacade {
 public:
  virtual ~InputFacade() = default;

  // -1 (left) to 1 (right).
  virtual float axis() const = 0;
  // Pressed since the last end_frame.
  virtual bool jump_pressed() const = 0;
  virtual bool jump_held() const = 0;
  virtual bool bubble_pressed() const = 0;
  virtual bool bubble_held() const = 0;
  // Called by the heroine at the end of each of her steps: forgets the presses.
  virtual void end_frame() = 0;
  // Forgets every press and hold (pause, shop, hits, the end of a stage).
  virtual void clear() = 0;

  // The on-screen joystick's vertical push, -1 (up) to 1 (down); 0 where there is none. The
  // heroine counts a downward push for climbing down a gum wall.
  virtual float joystick_y() const { return 0.0f; }

  // Only the classic host's touch controls have on-screen controls to show or hide.
  virtual bool has_touch_visible() const { return false; }
  virtual void set_touch_visible(bool /*visible*/) {}
};

}  // namespace noralune
