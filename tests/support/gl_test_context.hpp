#pragma once
// A real GLES 3.0 context on SDL's off-screen driver (Mesa's software GL), for tests that check
// pixels. One per test: SDL starts in the constructor and stops in the destructor.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/display.hpp"
#include "engine/platform/display_window.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/gl_painter.hpp"
#include "engine/render/renderer.hpp"

namespace eng::testing {

// Fonts from the Debian packages scripts/setup installs.
inline constexpr const char* LATIN_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* LATIN_MONO_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* CJK_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

inline std::string fixture(const std::string& relative) {
  const char* root = std::getenv("NORALUNE_TEST_FIXTURES");
  return std::string(root ? root : "tests/fixtures") + "/" + relative;
}

class GlTestContext {
 public:
  GlTestContext(int width, int height) {
    auto platform = Platform::start({.headless = true, .offscreen_video = true});
    if (!platform) {
      error = platform.error();
      return;
    }
    platform_ = std::move(platform).value();
    auto window = DisplayWindow::open({.width = width, .height = height, .vsync = false, .offscreen = true});
    if (!window) {
      error = window.error();
      return;
    }
    window_ = std::move(window).value();
    auto painter = GlPainter::create();
    if (!painter) {
      error = painter.error();
      return;
    }
    tree = std::make_unique<SceneTree>();
    tree->service<Display>().attach_window(window_.get());
    tree->service<Renderer>().set_painter(std::move(painter).value());
  }
  ~GlTestContext() { tree.reset(); }

  bool ok() const { return tree != nullptr; }
  Renderer& renderer() { return tree->service<Renderer>(); }

  std::string error;

 private:
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<DisplayWindow> window_;

 public:
  // Declared last so it goes first, while the context still lives.
  std::unique_ptr<SceneTree> tree;
};

}  // namespace eng::testing
