#pragma once
// The builders of the menu screens, one file each, by screen id. Each adds its widgets to the
// builder's design stage; `preferred` names the control that should take the focus.
#include <string>

namespace noralune {

class ScreenFactory;

using ScreenBuilder = void (*)(ScreenFactory& factory, const std::string& preferred);

// The builder of a screen id, or nullptr for an id without one (the bare skeleton shows).
ScreenBuilder screen_builder(const std::string& which);

void build_start_screen(ScreenFactory& f, const std::string& preferred);        // start_screen.cpp
void build_chapters_screen(ScreenFactory& f, const std::string& preferred);     // chapters_screen.cpp
void build_pause_screen(ScreenFactory& f, const std::string& preferred);        // pause_screen.cpp
void build_city_shop_screen(ScreenFactory& f, const std::string& preferred);    // city_shop_screen.cpp
void build_complete_screen(ScreenFactory& f, const std::string& preferred);     // complete_screen.cpp
void build_gameover_screen(ScreenFactory& f, const std::string& preferred);     // gameover_screen.cpp
void build_how_screen(ScreenFactory& f, const std::string& preferred);          // how_screen.cpp
void build_guide_screen(ScreenFactory& f, const std::string& preferred);        // guide_screen.cpp
void build_settings_screen(ScreenFactory& f, const std::string& preferred);     // settings_screen.cpp
void build_leaderboard_screen(ScreenFactory& f, const std::string& preferred);  // leaderboard_screen.cpp
// The closing screen after stage 9-3 sets its own focus later.
void build_world9_ending(ScreenFactory& f);                                      // world9_ending_screen.cpp

}  // namespace noralune
