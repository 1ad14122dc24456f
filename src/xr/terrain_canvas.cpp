/*
 * Paints the solids that meet the visible world, then the solved bridges over them when that flag
 * is set. Solids, materials and bridge rectangles are read from the game at each draw, so changes
 * to the level show without any notice to this node.
 */
#include "src/xr/terrain_canvas.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_art.hpp"
#include "src/xr/dynamic_floors15.hpp"

namespace noralune {

TerrainCanvas::TerrainCanvas(Game* g) : eng::Node2D("TerrainCanvas"), game(g) {}

void TerrainCanvas::draw(eng::Canvas& canvas) {
  // Reset before the early return, so a draw without a game or tree reports 0.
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
    // The comparisons are strict, so a solid that just touches the grown view is still drawn.
    if (r.position.x > world.position.x + world.size.x || world.position.x > r.position.x + r.size.x ||
        r.position.y > world.position.y + world.size.y || world.position.y > r.position.y + r.size.y) {
      continue;
    }
    // The material list may be shorter than the solids; the rest get an empty name.
    art.terrain(canvas, r, i < materials.size() ? materials[i] : std::string());
    ++drawn_solids;
  }
  if (bridges) draw_bridges(canvas, art, *g);
}

void TerrainCanvas::draw_bridges(eng::Canvas& canvas, ForestArt& art, const Game& g) {
  // 1. The rain lid: its left end, 30-unit pieces, its right end.
  if (DynamicFloors15::solved(g, "rain")) {
    // 34 is the two ends together, 16 + 18, so a longer lid always has a middle to fill.
    if (auto r = DynamicFloors15::bridge_rect(g, "rain"); r && r->size.x > 34.0f) {
      const auto lid = art.tex("rain_bridge_lid");
      const float right = r->position.x + r->size.x, y = r->position.y;
      canvas.draw_texture_region(lid, {r->position.x, y, 16, 26}, {36, 4, 52, 88});
      for (float x = r->position.x + 16.0f; x < right - 18.0f;) {
        // The last piece takes what is left, and its source width shrinks in step so the picture
        // is not squeezed. A lid 100 long has a middle of 66: pieces of 30, 30 and 6, the last
        // reading 6 / 30 x 196 = 39.2 texels.
        const float w = std::min(30.0f, right - 18.0f - x);
        canvas.draw_texture_region(lid, {x, y, w, 26}, {88, 4, w / 30.0f * 196.0f, 88});
        x += w;
      }
      canvas.draw_texture_region(lid, {right - 18.0f, y, 18, 26}, {284, 4, 60, 88});
    }
  }
  // 2. The iris arm over its bridge, with its light line.
  if (DynamicFloors15::solved(g, "iris")) {
    if (auto r = DynamicFloors15::bridge_rect(g, "iris")) {
      canvas.draw_texture_region(art.tex("graft_arm"), *r, {4, 4, 244, 88});
      canvas.draw_line(r->position + eng::Vec2{3, 1}, {r->position.x + r->size.x - 3.0f, r->position.y + 1.0f},
                       eng::Color(0xc6 / 255.0f, 0xf8 / 255.0f, 0xc9 / 255.0f, 1.0f), 2.0f);
    }
  }
}

}  // namespace noralune
