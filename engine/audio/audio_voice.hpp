#pragma once
// A handle to one sound the audio server is playing. A handle outlives its sound: once the sound
// ends or is stopped, the server answers for it as for any stopped sound.
#include <cstdint>

namespace eng {

struct AudioVoice {
  int slot = -1;
  uint32_t generation = 0;

  bool valid() const { return slot >= 0; }
  bool operator==(const AudioVoice&) const = default;
};

// Left and right gains, linear.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};

}  // namespace eng
