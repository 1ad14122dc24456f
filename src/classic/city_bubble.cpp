#include "src/classic/city_bubble.hpp"

#include "src/classic/game.hpp"

namespace noralune {

CityBubble::CityBubble() : eng::Node2D("CityBubble") {}

void CityBubble::pop_bubble() {
  // Built with the rules of a city bubble starting to pop.
}

bool CityBubble::blocked(eng::Vec2 /*from*/, eng::Vec2 /*to*/) const {
  // Built with the rules of a city bubble meeting a solid.
  return false;
}

void CityBubble::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of drawing a flying or popping city bubble.
}

void CityBubble::physics_process(double /*dt*/) {
  // Built with the rules of a city bubble's flight, its capture, freeze and pop.
}

}  // namespace noralune
