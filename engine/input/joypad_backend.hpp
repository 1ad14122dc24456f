#pragma once
// What Input asks of the platform for gamepads and keyboards: vibration and key names on the
// current layout. The SDL side implements it; tests run without one.
#include <string>

namespace eng {

class JoypadBackend {
 public:
  virtual ~JoypadBackend() = default;
  // Weak and strong motor in 0..1; false when the pad cannot vibrate.
  virtual bool start_vibration(int device, float weak, float strong, double seconds) = 0;
  virtual void stop_vibration(int device) = 0;
  // A short buzz of the handheld device itself (phones, tablets); nothing where there is none.
  virtual void vibrate_handheld(int /*milliseconds*/) {}
  // The name of the key at this position on the current keyboard layout; empty when unknown.
  virtual std::string key_display_name(int physical_key) const = 0;
};

}  // namespace eng
