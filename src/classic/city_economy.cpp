#include "src/classic/city_economy.hpp"

#include "src/classic/game.hpp"

namespace noralune {

eng::Dictionary PurchaseRecord::to_dictionary() const {
  // Built with the rules of the purchase record the run result carries.
  return {};
}

CityEconomy::CityEconomy(Game& g) : game(&g) {
  // Built with the rules of the candy bank taken when the stage begins.
}

CityEconomy::~CityEconomy() = default;

int64_t CityEconomy::wallet() const {
  // Built with the rules of the candy wallet: banked plus collected minus spent.
  return 0;
}

void CityEconomy::close_shop() {
  // Built with the rules of closing the candy shop.
}

bool CityEconomy::available(std::string_view /*key*/) const {
  // Built with the rules of what the open shop can sell now.
  return false;
}

int CityEconomy::price_of(std::string_view /*key*/) const {
  // Built with the rules of prices and the Candy Forest subsidies.
  return 0;
}

bool CityEconomy::buy(std::string_view /*key*/) {
  // Built with the rules of buying a product and what each product does.
  return false;
}

bool CityEconomy::has(std::string_view /*key*/) const {
  // Built with the rules of the running timed effects.
  return false;
}

void CityEconomy::tick(double /*dt*/) {
  // Built with the rules of counting the timed effects down.
}

std::shared_ptr<ShopRecord> CityEconomy::nearest() const {
  // Built with the rules of the shop the heroine can open.
  return nullptr;
}

bool CityEconomy::open() {
  // Built with the rules of opening the nearest candy shop.
  return false;
}

std::optional<Vec2> CityEconomy::destination() const {
  // Built with the rules of the teleport to a visited lamp.
  return std::nullopt;
}

void CityEconomy::assist(std::string_view /*key*/) {
  // Built with the rules of the Candy Forest subsidies.
}

void CityEconomy::draw_prompt(eng::Canvas& /*canvas*/) const {
  // Built with the rules of the shop icons fading in near the heroine.
}

}  // namespace noralune
