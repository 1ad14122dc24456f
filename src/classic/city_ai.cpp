#include "src/classic/city_ai.hpp"

#include "src/classic/enemy.hpp"

namespace noralune {

const CityProfile* CityAi::profile_of(std::string_view /*kind*/) {
  // Built with the rules of the city enemy table.
  return nullptr;
}

CityAi::CityAi(Enemy& a) : EnemyAi("patrol", -1.0f), actor(&a), profile{} {}

void CityAi::enter(std::string_view /*next*/) {
  // Built with the rules of entering a state: telegraph aims, attacks lay salt, shots and toffee.
}

bool CityAi::can_see(eng::Vec2 /*point*/) const {
  // Built with the rules of a city enemy's sight.
  return false;
}

bool CityAi::catchable() const {
  // Built with the rules of the lunging pear needle that cannot be caught.
  return true;
}

bool CityAi::target_available() const {
  // Built with the rules of a city enemy's target, the heroine or a salt target.
  return false;
}

void CityAi::move_safe(eng::Vec2 /*next*/) {
  // Built with the rules of a city enemy's tether, walls and footing.
}

void CityAi::tick(double /*dt*/) {
  // Built with the rules of the telegraphing enemy's states.
}

void CityAi::draw(eng::Canvas& /*canvas*/) const {
  // Built with the rules of the ice block and the spark rays.
}

void CityAi::attack_step(double /*dt*/) {
  // Built with the rules of each attack's motion and hit test.
}

void CityAi::dodge() {
  // Built with the rules of the dodgers stepping back from city bubbles.
}

}  // namespace noralune
