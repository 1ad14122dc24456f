#include "src/xr/terrain_canvas.hpp"

#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_art.hpp"

namespace noralune {

TerrainCanvas::TerrainCanvas(Game* g) : eng::Node2D("TerrainCanvas"), game(g) {}

void TerrainCanvas::draw(eng::Canvas& canvas) {
  drawn_solids = 0;
  Game* g = game.get();
  if (!g || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  eng::Rect2 world = g->city_visible_rect();
  world = {world.position - eng::Vec2{MARGIN, MARGIN}, world.size + eng::Vec2{2 * MARGIN, 2 * MARGIN}};
  const auto& solids = g->data.solids;
  const auto& materials = g->data.materials;
  for (size_t i = 0; i < solids.size(); ++i) {
    const eng::Rect2& r = solids[i];
    if (r.position.x > world.position.x + world.size.x || world.position.x > r.position.x + r.size.x ||
        r.position.y > world.position.y + world.size.y || world.position.y > r.position.y + r.size.y) {
      continue;
    }
    art.terrain(canvas, r, i < materials.size() ? materials[i] : std::string());
    ++drawn_solids;
  }
}

}  // namespace noralune
