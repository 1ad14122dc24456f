#pragma once
// Encodes RGBA8 pictures into an Ogg Theora video with no sound track: BT.601 studio-range
// 4:2:0 pictures in one stream with a fixed serial number, so the same pictures always give the
// same bytes.
#include <memory>
#include <string>

namespace eng {
class Image;
}

namespace video {

class TheoraWriter {
 public:
  // Sides must be multiples of 16; quality runs from 0 (smallest) to 63 (best).
  TheoraWriter(int width, int height, int frames_per_second, int quality);
  ~TheoraWriter();
  TheoraWriter(const TheoraWriter&) = delete;
  TheoraWriter& operator=(const TheoraWriter&) = delete;

  // Adds the next picture (width x height); `last` ends the stream.
  void add(const eng::Image& picture, bool last);
  // The file written so far; whole once the last picture is in.
  const std::string& bytes() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace video
