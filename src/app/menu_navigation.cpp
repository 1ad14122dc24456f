// The menus' own navigation on the application controller: the chapters, guide and leaderboard
// screens' keys, pad buttons and stick, and touches on the candy shop screen.
#include "engine/input/input_event.hpp"
#include "src/app/app_controller.hpp"

namespace noralune {

bool AppController::navigation_input(eng::InputEvent&) { return false; }

void AppController::shop_touch(eng::InputEvent&) {}

}  // namespace noralune
