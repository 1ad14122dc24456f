/*
 * Paints each jellyfish from its index, the clock and the surface height. draw derives kind,
 * colour, position and scale, pushes a transform, then layers rings, bell, tentacles and sparks in
 * that local space, the rings and sparks just for their own kinds. A shared pulse factor scales
 * the alpha of all these layers.
 */
#include "src/forest/aqueduct_jellyfish.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"
#include "engine/math/transform2d.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

const Color COLOURS[] = {Color::hex("f6a0d1"), Color::hex("b0a1fa"), Color::hex("87e5e4"), Color::hex("ffc5aa")};
const Color SHINE{1.0f, 0.96f, 1.0f, 0.8f};
const Color SPARK_GLOW{0.56f, 0.95f, 1.0f, 0.2f};
const Color SPARK = Color::hex("d6ffff");
constexpr int TENTACLE_POINTS = 7;

Vec2 snapped(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }

// Multiplies the colour's own alpha instead of replacing it, so translucent colours stay
// translucent at full pulse.
Color faded(Color c, float pulse) { return c.with_alpha(c.a * pulse); }

void bell(eng::Canvas& canvas, Color c, float pulse) {
  for (int y = -12; y <= 0; y += 2) {
    // Each row's width follows a circle of radius 13, sampled at the middle of the 2-pixel row.
    // For y = -12, f is -11/13 and half is 6; for y = 0, f is 1/13 and half is 12.
    const float f = (static_cast<float>(y) + 1) / 13;
    const float half = std::floor(13 * std::sqrt(std::max(0.0f, 1 - f * f)));
    canvas.draw_rect({{-half, static_cast<float>(y)}, {2 * half, 2}}, faded(y == 0 ? c.darkened(0.26f) : c, pulse));
  }
  canvas.draw_rect({{-6, -10}, {7, 2}}, faded(SHINE, pulse));
  canvas.draw_rect({{-10, -3}, {20, 2}}, faded(c.lightened(0.3f), pulse));
}

void tentacles(eng::Canvas& canvas, Color c, int kind, float clock, float pulse) {
  const int count = kind == 3 ? 7 : 4;
  const Color ink = faded(c.lightened(0.15f).with_alpha(0.85f), pulse);
  Vec2 line[TENTACLE_POINTS];
  for (int j = 0; j < count; ++j) {
    // Spreads the roots evenly from x = -10 to 10; count must stay above 1 because of the divisor.
    const float x = -10 + 20 * static_cast<float>(j) / static_cast<float>(count - 1);
    const float length = kind == 3 ? 27.0f + 5.0f * static_cast<float>(j % 3) : 14.0f + 5.0f * static_cast<float>(j % 2);
    for (int m = 0; m < TENTACLE_POINTS; ++m) {
      const auto fm = static_cast<float>(m);
      // The swing grows from 1 at the root to 3.4 at the tip, where fm is 6.
      const float sway = std::sin(2.1f * clock + static_cast<float>(j) + 0.7f * fm) * (1 + 0.4f * fm);
      // The 6 is TENTACLE_POINTS - 1, which puts the last point a full length below the root; the
      // two must change together.
      line[m] = snapped({x + sway, 2 + fm * length / 6});
    }
    canvas.draw_polyline(line, ink, 1);
  }
}

void sparks(eng::Canvas& canvas, int i, float clock, float pulse) {
  // Flips sign seven times per clock unit, moving the fourth zigzag point between y = 1 and y =
  // -3.
  const float f = static_cast<int>(std::floor(7 * clock + static_cast<float>(i))) % 2 == 0 ? 1.0f : -1.0f;
  for (float s : {-1.0f, 1.0f}) {
    const Vec2 zigzag[] = {{9 * s, -9}, {17 * s, -12}, {14 * s, -4}, {20 * s, -1 + 2 * f}, {15 * s, 6}};
    // The wide faint line goes first so that the thin bright one lies on top of it.
    canvas.draw_polyline(zigzag, faded(SPARK_GLOW, pulse), 3);
    canvas.draw_polyline(zigzag, faded(SPARK, pulse), 1);
  }
}

}  // namespace

bool AqueductJellyfish::sparking(int i, double clock) {
  // Selects jellyfish 2 and 6. The 0.7 * i offset keeps them out of step: at clock 0 the phases
  // are 1.4 and 0.5, so just 6 sparks.
  return i % 4 == 2 && std::fmod(clock + 0.7 * i, SPARK_CYCLE) < SPARK_TIME;
}

void AqueductJellyfish::draw(eng::Canvas& canvas, double clock, float surface) {
  const auto t = static_cast<float>(clock);
  for (int i = 0; i < COUNT; ++i) {
    const auto fi = static_cast<float>(i);
    const Color c = COLOURS[i % 4];
    const int kind = i % 4;
    // Kind 1 varies between 0.44 and 1; the other kinds stay at full strength.
    const float pulse = kind == 1 ? 0.72f + 0.28f * std::sin(1.6f * t + fi) : 1.0f;
    const Vec2 at = snapped(POSITIONS[i] + Vec2{4 * std::sin(0.43f * t + fi), surface + 6 * std::sin(0.8f * t + fi)});
    const float scale = 0.86f + 0.08f * static_cast<float>(i % 3);
    canvas.push_transform(eng::Transform2D::from_parts(at, 0.0f, {scale, scale}));
    if (kind == 1) {
      for (float radius : {17.0f, 14.0f}) canvas.draw_arc({0, -3}, radius, 0, 2 * std::numbers::pi_v<float>, 24, faded(c.with_alpha(0.06f), pulse), 2);
    }
    bell(canvas, c, pulse);
    tentacles(canvas, c, kind, t, pulse);
    if (sparking(i, clock)) sparks(canvas, i, t, pulse);
    canvas.pop_transform();
  }
}

}  // namespace noralune
