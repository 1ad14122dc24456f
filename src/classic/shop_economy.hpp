#pragma once
// What the candy shop screen and the application controller ask of a stage's candy economy:
// the wallet, the open shop, whether a product can be bought now, and buying it.
#include <cstdint>
#include <memory>
#include <string_view>

namespace noralune {

struct ShopRecord;

class ShopEconomy {
 public:
  virtual ~ShopEconomy() = default;

  // Banked plus collected minus spent candies.
  virtual int64_t wallet() const = 0;
  // The shop being browsed; nullptr while none is open.
  virtual const ShopRecord* active_shop() const = 0;
  // Forgets the open shop (the shop screen closes).
  virtual void close_shop() = 0;
  // Whether the product can be bought now at the open shop.
  virtual bool available(std::string_view product) const = 0;
  // The price the player would pay now (assistance taken off).
  virtual int price_of(std::string_view product) const = 0;
  // Buys it when available; true when bought.
  virtual bool buy(std::string_view product) = 0;
};

}  // namespace noralune
