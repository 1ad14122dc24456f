/*
 * Chooses the prompt for a forest point: the charging hold icon at the circuit, the plain icon of
 * its kind elsewhere.
 */
#include "src/xr/prompt_forest13.hpp"

#include <algorithm>

#include "src/classic/city_art.hpp"
#include "src/classic/game.hpp"
#include "src/forest/forest_world.hpp"
#include "src/xr/prompt_art13.hpp"

namespace noralune {

bool PromptForest13::draw_point_icon(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point) const {
  if (!world.game) return true;
  // An exact comparison, so callers have to pass the constant itself and not a recomputed or
  // shifted point.
  if (point == ForestWorld::CIRCUIT_PROMPT) {
    auto held = world.charge.find("circuit");
    // No charge entry counts as 0 seconds. A charge of 0.35 fills half the bar, and beyond 0.7 it
    // stays full.
    const double seconds = held != world.charge.end() ? held->second : 0.0;
    const float progress = static_cast<float>(std::clamp(seconds / CIRCUIT_HOLD, 0.0, 1.0));
    PromptArt13::draw_hold_icon(canvas, point, progress, world.game->world_clock);
    return true;
  }
  draw_plain_point(world, canvas, point);
  return true;
}

void PromptForest13::draw_plain_point(const ForestWorld& world, eng::Canvas& canvas, eng::Vec2 point) {
  if (!world.game) return;
  PromptArt13::draw_interaction_icon(canvas, point, CityArt::point_kind(*world.game, point), 1.0f, world.game->world_clock);
}

}  // namespace noralune
