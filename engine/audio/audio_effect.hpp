#pragma once
// Something a bus passes its output through (its effect chain, in order), after the bus's
// volume: process() runs on the audio thread for every mixed block, on interleaved float
// samples (-1..1), and may change them. It must not allocate or block for long.
#include <cstddef>

namespace eng {

class AudioEffect {
 public:
  virtual ~AudioEffect() = default;
  virtual void process(float* interleaved, size_t frames, int channels) = 0;
};

}  // namespace eng
