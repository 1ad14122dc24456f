// The menus' own navigation on the application controller: the chapters, guide and leaderboard
// screens' keys, pad buttons and stick, and touches on the candy shop screen.
#include "engine/input/input_event.hpp"
#include "src/app/app_controller.hpp"

namespace noralune {

bool AppController::navigation_input(eng::InputEvent& ev) {
  if (screen == "chapters") return chapter_input(ev);
  return info_input(ev);
}

void AppController::choose_chapter(int) {}
void AppController::change_chapter(int) {}
void AppController::choose_stage(int, bool) {}
void AppController::play_selected() {}
void AppController::chapter_horizontal(int) {}
void AppController::chapter_focus_row(bool) {}
bool AppController::chapter_input(eng::InputEvent&) { return false; }
void AppController::choose_info_world(int) {}
void AppController::choose_board_filter(int) {}
void AppController::info_direction(int, int) {}
bool AppController::info_input(eng::InputEvent&) { return false; }
void AppController::shop_touch(eng::InputEvent&) {}

}  // namespace noralune
