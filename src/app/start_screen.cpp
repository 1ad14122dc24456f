#include "src/app/screens.hpp"

namespace noralune {

void build_start_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
