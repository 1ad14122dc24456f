/*
 * Repaints the stage in its sour look around the heroine and leaves the cutting to the clip
 * material. Each frame process() takes visibility and circle from the player and asks for a
 * redraw; draw() then reads the player afresh and paints back to front, ending with the rim so
 * that nothing here covers it. The layers reach beyond the circle, so they depend on enter_tree()
 * having assigned the material. draw_sky() relies on draw() having checked the game and the tree.
 */
#include "src/forest/window_world.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/math/math_util.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/city_economy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_world.hpp"
#include "src/forest/window_clip.hpp"

namespace noralune {

using eng::Color;
using eng::Rect2;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Three tiles cover 1440 units from a left edge snapped down by less than one tile, so the sky
// fills a circle up to 960 across.
constexpr int TILES = 3;
const Color SKY_WITHOUT_PICTURE = Color::hex("4f6e4a");

// The sour trees of stage 1-1, from the first sky tile's left edge.
constexpr float SOUR_TREES[] = {0, 320, 640};
constexpr float SOUR_TREE_IN = 50.0f;
constexpr float SOUR_TREE_SCALE = 0.7f;
constexpr float GROUND = 224.0f;
constexpr float GEAR_MARGIN = 8.0f;

// The rim.
const Color RIM_YELLOW = Color::hex("fff58f");
const Color RIM_BLUE = Color::hex("8feaff");
const Color RIM_PINK = Color::hex("ff8ed1");
const Color RIM_WHITE = Color::hex("fff3f8");
constexpr float RIM_INSET = 2.0f;
constexpr float GLINT_INSET = 8.0f;
constexpr Vec2 GLINT_SHIFT{-4, -4};
constexpr float GLINT_FROM = 3.7f, GLINT_TO = 4.5f;
constexpr float RIM_WIDTH = 3.0f;
constexpr float SHAKE = 0.6f;

}  // namespace

WindowWorld::WindowWorld() : eng::Node2D("WindowWorld") { z_index = LAYER; }

WindowWorld::~WindowWorld() = default;

void WindowWorld::enter_tree() {
  z_index = LAYER;
  if (!mat) mat = get_tree()->service<WindowClip>().material();
  material = mat;
}

void WindowWorld::process(double /*dt*/) {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return;
  visible = h->window_open();
  // The same centre and radius as in draw(), but without the warning shake: the rim trembles while
  // the clip circle stays steady on her.
  if (mat) WindowClip::set(*mat, h->position - Vec2{0, ForestWorld::WINDOW_LIFT}, h->window_radius());
  queue_redraw();
}

// Yellow wins over blue when both powers are held, and pink stands for neither. The breath warning
// is tested first, so the linger blink shows only without it.
Color WindowWorld::rim_colour() const {
  const Player* h = game ? game->player.get() : nullptr;
  const CityEconomy* economy = game ? game->economy.get() : nullptr;
  Color c = RIM_PINK;
  if (economy && economy->has("yellow")) {
    c = RIM_YELLOW;
  } else if (economy && economy->has("blue")) {
    c = RIM_BLUE;
  }
  if (!h) return c;
  if (h->bubble_warning()) {
    const auto pulse = static_cast<float>(h->bubble_warning_pulse());
    c = c.lerp(RIM_WHITE, pulse);
    // Replaces the alpha the blend gave: pulse 0 is the power colour at 0.4, pulse 0.5 is halfway
    // to white at 0.7, pulse 1 is solid white.
    c.a = 0.4f + 0.6f * pulse;
  } else if (h->window_left() > 0.0 && h->window_hold <= BLINK_FROM && static_cast<int>(h->window_hold * 8.0) % 2 == 0) {
    // Eighths of a second alternate: 1.1 s left gives 8, even, so white; 1.2 s gives 9, odd, so
    // the power colour. The last eighth is white.
    c = RIM_WHITE;
  }
  return c;
}

