#include "src/app/screens.hpp"

namespace noralune {

void build_guide_screen(ScreenFactory&, const std::string&) {}

}  // namespace noralune

#include "src/app/screen_factory.hpp"

namespace noralune {

void ScreenFactory::update_info_hints() {}

}  // namespace noralune
