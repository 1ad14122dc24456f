/*
 * Redraws the strips each frame at a height worked out from the current view, so they stay at the
 * screen's bottom while the camera moves. The level entries supply only x and the flip.
 */
#include "src/forest/forest_foreground.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/core/scene_tree.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "src/forest/forest_art.hpp"

namespace noralune {

ForestForeground::ForestForeground() : eng::Node2D("ForestForeground") { z_index = LAYER; }

void ForestForeground::enter_tree() { z_index = LAYER; }

void ForestForeground::process(double /*dt*/) { queue_redraw(); }

float ForestForeground::bottom_offset(float view_height) { return std::max(12.0f, 282.0f - (view_height - 8.0f)); }

void ForestForeground::draw(eng::Canvas& canvas) {
  if (!game || !game->player.get() || !get_tree()) return;
  ForestArt& art = get_tree()->service<ForestArt>();
  const eng::Rect2 view = game->city_visible_rect();
  const float bottom = view.end().y + bottom_offset(view.size.y);
  const float centre = view.center().x;
  for (const ForegroundEntry& entry : game->data.foreground) {
    const float x = entry.pos.x;
    // On a 480-wide view this keeps entries up to 500 from the centre.
    if (std::abs(x - centre) > view.size.x / 2 + REACH) continue;
    // The range is half open: x 11520 is lowered, 15360 is not.
    const float y = bottom + (x >= LOW_FROM && x < LOW_TO ? LOW_DROP : 0.0f);
    // The negative scale mirrors the strip about its pivot.
    art.piece(canvas, "foreground_garden_r1", {x, y}, eng::Vec2{entry.flip ? -2.0f : 2.0f, 1.0f}, eng::Color(1, 1, 1, 1));
  }
}

}  // namespace noralune
