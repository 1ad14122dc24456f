#include "src/app/screens.hpp"

namespace noralune {

void build_how_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
