// A classic stage on the classic stage host, every actor built (the heroine, the enemies, the
// HUD and hint cards, decor, candies): one fixed-rate step of the whole tree, plus recording the
// frame's drawing on the null painter. The heroine stands mid-stage, so the camera, backdrops,
// wind streams and the world drawing all work as in play.
//
//   BM_ClassicStageStep/2/2   stage 3-3: one physics step + one drawing pass
//   BM_ClassicStageStep/3/0   stage 4-1 with its thirty enemies, the same
//   BM_CityStageStep/N        stage 4-1 with its enemies copied until there are N (each copy
//                             at its original's home): the step must stay linear in N
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/renderer.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/classic/player.hpp"

namespace {

// Runs the stage of chapter/stage with at least `enemies` enemies (copies of its own).
void run_stage(benchmark::State& state, int chapter, int stage, size_t enemies) {
  const std::filesystem::path user = std::filesystem::temp_directory_path() / "noralune-bench-user";
  eng::OsConfig config;
  const char* content = std::getenv("NORALUNE_CONTENT");
  config.content_root = content ? content : NORALUNE_BENCH_CONTENT;
  config.user_root = user.string();
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(config));
  tree.root()->create_child<noralune::Prefs>();
  eng::Renderer& renderer = tree.service<eng::Renderer>();

  auto made = std::make_unique<noralune::Game>();
  made->chapter = chapter;
  made->stage = stage;
  noralune::Game* host = tree.root()->add_child(std::move(made));
  const std::vector<noralune::EnemySpec> records = host->data.enemies;
  for (size_t i = 0; !records.empty() && host->enemies.size() < enemies; ++i) host->spawn_enemy(records[i % records.size()]);
  host->player->position = {1400, 180};
  for (int i = 0; i < 120; ++i) {  // the camera settles and the first pictures are loaded
    host->health = 3;
    tree.step_physics();
    renderer.draw_frame();
  }
  if (host->ended) {
    state.SkipWithError("the stage ended while settling");
    return;
  }
  for (auto _ : state) {
    host->time_left = noralune::Game::START_TIME;  // no time-out however long it runs,
    host->health = 3;                              // and enemies and pits never end the run
    tree.step_physics();
    renderer.draw_frame();
  }
  if (host->ended) state.SkipWithError("the stage ended while measuring");
  state.counters["enemies"] = static_cast<double>(host->enemies.size());
  state.counters["candies"] = static_cast<double>(host->collectibles.size());
  std::filesystem::remove_all(user);
}

void BM_ClassicStageStep(benchmark::State& state) {
  run_stage(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
}
BENCHMARK(BM_ClassicStageStep)->Args({2, 2})->Args({3, 0})->Unit(benchmark::kMicrosecond);

void BM_CityStageStep(benchmark::State& state) { run_stage(state, 3, 0, static_cast<size_t>(state.range(0))); }
BENCHMARK(BM_CityStageStep)->Arg(30)->Arg(120)->Arg(480)->Unit(benchmark::kMicrosecond);

}  // namespace
