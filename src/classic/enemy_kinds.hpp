#pragma once
// Every enemy kind the classic stages know, in one table: the world whose code-built stages name
// it, how its plain patrol moves, how fast that patrol swings, where its picture comes from and
// its few special flags. A new kind joins with one row (and its art); a kind missing from the
// table walks at the plain rate and shows its vector picture.
//
// The stage catalogue's lists (`ENEMIES`, `CITY_KINDS`, `FLYERS`) are read from this table, so a
// world's row of kinds is its rows here, in table order: append a world's new kind after its
// last row so the positions the code-built stages name stay where they are.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/math/color.hpp"

namespace noralune {

// How a plain patrol (no AI, no authored patrol) moves the enemy besides its sideways swing.
enum class EnemyMotion : uint8_t {
  Walk,    // on its home line
  Fly,     // hovers 8 higher, bobbing 9
  Bounce,  // hops up to 8 high
  Rock,    // its picture rocks from side to side
};

// Where the enemy actor takes a kind's picture from (Candy Forest sheets come first there).
enum class EnemyArt : uint8_t {
  Vector,  // the packaged image assets/art/vector/<kind>.svg
  CutOut,  // a reference-art cut-out (`cut_out`), tinted by `tint`
  City,    // the Dozodov Ozez frame strip of the kind
};

struct EnemyKind {
  std::string_view kind;
  int world = -1;  // the world index whose code-built row lists it; -1 for none
  EnemyMotion motion = EnemyMotion::Walk;
  double rate = 1.0;  // the plain patrol's swing rate
  EnemyArt art = EnemyArt::Vector;
  std::string_view cut_out = {};            // the cut-out's name, for EnemyArt::CutOut
  eng::Color tint{1, 1, 1, 1};              // of the cut-out
  bool two_pose = false;                    // a city strip of a rest frame and an attack frame
  bool window_only = false;                 // Candy Forest: shows only inside the bubble window
};

class EnemyKinds {
 public:
  EnemyKinds() = delete;

  using Motion = EnemyMotion;
  using Art = EnemyArt;
  static constexpr eng::Color WASP_TINT = eng::Color::rgba8(0xff, 0xe6, 0xa8);

  // clang-format off
  static constexpr EnemyKind TABLE[] = {
      // World 2, Dodiz Udurev
      {.kind = "bee",             .world = 1, .motion = Motion::Fly,    .art = Art::CutOut, .cut_out = "bee"},
      {.kind = "caramel",         .world = 1,                           .art = Art::CutOut, .cut_out = "caramel"},
      {.kind = "cookie",          .world = 1},
      {.kind = "honeyblob",       .world = 1, .motion = Motion::Bounce},
      {.kind = "wasp",            .world = 1, .motion = Motion::Fly, .rate = 1.7, .art = Art::CutOut, .cut_out = "bee",
       .tint = WASP_TINT},
      {.kind = "waffle",          .world = 1},
      // World 3, Dazaz Ovoror Ozura
      {.kind = "cloudpuff",       .world = 2, .motion = Motion::Fly},
      {.kind = "macaron",         .world = 2},
      {.kind = "whisk",           .world = 2, .motion = Motion::Rock},
      {.kind = "croissant",       .world = 2},
      {.kind = "stormbat",        .world = 2, .motion = Motion::Fly, .rate = 1.7},
      {.kind = "meringue",        .world = 2, .motion = Motion::Bounce},
      // World 4, Dozodov Ozez (stage 4-1): the kinds of the telegraphing AI's profiles
      {.kind = "sprinkle_beetle", .world = 3,                           .art = Art::City},
      {.kind = "salt_shaker",     .world = 3,                           .art = Art::City},
      {.kind = "jelly_cube",      .world = 3, .motion = Motion::Bounce, .art = Art::City},
      {.kind = "marsh_prop",      .world = 3, .motion = Motion::Fly,    .art = Art::City},
      {.kind = "caramel_box",     .world = 3,                           .art = Art::City},
      {.kind = "pear_needle",     .world = 3,                           .art = Art::City},
      {.kind = "mint_slime",      .world = 3, .motion = Motion::Bounce, .art = Art::City},
      {.kind = "sugar_gull",      .world = 3,                           .art = Art::City, .two_pose = true},
      {.kind = "gum_fish",        .world = 3,                           .art = Art::City, .two_pose = true},
      {.kind = "toffee_snail",    .world = 3,                           .art = Art::City, .two_pose = true},
      {.kind = "bonbon_gunner",   .world = 3,                           .art = Art::City, .two_pose = true},
      {.kind = "scissor_bug",     .world = 3,                           .art = Art::City, .two_pose = true},
      // Kinds of no code-built row: authored layouts and Candy Forest
      {.kind = "gumdrop",                     .motion = Motion::Bounce, .art = Art::CutOut, .cut_out = "gumdrop"},
      {.kind = "mushroom",                    .motion = Motion::Rock,   .art = Art::CutOut, .cut_out = "mushroom"},
      {.kind = "snail",                       .rate = 0.8,              .art = Art::CutOut, .cut_out = "snail"},
      {.kind = "licorice",                    .rate = 1.7},
      {.kind = "sourbat",                     .motion = Motion::Fly},
      {.kind = "licorice_leaper",                                                             .window_only = true},
  };
  // clang-format on

  // What a kind missing from the table is.
  static constexpr EnemyKind OTHER{};

  // The row of a kind; OTHER for a kind missing from the table.
  static constexpr const EnemyKind& of(std::string_view kind) {
    for (const EnemyKind& row : TABLE) {
      if (row.kind == kind) return row;
    }
    return OTHER;
  }

  // Tests of a row, for `names`.
  template <int World>
  static constexpr bool in_world(const EnemyKind& row) { return row.world == World; }
  static constexpr bool flies(const EnemyKind& row) { return row.motion == EnemyMotion::Fly; }

  // The names of the kinds whose rows pass the test, in table order.
  template <bool (*Test)(const EnemyKind&)>
  static constexpr auto names() {
    std::array<std::string_view, count(Test)> out{};
    size_t i = 0;
    for (const EnemyKind& row : TABLE) {
      if (Test(row)) out[i++] = row.kind;
    }
    return out;
  }

 private:
  static constexpr size_t count(bool (*test)(const EnemyKind&)) {
    size_t n = 0;
    for (const EnemyKind& row : TABLE) n += test(row) ? 1 : 0;
    return n;
  }
};

}  // namespace noralune
