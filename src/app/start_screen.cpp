// The start screen: the logo, the four menu buttons, the heroine and the version label.
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"
#include "src/app/version.hpp"

namespace noralune {

namespace {

// The menu buttons from top to bottom: caption key (also the screen it opens), icon.
struct StartButton {
  std::string_view key;
  std::string_view icon;
};

constexpr StartButton START_BUTTONS[] = {
    {"play", ""},
    {"how", "icon_candy"},
    {"settings", "icon_gear"},
    {"leaderboard", "icon_trophy"},
};

// The screen each button opens: "play" leads to the world and stage select.
std::string target_of(std::string_view key) { return key == "play" ? "chapters" : std::string(key); }

}  // namespace

void build_start_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  f.sprite("logo_noralune", {120, 4, 240, 70});
  for (size_t i = 0; i < std::size(START_BUTTONS); ++i) {
    const StartButton& row = START_BUTTONS[i];
    ScreenFactory::ButtonOptions o;
    o.kind = "button_plum";
    o.icon = std::string(row.icon);
    o.size = 16;
    o.focus_fill = "button_mint";
    std::string target = target_of(row.key);
    eng::Button* b = f.btn({60, 82.0f + 40.0f * static_cast<float>(i), 176, 30}, ScreenFactory::tr(row.key),
                           [app, target] { app->show_screen(target); }, o);
    b->set_name("Start_" + std::string(row.key));
  }
  f.sprite("nl_stand", {296, 86, 124, 180}, 2);
  eng::Label* version = f.text({296, 256, 178, 14}, Version::label(app->get_tree()->os()), 10, ScreenFactory::CREAM,
                               eng::HAlign::Right, false, ScreenFactory::PLUM);
  version->set_name("StartVersion");
  version->set_meta("pin_bottom_right", eng::Vec2{5, 2});
}

}  // namespace noralune
