/*
 * Fades a tiled sky in and out by the heroine's position. process turns her x into one blend value
 * and passes it to the node and the shader; the child drawer calls back into draw_background,
 * which draws nothing while the node is hidden.
 */
#include "src/forest/c17_garden.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/camera_2d.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/c17_art.hpp"
#include "src/forest/forest_art.hpp"
#include "src/runtime/stage_drawer.hpp"

namespace noralune {

namespace {

// Eases from 0 at a to 1 at b, flat at both ends and clamped outside them; a and b must differ.
double smooth(double a, double b, double x) {
  const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

}  // namespace

C17Garden::C17Garden() : eng::Node2D("C17Garden") {}

C17Garden::~C17Garden() = default;

// The rise around START times the fall around END. It is 0 at x 11160, 0.5 at 11520 and 1 from
// 11880 to 13080.
double C17Garden::blend(double x) {
  return smooth(C17Art::START - FADE, C17Art::START + FADE, x) * (1 - smooth(C17Art::END - FADE, C17Art::END + FADE, x));
}

void C17Garden::enter_tree() {
  z_index = LAYER;
  if (background) return;  // built once
  auto drawer = std::make_unique<StageDrawer>("C17Sky", SKY_LAYER, [this](eng::Canvas& c) { draw_background(c); });
  // SKY_LAYER is an absolute layer, so this node's own layer must not be added to it.
  drawer->z_as_relative = false;
  auto shader = eng::Shader::load(get_tree()->os().files(), SHADER);
  if (shader) {
    sky = std::make_shared<eng::ShaderMaterial>(*shader);
    sky->set_param("opacity", 0.0f);
    drawer->material = sky;
  } else {
    eng::log_warning(shader.error());
  }
  background = add_child(std::move(drawer));
  visible = false;
}

void C17Garden::process(double /*dt*/) {
  const Player* heroine = game ? game->player.get() : nullptr;
  const double b = heroine ? blend(heroine->position.x) : 0.0;
  visible = b > 0;
  modulate.a = static_cast<float>(b);
  // Written before the early return, so that the shader also receives the final 0.
  if (sky) sky->set_param("opacity", static_cast<float>(b));
  if (!visible) return;
  queue_redraw();
  if (background) background->queue_redraw();
}

void C17Garden::draw_background(eng::Canvas& canvas) {
  if (!visible || !game || !get_tree()) return;
  const std::shared_ptr<eng::Texture> t = get_tree()->service<ForestArt>().tex(SKY);
  if (!t) return;
  const eng::Rect2 view = game->city_visible_rect();
  const eng::Rect2 area{view.position - eng::Vec2{0, SKY_MARGIN}, view.size + eng::Vec2{0, 2 * SKY_MARGIN}};
  const float centre = game->camera ? game->camera->get_screen_center_position().x : view.center().x;
  float offset = std::fmod(PARALLAX * centre, TILE);
  // fmod keeps the sign of its input, so a negative remainder is moved into 0 to TILE. With the
  // centre at 12000 the offset is 2760 mod 480, or 360, and the tiles through i = 3 still reach at
  // least 1440 units right of the view's left edge.
  if (offset < 0) offset += TILE;
  const eng::Rect2 whole({}, t->size());
  for (int i = -1; i <= 3; ++i) {
    const eng::Rect2 tile{{area.position.x + TILE * static_cast<float>(i) - offset, area.position.y}, {TILE, area.size.y}};
    canvas.draw_texture_region(t, tile, whole, eng::Color(1, 1, 1, 1), i % 2 != 0);
  }
}

}  // namespace noralune
