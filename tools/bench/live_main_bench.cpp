// A frame of the mixed-reality host on the simulated headset, CPU side: the whole tree's frame
// (one physics step of the bound stage, the application, the host's frame order with its
// redraw requests, the board, the UI quad, the XR server) and the recording of the frame's
// drawing on the null painter, as for the 2D painter; the software rasteriser is left out.
// The headset's budget is 13.9 ms a frame at 72 Hz on a real GPU; the CPU side must stay well
// under 4 ms of it.
//
//   BM_LiveMainFrame/0/0      stage 1-1 bound through a QA level run
//   BM_LiveMainFrame/1/0      stage 2-1, on the generic road
//   BM_LiveMainPerfMode/M/0   stage 1-2 (its presentation, the aqueduct's water) at performance mode M
//   BM_LiveMainPerfMode/M/1   stage 2-1 (the generic mirror, a HUD that repaints every frame) at mode M
// The perf-mode runs play without hint cards; ui_renders counts the UI buffer's renders per frame
// and redraw_active the set pieces the visual budget keeps updating.
// The simulated headset composes no quad layers natively, so mode 3 makes its far layer (whose
// view renders every frame) but never shows it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/os/os.hpp"
#include "engine/render/viewport.hpp"
#include "engine/xr/simulated_xr_backend.hpp"
#include "engine/xr/xr_server.hpp"
#include "src/app/app_controller.hpp"
#include "src/app/prefs.hpp"
#include "src/classic/game.hpp"
#include "src/game_scenes.hpp"
#include "src/xr/live_main.hpp"
#include "src/xr/visual_budget.hpp"

namespace {

// Runs the host with the arguments, starts the stage, and measures one frame per iteration.
// Without hint cards (the setting "hints" off) the frames are those of play after the cards.
void run_host(benchmark::State& state, std::vector<std::string> args, int chapter, int stage, bool hint_cards = true) {
  const std::filesystem::path user = std::filesystem::temp_directory_path() / "noralune-bench-live-user";
  eng::OsConfig config;
  const char* content = std::getenv("NORALUNE_CONTENT");
  config.content_root = content ? content : NORALUNE_BENCH_CONTENT;
  config.user_root = user.string();
  config.args = std::move(args);
  eng::SceneTree tree;
  tree.set_service(std::make_shared<eng::Os>(config));
  noralune::register_game_scenes(tree.scenes());
  noralune::install_singletons(tree);
  if (eng::Status s = tree.service<eng::XrServer>().start_with(std::make_unique<eng::SimulatedXrBackend>(eng::SimulatedXrOptions{})); !s) {
    state.SkipWithError(s.error().c_str());
    return;
  }
  auto* host = tree.root()->add_child(std::make_unique<noralune::LiveMain>());
  if (noralune::Prefs* prefs = noralune::Prefs::instance(); prefs && !hint_cards) prefs->settings.set("hints", false);
  if (chapter != 0 || stage > 1) host->app->start_level(chapter, stage);
  auto keep_playing = [&] {
    if (noralune::Game* g = host->valid_game()) {
      g->health = 3;
      g->time_left = noralune::Game::START_TIME;
    }
  };
  for (int i = 0; i < 90; ++i) {  // placement, binding, the first pictures and the budget's warm-up
    keep_playing();
    tree.iterate(1.0 / 60.0);
  }
  if (!host->valid_game() || !host->playing) {
    state.SkipWithError("the stage is not playing");
    return;
  }
  const uint64_t ui_before = host->menu_view->draw_count();
  for (auto _ : state) {
    keep_playing();
    tree.iterate(1.0 / 60.0);
  }
  state.counters["bindings"] = host->bind_count;
  // How often the UI buffer rendered, per frame, and the set pieces the budget kept updating.
  state.counters["ui_renders"] = static_cast<double>(host->menu_view->draw_count() - ui_before) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["redraw_active"] = host->visual_budget ? host->visual_budget->active : 0;
  state.counters["set_pieces"] = host->visual_budget ? static_cast<double>(host->visual_budget->entries.size()) : 0.0;
  std::filesystem::remove_all(user);
}

void BM_LiveMainFrame(benchmark::State& state) {
  run_host(state, {"--qa-level=1"}, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

void BM_LiveMainPerfMode(benchmark::State& state) {
  const std::string mode = "--qa-perf-mode=" + std::to_string(state.range(0));
  if (state.range(1) == 0) {
    run_host(state, {mode, "--qa-level=2"}, 0, 1, false);
  } else {
    run_host(state, {mode, "--qa-level=1"}, 1, 0, false);
  }
}

BENCHMARK(BM_LiveMainFrame)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LiveMainPerfMode)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
