#pragma once
// Small Ogg files made on the spot for the video tests: Theora pictures whose top half is red
// and bottom half blue, with a grey patch in the bottom-left eighth that brightens from picture to
// picture (so no two are alike), and a Vorbis tone.
#include <string>

namespace eng::testing_clips {

struct ClipOptions {
  int width = 32;
  int height = 32;
  int fps = 10;
  int frames = 8;
  bool pictures = true;
  bool sound = true;
  int sound_rate = 44100;
  float tone_amplitude = 0.3f;
};

std::string make_clip(const ClipOptions& clip);

}  // namespace eng::testing_clips
