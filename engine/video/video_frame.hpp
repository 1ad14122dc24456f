#pragma once
// One decoded picture: RGBA8 pixels, rows top to bottom, and the time it is shown from.
#include <cstdint>
#include <vector>

namespace eng {

struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
  double time = 0.0;          // seconds from the start of the video
};

}  // namespace eng
