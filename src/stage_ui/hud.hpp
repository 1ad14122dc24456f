#pragma once
// The classic HUD painter: the HUD of classic stages. Each frame it builds the HUD bar state from
// its host and paints the shared strip (HudBar::paint), then adds what only classic stages show:
// the world 2 ingredient jars and wings, the stage 4-1 gum indicator, the power-up tray of the
// candy economy, and the toast box with its text. It lives as a full-screen child of the host's
// `hud` control, ignores the mouse, and draws nothing while the host has no valid heroine.
//
// Other parts read `toast_label`, `toast_low` and toast_rect() and may replace its per-frame
// update; `toast_low` is the only state it keeps between frames.
//
// Hooks:
//   enter_tree()  makes the toast label (UI font size 10, ink, wrapped, centred, ignoring the mouse).
//   process(dt)   every frame: places and fills the toast label, shows it while the host's
//                 toast_time is above 0, and asks for a redraw.
//   draw(canvas)  the strip, the jars and wings, the gum box, the tray and the toast box, in HUD
//                 strip units.
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/ui/control.hpp"
#include "src/stage_ui/hud_bar.hpp"

namespace eng {
class Canvas;
class Label;
struct StyleBoxFlat;
}  // namespace eng

namespace noralune {

class Game;

class Hud : public eng::Control {
 public:
  static constexpr eng::Rect2 TOAST_HIGH{86, 66, 308, 46};
  static constexpr eng::Rect2 TOAST_LOW{110, 176, 260, 46};
  static constexpr float TOAST_LOWER_BELOW = 164.0f;  // the heroine's lowest point above this: low box
  static constexpr float TOAST_RAISE_BELOW = 172.0f;  // and back to the high box beyond this

  Hud();

  Game* game = nullptr;                // set by the host before the painter enters the tree
  eng::Label* toast_label = nullptr;   // shows the host's toast text
  bool toast_low = false;              // the toast box sits in its low position

  // The state the strip shows, built from the host.
  HudBarState bar_state() const;
  // The toast box in HUD strip units (low while the heroine is high on the screen).
  eng::Rect2 toast_rect();
  static eng::StyleBoxFlat panel(eng::Color fill);

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void process(double dt) override;

  // The power-up chips of the candy economy, from x 6 below the strip.
  void draw_tray(eng::Canvas& canvas) const;
  void draw_chip_icon(eng::Canvas& canvas, eng::Vec2 center, std::string_view key) const;
};

}  // namespace noralune
