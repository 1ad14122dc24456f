/*
 * Paints a swamp from back to front: deep water, a rippling body, scum streaks, then bubbles.
 * Everything that moves is worked out from the clock, and surface and bubbles share wave, so the
 * bubbles ride the ripple.
 */
#include "src/forest/canopy_swamp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

const Color DEEP = Color::hex("354d50");
const Color BODY = Color::hex("49655c");
const Color SURFACE = Color::hex("9aa77e");
const Color SCUM = Color::hex("587266");
const Color DOME = Color::hex("6d8b70");
const Color DOME_RIM = Color::hex("c1cf9e");
const Color DROP{0.7f, 0.78f, 0.61f, 1};
const Color RING{0.65f, 0.72f, 0.56f, 1};

constexpr int STREAKS = 16, BUBBLES = 9, DOME_POINTS = 11;
constexpr double CYCLE = 3.4, GROWING = 1.6, BURSTING = 2.2;

float wave(float x, double clock) { return 1.3f * std::sin(0.14f * x + 1.4f * static_cast<float>(clock)); }

// Draws one bubble at phase c of its cycle: a dome growing from radius 2 to about 6.5 until 1.6,
// then a burst until 2.2, then nothing until the cycle restarts at 3.4.
void bubble(eng::Canvas& canvas, Vec2 at, double c) {
  constexpr float pi = std::numbers::pi_v<float>;
  if (c < GROWING) {
    const float radius = 2.0f + 2.8f * static_cast<float>(c);
    Vec2 dome[DOME_POINTS];
    for (int k = 0; k < DOME_POINTS; ++k) {
      // Angles from pi to 2 pi give the upper half of the circle, since y grows downwards.
      const float a = pi + pi * static_cast<float>(k) / (DOME_POINTS - 1);
      dome[k] = at + Vec2{std::cos(a), std::sin(a)} * radius;
    }
    canvas.draw_colored_polygon(dome, DOME);
    canvas.draw_polyline(dome, DOME_RIM, 1);
    canvas.draw_line(at - Vec2{radius, 0}, at + Vec2{radius, 0}, DOME, 1);
  } else if (c < BURSTING) {
    // Burst progress from 0 to 1. At c = 1.9 it is 0.5, with the drops 6 units to either side, 7
    // up and half faded.
    const auto a = static_cast<float>((c - GROWING) / (BURSTING - GROWING));
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 drop = at + Vec2{side * (2 + 8 * a), -7 * std::sin(pi * a)};
      canvas.draw_rect({{std::round(drop.x), std::round(drop.y)}, {2, 2}}, DROP.with_alpha(1 - a));
    }
    const float spread = 3 + 7 * a;
    canvas.draw_line(at - Vec2{spread, 0}, at + Vec2{spread, 0}, RING.with_alpha(1 - a), 1);
  }
}

}  // namespace

float CanopySwamp::streak_x(int i, float width) {
  // Authored data can make a swamp too narrow to spread the streaks over: they start at its left.
  const float room = width - 16.0f;
  // A zero divisor would make fmod return NaN. The 16 held back covers the 8-unit inset and the
  // longest streak, also 8, so on wider swamps the streaks end inside the right edge.
  if (room <= 0.0f) return 0.0f;
  return std::fmod(37.0f * static_cast<float>(i), room);
}

void CanopySwamp::draw(eng::Canvas& canvas, const eng::Rect2& r, double clock, float bottom) {
  const float left = r.position.x, top = r.position.y, right = r.end().x;
  // A bottom lower than the rectangle deepens the water; a higher one does not make it shallower.
  const float height = std::max(r.size.y, bottom - top);
  canvas.draw_rect({r.position, {r.size.x, height}}, DEEP);
  // The surface, and the body of water under it.
  std::vector<Vec2> line;
  for (float x = std::floor(left); x <= right; x += 3.0f) line.push_back({x, top + wave(x, clock)});
  // Counted before the two bottom corners are added, so the body polygon includes them while the
  // bright surface line stops at the wave.
  const size_t n = line.size();
  if (n >= 2) {
    line.push_back({line.back().x, top + height});
    line.push_back({line.front().x, top + height});
    canvas.draw_colored_polygon(line, BODY);
    canvas.draw_polyline(std::span<const Vec2>(line.data(), n), SURFACE, 2);
  }
  for (int i = 0; i < STREAKS; ++i) {
    const Vec2 from{left + 8 + streak_x(i, r.size.x), top + 10 + static_cast<float>((19 * i) % 110)};
    canvas.draw_line(from, from + Vec2{5.0f + static_cast<float>(i % 4), 0}, SCUM, 1);
  }
  for (int i = 0; i < BUBBLES; ++i) {
    const float x = left + 14 + static_cast<float>(i) * (r.size.x - 28) / 8;
    // The 0.43 steps keep neighbouring bubbles at different stages; a full cycle lasts 3.4 / 0.7,
    // about 4.9 seconds.
    const double c = std::fmod(0.7 * clock + 0.43 * i, CYCLE);
    bubble(canvas, {x, top + wave(x, clock)}, c);
  }
}

}  // namespace noralune
