#pragma once
// When the mixed-reality host re-renders its two off-screen views (step 3 of its frame order).
//
// The source view (the 480x270 game) renders once on each display frame in which a new physics
// frame began, never more than once a frame, and never on a frame without a physics update:
// the headset's display runs faster than the game's physics, and a frame without new physics
// shows the same picture.
//
// On those same frames the UI buffer (the 1920x1080 menus and HUD) renders when no cached HUD
// painter is installed, the HUD's draw revision differs from the one rendered last, the stage's
// hints are active or their activity changed since the last such frame, or the screen is not
// "game". In menus it therefore follows the physics; during play only a changed HUD redraws it.
#include <cstdint>

namespace noralune {

class LiveRedrawGate {
 public:
  struct Frame {
    uint64_t physics_frame = 0;   // the engine's physics frame counter
    bool hud_painter = false;     // a cached HUD painter is installed
    int hud_draw_revision = -1;   // its draw revision
    bool hints_active = false;    // the bound stage's hints exist and are visible
    bool screen_is_game = false;  // the controller's screen is "game"
  };
  struct Requests {
    bool source_view = false;
    bool ui_buffer = false;
  };

  // Called once per display frame.
  Requests update(const Frame& f);

  // The revision last rendered into the UI buffer (-1 before the first).
  int rendered_revision() const { return rendered_revision_; }
  // A new HUD painter: no revision of it has been rendered yet.
  void forget_revision() { rendered_revision_ = -1; }

 private:
  bool seen_any_ = false;
  uint64_t last_physics_frame_ = 0;
  int rendered_revision_ = -1;
  bool hints_were_active_ = false;
};

}  // namespace noralune
