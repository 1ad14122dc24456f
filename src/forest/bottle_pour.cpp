/*
 * Draws the falling stream from the clock and water level it is given, keeping nothing between
 * frames. point supplies the curve for both the jet and its droplets, so they stay together as the
 * surface moves.
 */
#include "src/forest/bottle_pour.hpp"

#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

const Color JET_EDGE = Color::hex("3f9db7");
const Color JET = Color::hex("8cecf5");
const Color DROPLET = Color::hex("e3ffff");
const Color RIPPLE{0.8f, 1.0f, 1.0f, 1.0f};
const Color SPLASH{0.82f, 1.0f, 1.0f, 1.0f};
constexpr int JET_POINTS = 13, DROPLETS = 5, RIPPLES = 3, RING_POINTS = 17;

}  // namespace

// A quadratic Bezier curve with BEND as its control point. BEND shares its x with the impact, so
// the stream ends falling straight down; at t = 0.5 its x is 6522.5.
Vec2 BottlePour::point(float t, float surface) {
  const Vec2 end{IMPACT_X, surface};
  const float u = 1 - t;
  return MOUTH * (u * u) + BEND * (2 * u * t) + end * (t * t);
}

void BottlePour::draw(eng::Canvas& canvas, double clock, float surface, bool active) {
  if (!active) return;
  constexpr float pi = std::numbers::pi_v<float>;
  Vec2 jet[JET_POINTS];
  for (int i = 0; i < JET_POINTS; ++i) {
    const Vec2 p = point(static_cast<float>(i) / (JET_POINTS - 1), surface);
    jet[i] = {std::round(p.x), std::round(p.y)};
  }
  canvas.draw_polyline(jet, JET_EDGE, 6);
  canvas.draw_polyline(jet, JET, 4);
  for (int i = 0; i < DROPLETS; ++i) {
    // Each droplet runs the curve 1.8 times a second, and offsets of 0.2 space the five evenly.
    const auto t = static_cast<float>(std::fmod(1.8 * clock + 0.2 * i, 1.0));
    canvas.draw_rect({point(t, surface) - Vec2{1, 1}, {2, 4}}, DROPLET);
  }
  for (int i = 0; i < RIPPLES; ++i) {
    const auto a = static_cast<float>(std::fmod(1.8 * clock + 0.33 * i, 1.0));
    Vec2 ring[RING_POINTS];
    for (int k = 0; k < RING_POINTS; ++k) {
      // Divides by RING_POINTS, not one less, because the closed polyline joins the last point to
      // the first.
      const float angle = 2 * pi * static_cast<float>(k) / RING_POINTS;
      ring[k] = Vec2{IMPACT_X + (3 + 15 * a) * std::cos(angle), surface + (1 + 2 * a) * std::sin(angle)};
    }
    canvas.draw_polyline(ring, RIPPLE.with_alpha(0.65f * (1 - a)), 1, true);
    const Vec2 drop{IMPACT_X + static_cast<float>(i - 1) * (2 + 8 * a), surface - 6 * std::sin(pi * a)};
    canvas.draw_rect({drop, {2, 2}}, SPLASH.with_alpha(1 - a));
  }
}

}  // namespace noralune
