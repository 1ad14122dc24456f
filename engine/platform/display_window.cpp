#include "engine/platform/display_window.hpp"

#include <SDL.h>

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/platform/surface_size.hpp"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace eng {

namespace {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// Sanitizer builds only: once SDL unloads the GL driver at shutdown, LeakSanitizer no longer
// sees the driver's own globals and reports what they still point to as leaks. Keeping the
// driver's libraries loaded until exit keeps those reports true.
int pin_graphics_library(dl_phdr_info* info, size_t, void*) {
  const char* name = info->dlpi_name;
  if (name && (std::strstr(name, "dri") || std::strstr(name, "EGL") || std::strstr(name, "GL") || std::strstr(name, "glapi"))) {
    dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}
void keep_graphics_driver_loaded() { dl_iterate_phdr(pin_graphics_library, nullptr); }
#else
void keep_graphics_driver_loaded() {}
#endif

}  // namespace

Result<std::unique_ptr<DisplayWindow>> DisplayWindow::open(const WindowOptions& options) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return make_error("the window needs SDL's video, which was not started");
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  // Canvas drawing is ordered, never depth-tested, and the 3D painter brings its own depth target:
  // the window's surface needs no depth or stencil planes (at 1920x1080 a 16-bit depth plane
  // alone is 4 MB).
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.offscreen) {
    flags |= SDL_WINDOW_HIDDEN;
  } else if (options.resizable) {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  std::unique_ptr<DisplayWindow> w(new DisplayWindow());
  w->offscreen_ = options.offscreen;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) return make_error(std::string("the window could not open: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return make_error(std::string("no OpenGL ES 3.0 context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, w->context_);
  keep_graphics_driver_loaded();
  if (Status s = options.offscreen ? Status{} : w->set_vsync(options.vsync); !s) {
    log_warning(s.error() + ": the game paces its frames to the display's refresh rate itself");
  }
  if (options.mode != WindowMode::Windowed) {
    if (Status s = w->set_mode(options.mode); !s) return make_error(s.error());
  }
  return w;
}

DisplayWindow::~DisplayWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

Vec2 DisplayWindow::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // A fullscreen request nothing carried out leaves SDL reporting the size it asked for: the
  // surface itself tells what the window really has.
  if (!offscreen_ && mode_ != WindowMode::Windowed && SDL_GL_GetCurrentWindow() == window_) {
    const char* driver = SDL_GetCurrentVideoDriver();
    int real_w = 0, real_h = 0;
    if (current_surface_size(driver && std::string_view(driver) == "x11", real_w, real_h)) return {float(real_w), float(real_h)};
  }
  return {float(w), float(h)};
}

Vec2 DisplayWindow::window_size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  int sdl_w = 0, sdl_h = 0;
  SDL_GL_GetDrawableSize(window_, &sdl_w, &sdl_h);
  // Keep the window's units in the same proportion to the pixels the surface really has.
  const Vec2 real = drawable_size();
  if (sdl_w > 0 && sdl_h > 0 && (real.x != float(sdl_w) || real.y != float(sdl_h))) {
    return {float(w) * real.x / float(sdl_w), float(h) * real.y / float(sdl_h)};
  }
  return {float(w), float(h)};
}

void DisplayWindow::set_size(int width, int height) { SDL_SetWindowSize(window_, width, height); }

uint32_t DisplayWindow::id() const { return SDL_GetWindowID(window_); }

Status DisplayWindow::set_mode(WindowMode mode) {
  if (offscreen_) {
    mode_ = mode;
    return {};
  }
  const Uint32 flag = mode == WindowMode::ExclusiveFullscreen ? SDL_WINDOW_FULLSCREEN : 0;
  if (SDL_SetWindowFullscreen(window_, flag) != 0) return make_error(std::string("window mode change failed: ") + SDL_GetError());
  mode_ = mode;
  return {};
}

Status DisplayWindow::set_vsync(bool on) {
  // Adaptive sync first, plain vsync when the driver has no adaptive mode.
  int result = on ? SDL_GL_SetSwapInterval(-1) : SDL_GL_SetSwapInterval(0);
  if (on && result != 0) result = SDL_GL_SetSwapInterval(1);
  if (result != 0) {
    // The interval stays what it was; ask the driver rather than guess.
    const std::string why = SDL_GetError();
    vsync_ = SDL_GL_GetSwapInterval() != 0;
    return make_error("vsync could not be " + std::string(on ? "set" : "turned off") + ": " + why);
  }
  vsync_ = on;
  return {};
}

int DisplayWindow::refresh_rate() const {
  const int index = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void DisplayWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace eng
