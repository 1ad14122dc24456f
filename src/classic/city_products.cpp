/*
 * Both lookups scan a small fixed table in order and match the key exactly; a miss gives nullptr
 * or an empty span.
 */
#include "src/classic/city_products.hpp"

namespace noralune {

const CityProduct* CityProducts::product(std::string_view key) {
  for (const CityProduct& p : PRODUCTS) {
    if (p.key == key) return &p;
  }
  return nullptr;
}

std::span<const std::string_view> CityProducts::stock(std::string_view type) {
  for (const CityStock& s : STOCK) {
    if (s.type == type) return s.products;
  }
  return {};
}

}  // namespace noralune
