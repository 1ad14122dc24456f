// The game over screen: three empty hearts, the sad heroine, and two ways on: the same stage
// again or back to the stage select. It shows nothing of the failed run.
#include <string>

#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"

namespace noralune {

namespace {

using eng::Color;

const Color TITLE_INK = Color::hex("#ff7fb5");
constexpr int HEART_COUNT = 3;

}  // namespace

void build_gameover_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  f.frame("panel_cream", {148, 22, 184, 226});
  f.text({158, 32, 164, 36}, ScreenFactory::tr("gameover"), 22, TITLE_INK, eng::HAlign::Center, false, ScreenFactory::PLUM);
  for (int i = 0; i < HEART_COUNT; ++i) f.sprite("heart_off", {185.0f + 38.0f * i, 76, 34, 32});

  ScreenFactory::ButtonOptions retry;
  retry.kind = "button_mint";
  retry.icon = "icon_restart";
  retry.size = 17;
  f.btn({168, 126, 144, 34}, ScreenFactory::tr("retry"), [app] { app->start_level(app->chapter, app->stage); }, retry)->set_name("GameOverRetry");

  ScreenFactory::ButtonOptions menu;
  menu.kind = "button_pink";
  menu.icon = "icon_home";
  menu.size = 17;
  f.btn({168, 172, 144, 34}, ScreenFactory::tr("menu"), [app] { app->show_screen("chapters"); }, menu)->set_name("GameOverMenu");

  f.sprite("nl_sad", {30, 140, 110, 110}, 1.0f);
}

}  // namespace noralune
