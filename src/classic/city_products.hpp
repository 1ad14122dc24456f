#pragma once
// The candy shop's goods: the 15 products in their fixed order (the HUD lists running effects in
// this order) and what each type of shop sells. Each product key also names its shop texts:
// "item_" and "desc_" followed by the key.
#include <array>
#include <span>
#include <string_view>

namespace noralune {

struct CityProduct {
  std::string_view key;
  int price;           // candies
  double duration;     // seconds; 0 acts at once
  std::string_view symbol;  // the HUD's label of a running effect without a drawn icon
};

struct CityStock {
  std::string_view type;  // a shop record's `type`
  std::span<const std::string_view> products;
};

class CityProducts {
 public:
  CityProducts() = delete;

  static constexpr std::array<CityProduct, 15> PRODUCTS{{
      {"time", 6, 0, "+60"},
      {"timer_slow", 5, 20, "½T"},
      {"world_slow", 9, 15, "½W"},
      {"haste", 8, 15, ">>"},
      {"teleport", 4, 0, "↔"},
      {"heart", 14, 0, "♥"},
      {"yellow", 10, 45, "Y"},
      {"blue", 10, 45, "B"},
      {"double_jump", 12, 45, "↑↑"},
      {"glide", 12, 45, "~"},
      {"balloons", 20, 0, "Y"},
      {"magnet", 10, 30, "M"},
      {"bridge", 12, 45, "="},
      {"shield", 10, 0, "O"},
      {"breath", 8, 45, "~"},
  }};

  static constexpr std::array<std::string_view, 1> HEART_STOCK{"heart"};
  static constexpr std::array<std::string_view, 5> CLOCK_STOCK{"time", "timer_slow", "world_slow", "haste", "teleport"};
  static constexpr std::array<std::string_view, 5> CANDY_STOCK{"heart", "time", "magnet", "shield", "breath"};
  static constexpr std::array<std::string_view, 6> BALLOON_STOCK{"yellow", "blue", "double_jump", "glide", "balloons", "bridge"};
  static constexpr std::array<CityStock, 4> STOCK{{
      {"heart", HEART_STOCK},
      {"clock", CLOCK_STOCK},
      {"candy", CANDY_STOCK},
      {"balloon", BALLOON_STOCK},
  }};

  // The product of a key, or nullptr.
  static const CityProduct* product(std::string_view key);
  // What a type of shop sells, in display order (empty for an unknown type).
  static std::span<const std::string_view> stock(std::string_view type);
};

}  // namespace noralune
