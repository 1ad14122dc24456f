#include "src/forest/dawn_sky.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/forest_finale_world.hpp"
#include "src/forest/heartwood_boss.hpp"

namespace noralune {

namespace {

// The visible world rectangle stops short of the screen's edges (it is kept for asking what a
// player can see); the sky reaches past them so no strip of night shows at either side.
constexpr float PAST_EDGES = 24.0f;

}  // namespace

DawnSky::DawnSky(const ForestFinaleWorld& world) : eng::Node2D("DawnSky"), world_(world) {
  z_index = LAYER;
  z_as_relative = false;
  add_to_group(GROUP);
}

void DawnSky::draw(eng::Canvas& canvas) {
  const Game* game = world_.game;
  const Player* h = game ? game->player.get() : nullptr;
  if (!h || !world_.boss || world_.boss->dawn <= 0.0 || h->position.x < ForestFinaleWorld::DAWN_SKY_FROM || !get_tree()) return;
  std::shared_ptr<eng::Texture> sky = get_tree()->service<ForestArt>().tex("backdrop_arena_dawn");
  if (!sky) return;
  canvas.draw_texture_rect(sky, game->city_visible_rect().grow(PAST_EDGES), Color(1, 1, 1, static_cast<float>(world_.boss->dawn)));
}

}  // namespace noralune
