#pragma once
// The cached HUD painter: the classic HUD painter for the headset, where the HUD goes to the
// UI buffer and every repaint of it costs a render of that 1920x1080 view. In Candy Forest it
// repaints only when what the HUD shows has changed; the host reads `draw_revision` to decide
// whether the UI buffer must render again. Installed in place of the classic painter when a
// stage is bound at performance mode 2 or more (LiveHooks::swap_hud_painter).
//
// Per-frame update:
//   - nothing while the stage host or its heroine is missing;
//   - outside Candy Forest: the classic update (toast label placed, redraw asked) every frame,
//     and `draw_revision` + 1;
//   - in Candy Forest: the HUD's state (State below) is formed; when it equals `previous_state`
//     nothing happens (the toast label stays where it is); otherwise it is kept, the classic
//     update runs and `draw_revision` + 1.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect2.hpp"
#include "src/stage_ui/hud.hpp"

namespace noralune {

class HudCached : public Hud {
 public:
  // What the forest HUD shows, in the order it is formed.
  struct State {
    std::vector<std::pair<std::string, int>> effects;  // running product effects, seconds left rounded up
    int shield = 0;
    int balloons = 0;
    int balloon_time = 0;  // rounded up
    int health = 0;
    int64_t wallet = 0;
    double breath = 0.0;  // unrounded
    bool alert = false;
    double pulse = 0.0;   // while alert, else 0
    int time_left = 0;    // rounded up
    bool blink = false;
    int stage = 0;
    std::string toast_text;
    bool toast_showing = false;
    eng::Rect2 view;
    eng::Rect2 toast_box;
    bool operator==(const State&) const = default;
  };

  // Puts a cached painter in the place of the stage host's classic one, carrying over its `game`,
  // `toast_label` and `toast_low`; the host's `hud_painter` becomes it. Returns it, or nullptr
  // when the host has no classic painter in a HUD.
  static HudCached* install(Game& stage);

  int draw_revision = 0;                 // repaints asked for
  std::optional<State> previous_state;   // the state of the last repaint; none before it

  // Forms the state into `out`, reusing its storage (evaluating the toast box runs its
  // hysteresis, as the classic painter's own update does).
  void form_state(State& out);

 protected:
  void process(double dt) override;

 private:
  State scratch_;
};

}  // namespace noralune
