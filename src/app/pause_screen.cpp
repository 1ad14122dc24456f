// The pause screen over a frozen stage: resume, retry, settings and back to the menu, and in
// world 2 the button that empties the ingredient jars.
#include <functional>
#include <string_view>

#include "engine/ui/button.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"
#include "src/classic/levels.hpp"
#include "src/classic/stage_host.hpp"

namespace noralune {

namespace {

enum class PauseAction : uint8_t { Resume, Retry, Settings, Menu };

// The buttons from top to bottom: caption key, face, icon, what pressing does.
struct PauseButton {
  // The key serves twice, as the caption's text key and as the end of the node name: "retry" makes
  // "Pause_retry". Renaming one changes both.
  std::string_view key;
  std::string_view face;
  std::string_view icon;
  PauseAction action;
};

constexpr PauseButton PAUSE_BUTTONS[] = {
    {"resume", "button_mint", "", PauseAction::Resume},
    {"retry", "button_pink", "icon_restart", PauseAction::Retry},
    {"settings", "button_pink", "icon_gear", PauseAction::Settings},
    {"menu", "button_pink", "icon_quit", PauseAction::Menu},
};

std::function<void()> run(AppController* app, PauseAction action) {
  switch (action) {
    case PauseAction::Resume:
      return [app] { app->resume(); };
    case PauseAction::Retry:
      // Chapter and stage are read from the app when the button is pressed, not when the screen is
      // built.
      return [app] { app->start_level(app->chapter, app->stage); };
    case PauseAction::Settings:
      return [app] {
        // The flag is set before the switch, so it already holds while the settings screen is
        // being built.
        app->settings_from_pause = true;
        app->show_screen("settings");
      };
    case PauseAction::Menu:
      return [app] { app->leave_game(); };
  }
  return nullptr;
}

void discard_ingredients(AppController* app) {
  // Without a stage host there is nothing to empty, but the game resumes either way.
  if (StageHost* host = app->game.get()) host->discard_ingredients();
  app->resume();
}

}  // namespace

void build_pause_screen(ScreenFactory& f, const std::string&) {
  AppController* app = f.app;
  f.frame("panel_cream", {156, 14, 168, 244});
  f.frame("button_pink", {176, 22, 128, 30});
  f.text({180, 24, 120, 26}, ScreenFactory::tr("pause"), 17, ScreenFactory::CREAM, eng::HAlign::Center, false, ScreenFactory::PLUM);
  for (size_t i = 0; i < std::size(PAUSE_BUTTONS); ++i) {
    const PauseButton& row = PAUSE_BUTTONS[i];
    ScreenFactory::ButtonOptions o;
    o.kind = std::string(row.face);
    o.icon = std::string(row.icon);
    o.size = 15;
    // Rows are 40 apart and 32 high, so the tops are 62, 102, 142 and 182 and the last button ends
    // at 214. That leaves room for the discard button from 224 to 250, inside the panel that ends
    // at 258. A fifth row would start at 222 and cover it.
    f.btn({172, 62.0f + 40.0f * static_cast<float>(i), 136, 32}, ScreenFactory::tr(row.key), run(app, row.action), o)
        ->set_name("Pause_" + std::string(row.key));
  }
  if (Levels::oven_world(app->chapter)) {  // the world whose stages carry ingredient jars
    ScreenFactory::ButtonOptions o;
    o.kind = "button_cream";
    o.size = 10;
    f.btn({166, 224, 148, 26}, ScreenFactory::tr("discard"), [app] { discard_ingredients(app); }, o)->set_name("Pause_discard");
  }
  f.sprite("nl_stand", {34, 110, 90, 136}, 2);
}

}  // namespace noralune
