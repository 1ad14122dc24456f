#pragma once
// The stage 4-1 generator: Dozodov Ozez's 14400 units of streets, roofs, towers and bridges over
// canals, with gum tracks on walls and ceilings, four bubble lifts fed by captured enemies, eight
// shops and a row of street props. The catalogue's `make` hands it world 4's base dictionary and
// `city` fills it in place. The stage climbs to negative y towards its end (the gate is at -310).
//
// Stateless: the building operations each append to the dictionary they are given, in call order.
#include <array>
#include <span>
#include <string_view>

#include "src/classic/level_data.hpp"

namespace noralune {

class CityLevel {
 public:
  CityLevel() = delete;

  // The street prop kinds of the city art, in the order in which they are handed out.
  static constexpr std::array<std::string_view, 20> NEW_POIS{
      "patisserie",     "delight_shop",  "gum_stand",   "florist",    "toy_shop",
      "tram_stop",      "sugar_fountain", "bridge_arch", "lantern_tower", "balloon_vendor",
      "icecream_cart",  "bookshop",      "post_box",    "watchmaker", "tea_garden",
      "market_stall",   "carousel",      "pinwheel",    "signpost",   "balcony"};

  // Fills d with stage 4-1.
  static void city(LevelData& d);

  // Appends rect to `solids` and material to `materials`.
  static void city_block(LevelData& d, Rect2 rect, std::string_view material);
  // A block from x a to x b with its top at y, reaching the stage bottom at y 314.
  static void city_floor(LevelData& d, float a, float b, float y, std::string_view material = "street");
  // A gum track on a wall at x from y a to y b, facing n (-1 left, 1 right). A landing point of
  // (0, 0) makes that end a stop. Returns the track's index.
  static int city_wall(LevelData& d, float x, float a, float b, float n, Vec2 land_end, Vec2 land_start);
  // A gum track under a ceiling at y from x a to x b. Returns the track's index.
  static int city_ceiling(LevelData& d, float a, float b, float y, float release_x = -1.0f);
  // Track a continues into track b past its end.
  static void city_link(LevelData& d, int a, int b);
  // A canal stretch from x a to x b with its surface at y: a hazard, a soft hazard returning the
  // heroine to `back`, and the canal water drawn below.
  static void city_water(LevelData& d, float a, float b, float y, Vec2 back);
  // Appends a bubble lift and, for each kind it needs, the enemy that feeds it at its source.
  static void city_lift(LevelData& d, Vec2 base, float top, std::span<const std::string_view> needs,
                        Rect2 zone, std::span<const Vec2> sources);
  // The catalogue's enemy record, feeding bubble lift `lift`.
  static EnemySpec lifted(std::string_view kind, float x, float y, float patrol, int lift);
};

}  // namespace noralune
