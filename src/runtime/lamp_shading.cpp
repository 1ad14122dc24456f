/*
 * Recolours a lamp picture pixel by pixel: lit copies the image and passes each row that can still
 * change through lit_pixel, which multiplies the row's band strength by the pixel's warmth to get
 * its mixing weight.
 */
#include "src/runtime/lamp_shading.hpp"

#include <algorithm>

namespace noralune {

namespace {

float band_strength(float y) {
  if (y <= LampShading::FULL_BAND) return 1.0f;
  if (y >= LampShading::FADE_END) return 0.0f;
  return (LampShading::FADE_END - y) / (LampShading::FADE_END - LampShading::FULL_BAND);
}

}  // namespace

eng::Color LampShading::lit_pixel(eng::Color c, float height_fraction) {
  const float warm = std::clamp((c.r - c.g - WARM_FROM) / (WARM_FULL - WARM_FROM), 0.0f, 1.0f);
  const float mix = band_strength(height_fraction) * warm;
  if (mix <= 0.0f) return c;
  const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  const float gain = MINT_BASE + MINT_GAIN * luminance;
  auto toward = [&](float from, float to) { return from + (to * gain - from) * mix; };
  return eng::Color(toward(c.r, MINT.r), toward(c.g, MINT.g), toward(c.b, MINT.b), c.a);
}

eng::Image LampShading::lit(const eng::Image& unlit) {
  eng::Image out = unlit;
  const int height = out.height();
  // Stops where the fade ends, with one row to spare because the cast rounds down. A height of 64
  // gives 18.56, so 19 rows; row 18 has its centre at 0.289 and still changes slightly.
  const int rows = std::min(height, static_cast<int>(static_cast<float>(height) * FADE_END) + 1);
  for (int y = 0; y < rows; ++y) {
    const float fraction = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    for (int x = 0; x < out.width(); ++x) out.set_pixel(x, y, lit_pixel(out.get_pixel(x, y), fraction));
  }
  return out;
}

}  // namespace noralune
