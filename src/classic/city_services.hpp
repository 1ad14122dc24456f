#pragma once
// Stage 4-1's services of the classic stage host: the heroine's city bubbles, the safety and
// visibility tests the telegraphing enemies ask for, salt on her gum trail, enemy hazards and
// the per-step upkeep. The host's contract operations (`blow_city_bubble`, `city_safe`,
// `salt_trail`, `add_city_hazard`, ...) answer through here; the state stays the host's
// (`city_bubbles`, `salt_patches`, `city_hazards`, `lifts`), where actors and tools read it.
#include <optional>
#include <string_view>

#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"

namespace noralune {

class Enemy;
class Game;

class CityServices {
 public:
  CityServices() = delete;

  // --- City bubbles ----------------------------------------------------------------------------
  // A city bubble from the heroine's mouth in her facing, pink, yellow or blue by the effects;
  // it bursts at once against a wall right in front of her.
  static void blow_city_bubble(Game& host);
  static void clear_city_bubbles(Game& host);

  // --- Safety and visibility -------------------------------------------------------------------
  // On a track (with include_grip), on a lift support or lift top, invincible, or near a lamp.
  static bool city_safe(const Game& host, bool include_grip);
  // The safe rectangle of the view, less a margin, in world space.
  static eng::Rect2 city_visible_rect(const Game& host);
  // An attacker at pos shows its whole attack box inside city_visible_rect.
  static bool city_attack_visible(const Game& host, eng::Vec2 pos);

  // --- Salt ------------------------------------------------------------------------------------
  // The heroine's gum-trail dot a salting enemy at source would aim at, or NO_POINT.
  static eng::Vec2 salt_target(const Game& host, eng::Vec2 source, bool visible_only);
  static void salt_trail(Game& host, eng::Vec2 source, std::optional<eng::Vec2> target);
  static bool gum_salted(const Game& host, eng::Vec2 point);

  // --- Enemy hazards ---------------------------------------------------------------------------
  static void add_city_hazard(Game& host, eng::Vec2 pos, eng::Vec2 velocity, std::string_view kind, double life,
                              Enemy* source);
  static void clear_city_hazards(Game& host);

  // --- Upkeep ----------------------------------------------------------------------------------
  // With the world-scaled step: spent bubbles and old salt go, the lift restock runs.
  static void city_tick(Game& host, double dt);
};

}  // namespace noralune
