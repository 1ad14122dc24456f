#pragma once
// How a lamp looks once it is lit: the warm glass in the top part of its picture turns mint.
// Works on a copy of the picture (the texture cache shares one picture between every lamp that
// uses it, so shading it in place would light them all).
//
// In the top part of the image (full strength above 22 % of its height, fading to none at 29 %),
// pixels whose red exceeds their green (weight 0 at a difference of 0.04, rising to 1 at 0.18)
// are mixed toward mint (0.30, 0.89, 0.53) x (0.45 + 0.85 x luminance); alpha stays unchanged.
#include "engine/io/image.hpp"
#include "engine/math/color.hpp"

namespace noralune {

class LampShading {
 public:
  LampShading() = delete;

  static constexpr float FULL_BAND = 0.22f;  // of the image height
  static constexpr float FADE_END = 0.29f;
  static constexpr float WARM_FROM = 0.04f;  // red - green
  static constexpr float WARM_FULL = 0.18f;
  static constexpr eng::Color MINT{0.30f, 0.89f, 0.53f, 1.0f};
  static constexpr float MINT_BASE = 0.45f;
  static constexpr float MINT_GAIN = 0.85f;

  // The lit copy of a lamp picture.
  static eng::Image lit(const eng::Image& unlit);
  // One pixel at a height fraction of its image (0 at the top).
  static eng::Color lit_pixel(eng::Color c, float height_fraction);
};

}  // namespace noralune
