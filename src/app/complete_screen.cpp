#include "src/app/screens.hpp"

namespace noralune {

void build_complete_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
