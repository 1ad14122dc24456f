/*
 * Picks the icon for a single prompt point. A canopy world is first asked for a hold progress
 * there; a point without one, like any point of another kind of world, falls through to the plain
 * icon.
 */
#include "src/xr/prompt_forest15.hpp"

#include <optional>

#include "src/classic/game.hpp"
#include "src/forest/forest_canopy_world.hpp"
#include "src/xr/prompt_art13.hpp"
#include "src/xr/prompt_forest13.hpp"

namespace noralune {

bool PromptForest15::draw_point_icon(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point) const {
  // No clock to animate by, so nothing is drawn; the answer is true as on the other paths.
  if (!world.game) return true;
  const double clock = world.game->world_clock;
  if (const auto* canopy = dynamic_cast<const ForestCanopyWorld*>(&world)) {
    // 1. and 2. (hold_progress answers the vehicle's with her bubble and the mechanisms' with
    // theirs, in that order.)
    if (const std::optional<float> progress = canopy->hold_progress(point)) {
      // Both kinds of prompt report a progress, so this test only chooses the icon.
      if (canopy->vehicle_at_prompt(point)) {
        PromptArt13::draw_vehicle_icon(canvas, point, *progress, clock);
      } else {
        PromptArt13::draw_hold_icon(canvas, point, *progress, clock);
      }
      return true;
    }
  }
  // 3.
  PromptForest13::draw_plain_point(world, canvas, point);
  return true;
}

}  // namespace noralune
