#pragma once
// A lantern hanging from stage 1-2's canopy on a long cord with a slight belly, swaying gently,
// with a soft pink glow below it. Stateless; the sway comes from the clock passed in.
namespace eng {
class Canvas;
}  // namespace eng

namespace noralune {

class ForestArt;

class CanopyLantern {
 public:
  static constexpr float GLOW_BELOW = 18.0f;  // the glow's centre below the lantern, times size

  CanopyLantern() = delete;

  // The lantern at (x, y), its cord fastened at (x, ceiling).
  static void draw(eng::Canvas& canvas, ForestArt& art, float x, float y, float size, double clock, float ceiling);
};

}  // namespace noralune
