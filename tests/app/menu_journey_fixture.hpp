#pragma once
// A small application for the menu screen tests: a scene tree with the repository's content,
// Prefs, and an application controller marked direct_test (it shows nothing until asked), whose
// stages run on a fake classic host. Input is injected the way the platform delivers it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fake_stage_host.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/gui.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/input_facade.hpp"
#include "src/classic/stage_host.hpp"
#include "src/classic/stage_host_factory.hpp"
#include "src/game_scenes.hpp"
#include "support/gl_test_context.hpp"
#include "support/temp_dir.hpp"

namespace noralune::menu_test {

using FakeClassicHost = testing::FakeStageHost;

inline std::string content_root() {
  const char* root = std::getenv("NORALUNE_CONTENT");
  return root ? root : "content";
}

// Puts Prefs, the stage host makers and a direct_test controller into a tree that has an Os.
// With `real_stages` the game's own singletons and stage makers are installed instead of fakes.
inline AppController* add_application(eng::SceneTree& tree, std::vector<std::string>* started = nullptr,
                                      bool real_stages = false) {
  if (real_stages) {
    install_singletons(tree);
  } else {
    tree.root()->create_child<Prefs>();
  }
  StageHostFactory& makers = tree.service<StageHostFactory>();
  makers.classic = [started, real_stages, real = makers.classic](int c, int s) -> std::unique_ptr<StageHost> {
    if (started) started->push_back(std::to_string(c + 1) + "-" + std::to_string(s + 1));
    if (real_stages) return real(c, s);
    return std::make_unique<FakeClassicHost>(c, s);
  };
  auto app = std::make_unique<AppController>();
  app->set_meta("direct_test", true);
  return tree.root()->add_child(std::move(app));
}

class MenuFixture : public ::testing::Test {
 protected:
  struct Options {
    bool headless = false;                     // a headless display opens every stage
    std::vector<std::string> features{"pc"};  // "pc": the desktop edition
    bool real_stages = false;                  // the game's own stage hosts instead of fakes
  };

  AppController& start(const Options& o) {
    eng::OsConfig c;
    c.features = o.features;
    c.headless = o.headless;
    c.content_root = content_root();
    c.user_root = (dir / "user").string();
    tree = std::make_unique<eng::SceneTree>();
    tree->set_service(std::make_shared<eng::Os>(c));
    app = add_application(*tree, &started, o.real_stages);
    prefs = Prefs::instance();
    return *app;
  }
  AppController& start() { return start(Options{}); }

  // Shows a screen and lets its focus settle (the focus is set at the end of the frame).
  void show(const std::string& screen, const std::string& preferred = "") {
    app->show_screen(screen, preferred);
    frames(1);
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) tree->step_frame();
  }

  template <class T = eng::Control>
  T* find(const std::string& name) const {
    return dynamic_cast<T*>(app->ui->find_child(name));
  }
  eng::Button* button(const std::string& name) const { return find<eng::Button>(name); }
  eng::Control* focused() const { return tree->service<eng::Gui>().focus_owner(); }
  std::string focused_name() const { return focused() ? focused()->name() : std::string(); }
  FakeClassicHost* host() const { return static_cast<FakeClassicHost*>(app->game.get()); }

  // --- Injected input; each call runs one frame, so button actions have run afterwards ----------
  void send(const eng::InputEvent& ev) { tree->service<eng::Input>().parse_input_event(ev); }
  void key(int code, bool echo = false) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = true;
    ev.echo = echo;
    send(ev);
    if (!echo) {
      ev.pressed = false;
      send(ev);
    }
    frames(1);
  }
  // Only the press: the key stays down and may repeat.
  void hold_key(int code) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = code;
    ev.pressed = true;
    send(ev);
    frames(1);
  }
  void pad(int button_code, int device = 0) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::JoypadButton;
    ev.device = device;
    ev.button = button_code;
    ev.pressed = true;
    send(ev);
    ev.pressed = false;
    send(ev);
    frames(1);
  }
  void stick(int axis, float value, int device = 0) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::JoypadMotion;
    ev.device = device;
    ev.axis = axis;
    ev.axis_value = value;
    send(ev);
    frames(1);
  }
  void touch(eng::Vec2 at, bool down, int index = 0, bool canceled = false) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::ScreenTouch;
    ev.index = index;
    ev.position = at;
    ev.pressed = down;
    ev.canceled = canceled;
    send(ev);
  }
  void drag(eng::Vec2 to, int index = 0) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::ScreenDrag;
    ev.index = index;
    ev.position = to;
    send(ev);
  }
  // The centre of a control, in view units.
  static eng::Vec2 centre(const eng::Control& c) { return c.get_screen_transform().xform(c.size() / 2.0f); }
  // A finger down and up on the named control, then one frame.
  void tap(const std::string& name) {
    eng::Control* c = find(name);
    ASSERT_NE(c, nullptr) << name;
    eng::Vec2 at = centre(*c);
    touch(at, true);
    touch(at, false);
    frames(1);
  }

  eng::testing::TempDir dir{"menus"};
  std::unique_ptr<eng::SceneTree> tree;
  Prefs* prefs = nullptr;
  AppController* app = nullptr;
  std::vector<std::string> started;  // stage ids the fake host maker was asked for
};

// Saves a 480x270 capture of a screen to user://captures/<file>.png (the build's test user data
// folder), after `prepare` has set the controller up. Skips when no GL context can be made.
inline void capture_screen(const std::string& screen, const std::string& file,
                           const std::function<void(AppController&)>& prepare = {}) {
  eng::testing::GlTestContext ctx(480, 270);
  if (!ctx.ok()) GTEST_SKIP() << "no GL context: " << ctx.error;
  eng::OsConfig c;
  c.args = {"--qa"};  // the profile file is neither read nor written
  c.features = {"pc"};
  c.content_root = content_root();
  const char* data = std::getenv("XDG_DATA_HOME");
  c.user_root = (std::filesystem::path(data ? data : ".") / "noralune").string();
  ctx.tree->set_service(std::make_shared<eng::Os>(c));
  AppController* app = add_application(*ctx.tree);
  if (prepare) prepare(*app);
  app->show_screen(screen);
  ctx.tree->step_frame();
  ctx.tree->step_frame();
  eng::Status saved = ctx.renderer().save_png("user://captures/" + file + ".png");
  ASSERT_TRUE(saved) << file << ": " << saved.error();
}

}  // namespace noralune::menu_test
