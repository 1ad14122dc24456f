#pragma once
// The candy economy: the in-stage candy shop. The wallet of candies, the products that can be
// bought at the shops placed in the stage (CityProducts::PRODUCTS and STOCK), the timed effects
// that purchases start, the shield and the balloons in stock, and the log of purchases. The
// classic stage host makes one for every classic stage (its `economy`), but it is live only
// where the host's economy_enabled() is true: stage 4-1 and the three Candy Forest stages.
//
// A plain object owned by its host. The host calls `tick` once per physics step with the
// unscaled step (effects run in play time: world slowing does not lengthen them, pausing stops
// them) and clears `effects` when the heroine falls; the shop screen lists and buys through the
// ShopEconomy side; the HUD reads `effects`, `shield`, `balloons` and wallet(); the heroine, the
// host, the city bubbles and the Candy Forest controllers ask has().
//
// The wallet is never stored: the candy bank when the stage began (`carried`), plus the host's
// `candy_count`, minus `spent`.
//
// has() and open() are virtual so that a test can stand in for the effects and shops the heroine
// asks about.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/variant.hpp"
#include "src/classic/level_data.hpp"
#include "src/classic/shop_economy.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class Game;
class PromptStyle;

// One purchase, as the economy logs it and the run result carries it.
struct PurchaseRecord {
  std::string product;
  int price = 0;          // the product's price (subsidy included)
  double seconds = 0.0;   // the host's `elapsed` at the purchase
  int64_t balance = 0;    // wallet() after paying

  // {product, price, seconds, balance}.
  eng::Dictionary to_dictionary() const;
};

class CityEconomy : public ShopEconomy {
 public:
  static constexpr float SHOP_REACH = 65.0f;
  static constexpr float TELEPORT_MIN_DISTANCE = 110.0f;
  static constexpr double TIME_LIMIT = 540.0;  // "time" is refused above this many seconds left
  static constexpr double TIME_BONUS = 60.0;

  // Another edition's button prompts (see PromptStyle); nullptr: the classic ones.
  std::shared_ptr<PromptStyle> prompt_style;

  // Takes the candy bank of Prefs as `carried`.
  explicit CityEconomy(Game& game);
  ~CityEconomy() override;
  CityEconomy(const CityEconomy&) = delete;
  CityEconomy& operator=(const CityEconomy&) = delete;

  Game* game;
  int64_t carried = 0;   // the candy bank when the stage began (not the host's carried enemy)
  int64_t spent = 0;     // candies paid in this stage
  std::map<std::string, int, std::less<>> assistance;  // product key to the subsidy Candy Forest shops grant
  std::map<std::string, double, std::less<>> effects;  // product key to seconds left of a running effect
  std::vector<PurchaseRecord> purchases;               // in buying order
  std::shared_ptr<ShopRecord> active;  // the shop being browsed (the shop screen's active_shop()); empty when none
  int balloons = 0;      // balloon flights in stock
  int shield = 0;        // 1 while a bought shield is held

  // --- Shop screen side ----------------------------------------------------------------------------
  int64_t wallet() const override;
  const ShopRecord* active_shop() const override { return active.get(); }
  void close_shop() override;
  bool available(std::string_view key) const override;
  int price_of(std::string_view key) const override;
  bool buy(std::string_view key) override;

  // --- Stage side --------------------------------------------------------------------------------
  // The effect of that product runs.
  virtual bool has(std::string_view key) const;
  void tick(double dt);
  // The shop the heroine can open now, or nullptr.
  std::shared_ptr<ShopRecord> nearest() const;
  // Opens the nearest shop: clears the controls and raises the host's shop_requested.
  virtual bool open();
  // Where a teleport would go: 3 above the last visited lamp more than 110 away.
  std::optional<Vec2> destination() const;
  // Grants a Candy Forest subsidy so that the product a puzzle needs can always be bought.
  void assist(std::string_view key);
  // The shop icons over every shop, fading in within 120 of the heroine (another edition's
  // prompt style draws them when it has its own).
  void draw_prompt(eng::Canvas& canvas) const;
  // Where a shop's prompt stands: its `icon_pos`, else 82 above its foot.
  static Vec2 icon_point(const ShopRecord& shop);
  // How much of a shop's prompt shows with the heroine at `heroine`: 0 from 120 away, 1 from 50.
  static float proximity(const ShopRecord& shop, Vec2 heroine);
};

}  // namespace noralune
