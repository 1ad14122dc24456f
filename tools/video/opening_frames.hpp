#pragma once
// The pictures of the maker's opening clip, painted in code on a grid of 4-pixel art pixels:
// candy sparkles spiral in over the dark field and settle on a bubble that swells around the
// card's flask, showing the card through it; the bubble pops, the card opens out to the whole
// screen and holds there to the end. The clip ends on the card itself, the still the opening
// shows when there is no clip, so its fade-out looks the same either way.
#include <cstdint>
#include <vector>

#include "engine/io/image.hpp"

namespace video {

struct Rgb {
  uint8_t r, g, b;
};

class OpeningFrames {
 public:
  static constexpr int WIDTH = 1280;
  static constexpr int HEIGHT = 720;
  static constexpr int FRAMES_PER_SECOND = 30;
  static constexpr int FRAME_COUNT = 96;  // 3.2 s

  // `card` is the opening's still card, WIDTH x HEIGHT.
  explicit OpeningFrames(eng::Image card);

  // Picture `index` (0 to FRAME_COUNT - 1), RGBA8.
  eng::Image frame(int index) const;

 private:
  void paint_field(eng::Image& out, double t) const;
  void paint_card_inside(eng::Image& out, double radius) const;
  void paint_ring(eng::Image& out, double outer, double inner, Rgb colour, double alpha) const;
  void paint_highlight(eng::Image& out, double radius) const;
  void paint_sparkles(eng::Image& out, int index) const;
  static void paint_art_pixel(eng::Image& out, int ax, int ay, Rgb colour, double alpha);

  eng::Image card_;
  std::vector<Rgb> sky_;  // the card's night sky, one colour a row, without its stars
};

}  // namespace video
