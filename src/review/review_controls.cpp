#include "src/review/review_controls.hpp"

#include "engine/core/input_event.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"

namespace noralune::review {

namespace {

// The platform's layout keys: letters, digits and the space bar by their character, the other keys by
// their position code with this bit set.
constexpr int POSITION_KEY_BIT = 1 << 30;

}  // namespace

float keyboard_axis(const eng::Input& input) {
  float x = 0.0f;
  if (input.is_physical_key_pressed(eng::Key::D) || input.is_physical_key_pressed(eng::Key::RIGHT)) x += 1.0f;
  if (input.is_physical_key_pressed(eng::Key::A) || input.is_physical_key_pressed(eng::Key::LEFT)) x -= 1.0f;
  return x;
}

int layout_key(const eng::InputEvent& ev) {
  const int key = ev.key;
  if (key == 0) return ev.physical_key;
  if (key >= 'a' && key <= 'z') return eng::Key::A + (key - 'a');
  if (key >= 'A' && key <= 'Z') return eng::Key::A + (key - 'A');
  if (key == ' ') return eng::Key::SPACE;
  if (key >= '1' && key <= '9') return eng::Key::NUM_1 + (key - '1');
  if (key == '0') return eng::Key::NUM_0;
  if (key & POSITION_KEY_BIT) return key & ~POSITION_KEY_BIT;
  return -1;  // a key these scenes do not use (punctuation)
}

float ReviewControls::axis() const { return input_ ? keyboard_axis(*input_) : 0.0f; }

}  // namespace noralune::review
