/*
 * Draws cord, glow and lantern in a frame whose origin is the cord's fastening, so a single small
 * rotation swings them all together.
 */
#include "src/forest/canopy_lantern.hpp"

#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"
#include "engine/math/transform2d.hpp"
#include "src/forest/forest_art.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

const Color CORD = Color::hex("593950");
const Color GLOW{1.0f, 0.67f, 0.76f, 0.035f};
constexpr int CORD_POINTS = 17;
constexpr float GLOW_RADII[] = {23, 17, 11};

}  // namespace

void CanopyLantern::draw(eng::Canvas& canvas, ForestArt& art, float x, float y, float size, double clock, float ceiling) {
  // The x term puts lanterns at different places out of step. The swing peaks at 0.018 radians,
  // about 3.6 units sideways on a cord 200 long.
  const float sway = 0.018f * std::sin(1.25f * static_cast<float>(clock) + 0.013f * x);
  const float length = y - ceiling;
  canvas.push_transform(eng::Transform2D::from_parts({x, ceiling}, sway, {1, 1}));
  Vec2 cord[CORD_POINTS];
  for (int i = 0; i < CORD_POINTS; ++i) {
    const float t = static_cast<float>(i) / (CORD_POINTS - 1);
    // The belly is 0 at both ends, so the cord still meets ceiling and lantern.
    cord[i] = {1.4f * std::sin(std::numbers::pi_v<float> * t), t * length};
  }
  canvas.draw_polyline(cord, CORD, 2);
  for (float radius : GLOW_RADII) canvas.draw_circle({0, length + GLOW_BELOW * size}, radius * size, GLOW);
  art.piece(canvas, "forest_lantern", {0, length}, size);
  canvas.pop_transform();
}

}  // namespace noralune
