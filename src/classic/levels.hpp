#pragma once
// The stage catalogue: which worlds and stages exist, which stage host plays each stage, the
// enemy kinds of the code-built stages (read from the enemy kinds table), and `make`, which builds a code-built level dictionary.
// Stateless: constants and static operations only, never instantiated.
//
// Worlds (`chapter`) and stages (`stage`) count from 0 in every operation; a stage id such as
// "4-2" counts both from 1. All nine worlds of three stages exist and can be played; whether a
// stage is open to the player is the application controller's progress lock, not ours.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "src/classic/enemy_kinds.hpp"
#include "src/classic/level_data.hpp"

namespace noralune {

class Levels {
 public:
  Levels() = delete;

  // An enemy named by its position in its world's row of ENEMIES, and where it stands.
  struct KindAt {
    int kind = 0;
    Vec2 pos;
  };

  static constexpr int WORLD_COUNT = 9;
  static constexpr int STAGE_COUNT = 3;  // stages per world

  // English world titles in world order; menus show the text table's translations.
  static constexpr std::array<std::string_view, WORLD_COUNT> NAMES{
      "Candy Forest",       "Dodiz Udurev",   "Dazaz Ovoror Ozura",
      "Dozodov Ozez",       "Zovodo Zuvez",   "Ravuv Izadi",
      "Voziv Ezovaz",       "Zorazez Ozediro", "Zerezaraz Ivivur"};

  // The Dozodov Ozez enemy kinds: the enemy actor draws these with the city art.
  static constexpr auto CITY_KINDS = EnemyKinds::names<EnemyKinds::in_world<3>>();

  // Kinds that the enemy actor moves as hovering flyers.
  static constexpr auto FLYERS = EnemyKinds::names<EnemyKinds::flies>();

 private:
  static constexpr auto WORLD_2_KINDS = EnemyKinds::names<EnemyKinds::in_world<1>>();
  static constexpr auto WORLD_3_KINDS = EnemyKinds::names<EnemyKinds::in_world<2>>();

 public:
  // One row of enemy kinds per world index; the code-built stages of worlds 2 and 3 name their
  // enemies by a position in their row. Worlds without code-built enemies have empty rows.
  static constexpr std::array<std::span<const std::string_view>, WORLD_COUNT> ENEMIES{
      std::span<const std::string_view>{}, WORLD_2_KINDS, WORLD_3_KINDS, CITY_KINDS,
      std::span<const std::string_view>{}, std::span<const std::string_view>{},
      std::span<const std::string_view>{}, std::span<const std::string_view>{},
      std::span<const std::string_view>{}};

  // The number of worlds the menus list (world chips, world arrows).
  static constexpr int visible_world_count() { return WORLD_COUNT; }
  static constexpr bool world_exists(int chapter) {
    return 0 <= chapter && chapter < visible_world_count();
  }
  static constexpr bool available(int chapter, int stage) {
    return world_exists(chapter) && 0 <= stage && stage < STAGE_COUNT;
  }

  // --- Worlds and stages by name ------------------------------------------------------------
  // What the code tells apart by world and stage, so no one compares indices. Each takes the
  // host's `chapter` (and `stage`); a layout stage runtime's chapter never names a classic world.
  static constexpr bool forest_world(int chapter) { return chapter == 0; }  // Candy Forest, world 1
  static constexpr bool oven_world(int chapter) { return chapter == 1; }    // world 2: jars, ovens, wings
  static constexpr bool wind_world(int chapter) { return chapter == 2; }    // world 3: the wind ride, the pop launch
  static constexpr bool city_world(int chapter) { return chapter == 3; }    // world 4: on a classic host, stage 4-1
  // The first stage of a world.
  static constexpr bool opening_stage(int stage) { return stage == 0; }
  // Stage 1-1: the first fall short of the rescue line is forgiven.
  static constexpr bool first_forest_stage(int chapter, int stage) { return forest_world(chapter) && stage == 0; }
  // Stage 1-2: the canopy camera, the bottle and the vehicles, the exit celebration.
  static constexpr bool canopy_stage(int chapter, int stage) { return forest_world(chapter) && stage == 1; }
  // Stage 1-3: the boss bars the gate until it is beaten.
  static constexpr bool finale_stage(int chapter, int stage) { return forest_world(chapter) && stage == 2; }
  // Stage 3-3, Aurora Spiral: wind streaks in the sky.
  static constexpr bool spiral_stage(int chapter, int stage) { return wind_world(chapter) && stage == 2; }
  // Stage 4-1, Dozodov Ozez: the candy economy, gum tracks, bubble lifts and city bubbles.
  static constexpr bool city_stage(int chapter, int stage) { return city_world(chapter) && stage == 0; }
  // Stage 9-3: the last stage, followed by the closing screen.
  static constexpr bool final_stage(int chapter, int stage) { return chapter == WORLD_COUNT - 1 && stage == STAGE_COUNT - 1; }
  // The stages of the classic stage host: worlds 1 to 3 and stage 4-1.
  static constexpr bool classic_stage(int chapter, int stage) {
    return available(chapter, stage) && (forest_world(chapter) || oven_world(chapter) || wind_world(chapter) ||
                                         city_stage(chapter, stage));
  }

  // The stage id the layout stage runtime plays ("4-2" … "9-3"), or "" for a classic stage
  // (worlds 1 to 3 and stage 4-1) and for a pair that is not available.
  static std::string runtime_stage_id(int chapter, int stage);

  // A fresh code-built level dictionary of the stage; nullopt when the pair is not available.
  static std::optional<LevelData> make(int chapter, int stage);

  // The enemy record {kind, pos (x, y), range patrol}.
  static EnemySpec enemy(std::string_view kind, float x, float y, float patrol);

  // Appends one enemy record per pair to d.enemies: the kind at that position of the stage's world
  // row, at the point, with range 18 + 5 × stage index + 3 × (i mod 3), i counting the pairs.
  static void enemies(LevelData& d, std::span<const KindAt> pairs);
};

}  // namespace noralune
