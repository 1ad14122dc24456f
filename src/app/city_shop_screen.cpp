#include "src/app/screens.hpp"

namespace noralune {

void build_city_shop_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
