// How to play: the four basic moves on four panels. The touch editions show a picture and a
// hint per move; the desktop edition shows the keyboard or the gamepad bindings on key plates,
// chosen by two tabs (or by whether a pad is connected, until a tab is pressed).
#include <string>
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "src/app/screens.hpp"

namespace noralune {

namespace {

using eng::Rect2;

struct HowPanel {
  std::string_view title;  // text key
  std::string_view picture;  // menu art
  std::string_view hint;   // text key
};

constexpr HowPanel PANELS[] = {
    {"move", "howto_move", "move_hint"},
    {"jump", "howto_jump", "jump_hint"},
    {"inflate", "howto_inflate", "inflate_hint"},
    {"trap", "howto_trap", "trap_hint"},
};

struct DesktopPanel {
  std::string_view title;   // text key
  std::string_view picture;  // menu art
  Rect2 region;             // part of the picture shown; no area: the whole picture
  std::string_view pad;     // gamepad binding
  std::string_view keys;    // keyboard binding (a text key when it starts with "help_")
  std::string_view hint;    // text key ("help_move_keys" gives way to "help_move_pad" with a pad)
};

constexpr DesktopPanel DESKTOP_PANELS[] = {
    {"move", "howto_move", {112, 0, 272, 366}, "LS / D-pad", "A / D", "help_move_keys"},
    {"jump", "howto_jump", {144, 0, 224, 296}, "A", "help_space", "help_jump"},
    {"inflate", "howto_inflate", {}, "X", "J", "help_inflate"},
    {"trap", "howto_trap", {}, "X", "J", "help_trap"},
};

constexpr const char* DEVICES[] = {"keyboard", "gamepad"};

float panel_x(int i) { return 14.0f + 114.0f * static_cast<float>(i); }

// The back and mechanics buttons at the foot of both layouts.
void footer(ScreenFactory& f, const std::string& mechanics_key) {
  AppController* app = f.app;
  ScreenFactory::ButtonOptions back;
  back.kind = "button_pink";
  back.icon = "icon_back";
  back.size = 14;
  f.btn({10, 236, 92, 28}, ScreenFactory::tr("back"), [app] { app->show_screen("start"); }, back)->set_name("HowBack");
  ScreenFactory::ButtonOptions mechanics;
  mechanics.kind = "button_mint";
  mechanics.size = 12;
  f.btn({226, 236, 244, 28}, ScreenFactory::tr(mechanics_key), [app] { app->show_screen("guide"); }, mechanics)->set_name("HowMechanics");
}

void build_touch_layout(ScreenFactory& f) {
  f.heading({100, 2, 280, 34}, "how", 17, 10);
  for (int i = 0; i < 4; ++i) {
    const HowPanel& p = PANELS[i];
    float x = panel_x(i);
    f.frame("panel_cream", {x, 40, 108, 190});
    f.text({x + 6, 47, 96, 18}, ScreenFactory::tr(p.title), 14, ScreenFactory::PINK);
    f.sprite(p.picture, {x + 8, 68, 92, 92});
    f.text({x + 7, 164, 94, 58}, ScreenFactory::tr(p.hint), 11, ScreenFactory::PLUM, eng::HAlign::Center, true);
  }
  footer(f, "mechanics");
}

// Which bindings the desktop screen shows: the tab pressed last, else the gamepad's when one
// is connected.
bool shows_gamepad(const AppController& app) {
  if (!app.help_input.empty()) return app.help_input == "gamepad";
  return !app.get_tree()->service<eng::Input>().get_connected_joypads().empty();
}

void desktop_panel(ScreenFactory& f, int i, bool gamepad) {
  const DesktopPanel& p = DESKTOP_PANELS[i];
  const std::string title(p.title);
  float x = panel_x(i);
  f.frame("panel_cream", {x, 62, 108, 168});
  f.text({x + 6, 69, 96, 17}, ScreenFactory::tr(p.title), 14, ScreenFactory::PINK);
  auto* art = f.stage->create_child<eng::TextureRect>("DesktopArt_" + title);
  art->texture = f.tex(p.picture);
  if (p.region.has_area()) art->region = p.region;
  art->stretch_mode = eng::TextureRect::Stretch::KeepAspectCentered;
  art->mouse_filter = eng::MouseFilter::Ignore;
  art->set_rect({x + 10, 89, 88, 68});
  f.frame("button_plum", {x + 13, 163, 82, 23});
  std::string keys(p.keys);
  if (keys.rfind("help_", 0) == 0) keys = ScreenFactory::tr(keys);
  f.text({x + 17, 163, 74, 18}, gamepad ? std::string(p.pad) : keys, 13, ScreenFactory::CREAM)->set_name("HelpBinding_" + title);
  std::string hint = gamepad && p.title == "move" ? "help_move_pad" : std::string(p.hint);
  f.text({x + 7, 188, 94, 32}, ScreenFactory::tr(hint), 9, ScreenFactory::PLUM, eng::HAlign::Center, true)->set_name("HelpHint_" + title);
}

void build_desktop_layout(ScreenFactory& f) {
  AppController* app = f.app;
  const bool gamepad = shows_gamepad(*app);
  f.heading({100, 0, 280, 30}, "how", 17, 10);
  const Rect2 tabs[] = {{100, 33, 132, 23}, {248, 33, 132, 23}};
  for (int t = 0; t < 2; ++t) {
    const std::string device = DEVICES[t];
    ScreenFactory::ButtonOptions o;
    o.kind = (device == "gamepad") == gamepad ? "button_mint" : "button_cream";
    o.size = 12;
    auto choose = [app, device] {
      app->help_input = device;
      app->show_screen("how", "Help_" + device);
    };
    f.btn(tabs[t], ScreenFactory::tr("help_" + device), choose, o)->set_name("Help_" + device);
  }
  for (int i = 0; i < 4; ++i) desktop_panel(f, i, gamepad);
  footer(f, "help_mechanics");
}

}  // namespace

void build_how_screen(ScreenFactory& f, const std::string&) {
  if (Prefs::instance() && Prefs::instance()->desktop_edition()) {
    build_desktop_layout(f);
  } else {
    build_touch_layout(f);
  }
}

}  // namespace noralune
