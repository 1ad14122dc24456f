#include "src/app/screens.hpp"

namespace noralune {

ScreenBuilder screen_builder(const std::string&) { return nullptr; }

void build_world9_ending(ScreenFactory&) {}

}  // namespace noralune
