/*
 * Paints the track and the cart wheels as stacked flat shapes: dark INK goes down first and
 * slightly smaller coloured shapes go over it, so the ink left showing becomes the outline.
 * `track` works from back to front (beams, sleeper posts, rails, end posts), so the order of its
 * blocks decides what covers what. It takes its colours from the palette that `sour` selects,
 * while `wheels` uses the same colours in both worlds.
 */
#include "src/forest/canopy_track_art.hpp"

#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

struct Palette {
  Color wood, light, steel;
};

const Color INK = Color::hex("493348");
const Palette SWEET{Color::hex("a96870"), Color::hex("ffe5c9"), Color::hex("b9ddd5")};
const Palette SOUR{Color::hex("996078"), Color::hex("d7ffb0"), Color::hex("a8c8bd")};
const Color HUB = Color::hex("a9b2b5");
const Color AXLE = Color::hex("fff0d4");

constexpr float TRUSS = 24.0f, SLEEPER = 12.0f;
constexpr Vec2 WHEEL_LEFT{-22, 25}, WHEEL_RIGHT{22, 25};

// A rounded square blob: a (size - 2) x size and a size x (size - 2) rectangle centred on c.
void blob(eng::Canvas& canvas, Vec2 c, float size, Color colour) {
  canvas.draw_rect({c - Vec2{size / 2 - 1, size / 2}, {size - 2, size}}, colour);
  canvas.draw_rect({c - Vec2{size / 2, size / 2 - 1}, {size, size - 2}}, colour);
}

}  // namespace

void CanopyTrackArt::track(eng::Canvas& canvas, Vec2 start, Vec2 finish, bool sour) {
  const Palette& pal = sour ? SOUR : SWEET;
  const float left = std::floor(start.x - BEFORE);
  const float right = std::ceil(finish.x + AFTER);
  const float y = start.y + BELOW;
  const float width = right - left;
  // Lower beam on its trusses, and the bottom beam.
  canvas.draw_rect({{left, y + 5}, {width, 5}}, INK);
  // Each pass draws one V 24 wide and the step is 24, so neighbouring Vs meet at the top. With
  // start.x 100 and finish.x 300, left is 62 and right is 342: the Vs begin at 66, 90 and so on up
  // to 306, and the last one ends at 330.
  for (float x = left + 4; x < right - 20; x += TRUSS) {
    canvas.draw_line({x, y + 6}, {x + 12, y + 21}, INK, 4);
    canvas.draw_line({x + 12, y + 21}, {x + 24, y + 6}, INK, 4);
    canvas.draw_line({x + 2, y + 7}, {x + 12, y + 18}, pal.wood, 2);
    canvas.draw_line({x + 12, y + 18}, {x + 22, y + 7}, pal.wood, 2);
  }
  canvas.draw_rect({{left + 4, y + 20}, {width - 8, 3}}, INK);
  // Sleeper posts.
  for (float x = left + 3; x < right - 3; x += SLEEPER) {
    canvas.draw_rect({{x, y - 15}, {6, 22}}, INK);
    canvas.draw_rect({{x + 1, y - 14}, {4, 19}}, pal.wood);
    canvas.draw_rect({{x + 1, y - 14}, {4, 2}}, pal.light);
  }
  // The two rails.
  for (float offset : {-11.0f, 0.0f}) {
    canvas.draw_rect({{left, y + offset - 2}, {width, 5}}, INK);
    canvas.draw_rect({{left, y + offset - 1}, {width, 2}}, pal.steel);
    // Painted last, over the top ink row: a rail ends up as one row of light, two of steel and two
    // of ink.
    canvas.draw_rect({{left, y + offset - 2}, {width, 1}}, pal.light);
  }
  // End posts with their bolts.
  for (float x : {left + 3, right - 9}) {
    canvas.draw_rect({{x, y - 18}, {6, 43}}, INK);
    canvas.draw_rect({{x + 1, y - 17}, {4, 41}}, pal.wood);
    for (float d : {-11.0f, 0.0f, 17.0f}) canvas.draw_rect({{x + 2, y + d}, {2, 2}}, pal.light);
  }
}

void CanopyTrackArt::wheels(eng::Canvas& canvas, Vec2 centre) {
  for (Vec2 at : {centre + WHEEL_LEFT, centre + WHEEL_RIGHT}) {
    // The 8-wide blob under the 6-wide one leaves an ink rim one unit thick.
    blob(canvas, at, 8, INK);
    blob(canvas, at, 6, HUB);
    canvas.draw_rect({at - Vec2{1, 1}, {2, 2}}, AXLE);
  }
}

}  // namespace noralune
