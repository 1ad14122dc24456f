#pragma once
// A small bench for the menu screen tests: a scene tree (its own, or an off-screen GL one for
// captures) with an Os reading the repository's content and writing to a temporary user
// folder, Prefs, and an application controller that shows nothing until a test asks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/texture.hpp"
#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/io/image.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/nine_patch_rect.hpp"
#include "engine/ui/panel.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/app/screen_factory.hpp"
#include "support/temp_dir.hpp"

namespace noralune::menu_bench {

struct Bench {
  // A desktop build has the feature tag "pc"; the others are the touch editions.
  // With `own_content`, the content tree is a folder of the test's own holding the repository's
  // fonts and texts, where the test adds the pictures it wants (see add_picture).
  explicit Bench(const std::string& tag, bool desktop = true, eng::SceneTree* gl_tree = nullptr, bool own_content = false)
      : dir(tag) {
    eng::OsConfig c;
    if (desktop) c.features = {"pc"};
    const char* content = std::getenv("NORALUNE_CONTENT");
    c.content_root = content ? content : "content";
    if (own_content) {
      std::filesystem::create_directories(dir / "content/assets");
      for (const char* folder : {"assets/fonts", "assets/i18n"}) {
        std::filesystem::create_directory_symlink(std::filesystem::absolute(c.content_root) / folder, dir / "content" / folder);
      }
      c.content_root = (dir / "content").string();
    }
    c.user_root = (dir / "user").string();
    if (gl_tree) {
      tree = gl_tree;
    } else {
      own_tree = std::make_unique<eng::SceneTree>();
      tree = own_tree.get();
    }
    tree->set_service(std::make_shared<eng::Os>(c));
    prefs = tree->root()->create_child<Prefs>();
    auto controller = std::make_unique<AppController>();
    controller->set_meta("direct_test", true);
    app = tree->root()->add_child(std::move(controller));
  }

  // Shows a screen and runs the frame that gives it the focus.
  void show(const std::string& screen, const std::string& preferred = "") {
    app->show_screen(screen, preferred);
    tree->step_frame();
  }
  void frame() { tree->step_frame(); }

  template <class T = eng::Node>
  T* find(const std::string& name) const {
    return dynamic_cast<T*>(app->ui->find_child(name));
  }
  eng::Button* button(const std::string& name) const { return find<eng::Button>(name); }
  // Presses a button as a click does; its action runs at the end of the frame.
  void press(const std::string& name) {
    if (eng::Button* b = button(name)) b->press();
    tree->step_frame();
  }
  std::string focused() const {
    eng::Control* c = tree->service<eng::Gui>().focus_owner();
    return c ? c->name() : "";
  }

  void send(const eng::InputEvent& ev) {
    tree->service<eng::Input>().parse_input_event(ev);
    tree->step_frame();
  }
  void key(int physical_key) {
    eng::InputEvent ev;
    ev.type = eng::InputEventType::Key;
    ev.physical_key = physical_key;
    ev.pressed = true;
    send(ev);
    ev.pressed = false;
    send(ev);
  }
  void connect_pad(const std::string& name, int device = 0) {
    eng::JoypadInfo pad;
    pad.device = device;
    pad.name = name;
    tree->service<eng::Input>().set_joypad_connected(pad, true);
  }
  // Writes a plain picture into the test's own content tree.
  void add_picture(const std::string& path, int width, int height) {
    eng::Image picture(width, height, eng::Color(1, 0.5f, 0.5f, 1));
    EXPECT_TRUE(picture.save_png(tree->os().files(), "res://" + path)) << path;
  }
  std::string profile() const {
    auto text = tree->os().files().read_file(Prefs::PROFILE_PATH, 1 << 20);
    return text ? *text : "";
  }
  // Where the test captures of the menu screens go: build/test-user-data/noralune/captures/.
  static std::string capture_path(const std::string& screen) {
    const char* data = std::getenv("XDG_DATA_HOME");
    return std::string(data ? data : ".") + "/noralune/captures/" + screen + ".png";
  }

  eng::testing::TempDir dir;
  std::unique_ptr<eng::SceneTree> own_tree;
  eng::SceneTree* tree = nullptr;
  Prefs* prefs = nullptr;
  AppController* app = nullptr;
};

// The face kind a button stands on: the packaged picture of its nine-patch, or the kind whose
// fallback fill its drawn panel has.
inline std::string face_of(const eng::Button* button) {
  eng::Control* face = ScreenFactory::frame_of(button);
  if (auto* patch = dynamic_cast<eng::NinePatchRect*>(face)) {
    return patch->texture ? std::filesystem::path(patch->texture->source_path()).stem().string() : "";
  }
  auto* panel = dynamic_cast<eng::Panel*>(face);
  if (!panel) return "";
  for (const ScreenFactory::Face& kind : ScreenFactory::NINE) {
    if (kind.fill == panel->get_theme_stylebox("panel")->bg_color) return std::string(kind.kind);
  }
  return "";
}

inline const std::string MINT = "button_mint";
inline const std::string CREAM_FACE = "button_cream";

}  // namespace noralune::menu_bench
