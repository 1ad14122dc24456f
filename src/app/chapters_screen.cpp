#include "src/app/screens.hpp"

namespace noralune {

void build_chapters_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune

#include "src/app/screen_factory.hpp"

namespace noralune {

void ScreenFactory::update_chapter_hints() {}

}  // namespace noralune
