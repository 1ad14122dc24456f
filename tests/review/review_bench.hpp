#pragma once
// A scene tree for the review scene tests (its own, or one a test brings, such as a GL test
// context's): its Os reads the repository's packaged content, and one review scene is the current
// scene, built as it enters. Steps run physics ticks only.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/core/input_event.hpp"
#include "engine/os/os.hpp"

namespace noralune::review_bench {

template <class Scene>
struct Bench {
  // `content` replaces the packaged tree when given.
  explicit Bench(eng::SceneTree* external = nullptr, std::string content = {})
      : owned(external ? nullptr : std::make_unique<eng::SceneTree>()), tree(external ? *external : *owned) {
    eng::OsConfig c;
    const char* packaged = std::getenv("NORALUNE_CONTENT");
    c.content_root = !content.empty() ? content : packaged ? packaged : "content";
    c.user_root = std::string(std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "/tmp") + "/noralune";
    tree.set_service(std::make_shared<eng::Os>(c));
    scene = static_cast<Scene*>(tree.set_current_scene(std::make_unique<Scene>()));
    scene->automated = true;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) tree.step_physics();
  }
  // A key pressed and let go, delivered to the scene at once.
  void press(int physical_key) {
    for (bool down : {true, false}) {
      eng::InputEvent ev;
      ev.physical_key = physical_key;
      ev.pressed = down;
      tree.dispatch_input(ev);
    }
  }
  // Feet at `point`, left to settle on whatever lies under them.
  void stand(eng::Vec2 point, int ticks = 20) {
    scene->hero->put(point);
    steps(ticks);
  }

  std::unique_ptr<eng::SceneTree> owned;
  eng::SceneTree& tree;
  Scene* scene = nullptr;
};

}  // namespace noralune::review_bench
