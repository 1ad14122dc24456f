// The mixed-reality executable: the game on a headset. It starts SDL and a GL context (a window,
// or an off-screen one with --headless), starts XR (a headset through OpenXR; without an OpenXR
// runtime the simulated session, or the desktop preview with --xr=preview; see
// engine/xr/xr_start_options.hpp) and opens the mixed-reality host, which runs the whole game
// off-screen and stands it on the diorama board. With --screenshot=PATH the last frame (the eye
// view) is saved as a PNG at the end.
#include <cstdio>
#include <memory>

#include "engine/audio/audio_server.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_registry.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input.hpp"
#include "engine/os/os.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/main_loop.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/renderer.hpp"
#include "engine/xr/xr_server.hpp"
#include "engine/xr/xr_start_options.hpp"
#include "src/game_scenes.hpp"

int main(int argc, char** argv) {
  auto os = std::make_shared<eng::Os>(eng::Os::from_process(argc, argv));
  eng::LaunchOptions options = eng::LaunchOptions::parse(os->args());
  std::vector<std::string> problems = options.problems;
  eng::XrStartOptions xr_options = eng::XrStartOptions::from_args(os->args(), &problems);
  xr_options.fallback = eng::XrStartOptions::Mode::Simulated;
  for (const std::string& bad : problems) eng::log_warning("ignoring launch flag " + bad);
  if (!options.headless && eng::Display::detect_headless(os->get_environment("DISPLAY"), os->get_environment("WAYLAND_DISPLAY"))) {
    eng::log_warning("no display found: running headless");
    options.headless = true;
    os->set_headless(true);
  }

  auto platform = eng::Platform::start({.headless = options.headless, .offscreen_video = options.headless});
  if (!platform) {
    eng::log_error(platform.error());
    return 1;
  }
  // Declared before the tree so the context outlives every texture and the painter.
  auto window = eng::DisplayWindow::open({.title = os->app_name(), .width = 960, .height = 540, .vsync = true, .offscreen = options.headless});
  if (!window) {
    eng::log_error(window.error());
    return 1;
  }
  auto painter = eng::GlPainter::create();
  if (!painter) {
    eng::log_error(painter.error());
    return 1;
  }
  (*painter)->set_present_callback(&eng::DisplayWindow::swap_callback, window->get());

  eng::SceneTree tree;
  tree.set_service(os);
  tree.service<eng::AudioServer>();
  eng::Display& display = tree.service<eng::Display>();
  display.attach_window(window->get());
  tree.service<eng::Renderer>().set_painter(std::move(painter).value());
  (*platform)->add_listener(&display);
  noralune::register_game_scenes(tree.scenes());

  eng::SdlInput sdl_input(&tree.service<eng::Input>());
  sdl_input.set_view_mapping([&display](eng::Vec2 p) { return display.window_to_view(p); });
  std::string mappings = os->files().globalize("res://data/gamecontrollerdb.txt").value_or("").string();
  sdl_input.open_controllers(os->files().file_exists("res://data/gamecontrollerdb.txt") ? mappings.c_str() : nullptr);
  (*platform)->add_listener(&sdl_input);

  noralune::install_singletons(tree);
  eng::XrServer& xr = tree.service<eng::XrServer>();
  if (eng::Status s = xr.start(xr_options); !s) eng::log_warning("[XR] " + s.error());
  // A headset paces the frames itself; the desktop window must not hold it to the monitor's rate.
  if (xr.backend_name() == "openxr") {
    if (eng::Status s = display.set_vsync(false); !s) eng::log_warning(s.error());
  }

  const std::string scene = options.scene.empty() ? std::string("scenes/live_main") : options.scene;
  std::unique_ptr<eng::Node> root = tree.scenes().instantiate(scene);
  if (!root) {
    eng::log_error("no scene is registered as '" + scene + "'");
    return 1;
  }
  tree.set_current_scene(std::move(root), scene);
  int code = eng::run_main_loop(tree, **platform, options, window->get());
  if (!options.screenshot.empty()) {
    eng::Status saved = tree.service<eng::Renderer>().save_png(options.screenshot);
    if (saved) {
      eng::print_line("screenshot saved to " + options.screenshot);
    } else {
      eng::log_error(saved.error());
      if (code == 0) code = 1;
    }
  }
  xr.stop();
  (*platform)->remove_listener(&display);
  return code;
}
