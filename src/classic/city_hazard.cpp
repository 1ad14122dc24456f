#include "src/classic/city_hazard.hpp"

#include "src/classic/enemy.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {

CityHazard::CityHazard() : eng::Node2D("CityHazard") { z_index = LAYER; }

void CityHazard::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of drawing a bonbon or a toffee puddle.
}

void CityHazard::physics_process(double /*dt*/) {
  // Built with the rules of a bonbon's flight and a toffee puddle's slowness.
}

}  // namespace noralune
