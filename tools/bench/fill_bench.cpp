// The fill a frame costs: the game started through the application in a 1920x1080 window on the
// software GL, each scene shown as a player sees it, one frame (step and drawing) per iteration.
//
//   BM_Fill/0   the start screen
//   BM_Fill/1   the chapters screen
//   BM_Fill/2   stage 2-1, a few seconds in (the heroine running right, jumping now and then)
//   BM_Fill/3   stage 3-2, the same
//   BM_Fill/4   stage 4-1, the same
// Counters: pixels_drawn per frame (the area every drawn triangle covers after clipping, all
// views together), overdraw: pixels drawn over the pixels of the window, and unblended: the share of
// the pixels drawn with blending off.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/input_event.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/input/keys.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/renderer.hpp"
#include "src/app/app_controller.hpp"
#include "src/game_scenes.hpp"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;

void key_event(eng::SceneTree& tree, int code, bool down) {
  eng::InputEvent ev;
  ev.type = eng::InputEventType::Key;
  ev.physical_key = code;
  ev.pressed = down;
  tree.service<eng::Input>().parse_input_event(ev);
}

void BM_Fill(benchmark::State& state) {
  auto platform = eng::Platform::start({.headless = true, .offscreen_video = true});
  if (!platform) return state.SkipWithError(platform.error().c_str());
  auto window = eng::DisplayWindow::open({.width = WIDTH, .height = HEIGHT, .vsync = false, .offscreen = true});
  if (!window) return state.SkipWithError(window.error().c_str());
  auto painter = eng::GlPainter::create();
  if (!painter) return state.SkipWithError(painter.error().c_str());
  auto tree = std::make_unique<eng::SceneTree>();
  tree->service<eng::Display>().attach_window(window->get());
  tree->service<eng::Renderer>().set_painter(std::move(painter).value());
  eng::OsConfig c;
  c.args = {"--qa"};  // the profile file is neither read nor written
  c.features = {"pc"};
  const char* content = std::getenv("NORALUNE_CONTENT");
  c.content_root = content ? content : NORALUNE_BENCH_CONTENT;
  c.user_root = (std::filesystem::temp_directory_path() / "noralune-bench-user").string();
  tree->set_service(std::make_shared<eng::Os>(c));
  noralune::install_singletons(*tree);
  auto made = std::make_unique<noralune::AppController>();
  made->set_meta("direct_test", true);
  noralune::AppController* app = tree->root()->add_child(std::move(made));

  const int scene = static_cast<int>(state.range(0));
  constexpr int STAGES[][2] = {{1, 0}, {2, 1}, {3, 0}};
  int settle = 30;
  if (scene == 0) app->show_screen("start");
  if (scene == 1) app->show_screen("chapters");
  if (scene >= 2) {
    app->start_level(STAGES[scene - 2][0], STAGES[scene - 2][1]);
    key_event(*tree, eng::Key::RIGHT, true);
    settle = 200;
  }
  for (int i = 0; i < settle; ++i) {
    if (scene >= 2 && i % 50 == 0) key_event(*tree, eng::Key::SPACE, true);
    if (scene >= 2 && i % 50 == 12) key_event(*tree, eng::Key::SPACE, false);
    tree->step_frame();
  }
  if (scene >= 2) key_event(*tree, eng::Key::RIGHT, false);
  double pixels = 0, unblended = 0;
  for (auto _ : state) {
    tree->step_frame();
    const eng::PainterStats stats = tree->service<eng::Renderer>().painter().stats();
    pixels += stats.pixels_drawn;
    unblended += stats.pixels_unblended;
  }
  if (scene >= 2 && app->screen != "game") state.SkipWithError("the stage ended while measuring");
  const double per_frame = pixels / static_cast<double>(state.iterations());
  state.counters["pixels_drawn"] = per_frame;
  state.counters["overdraw"] = per_frame / (double(WIDTH) * HEIGHT);
  state.counters["unblended"] = pixels > 0 ? unblended / pixels : 0.0;
  tree.reset();
}

BENCHMARK(BM_Fill)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
