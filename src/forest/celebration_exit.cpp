/*
 * Runs the end of the stage as a small timed sequence and paints the gate around it. `enter`
 * freezes play and records where the heroine stands; from then on `process` moves her along a
 * curve computed from `elapsed` and calls the host's `complete` once the delivery time is reached.
 * `draw` changes nothing in that sequence: it reads `clock` for the idle animation and `elapsed`
 * for the volley, and builds its stars and fireworks from the two helper methods.
 */
#include "src/forest/celebration_exit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/texture_cache.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_world.hpp"
#include "src/stage_ui/context_hints.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
const Color DARK{0.25f, 0.10f, 0.24f, 1.0f};
const Color OPENING = Color::hex("704580cc");
constexpr float VIEW_MARGIN = 160.0f;
constexpr float FIREWORKS_NEAR = 240.0f;
constexpr float ARCH_RADIUS = 29.0f;
constexpr Vec2 FRAME_AT{-60, -153};
constexpr Vec2 FRAME_SIZE{120, 156};

// The double modulo keeps the index in 0 to 3 for negative input too: -1 gives 3, where a plain %
// would give -1.
Color colour(int i) { return CelebrationExit::COLOURS[static_cast<size_t>(((i % 4) + 4) % 4)]; }

Vec2 snapped(Vec2 p) { return {std::round(p.x), std::round(p.y)}; }

}  // namespace

CelebrationExit::CelebrationExit() : eng::Node2D("CelebrationExit") { z_index = LAYER; }

CelebrationExit::~CelebrationExit() = default;

void CelebrationExit::enter_tree() { z_index = LAYER; }

// The early returns come before any change, so a refused call leaves play untouched. `active` is
// not cleared afterwards, which makes a second call harmless. The invincibility of 3.0 s is longer
// than the 1.65 s until delivery.
void CelebrationExit::enter() {
  if (active || !game || game->ended) return;
  Player* p = game->player.get();
  if (!p) return;
  active = true;
  elapsed = 0.0;
  initial = p->position;
  if (game->contextual_hints) {
    game->contextual_hints->set_process(false);
    game->contextual_hints->visible = false;
  }
  if (game->controls) game->controls->clear();
  p->invincible = INVINCIBLE;
  p->velocity = {};
  p->set_physics_process(false);
  if (game->forest) game->forest->set_physics_process(false);
  game->set_physics_process(false);
  game->sfx("cook");
}

void CelebrationExit::process(double dt) {
  clock += dt;
  if (active && !delivered && game) {
    elapsed += dt;
    if (Player* p = game->player.get()) {
      // Smoothstep easing, 3t² - 2t³, starts and ends at zero speed. At elapsed 0.1875 t is 0.25
      // and she has covered about 16% of the way; at 0.375 exactly half. Interpolating from
      // `initial` rather than from her current position keeps the path independent of the frame
      // rate, and the clamp holds her at the gate after 0.75 s.
      const double t = std::min(elapsed / GLIDE, 1.0);
      p->position = initial.lerp(game->data.gate, static_cast<float>(3 * t * t - 2 * t * t * t));
    }
    if (elapsed >= DELIVER_AFTER) {
      // Set before the call, so `complete` cannot be reached a second time even if it leads back
      // into this update.
      delivered = true;
      game->complete();
    }
  }
  queue_redraw();
}

void CelebrationExit::star(eng::Canvas& canvas, Vec2 centre, float radius, Color c) {
  std::array<Vec2, 10> points;
  for (size_t k = 0; k < points.size(); ++k) {
    const float angle = -PI / 2 + static_cast<float>(k) * PI / 5;
    const float r = k % 2 == 0 ? radius : radius * 0.43f;
    points[k] = snapped(centre + Vec2{std::cos(angle), std::sin(angle)} * r);
  }
  // The border is the same outline pushed out to 1.35 times its distance from the centre. The
  // rising sparkles peak at radius 1.65 and so have none, while the orbiting stars swing between
  // 1.6 and 4.0 and gain and lose it as they pulse.
  if (radius > 2.4f) {
    std::array<Vec2, 10> border;
    for (size_t k = 0; k < points.size(); ++k) border[k] = centre + (points[k] - centre) * 1.35f;
    canvas.draw_colored_polygon(border, Color(DARK.r, DARK.g, DARK.b, 0.8f * c.a));
  }
  canvas.draw_colored_polygon(points, c);
}

