/*
 * Computes the wind at a point from the host's level data and clock.
 */
#include "src/classic/wind_field.hpp"

#include <cmath>

#include "src/classic/game.hpp"

namespace noralune {

eng::Vec2 WindField::wind_at(const Game& host, eng::Vec2 point) {
  for (const WindZone& zone : host.data.wind_zones) {
    // The sine swings the wind between force - pulse and force + pulse. Zones do not add up where
    // they overlap.
    if (zone.holds(point.x)) return zone.force + zone.pulse * static_cast<float>(std::sin(host.elapsed * PULSE_RATE));
  }
  return host.data.wind;
}

}  // namespace noralune
