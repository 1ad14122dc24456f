/*
 * Sets up the bottle's picture and shader once, then feeds the shader the valve's progress and the
 * world clock each frame. A drained tank gets a fixed transfer of 1 and skips those updates, so it
 * needs no game.
 */
#include "src/forest/bottle_tank.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/shader_material.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_canopy_world.hpp"

namespace noralune {

namespace {
constexpr const char* PICTURE = "bottle_empty_b21";
}

BottleTank::BottleTank() : eng::Sprite2D("BottleTank") {}

BottleTank::~BottleTank() = default;

void BottleTank::enter_tree() {
  if (!drained) z_index = LAYER;  // the front glass keeps the layer its bottle gave it
  if (tank) return;  // built once
  ForestArt& art = get_tree()->service<ForestArt>();
  set_centered(false);
  if (auto t = art.tex(PICTURE)) {
    set_texture(std::move(t));
    set_offset(-art.pivot(PICTURE));
  }
  position = AT;
  scale = {SCALE, SCALE};
  // If the shader fails to load, tank stays null: process then does nothing, and the bottle keeps
  // its plain picture.
  auto shader = eng::Shader::load(get_tree()->os().files(), SHADER);
  if (!shader) {
    eng::log_warning(shader.error());
    return;
  }
  tank = std::make_shared<eng::ShaderMaterial>(*shader);
  tank->set_param("transfer", drained ? 1.0f : 0.0f);
  tank->set_param("clock", 0.0f);
  material = tank;
}

void BottleTank::process(double /*dt*/) {
  if (!tank || !game || drained) return;
  // Any other kind of forest, or none, casts to null and leaves the bottle shown full.
  const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(game->forest);
  tank->set_param("transfer", static_cast<float>(canopy ? canopy->valve_transfer : 0.0));
  tank->set_param("clock", static_cast<float>(game->world_clock));
}

}  // namespace noralune
