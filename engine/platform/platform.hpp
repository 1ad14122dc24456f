#pragma once
// The SDL2 side of the process: library start-up and shutdown and the event pump. Listeners
// (input translation, the window) see every SDL event; a quit request ends the main loop.
#include <memory>
#include <vector>

#include "engine/core/result.hpp"

union SDL_Event;

namespace eng {

class PlatformListener {
 public:
  virtual ~PlatformListener() = default;
  virtual void on_sdl_event(const SDL_Event& event) = 0;
};

struct PlatformOptions {
  bool headless = false;
  // A headless run that still paints (a capture was asked for): SDL's video starts on its
  // off-screen driver (EGL with Mesa's software GL) instead of a real display.
  bool offscreen_video = false;
};

class Platform {
 public:
  static Result<std::unique_ptr<Platform>> start(PlatformOptions options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  bool headless() const { return options_.headless; }
  // Pumps pending events to the listeners; true once the user asked to quit.
  bool poll_events();
  void add_listener(PlatformListener* listener) { listeners_.push_back(listener); }
  void remove_listener(PlatformListener* listener);

 private:
  explicit Platform(PlatformOptions options) : options_(options) {}

  PlatformOptions options_;
  std::vector<PlatformListener*> listeners_;
  bool quit_requested_ = false;
};

}  // namespace eng
