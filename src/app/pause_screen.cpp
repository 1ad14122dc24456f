#include "src/app/screens.hpp"

namespace noralune {

void build_pause_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
