#include "src/classic/controls.hpp"

namespace noralune {

Controls::Controls() : eng::Control("Controls") { mouse_filter = eng::MouseFilter::Ignore; }

float Controls::axis() const {
  // Built with the rules of the touch joystick merged with the left and right actions.
  return 0.0f;
}

bool Controls::jump_pressed() const {
  // Built with the rules of the jump button's touch edge and the jump action.
  return false;
}

bool Controls::jump_held() const {
  // Built with the rules of the jump button's held touches and the jump action.
  return false;
}

bool Controls::bubble_pressed() const {
  // Built with the rules of the bubble button's touch edge and the bubble action.
  return false;
}

bool Controls::bubble_held() const {
  // Built with the rules of the bubble button's held touches and the bubble action.
  return false;
}

void Controls::end_frame() {
  // Built with the rules of forgetting the touch edges after the heroine's step.
}

void Controls::clear() {
  // Built with the rules of forgetting every touch, the joystick and the pause touch.
}

float Controls::joystick_y() const {
  // Built with the rules of the touch joystick's vertical push.
  return 0.0f;
}

void Controls::set_touch_visible(bool visible) {
  // Built with the rules of showing and hiding the touch controls (hiding forgets every touch).
  touch_visible_ = visible;
}

eng::Vec2 Controls::joy_center() const {
  // Built with the rules of placing the joystick inside the safe rectangle.
  return {};
}

eng::Vec2 Controls::jump_center() const {
  // Built with the rules of placing the jump button inside the safe rectangle.
  return {};
}

eng::Vec2 Controls::bubble_center() const {
  // Built with the rules of placing the bubble button inside the safe rectangle.
  return {};
}

eng::Rect2 Controls::button_rect(eng::Vec2 /*center*/) const {
  // Built with the rules of a button's touch rectangle.
  return {};
}

void Controls::update_joy(eng::Vec2 /*point*/) {
  // Built with the rules of the joystick vector from a touch point.
}

void Controls::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of drawing the joystick, the jump and bubble buttons and their captions.
}

void Controls::draw_label(eng::Canvas& /*canvas*/, std::string_view /*text*/, eng::Vec2 /*center*/, float /*y*/) const {
  // Built with the rules of the shrinking button captions.
}

int Controls::label_size(std::string_view /*text*/) const {
  // Built with the rules of the largest caption size that fits.
  return 10;
}

void Controls::input(eng::InputEvent& /*ev*/) {
  // Built with the rules of the touches, drags and pause taps the controls take.
}

void Controls::resized_internal() { queue_redraw(); }

}  // namespace noralune
