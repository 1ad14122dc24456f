/*
 * Keeps captured enemies as ingredients in the host's jars, cooks a full pair at the oven nearest
 * the heroine, and brings missing ingredient enemies back so that the jars can be filled again.
 * cook() leaves the world and distance tests to the host's near_oven(), and discard_ingredients()
 * leaves the world test to restock().
 */
#include "src/classic/oven_kitchen.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "src/classic/enemy.hpp"
#include "src/classic/game.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/player.hpp"

namespace noralune {

namespace {

constexpr int WINGS_SCORE = 250;
constexpr float OVEN_STEAM = 38.0f;  // the cooking burst stands this high above the oven
// The two pairs of ingredients, sorted by name, that cook into wings.
constexpr std::array<std::array<std::string_view, 2>, 2> WINGS_RECIPES{{{"bee", "caramel"}, {"caramel", "wasp"}}};

}  // namespace

bool OvenKitchen::jars_full(Game& host) {
  if (!Levels::oven_world(host.chapter) || host.jars.size() < JAR_COUNT) return false;
  host.toast("jars_full");
  return true;
}

// Appends without checking the count, so jars_full() has to be asked first; with a third entry
// cook() would refuse the jars.
bool OvenKitchen::into_jar(Game& host, Enemy& target) {
  if (!Levels::oven_world(host.chapter)) return false;
  host.jars.push_back(target.kind);
  host.burst(target.position);
  target.queue_free();
  host.toast("ingredient");
  return true;
}

eng::Vec2 OvenKitchen::nearest_oven(const Game& host) {
  // Starting from data.oven lets it win ties and gives an answer even when data.ovens is empty.
  eng::Vec2 best = host.data.oven;
  const Player* p = host.player.get();
  if (!p) return best;
  for (eng::Vec2 oven : host.data.ovens) {
    if (p->position.distance_to(oven) < p->position.distance_to(best)) best = oven;
  }
  return best;
}

bool OvenKitchen::near_oven(const Game& host) {
  const Player* p = host.player.get();
  return Levels::oven_world(host.chapter) && p && p->position.distance_to(host.nearest_oven()) <= OVEN_REACH;
}

bool OvenKitchen::cook(Game& host) {
  if (!host.near_oven() || host.jars.size() != JAR_COUNT) return false;
  Player* p = host.player.get();
  std::array<std::string_view, 2> pair{host.jars[0], host.jars[1]};
  // Sorting makes the order of capture irrelevant: caramel then bee becomes {bee, caramel} and
  // matches the first recipe.
  std::sort(pair.begin(), pair.end());
  const bool wings = std::find(WINGS_RECIPES.begin(), WINGS_RECIPES.end(), pair) != WINGS_RECIPES.end();
  if (wings) {
    p->wings = true;
    ++host.recipes_cooked;
    host.score += WINGS_SCORE;
    host.toast("honey_wings");
  } else {
    // Health below 3 rises to 3; higher health is kept.
    host.health = std::max(host.health, 3);
    p->breath = 100.0;
    ++host.recipes_cooked;
    host.toast("sweet_health");
  }
  host.jars.clear();
  host.sfx("cook");
  host.burst(host.nearest_oven() - eng::Vec2{0, OVEN_STEAM});
  return true;
}

void OvenKitchen::restock(Game& host) {
  const Player* p = host.player.get();
  if (!Levels::oven_world(host.chapter) || !p || p->wings) return;
  // Only the first two enemies of the level data are restocked, so their order there matters.
  const size_t count = std::min<size_t>(2, host.data.enemies.size());
  for (size_t i = 0; i < count; ++i) {
    const EnemySpec& spec = host.data.enemies[i];
    const bool present = std::any_of(host.enemies.begin(), host.enemies.end(), [&](const eng::Weak<Enemy>& entry) {
      const Enemy* e = entry.get();
      // Kind and home together tell apart two enemies of the same kind.
      return e && !e->is_queued_for_deletion() && !e->caught && e->kind == spec.kind && e->home == spec.pos;
    });
    if (!present) host.spawn_enemy(spec)->restocked = true;
  }
}

void OvenKitchen::discard_ingredients(Game& host) {
  host.jars.clear();
  host.restock();
  host.toast("restocked");
}

}  // namespace noralune
