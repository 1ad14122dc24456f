/*
 * Describes five level islands and paints each as an earth block with a textured upper edge,
 * shaded ends and a separate flower strip. Terrain and flowers are two drawing passes that share
 * the island list and the current view but keep no state between frames. The strip follows the
 * bottom of the view, while the masonry stays fixed to the island. `setup` gives the flower node
 * its shader material after the host has built that node.
 */
#include "src/review/k1_ground_step2b.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"

namespace noralune {

namespace {

// All tops are at 224, so the gaps alone set the difficulty: 400 to 448, 880 to 936, 1360 to 1424
// and 1840 to 1912.
const std::vector<Rect2> ISLANDS{
    {-128, 224, 528, 176}, {448, 224, 432, 176}, {936, 224, 424, 176}, {1424, 224, 416, 176}, {1912, 224, 616, 176}};
constexpr const char* BEATS[] = {"E1 · ÖĞRET", "E2 · ÇEŞİTLENDİR", "E3 · RİTİM", "E4 · BİRLEŞİK TEST", "E5 · BİTİŞ"};

constexpr float COLUMN = 128.0f;
constexpr float CAP_H = 6.0f;
constexpr float BODY_H = 44.0f;
constexpr float FADE_FROM = 46.0f;
constexpr float FADE_H = 4.0f;
constexpr Vec2 FLOWER_TILE{64, 24};
const eng::Color EARTH = eng::Color::hex("#713d27");
const eng::Color TOP_EDGE = eng::Color::hex("#482c2a");
const eng::Color LEFT_FACE = eng::Color::hex("#69412d");
const eng::Color RIGHT_FACE = eng::Color::hex("#472b25");
const eng::Color FACE_EDGE = eng::Color::hex("#39232b");
const eng::Color FACE_LIGHT = eng::Color::hex("#e9cf9f");

Rect2 grown(const Rect2& r, float by) { return {r.position - Vec2(by, by), r.size + Vec2(2 * by, 2 * by)}; }

// One end face of an island: s = +1 at its left end, -1 at its right end.
void draw_end(eng::Canvas& canvas, float x, float top, float bottom, float s) {
  // Multiplying by s mirrors the face inward from either end: x = 400 with s = -1 spans 397 to
  // 400. The slanted upper edge falls from top + 1 outside to top + 3 inside.
  const Vec2 face[] = {{x, top + 1}, {x + 3 * s, top + 3}, {x + 3 * s, bottom}, {x, bottom}};
  canvas.draw_colored_polygon(face, s > 0 ? LEFT_FACE : RIGHT_FACE);
  canvas.draw_line({x, top + 1}, {x, bottom}, FACE_EDGE, 1.25f);
  canvas.draw_line({x + 1.5f * s, top + 3}, {x + 1.5f * s, top + 8}, FACE_LIGHT, 1.0f);
}

}  // namespace

K1GroundStep2B::K1GroundStep2B() : K1GroundStep2B("K1GroundStep2B") {}
K1GroundStep2B::K1GroundStep2B(std::string name) : K1GroundHost(std::move(name)) {}

const std::vector<Rect2>& K1GroundStep2B::grounds() const { return ISLANDS; }
std::string K1GroundStep2B::beat(int screen) const { return BEATS[std::clamp(screen, 0, SCREENS - 1)]; }

void K1GroundStep2B::setup() {
  K1GroundHost::setup();
  // `flower_art` exists only after the host's setup, and `has_flower_art` asks for it. A shader
  // that fails to load is logged and the step goes on, with the strip drawn without this material.
  auto shader = eng::Shader::load(get_tree()->os().files(), GREY_SHADER);
  if (shader) {
    flower_art->material = std::make_shared<eng::ShaderMaterial>(std::move(shader).value());
  } else {
    eng::log_error(shader.error());
  }
  eng::print_line("K1_STEP2B_READY five flat islands, 48/56/64/72 gaps, grey flower trim");
}

void K1GroundStep2B::draw_terrain(eng::Canvas& canvas) {
  const Rect2 view = view_rect();
  const Rect2 near = grown(view, VIEW_GROWTH);
  // Earth is painted to just below the view, or to 330 if that is lower, so the rectangle's own
  // height does not limit the drawing.
  const float bottom = std::max(330.0f, view.end().y + 2.0f);
  const std::shared_ptr<eng::Texture>& cap = tex("terrain_cap");
  const std::shared_ptr<eng::Texture>& body = tex("body_r2");
  for (const Rect2& island : ISLANDS) {
    if (!island.intersects(near)) continue;
    const float left = island.position.x, top = island.position.y, right = island.end().x;
    canvas.draw_rect({left, top, island.size.x, bottom - top}, EARTH);
    for (float x = left; x < right; x += COLUMN) {
      // The last column is cut rather than squeezed: 528 px is four columns of 128 and one of 16,
      // which reads 64 source px.
      const float w = std::min(COLUMN, right - x);
      canvas.draw_texture_region(cap, {x, top, w, CAP_H}, {0, 0, w * 4, CAP_H * 4});
      canvas.draw_texture_region(body, {x, top + CAP_H, w, BODY_H}, {0, 0, w * 4, BODY_H * 4});
    }
    // The body picture ends at top + 6 + 44 = top + 50, and this band covers its last 4 px,
    // blending the hard lower edge into the plain earth.
    const Vec2 fade[] = {{left, top + FADE_FROM}, {right, top + FADE_FROM}, {right, top + FADE_FROM + FADE_H},
                         {left, top + FADE_FROM + FADE_H}};
    // Transparent earth rather than transparent black, so the blend changes only in opacity and
    // does not darken halfway. The colours pair with the corners in order: two upper, two lower.
    const eng::Color clear = EARTH.with_alpha(0.0f);
    const eng::Color colours[] = {clear, clear, EARTH, EARTH};
    canvas.draw_polygon(fade, colours);
    canvas.draw_line({left, top}, {right, top}, TOP_EDGE, 1.0f);
    // The ends go on last, because the earth, the columns and the top line all run the full width
    // and would cover them.
    draw_end(canvas, left, top, bottom, 1.0f);
    draw_end(canvas, right, top, bottom, -1.0f);
  }
}

void K1GroundStep2B::draw_flowers(eng::Canvas& canvas) {
  const Rect2 view = view_rect();
  const Rect2 near = grown(view, VIEW_GROWTH);
  const std::shared_ptr<eng::Texture>& trim = tex("flower_tile");
  for (const Rect2& island : ISLANDS) {
    if (!island.intersects(near)) continue;
    // The strip's 24 px rest on the bottom of the view, but it never rises above 40 px below the
    // island's top. At top 224 it stays at 264 or lower.
    const float y = std::max(island.position.y + 40.0f, view.end().y - 24.0f);
    // Keeps 4 px free at both ends; the 72 below is the 64 px tile plus those two margins. For 528
    // px, ceil(520 / 64) = 9 tiles stand 456 / 8 = 57 px apart, overlapping by 7, and the last
    // ends at 524.
    const int count = std::max(1, static_cast<int>(std::ceil((island.size.x - 8.0f) / FLOWER_TILE.x)));
    for (int i = 0; i < count; ++i) {
      const float x = island.position.x + 4.0f +
                      (island.size.x - 72.0f) * static_cast<float>(i) / static_cast<float>(std::max(1, count - 1));
      canvas.draw_texture_rect(trim, {{x, y}, FLOWER_TILE});
    }
  }
}

}  // namespace noralune
