#pragma once
// The controllers onto the game's input: the headset has neither keyboard nor gamepad, so the
// host turns the controllers' actions into the events of a gamepad on device 0 (virtual buttons
// and the left stick), which set the game's actions through their default pad bindings and reach
// every node like a real pad's events (the application in the source view, the menus in the UI
// buffer).
//
// Once per display frame, with both controllers, no placement pending and tracking valid:
//   left stick click          at its press: a placement request "left_stick_click"
//   (how-to-play panel open:  nothing else)
//   left stick x              the left-stick horizontal axis, when it moved more than 0.02
//   right A                   pad A, only while playing (a release the first frame after play)
//   left menu                 pad Start
//   left stick y              the left-stick vertical axis negated (up is negative), past 0.02
//   left X                    pad X, only while playing
//   left Y                    pad Y
//   right B                   pad B (`v2_inflate` in world 1, back in menus)
// A virtual button sends one event only when its state changes.
#include <functional>
#include <unordered_map>

namespace eng {
class Input;
struct XrControllerState;
}  // namespace eng

namespace noralune {

class XrInputRemap {
 public:
  static constexpr float AXIS_STEP = 0.02f;  // a stick change up to this sends nothing

  std::unordered_map<int, bool> input_held;  // pad button -> last state sent (absent: released)
  float last_axis = 0.0f;
  float last_axis_y = 0.0f;
  bool bring_front_held = false;             // the left stick click in the previous frame

  // Told of every state a virtual button sends (the host logs the X button in 1-1).
  std::function<void(int button, bool pressed)> on_button;

  // One frame's controllers. Returns true when the left stick click asks for a placement.
  bool read(const eng::XrControllerState& left, const eng::XrControllerState& right, bool playing, bool tutorial_open, eng::Input& input);
  // A virtual button's wanted state: one pad event on device 0 when it differs from the last sent.
  void set_button(int button, bool pressed, eng::Input& input);

 private:
  static void send_axis(int axis, float value, eng::Input& input);
};

}  // namespace noralune
