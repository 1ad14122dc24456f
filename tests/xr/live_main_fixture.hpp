#pragma once
// A scene tree holding the mixed-reality host as the game starts it, with launch arguments of
// the test's choosing, the repository's content and a temporary user folder; optionally a
// headset of the test's own (a fixed head, tracked or not) in place of a real one. No GL: the
// renderer runs its null painter, so views are "drawn" without pixels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/xr/xr_backend.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/live_main.hpp"
#include "support/temp_dir.hpp"

namespace noralune::testing {

// A headset standing still 1.6 m up, looking along -z; `tracked` says whether it knows. Its two
// controllers are active, held before the user, with the actions the test sets; its room holds
// the entities the test sets, reported a frame after each query.
class FakeHeadset : public eng::XrBackend {
 public:
  bool tracked = true;
  bool native = false;  // composes quad layers itself
  eng::XrControllerState hands[2];
  std::vector<eng::XrRoomEntity> room;
  bool has_room = false;
  int queries = 0;
  int captures = 0;  // room captures asked for

  FakeHeadset() {
    for (int i = 0; i < 2; ++i) {
      hands[i].active = true;
      hands[i].aim = hands[i].grip = {eng::Transform3D::translated({i == 0 ? -0.18f : 0.18f, 1.28f, -0.38f}), true, true};
    }
  }
  std::string_view name() const override { return "fake"; }
  bool is_xr() const override { return true; }
  bool native_quads() const override { return native; }
  eng::Status start(eng::SceneTree&) override { return {}; }
  void update(double) override {
    if (due_) {
      due_ = false;
      entities_ = room;
      push_event(eng::XrEvent::RoomEntitiesReady);
    }
  }
  eng::XrPose head() const override { return {eng::Transform3D::translated({0, 1.6f, 0}), tracked, tracked}; }
  const eng::XrControllerState& controller(eng::XrHand h) const override { return hands[static_cast<int>(h)]; }
  eng::XrRoomSupport room_support() const override { return has_room ? eng::XrRoomSupport::Available : eng::XrRoomSupport::None; }
  bool query_room() override {
    ++queries;
    entities_.clear();
    due_ = true;
    return true;
  }
  bool request_room_capture() override {
    ++captures;
    return true;
  }
  const std::vector<eng::XrRoomEntity>& room_entities() const override { return entities_; }
  void send(eng::XrEvent e) { push_event(e); }

 private:
  bool due_ = false;
  std::vector<eng::XrRoomEntity> entities_;
};

inline std::string packaged_content() {
  const char* content = std::getenv("NORALUNE_CONTENT");
  return content ? content : "content";
}

// How often a text stands in a log.
inline int count_of(const std::string& log, const std::string& text) {
  int n = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
  return n;
}

// The game's services in a test's tree, over the packaged content and the test run's user folder
// (XDG_DATA_HOME); returns that folder.
inline std::filesystem::path install_game(eng::SceneTree& tree, std::vector<std::string> args = {}) {
  eng::OsConfig c;
  c.features = {"pc"};
  c.args = std::move(args);
  c.content_root = packaged_content();
  const char* data = std::getenv("XDG_DATA_HOME");
  const auto user = std::filesystem::path(data ? data : ".") / "noralune";
  c.user_root = user.string();
  tree.set_service(std::make_shared<eng::Os>(c));
  register_game_scenes(tree.scenes());
  install_singletons(tree);
  return user;
}

// The packaged content tree without the mixed-reality build's baked caches (v2/live_cache/): a
// folder of links to everything else, made once per test run.
inline std::string content_without_live_cache() {
  namespace fs = std::filesystem;
  static const std::string root = [] {
    const fs::path packaged = fs::absolute(packaged_content());
    const fs::path made = fs::temp_directory_path() / ("noralune_no_live_cache_" + std::to_string(::getpid()));
    fs::remove_all(made);
    fs::create_directories(made / "v2");
    for (const auto& e : fs::directory_iterator(packaged)) {
      if (e.path().filename() != "v2") fs::create_directory_symlink(e.path(), made / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator(packaged / "v2")) {
      if (e.path().filename() != "live_cache") fs::create_directory_symlink(e.path(), made / "v2" / e.path().filename());
    }
    return made.string();
  }();
  return root;
}

struct LiveBench {
  eng::testing::TempDir dir;
  eng::SceneTree tree;
  FakeHeadset* headset = nullptr;
  LiveMain* host = nullptr;
  // Off: stages 1-1 and 1-2 are drawn by the generic mirror, as every other stage.
  bool presentations = true;

  explicit LiveBench(const std::vector<std::string>& args, bool xr = false, bool tracked = true, bool room = false,
                     std::string content_root = {})
      : dir("live_main") {
    eng::OsConfig c;
    c.features = {"pc"};
    c.args = args;
    c.content_root = content_root.empty() ? packaged_content() : content_root;
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    register_game_scenes(tree.scenes());
    install_singletons(tree);
    if (xr) {
      auto fake = std::make_unique<FakeHeadset>();
      fake->tracked = tracked;
      fake->has_room = room;
      headset = fake.get();
      EXPECT_TRUE(tree.service<eng::XrServer>().start_with(std::move(fake)));
    }
  }

  // Adds the host (its start-up runs now) and runs the first frame.
  void start() {
    host = tree.root()->add_child(std::make_unique<LiveMain>());
    if (!presentations) host->make_presentation = nullptr;
    frame();
  }
  void frame(double dt = 1.0 / 60.0) { tree.iterate(dt); }
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
};

}  // namespace noralune::testing
