/*
 * Supplies the first step's world as fixed rectangles and paints it in layers. The same rectangles
 * are handed to the stage host through `grounds()` and `shelves()` and walked by `draw_terrain`,
 * so an edit to them moves both. Each pass over the visible grounds lays earth, cap, top band,
 * sides and then flower rows; shelves follow, and the ground tops come last. Flower choice depends
 * on position alone, so the pattern stays put while the view scrolls.
 */
#include "src/review/k1_ground_step2.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"

namespace noralune {

namespace {

// Ordered left to right, with neighbours that touch forming steps and the rest leaving gaps: 448
// to 480 is 32 px, then 48, 56 and 64 px. Every bottom is at y 400, so a height is 400 minus the
// top.
const std::vector<Rect2> GROUNDS{
    {-128, 224, 416, 176}, {288, 200, 160, 200}, {480, 200, 160, 200}, {640, 176, 128, 224},  {816, 200, 144, 200},
    {960, 224, 80, 176},   {1040, 192, 96, 208}, {1136, 224, 368, 176}, {1504, 200, 160, 200}, {1720, 200, 128, 200},
    {1848, 176, 128, 224}, {2040, 200, 136, 200}, {2176, 224, 352, 176}};
const std::vector<Rect2> SHELVES{{1160, 160, 128, 20}, {1320, 136, 144, 20}};
constexpr const char* BEATS[] = {"E1 · ÖĞRET", "E2 · ÇEŞİTLENDİR", "E3 · ÜST CEP", "E4 · BİRLEŞİK TEST", "E5 · BİTİŞ"};

constexpr float VIEW_GROWTH = 160.0f;
constexpr float CAP_FROM = 3.0f;
constexpr float BODY_FROM = 17.0f;
constexpr float TOP_BAND = 3.0f;
constexpr float FLOWER_FIRST = 22.0f;
constexpr float FLOWER_STEP = 34.0f;
constexpr float FLOWER_SPAN = 144.0f;  // ground width per flower picture in a row
constexpr Vec2 FLOWER_SIZE{160, 40};
constexpr float SHELF_END = 32.0f;
constexpr float SHELF_H = 20.0f;
const eng::Color TOP_COLOUR = eng::Color::hex("#89502e");
const eng::Color EDGE = eng::Color::hex("#38232d");
const eng::Color SIDE = eng::Color::hex("#603746");

Rect2 grown(const Rect2& r, float by) { return {r.position - Vec2(by, by), r.size + Vec2(2 * by, 2 * by)}; }

}  // namespace

K1GroundStep2::K1GroundStep2() : K1GroundHost("K1GroundStep2") {}

const std::vector<Rect2>& K1GroundStep2::grounds() const { return GROUNDS; }
const std::vector<Rect2>& K1GroundStep2::shelves() const { return SHELVES; }
// Clamped because a screen number taken from the world's right edge would be 2400 / 480 = 5, one
// past the last text. The array needs SCREENS entries.
std::string K1GroundStep2::beat(int screen) const { return BEATS[std::clamp(screen, 0, SCREENS - 1)]; }

void K1GroundStep2::setup() {
  K1GroundHost::setup();
  eng::print_line("K1_STEP2_READY stepped grounds, four gaps and two one-way shelves with the real heroine");
}

std::string K1GroundStep2::flower_name(int64_t k) {
  // C++ keeps the sign in `%`, so the second step brings negative indices into 0 to 7: k = -3
  // gives -3, then 5, which picks "flowers_a".
  const int64_t i = ((k % 8) + 8) % 8;
  return std::string("flowers_") + FLOWER_SEQUENCE[i];
}

void K1GroundStep2::draw_flower(eng::Canvas& canvas, int64_t k, float x, float y, float w) {
  // A span narrower than the picture makes the offset negative, so the picture hangs out evenly: w
  // = 80 starts it 40 px left of x.
  canvas.draw_texture_rect(tex(flower_name(k)), {{x + (w - FLOWER_SIZE.x) / 2, y}, FLOWER_SIZE});
}

void K1GroundStep2::draw_top(eng::Canvas& canvas, const Rect2& r) {
  canvas.draw_rect({r.position, {r.size.x, TOP_BAND}}, TOP_COLOUR);
  canvas.draw_line(r.position, {r.end().x, r.position.y}, EDGE, 1.5f);
}

void K1GroundStep2::draw_terrain(eng::Canvas& canvas) {
  const Rect2 view = view_rect();
  // The margin keeps grounds just outside the view in the drawing, since their flowers can hang
  // over the sides into it.
  const Rect2 near = grown(view, VIEW_GROWTH);
  for (const Rect2& g : GROUNDS) {
    if (!g.intersects(near)) continue;
    const float left = g.position.x, top = g.position.y, right = g.end().x, bottom = g.end().y;
    // For a top at 224 the band covers 224 to 227, the cap 227 to 241 and the body 241 to 400. The
    // three constants must keep meeting, or a strip stays unpainted.
    tile(canvas, "body_r2", {left, top + BODY_FROM, g.size.x, bottom - (top + BODY_FROM)});
    tile(canvas, "terrain_cap", {left, top + CAP_FROM, g.size.x, BODY_FROM - CAP_FROM});
    draw_top(canvas, g);
    canvas.draw_line({left, top + 2}, {left, bottom}, SIDE, 1.0f);
    canvas.draw_line({right, top + 2}, {right, bottom}, SIDE, 1.0f);
    const float rows_end = std::max(330.0f, view.end().y + 40.0f);
    // Spreads the row so its first and last pictures sit flush with the ends: 416 px gives
    // ceil(2.89) = 3 pictures at offsets 0, 128 and 256. With one picture the divisor is held at
    // 1, avoiding 0 / 0.
    const int count = std::max(1, static_cast<int>(std::ceil(g.size.x / FLOWER_SPAN)));
    const float w = std::min(FLOWER_SIZE.x, g.size.x);
    for (float y = top + FLOWER_FIRST; y < rows_end; y += FLOWER_STEP) {
      for (int i = 0; i < count; ++i) {
        const float x = left + (g.size.x - w) * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
        // Rows are 34 px apart and y is divided by 33, so each lower row starts at least one
        // further in the sequence and columns do not repeat. The first ground at y 246 gives -4 +
        // 0 + 7 = 3.
        const int64_t k = static_cast<int64_t>(std::floor(left / 32)) + i + static_cast<int64_t>(std::floor(y / 33));
        draw_flower(canvas, k, x, y, w);
      }
    }
  }
  for (const Rect2& s : SHELVES) {
    if (!s.intersects(near)) continue;
    const float left = s.position.x, top = s.position.y, right = s.end().x;
    canvas.draw_texture_rect(tex("terrain_left"), {left, top + 3, SHELF_END, SHELF_H});
    const std::shared_ptr<eng::Texture>& mid = tex("terrain_mid");
    for (float x = left + SHELF_END; x < right - SHELF_END; x += SHELF_END) {
      // The last piece is cut to what remains before the right end: a 144 px shelf has 80 px of
      // middle, drawn as 32, 32 and 16. The source width shrinks with it, keeping the quarter
      // scale.
      const float piece = std::min(SHELF_END, right - SHELF_END - x);
      canvas.draw_texture_region(mid, {x, top + 3, piece, SHELF_H}, {0, 0, piece * 4, SHELF_H * 4});
    }
    canvas.draw_texture_rect(tex("terrain_right"), {right - SHELF_END, top + 3, SHELF_END, SHELF_H});
    draw_flower(canvas, static_cast<int64_t>(std::floor(left / 32)), left - 4, top + 13, s.size.x + 8);
    draw_top(canvas, s);
  }
  // The tops once more over the flowers.
  for (const Rect2& g : GROUNDS) draw_top(canvas, g);
}

}  // namespace noralune
