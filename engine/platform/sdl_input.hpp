#pragma once
// Turns SDL's keyboard, mouse, touch and game-controller events into InputEvents for Input, and
// serves Input's vibration and key-name requests. Pads go through SDL's GameController layer with
// its built-in mapping database (plus content/data/gamecontrollerdb.txt when the game ships one).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/input_event.hpp"
#include "engine/input/joypad_backend.hpp"
#include "engine/math/vec2.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/content_scale.hpp"

struct _SDL_GameController;

namespace eng {

class Input;

class SdlInput final : public PlatformListener, public JoypadBackend {
 public:
  // Window pixels to view coordinates (the display's content scale); identity by default.
  using ViewMapping = std::function<Vec2(Vec2 window_pixels)>;

  explicit SdlInput(Input* input);
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the controller subsystem and any mapping file; false when SDL refuses (no pads then).
  bool open_controllers(const char* mapping_file = nullptr);
  void set_view_mapping(ViewMapping mapping) { to_view_ = std::move(mapping); }
  void set_window_size(Vec2 pixels) { window_size_ = pixels; }

  void on_sdl_event(const SDL_Event& event) override;
  // The InputEvent an SDL event stands for, if any (controller arrival and removal are handled
  // here and give none).
  std::optional<InputEvent> translate(const SDL_Event& event);

  bool start_vibration(int device, float weak, float strong, double seconds) override;
  void stop_vibration(int device) override;
  std::string key_display_name(int physical_key) const override;

 private:
  struct Pad {
    int device;
    int32_t instance;
    _SDL_GameController* controller;
  };
  void add_pad(int joystick_index);
  void remove_pad(int32_t instance);
  int device_of(int32_t instance) const;
  int finger_index(int64_t finger, bool claim);
  void release_finger(int64_t finger);
  Vec2 view_point(Vec2 window_pixels) const { return to_view_ ? to_view_(window_pixels) : window_pixels; }

  Input* input_;
  ViewMapping to_view_;
  Vec2 window_size_ = DESIGN_STAGE_SIZE;
  std::vector<Pad> pads_;
  std::vector<int64_t> fingers_;  // index = touch index; -1 marks a free slot
  bool controllers_open_ = false;
};

}  // namespace eng
