#include "src/classic/stage_host.hpp"

#include <algorithm>

#include "src/classic/enemy.hpp"
#include "src/classic/enemy_ai.hpp"

namespace noralune {

int StageHost::city_attackers() const {
  return static_cast<int>(std::count_if(enemies.begin(), enemies.end(), [](const eng::Weak<Enemy>& entry) {
    const Enemy* e = entry.get();
    if (!alive(entry) || e->caught || e->thrown || !e->ai) return false;
    const std::string& state = e->ai->state;
    return state == "notice" || state == "telegraph" || state == "attack";
  }));
}

}  // namespace noralune
