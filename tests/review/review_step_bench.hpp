#pragma once
// A scene tree for the K1 background and ground step tests: packaged content, a user data folder
// of its own under the temporary folder (the heroine's first jump saves the profile there), the
// settings singleton, and one review step as the current scene. Keys go in through the input
// state, as the platform feeds them, and reach the scene on the next frame. A test may bring its
// own tree (a GL test context's).
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/os/os.hpp"
#include "src/app/prefs.hpp"
#include "support/temp_dir.hpp"

namespace noralune::review_bench {

template <class Scene>
struct StepBench {
  explicit StepBench(const std::string& tag, eng::SceneTree* external = nullptr)
      : dir(tag), owned(external ? nullptr : std::make_unique<eng::SceneTree>()), tree(external ? *external : *owned) {
    eng::OsConfig c;
    const char* packaged = std::getenv("NORALUNE_CONTENT");
    c.content_root = packaged ? packaged : "content";
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    prefs = tree.root()->create_child<Prefs>();
    scene = static_cast<Scene*>(tree.set_current_scene(std::make_unique<Scene>()));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tree.step_frame();
  }
  void key(int physical_key, bool down, bool echo = false) {
    eng::InputEvent ev;
    ev.physical_key = physical_key;
    ev.pressed = down;
    ev.echo = echo;
    tree.service<eng::Input>().parse_input_event(ev);
  }
  // Down and up again, each seen on a frame of its own.
  void tap(int physical_key) {
    key(physical_key, true);
    frames(1);
    key(physical_key, false);
    frames(1);
  }

  eng::testing::TempDir dir;
  std::unique_ptr<eng::SceneTree> owned;
  eng::SceneTree& tree;
  Prefs* prefs = nullptr;
  Scene* scene = nullptr;
};

}  // namespace noralune::review_bench
