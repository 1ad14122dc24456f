#include "src/classic/stage_atmosphere.hpp"

#include "src/classic/game.hpp"

namespace noralune {

StageAtmosphere::StageAtmosphere() : eng::Node2D("Atmosphere") { z_index = Game::ATMOSPHERE_LAYER; }

void StageAtmosphere::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of the honey drops, clouds and wind streaks over the decor of worlds 2 and 3.
}

}  // namespace noralune