void CelebrationExit::firework(eng::Canvas& canvas, Vec2 centre, double phase, int index) const {
  if (phase < 0.0 || phase > 1.25) return;
  if (phase < 0.2) {
    // y grows downwards, so the tip starts 30 below the centre and reaches it at phase 0.2; at 0.1
    // it is 15 below.
    const Vec2 tip = centre + Vec2{0, static_cast<float>(30.0 * (1.0 - phase / 0.2))};
    canvas.draw_line(tip, tip + Vec2{0, 8}, colour(index), 2);
    return;
  }
  // Age runs from 0 to 1 over the remaining 1.05 s. Sparks move in straight lines with a sag of 20
  // * age² added, and fade out linearly, so nothing is left to see when the phase limit cuts the
  // burst off.
  const auto age = static_cast<float>((phase - 0.2) / 1.05);
  for (int j = 0; j < 16; ++j) {
    const float angle = 2 * PI * static_cast<float>(j) / 16 + 0.31f * static_cast<float>(index);
    const float speed = 28.0f + 8.0f * static_cast<float>(j % 3);
    const Vec2 velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
    const Vec2 spark = centre + velocity * age + Vec2{0, 20 * age * age};
    Color c = colour(index + j);
    c.a = 1 - age;
    const Vec2 from = snapped(spark - velocity * 0.12f), to = snapped(spark);
    canvas.draw_line(from, to, Color(DARK.r, DARK.g, DARK.b, 0.7f * (1 - age)), 3);
    canvas.draw_line(from, to, c, 1);
    // Every fourth spark is a star. There are four colours, so all four stars share the colour of
    // the rising streak.
    if (j % 4 == 0) {
      star(canvas, spark, 3 * (1 - age) + 1, c);
    } else {
      canvas.draw_rect({spark - Vec2{1, 1}, {2, 2}}, c);
    }
  }
}

void CelebrationExit::draw(eng::Canvas& canvas) {
  if (!game || !game->player.get() || !get_tree()) return;
  const Vec2 g = game->data.gate;
  if (!game->city_visible_rect().grow(VIEW_MARGIN).has_point(g)) return;
  const auto t = static_cast<float>(clock);
  // 1. The arch's opening.
  std::array<Vec2, 19> opening;
  opening[0] = g + Vec2{-ARCH_RADIUS, -12};
  for (int k = 0; k <= 16; ++k) {
    const float angle = PI + PI * static_cast<float>(k) / 16;
    // Angles from PI to 2 PI give the upper half circle, since y points down. These 17 points fill
    // slots 1 to 17, between the two feet in slots 0 and 18.
    opening[static_cast<size_t>(k) + 1] = g + Vec2{0, -76} + Vec2{std::cos(angle), std::sin(angle)} * ARCH_RADIUS;
  }
  opening[18] = g + Vec2{ARCH_RADIUS, -12};
  canvas.draw_colored_polygon(opening, OPENING);
  // 2. Rising sparkles.
  for (int i = 0; i < 15; ++i) {
    const auto fi = static_cast<float>(i);
    const float rise = std::fmod(t * (9.0f + 3.0f * static_cast<float>(i % 3)) + 11.0f * fi, 75.0f);
    star(canvas, g + Vec2{24 * std::sin(2.41f * fi), -18 - rise}, 1.2f + 0.45f * std::sin(3 * t + fi), colour(i));
  }
  // 3. The frame.
  if (!frame_loaded_) {
    // Set before loading, so a picture that fails to load is not tried again on every frame.
    frame_loaded_ = true;
    if (auto loaded = get_tree()->service<eng::TextureCache>().load(FRAME)) frame_ = *loaded;
  }
  if (frame_) canvas.draw_texture_rect(frame_, {g + FRAME_AT, FRAME_SIZE});
  // 4. Orbiting stars.
  for (int i = 0; i < 8; ++i) {
    const float p = 0.45f * t + 2 * PI * static_cast<float>(i) / 8;
    star(canvas, g + Vec2{68 * std::cos(p), -74 + 66 * std::sin(p)}, 2.8f + 1.2f * std::sin(3 * t + static_cast<float>(i)),
         colour(i));
  }
  // 5. Fireworks: a volley once she is at the gate, a looping display as she comes near.
  if (!active && game->player->position.distance_to(g) > FIREWORKS_NEAR) return;
  for (int i = 0; i < 6; ++i) {
    const Vec2 centre = g + Vec2{-70.0f + 70.0f * static_cast<float>(i % 3), -112.0f - 40.0f * static_cast<float>(i % 2)};
    // In the volley, burst i starts 0.19 * i seconds after `enter` and plays once; a negative
    // phase draws nothing until then. In the idle display each burst is visible for 1.25 s of its
    // 3.6 s loop.
    const double phase = active ? elapsed - 0.19 * i : std::fmod(clock + 0.53 * i, 3.6);
    firework(canvas, centre, phase, i);
  }
}

}  // namespace noralune
