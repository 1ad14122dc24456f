#include "src/app/screens.hpp"

namespace noralune {

void build_settings_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune
