#pragma once
// The builders of the menu screens, by screen id.
#include <string>

namespace noralune {

class ScreenFactory;

using ScreenBuilder = void (*)(ScreenFactory& factory, const std::string& preferred);

// The builder of a screen id, or nullptr for an id without one (the bare skeleton shows).
ScreenBuilder screen_builder(const std::string& which);
void build_world9_ending(ScreenFactory& factory);

}  // namespace noralune
