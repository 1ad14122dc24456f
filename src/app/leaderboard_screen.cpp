#include "src/app/screens.hpp"

namespace noralune {

void build_leaderboard_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune

#include "src/app/screen_factory.hpp"

namespace noralune {

void ScreenFactory::scroll_board(int) {}

}  // namespace noralune
