#include "src/app/screens.hpp"

namespace noralune {

void build_gameover_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
