// The desktop and mobile executable: starts SDL, opens the window (or none with --headless),
// builds the scene tree, opens the main scene (or the one named by --scene=PATH, or the layout
// stage runtime by itself with --stage=ID) and runs frames until the game quits. With
// --screenshot=PATH the last frame is saved as a PNG at the end; a headless run paints
// off-screen for it.
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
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
#include "src/game_scenes.hpp"

namespace {

eng::WindowOptions window_options(const eng::Os& os, bool offscreen) {
  eng::WindowOptions w;
  w.title = os.app_name();
  w.width = static_cast<int>(os.project_setting("display/window_width", int64_t{960}).to_int());
  w.height = static_cast<int>(os.project_setting("display/window_height", int64_t{540}).to_int());
  w.vsync = os.project_setting("display/vsync", true).to_bool();
  w.offscreen = offscreen;
  return w;
}

eng::ContentScaleMode scale_mode(const eng::Os& os) {
  return os.project_setting("display/content_scale_mode", "integer").to_string() == "expand" ? eng::ContentScaleMode::Expand
                                                                                              : eng::ContentScaleMode::Integer;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Decoded pictures and sound are large and short-lived while content loads: a fixed threshold
  // keeps each in its own mapping, handed back to the system when freed, instead of letting the
  // allocator's adaptive threshold grow and keep them in a heap that never shrinks.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
#endif
  auto os = std::make_shared<eng::Os>(eng::Os::from_process(argc, argv));
  eng::LaunchOptions options = eng::LaunchOptions::parse(os->args());
  for (const std::string& bad : options.problems) eng::log_warning("ignoring launch flag " + bad);
  if (!options.headless && eng::Display::detect_headless(os->get_environment("DISPLAY"), os->get_environment("WAYLAND_DISPLAY"))) {
    eng::log_warning("no display found: running headless");
    options.headless = true;
    os->set_headless(true);
  }
  const bool capture = !options.screenshot.empty();
  const bool offscreen = capture || noralune::paints_without_window(*os);
  const bool paints = !options.headless || offscreen;

  auto platform = eng::Platform::start({.headless = options.headless, .offscreen_video = options.headless && offscreen});
  if (!platform) {
    eng::log_error(platform.error());
    return 1;
  }

  // Declared before the tree so the context outlives every texture and the painter.
  std::unique_ptr<eng::DisplayWindow> window;
  std::unique_ptr<eng::GlPainter> painter;
  if (paints) {
    auto opened = eng::DisplayWindow::open(window_options(*os, options.headless));
    if (!opened) {
      eng::log_error(opened.error());
      return 1;
    }
    window = std::move(opened).value();
    auto made = eng::GlPainter::create();
    if (!made) {
      eng::log_error(made.error());
      return 1;
    }
    painter = std::move(made).value();
    painter->set_present_callback(&eng::DisplayWindow::swap_callback, window.get());
  }

  eng::SceneTree tree;
  tree.set_service(os);
  tree.service<eng::AudioServer>();  // opens the mixer now rather than at the first sound
  eng::Display& display = tree.service<eng::Display>();
  display.set_content_scale_mode(scale_mode(*os));
  if (window) {
    display.attach_window(window.get());
    tree.service<eng::Renderer>().set_painter(std::move(painter));
    (*platform)->add_listener(&display);
  }
  noralune::register_game_scenes(tree.scenes());

  eng::SdlInput sdl_input(&tree.service<eng::Input>());
  sdl_input.set_view_mapping([&display](eng::Vec2 p) { return display.window_to_view(p); });
  // Touch positions arrive as fractions of the window, in the units of mouse events.
  auto points = [&window] { return window ? window->window_size() : eng::DESIGN_STAGE_SIZE; };
  display.size_changed.connect([&sdl_input, points](eng::Vec2) { sdl_input.set_window_size(points()); });
  sdl_input.set_window_size(points());
  std::string mappings = os->files().globalize("res://data/gamecontrollerdb.txt").value_or("").string();
  sdl_input.open_controllers(os->files().file_exists("res://data/gamecontrollerdb.txt") ? mappings.c_str() : nullptr);
  (*platform)->add_listener(&sdl_input);

  noralune::install_singletons(tree);

  const std::string scene = noralune::main_scene(*os, options.scene);
  if (!scene.empty()) {
    std::unique_ptr<eng::Node> root = tree.scenes().instantiate(scene);
    if (!root) {
      eng::log_error("no scene is registered as '" + scene + "'");
      return 1;
    }
    tree.set_current_scene(std::move(root), scene);
  }
  int code = eng::run_main_loop(tree, **platform, options, window.get());
  if (capture) {
    eng::Status saved = tree.service<eng::Renderer>().save_png(options.screenshot);
    if (saved) {
      eng::print_line("screenshot saved to " + options.screenshot);
    } else {
      eng::log_error(saved.error());
      if (code == 0) code = 1;
    }
  }
  (*platform)->remove_listener(&display);
  return code;
}
