/*
 * Animates a short burst from a single age: process() adds frame time and removes the node at the
 * end, and draw() derives distance, size and fade from that age, keeping nothing else between
 * frames.
 */
#include "src/classic/candy_pop.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/math/math_util.hpp"
#include "src/classic/stage_layers.hpp"

namespace noralune {

namespace {

eng::Color spark_colour(const std::string& variant) {
  if (variant == "mint") return eng::Color::hex("#7bffca");
  if (variant == "lemon") return eng::Color::hex("#fff48b");
  return eng::Color::hex("#ff8fcb");
}

// Rounds to quarter units: 3.4 becomes 3.5.
float snap(float v) { return std::round(v * 4.0f) / 4.0f; }

}  // namespace

CandyPop::CandyPop(std::string v) : eng::Node2D("CandyPop"), variant(std::move(v)) { z_index = StageLayers::CANDY_POP_LAYER; }

void CandyPop::process(double dt) {
  age += dt;
  if (age >= LIFE) {
    queue_free();
    return;
  }
  queue_redraw();
}

void CandyPop::draw(eng::Canvas& canvas) {
  // Halfway, at age 0.225, the sparks are 9 from the centre, raised by 2.5 and half transparent.
  // Past 0.65 they are drawn at half size.
  float t = static_cast<float>(std::clamp(age / LIFE, 0.0, 1.0));
  eng::Color colour = spark_colour(variant).with_alpha(1.0f - t);
  eng::Color centre(1, 0.98f, 0.9f, 1.0f - t);
  float s = t > 0.65f ? 0.5f : 1.0f;
  for (int k = 0; k < 6; ++k) {
    eng::Vec2 dir = eng::Vec2::from_angle(static_cast<float>(eng::deg_to_rad(60.0 * k)));
    eng::Vec2 p = dir * (3 + 12 * t) + eng::Vec2{0, -5 * t};
    p = {snap(p.x), snap(p.y)};
    canvas.draw_rect({p.x - 2 * s, p.y - s / 2, 4 * s, s}, colour);
    canvas.draw_rect({p.x - s / 2, p.y - 2 * s, s, 4 * s}, colour);
    canvas.draw_rect({p.x - 0.25f, p.y - 0.25f, 0.5f, 0.5f}, centre);
  }
}

}  // namespace noralune
