#pragma once
// A small bench for the classic stage host tests: a scene tree whose Os reads the repository's
// content (or a content folder of the test's own) and writes to a temporary user folder, Prefs,
// and a host that hears its own sounds. Stages are either code-built or a small level the test
// writes, handed over as the host's authored level. The heroine's own step is switched off, so
// she stays exactly where a test puts her while the host runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"
#include "support/temp_dir.hpp"

namespace noralune::game_bench {

// The host, also keeping every sound key it was asked to play.
class HeardGame : public Game {
 public:
  std::vector<std::string> heard;
  void sfx(std::string_view key) override {
    heard.emplace_back(key);
    Game::sfx(key);
  }
  int times_heard(std::string_view key) const {
    return static_cast<int>(std::count(heard.begin(), heard.end(), key));
  }
};

// A flat level: ground from 0 to 2000 at y 224, the heroine at (100, 224), the gate far away.
inline LevelData flat_level(int chapter = 1, int stage = 0) {
  LevelData d;
  d.chapter = chapter;
  d.stage = stage;
  d.spawn = {100, 224};
  d.width = 2000;
  d.solids = {{0, 224, 2000, 90}};
  d.checkpoint = {1900, 224};
  d.gate = {1990, 224};
  d.oven = {450, 224};
  return d;
}

struct Bench {
  explicit Bench(const std::string& tag, std::vector<std::string> args = {}, std::string content = {},
                 std::vector<std::string> features = {})
      : dir(tag) {
    eng::OsConfig c;
    c.args = std::move(args);
    c.features = std::move(features);
    const char* packaged = std::getenv("NORALUNE_CONTENT");
    c.content_root = !content.empty() ? content : packaged ? packaged : "content";
    c.user_root = (dir / "user").string();
    tree.set_service(std::make_shared<eng::Os>(c));
    prefs = tree.root()->create_child<Prefs>();
  }

  // A host of the stage, built as it enters the tree; with a level, that level is its authored one.
  HeardGame* start(int chapter, int stage, std::optional<LevelData> level = std::nullopt) {
    auto host = std::make_unique<HeardGame>();
    host->chapter = chapter;
    host->stage = stage;
    host->authored_data = std::move(level);
    game = tree.root()->add_child(std::move(host));
    // The heroine stands where a test puts her: her own step (gravity, input) stays off.
    if (Player* p = game->player.get()) p->set_physics_process(false);
    return game;
  }
  Player& heroine() const { return *game->player.get(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) tree.step_physics();
  }

  eng::testing::TempDir dir;
  eng::SceneTree tree;
  Prefs* prefs = nullptr;
  HeardGame* game = nullptr;
};

}  // namespace noralune::game_bench
