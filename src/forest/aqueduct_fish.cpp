/*
 * Paints the school anew on each call from the clock, the surface height and the startle. draw
 * moves a common centre, offsets each fish by its formation slot and a bob, and passes the result
 * to fish, which paints the sprite as unit squares in a local space that can be mirrored.
 */
#include "src/forest/aqueduct_fish.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"
#include "engine/math/transform2d.hpp"

namespace noralune {

using eng::Color;
using eng::Vec2;

namespace {

const Color BODIES[] = {Color::hex("ffa9b7"), Color::hex("99eadb"), Color::hex("d8bbff")};
const Color OUTLINE = Color::hex("376481");
const Color EYE = Color::hex("233f5c");
const Color SHINE = Color::hex("fff5db");
constexpr float CENTRE_X = 6500.0f;
constexpr Vec2 SHY{-26, 20};

Color digit_colour(char digit, Color body) {
  switch (digit) {
    case '1': return body.darkened(0.22f);
    case '2': return body;
    case '3': return OUTLINE;
    case '4': return body.lightened(0.3f);
    case '5': return body.darkened(0.12f);
    case '6': return EYE;
    // The sprite's '7' pixels arrive here, having no case of their own.
    default: return SHINE;
  }
}

}  // namespace

void AqueductFish::fish(eng::Canvas& canvas, Vec2 at, float facing, double time, int index) {
  const Color body = BODIES[index % 3];
  // Rounds to -1, 0 or 1, so the tail moves by whole pixels; index shifts the phase so that
  // neighbours do not beat in step.
  const float tail = std::round(std::sin(7.0f * static_cast<float>(time) + static_cast<float>(index)));
  const Vec2 origin{std::round(at.x), std::round(at.y)};
  // The sprite's tail is on its left, so it faces right unmirrored; a facing of 0 also counts as
  // right.
  canvas.push_transform(eng::Transform2D::from_parts(origin, 0.0f, {facing < 0 ? -1.0f : 1.0f, 1.0f}));
  for (size_t y = 0; y < SPRITE.size(); ++y) {
    const std::string_view row = SPRITE[y];
    for (size_t x = 0; x < row.size(); ++x) {
      const char digit = row[x];
      if (digit == '.' || digit == '0') continue;
      const float shift = x <= 2 ? tail : 0.0f;
      canvas.draw_rect({{static_cast<float>(x) - 10 + shift, static_cast<float>(y) - 5}, {1, 1}}, digit_colour(digit, body));
    }
  }
  canvas.pop_transform();
}

void AqueductFish::draw(eng::Canvas& canvas, double clock, float surface, float startle) {
  const auto c = static_cast<float>(clock);
  const float p = 0.28f * c;
  const Vec2 centre = Vec2{CENTRE_X + 34 * std::sin(p), surface + 45 + 9 * std::sin(0.5f * c)} + SHY * startle;
  // The cosine is the slope of the sine that moves the centre, so its sign is the direction of
  // travel.
  const float facing = startle > FACE_LEFT_STARTLE ? -1.0f : (std::cos(p) >= 0 ? 1.0f : -1.0f);
  for (int i = 0; i < COUNT; ++i) {
    const auto fi = static_cast<float>(i);
    Vec2 at = centre + FORMATION[i] + Vec2{0, 3 * std::sin(1.7f * c + 0.8f * fi)};
    at += Vec2{7.0f * static_cast<float>(i % 3 - 1), 10 * std::sin(1.7f * fi)} * startle;
    // Fish 4 at full startle can reach x = 6500 - 34 - 26 - 40 = 6400 and is held at 6412.
    at.x = std::clamp(at.x, PIT_LEFT, PIT_RIGHT);
    fish(canvas, at, facing, clock * (1.0 + startle), i);
  }
}

}  // namespace noralune
