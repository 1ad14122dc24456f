#pragma once
// The Candy Forest level builder: the ground operations every forest stage is laid with
// (`floor_piece`, `bridge`, `terrace`, `surface`, `prop`) and `build`, which fills the level
// dictionary of stage 1-1 ("Sugarseed to Whale Log"). Stateless: static operations only, each
// working in place on the level dictionary it is given.
//
// The ground line is y 224 and every ground piece reaches down to y 340. A gap in the ground is
// crossed by window-only platforms (`sour`, with their `sour_specs`), which are solid only inside
// the bubble window; the ground the heroine walks on is kept in `route`.
#include <span>
#include <string_view>

#include "src/classic/level_data.hpp"

namespace noralune {

class ForestLevel {
 public:
  ForestLevel() = delete;

  static constexpr float GROUND = 224.0f;     // the ground line
  static constexpr float BOTTOM = 340.0f;     // the bottom of every ground piece
  static constexpr float PIT_FLOOR = 280.0f;  // the floor of a pit under moving platforms
  static constexpr float THORN_TOP = 302.0f;  // thorns lie at the bottom of other gaps
  static constexpr float THORN_HEIGHT = 26.0f;
  static constexpr Vec2 PLATFORM_SIZE{64, 22};
  static constexpr float WIDE_GAP = 250.0f;   // a gap wider than this gets three platforms

  // One gap of a bridged span: ground stops at `left` and starts again at `right`.
  struct Gap {
    float left;
    float right;
  };

  // Stage 1-1, in order: the frame, lamps, the ten sections and their terraces, shelves with
  // their hidden candies, platform heights, ground candies, mechanisms, shops, enemies, decor and
  // foreground, and the fixed props.
  static void build(LevelData& d);

  // Empties every table a forest builder fills and marks the level as a forest one: the first
  // step of each forest stage's build.
  static void clear_tables(LevelData& d);

  // Raises (or re-levels) the ground between x a and b to top y: ground pieces at exactly 224
  // that overlap the span are split, the overlap moved; `route` is then rebuilt from every solid
  // whose top is at or above the ground line.
  static void terrace(LevelData& d, float a, float b, float y);
  // The highest top (smallest y) of the route and window-only platforms over x, ends included,
  // never below the ground line.
  static float surface(const LevelData& d, float x);
  // A ground piece from x a to b with top y, down to the bottom, with its material.
  static void floor_piece(LevelData& d, float a, float b, float y, std::string_view material, bool route = true);
  // Ground from a to b with gaps, each crossed by window-only platforms of kind `mode`. Gaps under
  // moving platforms ("cam", "spring", "flow") get a pit floor with steps out; others get thorns.
  static void bridge(LevelData& d, float a, float b, std::span<const Gap> gaps, std::string_view material,
                     std::string_view mode);
  // Appends the decor item {kind, pos, scale}, standing for a shop when one is given.
  static void prop(LevelData& d, std::string_view kind, Vec2 point, float scale,
                   std::shared_ptr<ShopRecord> shop = nullptr);
};

}  // namespace noralune