Vec2 WindowWorld::rim_centre() const {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h) return {};
  Vec2 c = h->position - Vec2{0, ForestWorld::WINDOW_LIFT};
  if (h->bubble_warning()) {
    // Different rates on the two axes make a jitter instead of a circle, at most 0.6 units each
    // way.
    c += Vec2{static_cast<float>(std::sin(h->bubble_age * 95.0)), static_cast<float>(std::cos(h->bubble_age * 81.0))} * SHAKE;
  }
  return c;
}

void WindowWorld::draw(eng::Canvas& canvas) {
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !h->window_open() || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  const Vec2 p = h->position - Vec2{0, ForestWorld::WINDOW_LIFT};
  const float r = h->window_radius();

  // 1. The sour sky.
  draw_sky(canvas, p, r);
  // 2. The solids again, in sour bark.
  const Rect2 square{p - Vec2{r, r}, {2 * r, 2 * r}};
  for (const Rect2& solid : game->data.solids) {
    if (square.intersects(solid)) art.terrain(canvas, solid, "sour_bark");
  }
  const float left = std::floor((p.x - r) / TILE) * TILE;
  // 3. Stage 1-1's sour trees.
  if (Levels::first_forest_stage(game->chapter, game->stage)) {
    // Placed from the snapped sky tile, not from the stage: a circle whose left side is at 1000
    // gives left 960 and trees at 1010, 1330 and 1650.
    for (float x : SOUR_TREES) art.piece(canvas, "sour_tree", {left + x + SOUR_TREE_IN, GROUND}, SOUR_TREE_SCALE);
  }
  // 4. What the controller reveals.
  if (game->forest) game->forest->draw_revealed(canvas);
  // 5. Stage 1-1's sour gear, at the second mechanism's point: a turn every 12 s of world time.
  if (Levels::first_forest_stage(game->chapter, game->stage) && game->forest && game->data.mechanisms.size() > 1) {
    const Vec2 gear = game->data.mechanisms[1].pos;
    if (game->forest->inside(gear, GEAR_MARGIN)) {
      art.piece_turned(canvas, "clock_sour_gear", gear, 1.0f, static_cast<float>(game->world_clock) * PI / 6);
    }
  }
  // 6. and 7. The rim and its glint.
  draw_rim(canvas, r);
}

void WindowWorld::draw_sky(eng::Canvas& canvas, Vec2 p, float r) const {
  const float left = std::floor((p.x - r) / TILE) * TILE;
  float top = 0;
  float height = eng::DESIGN_STAGE_SIZE.y;
  if (Levels::canopy_stage(game->chapter, game->stage)) {  // stage 1-2's sky spans the whole view
    const Rect2 view = game->city_visible_rect();
    top = view.position.y;
    height = view.size.y;
  }
  const std::shared_ptr<eng::Texture> sky = get_tree()->service<ForestArt>().tex("backdrop_sour_forest");
  for (int i = 0; i < TILES; ++i) {
    const Rect2 tile{{left + TILE * static_cast<float>(i), top}, {TILE, height}};
    if (sky) {
      canvas.draw_texture_rect(sky, tile);
    } else {
      canvas.draw_rect(tile, SKY_WITHOUT_PICTURE);
    }
  }
}

void WindowWorld::draw_rim(eng::Canvas& canvas, float r) const {
  // A small window keeps its rim and glint inside it: the radii never go below 0.
  const Vec2 c = rim_centre();
  const float rim = std::max(0.0f, r - RIM_INSET);
  const float glint = std::max(0.0f, r - GLINT_INSET);
  // At radius 6 the rim is drawn at 4, and the glint, clamped from -2 to 0, is left out.
  if (rim > 0) canvas.draw_arc(c, rim, 0.0f, 2 * PI, RIM_SEGMENTS, rim_colour(), RIM_WIDTH);
  if (glint > 0) canvas.draw_arc(c + GLINT_SHIFT, glint, GLINT_FROM, GLINT_TO, GLINT_SEGMENTS, RIM_WHITE, RIM_WIDTH);
}

}  // namespace noralune
