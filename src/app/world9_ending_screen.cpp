#include "src/app/screens.hpp"

namespace noralune {

void build_world9_ending(ScreenFactory&) {}

}  // namespace noralune
