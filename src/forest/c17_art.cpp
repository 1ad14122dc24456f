/*
 * Paints the garden's ground and thorns as flat shapes laid over one another, dark base first and
 * highlights last. Both painters work only from the rectangle passed in, and holds is the test for
 * whether one belongs to the garden.
 */
#include "src/forest/c17_art.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

namespace {

const Color SPONGE = Color::hex("713542");
const Color CARAMEL = Color::hex("e5a04e");
const Color CREAM = Color::hex("fff7e8");
const Color WHITE{1, 1, 1, 1};
const Color SPRINKLE = Color::hex("ffb6cf");
constexpr float CARAMEL_FIRST = 8.0f;
constexpr float CARAMEL_STEP = 18.0f;
constexpr float CARAMEL_BAND = 8.0f;
constexpr float CREAM_BAND = 7.0f;
constexpr float CREAM_LINE = 2.0f;
constexpr float DRIP_FIRST = 3.0f;
constexpr float DRIP_STEP = 14.0f;
constexpr float DRIP_WIDTH = 6.0f;
constexpr float DRIP_DEPTH = 10.0f;
constexpr float SPRINKLE_FROM = 12.0f;  // only on cake taller than this

const Color THORN_DARK = Color::hex("713352");
const Color THORN_PINK = Color::hex("ff67b7");
const Color THORN_SHINE = Color::hex("fff4f3");
constexpr float THORN_FIRST = 2.0f;
constexpr float THORN_STEP = 15.0f;
constexpr float THORN_ROOM = 12.0f;

}  // namespace

// Touching either edge counts as inside; a rectangle that crosses one does not.
bool C17Art::holds(const Rect2& r) { return r.position.x >= START && r.end().x <= END; }

void C17Art::cake(eng::Canvas& canvas, const Rect2& r) {
  const float left = r.position.x;
  const float top = r.position.y;
  const float right = r.end().x;
  const float bottom = r.end().y;
  const float height = r.size.y;
  canvas.draw_rect(r, SPONGE);
  // The last band is cut off at the bottom edge. On cake 30 high, bands cover 8 to 16 and 26 to
  // 30.
  for (float y = top + CARAMEL_FIRST; y < bottom; y += CARAMEL_STEP) {
    canvas.draw_rect({{left, y}, {r.size.x, std::min(CARAMEL_BAND, bottom - y)}}, CARAMEL);
  }
  const float cream = std::min(CREAM_BAND, height);
  canvas.draw_rect({{left, top}, {r.size.x, cream}}, CREAM);
  canvas.draw_rect({{left, top}, {r.size.x, std::min(CREAM_LINE, height)}}, WHITE);
  const float drip_end = top + std::min(DRIP_DEPTH, height);
  for (float x = left + DRIP_FIRST; x < right - DRIP_FIRST; x += DRIP_STEP) {
    // Drips hang below the cream from 7 to 10, so cake no taller than the cream gets none.
    if (drip_end > top + cream) canvas.draw_rect({{x, top + cream}, {DRIP_WIDTH, drip_end - top - cream}}, CREAM);
    if (height > SPRINKLE_FROM) canvas.draw_rect({{x + 1, top + 11}, {3, 2}}, SPRINKLE);
  }
}

void C17Art::thorns(eng::Canvas& canvas, const Rect2& h) {
  const float top = std::floor(h.position.y);
  // Stopping THORN_ROOM short of the end keeps the last thorn from running far past the strip: one
  // 40 wide gets thorns at 2 and 17.
  for (float x = h.position.x + THORN_FIRST; x < h.end().x - THORN_ROOM; x += THORN_STEP) {
    // The tip height depends on x, and a step of 15 is a multiple of 3, so thorns in one strip
    // match while strips with other starts can differ. From x 11520 the first thorn is at 11522,
    // with its tip 6 below the top.
    const float tip = top + 2 + 2 * std::fmod(x, 3.0f);
    const Vec2 outline[] = {{x, top + 26},      {x, top + 20},      {x + 3, top + 20},  {x + 3, top + 13},
                            {x + 5, top + 13},  {x + 5, tip},       {x + 8, tip},       {x + 8, top + 13},
                            {x + 10, top + 13}, {x + 10, top + 20}, {x + 13, top + 20}, {x + 13, top + 26}};
    canvas.draw_colored_polygon(outline, THORN_DARK);
    const Vec2 inner[] = {{x + 2, top + 24}, {x + 6, tip + 3}, {x + 11, top + 24}};
    canvas.draw_colored_polygon(inner, THORN_PINK);
    canvas.draw_line({x + 4, top + 19}, {x + 6, tip + 4}, THORN_SHINE, 2);
  }
}

}  // namespace noralune
