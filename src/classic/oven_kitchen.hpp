#pragma once
// World 2's ovens and ingredient jars, served for the classic stage host: the host's `cook`,
// `near_oven`, `nearest_oven`, `restock` and `discard_ingredients` answer through here. The
// state stays the host's (`jars`, `data.oven`, `data.ovens`, `recipes_cooked`), where the
// heroine, the HUD and the pause screen read it.
#include <cstddef>

#include "engine/math/vec2.hpp"

namespace noralune {

class Enemy;
class Game;

class OvenKitchen {
 public:
  OvenKitchen() = delete;

  static constexpr size_t JAR_COUNT = 2;
  static constexpr float OVEN_REACH = 65.0f;

  // In world 2 with every jar full: toasts "jars_full" and refuses the capture (true).
  static bool jars_full(Game& host);
  // In world 2 a captured enemy goes into a jar: its kind is kept, it bursts and is freed, and
  // "ingredient" is toasted (true). False on other worlds.
  static bool into_jar(Game& host, Enemy& target);

  // The oven of `data.oven` and `data.ovens` nearest the heroine (`data.oven` without her).
  static eng::Vec2 nearest_oven(const Game& host);
  // In world 2, the heroine within OVEN_REACH of the nearest oven.
  static bool near_oven(const Game& host);
  // With two ingredients in the jars at an oven: wings from a wings recipe, else a heart and
  // full breath; the jars empty. False when there is nothing to cook.
  static bool cook(Game& host);
  // World 2, while the heroine has no wings: respawns the missing ingredient enemies.
  static void restock(Game& host);
  // Empties the jars, restocks the ingredients and toasts "restocked".
  static void discard_ingredients(Game& host);
};

}  // namespace noralune
