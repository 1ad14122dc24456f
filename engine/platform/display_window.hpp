#pragma once
// The game's window with its GLES 3.0 context (functions loaded through libepoxy). Opened after
// the platform started SDL's video. With `offscreen` the window is SDL's off-screen driver's
// EGL surface: nothing shows, but painting and reading pixels work (headless captures).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/result.hpp"
#include "engine/math/vec2.hpp"
#include "engine/platform/window_mode.hpp"

struct SDL_Window;

namespace eng {

struct WindowOptions {
  std::string title;  // the caption: the app's name
  int width = 960;
  int height = 540;
  bool vsync = true;
  WindowMode mode = WindowMode::Windowed;
  bool resizable = true;
  bool offscreen = false;
};

class DisplayWindow {
 public:
  static Result<std::unique_ptr<DisplayWindow>> open(const WindowOptions& options);
  ~DisplayWindow();
  DisplayWindow(const DisplayWindow&) = delete;
  DisplayWindow& operator=(const DisplayWindow&) = delete;

  // Drawable pixels (larger than the window's size on high-density screens).
  Vec2 drawable_size() const;
  // The window's size in the units of mouse and touch events.
  Vec2 window_size() const;
  void set_size(int width, int height);
  WindowMode mode() const { return mode_; }
  Status set_mode(WindowMode mode);
  // Whether swaps wait for the display: false when vsync was turned off or could not be set.
  bool vsync() const { return vsync_; }
  Status set_vsync(bool on);
  // The refresh rate of the display the window is on, in Hz; 0 when the display does not say.
  int refresh_rate() const;
  bool offscreen() const { return offscreen_; }
  uint32_t id() const;

  // Shows the painted frame.
  void swap();
  // The same, for painters that are handed a plain callback.
  static void swap_callback(void* window) { static_cast<DisplayWindow*>(window)->swap(); }

 private:
  DisplayWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  WindowMode mode_ = WindowMode::Windowed;
  bool vsync_ = false;
  bool offscreen_ = false;
};

}  // namespace eng
