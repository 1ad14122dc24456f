#include "engine/platform/platform.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace eng {

Result<std::unique_ptr<Platform>> Platform::start(PlatformOptions options) {
  if (options.headless) {
    // No device may be required in headless runs (CI): SDL's dummy drivers stand in.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  // The stop signals keep their default until the frames run (stop_signals.hpp): SDL's own
  // handlers would only queue a quit that start-up never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!options.headless) subsystems |= SDL_INIT_VIDEO;
  if (options.headless && options.offscreen_video) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    subsystems |= SDL_INIT_VIDEO;
  }
  if (SDL_Init(subsystems) != 0) {
    return make_error(std::string("SDL could not start: ") + SDL_GetError());
  }
  // Sound is optional here: without a device the audio server falls back to the dummy driver.
  SDL_InitSubSystem(SDL_INIT_AUDIO);
  return std::unique_ptr<Platform>(new Platform(options));
}

Platform::~Platform() { SDL_Quit(); }

bool Platform::poll_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) quit_requested_ = true;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->on_sdl_event(event);
  }
  return quit_requested_;
}

void Platform::remove_listener(PlatformListener* listener) { std::erase(listeners_, listener); }

}  // namespace eng
