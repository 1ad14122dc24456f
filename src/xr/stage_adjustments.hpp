#pragma once
// What the headset edition changes in stages 1-1 and 1-2 when their presentation binds, once, on
// that stage host's level data and nodes:
//   1-1: the decorative shop stump at x 7830 and the cotton tree at its side are hidden (the
//        real shops stay); the last lamp (within 40 of x 18950) is removed.
//   1-2: the last lamp (within 40 of x 18980) is removed; the shop near x 13346 leaves the shop
//        list and its treehouse is hidden; each hourglass mantis becomes two jellies.
// A removed lamp is gone from every use of the list: neither drawn nor lit, and no teleport
// destination.
#include <string>
#include <vector>

#include "engine/math/vec2.hpp"

namespace noralune {

class Game;

class StageAdjustments {
 public:
  static constexpr float STUMP_X = 7830.0f, TREE_X = 7833.4f;
  static constexpr float LAST_LAMP_11 = 18950.0f, LAST_LAMP_12 = 18980.0f, LAMP_REACH = 40.0f;
  static constexpr float SHOP_12 = 13346.0f, SHOP_REACH = 80.0f;

  static void level11(Game& game);
  static void level12(Game& game);

  // Removes, scanning from the last entry to the first, every lamp within LAMP_REACH of x; one
  // log line per removal. Returns how many went.
  static int remove_lamps(std::vector<eng::Vec2>& lamps, float x, const std::string& log_line);
};

}  // namespace noralune
