/*
 * Draws a cap for each spring platform near the view, testing them afresh on every draw.
 */
#include "src/xr/passive_caps.hpp"

#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_art.hpp"
#include "src/forest/sour_platform.hpp"

namespace noralune {

namespace {

eng::Rect2 grown(const eng::Rect2& r, float by) { return {r.position - eng::Vec2{by, by}, r.size + eng::Vec2{2 * by, 2 * by}}; }

}  // namespace

PassiveCaps::PassiveCaps(Game* g) : eng::Node2D("PassiveCaps"), game(g) { z_index = -1; }

bool PassiveCaps::near_view(const eng::Rect2& platform, const eng::Rect2& visible) {
  // The two margins add up, so a platform is kept up to 280 units outside the view on either axis;
  // touching edges count. A view starting at x = 280 still meets a platform ending at x = 0, since
  // both grown edges lie at 100.
  const eng::Rect2 a = grown(platform, PLATFORM_MARGIN), b = grown(visible, VIEW_MARGIN);
  return a.position.x <= b.position.x + b.size.x && b.position.x <= a.position.x + a.size.x && a.position.y <= b.position.y + b.size.y &&
         b.position.y <= a.position.y + a.size.y;
}

void PassiveCaps::draw(eng::Canvas& canvas) {
  // Reset before the early return, so a draw without a game reports 0.
  drawn_caps = 0;
  Game* g = game.get();
  if (!g || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  const eng::Rect2 visible = g->city_visible_rect();
  for (const SourPlatform* p : g->sour_bodies) {
    if (!p || p->spec.kind != "spring" || !near_view(p->rect, visible)) continue;
    art.piece(canvas, "jelly_cap_sweet", {p->rect.position.x + p->rect.size.x / 2.0f, p->rect.position.y + DROP}, SCALE,
              eng::Color(0.92f, 0.92f, 0.92f, 1.0f));
    ++drawn_caps;
  }
}

}  // namespace noralune
