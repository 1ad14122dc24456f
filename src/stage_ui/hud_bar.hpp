#pragma once
// The HUD strip every running stage shows at the top of the screen: the heroine's portrait and
// hearts, the candy count, the breath bar, the stage timer, the stage label and the pause box.
// `paint` draws it from a HudBarState and is shared by every stage host; a HudBar node holds the
// same state in its own fields and paints itself (the layout stage runtime fills them every
// frame). Its creator makes it cover the whole view and let pointer events through.
//
// Everything is drawn in HUD strip units: the 480x32 strip of the view (ScreenLayout::hud_rect),
// scaled by the strip's width / 480; things below the strip use y beyond 32.
//
//   draw(canvas)  paints the fields, whenever the owner asked for a redraw.
#include <cstdint>
#include <string>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Canvas;
class CanvasItem;
class Node;
struct StyleBoxFlat;
}  // namespace eng

namespace noralune {

// What the strip shows.
struct HudBarState {
  int health = 3;
  int64_t candies = 0;
  double breath = 100.0;      // 0 to 100
  bool breath_alert = false;  // the breath is about to run out
  double breath_pulse = 0.0;  // phase of the warning pulse, 0 to 1
  double time_left = 0.0;     // seconds
  bool blink = false;         // the timer box in its alarm colour
  std::string label;          // the stage label, such as "4-2"
};

class HudBar : public eng::Control {
 public:
  static constexpr eng::Color INK{0x30 / 255.0f, 0x16 / 255.0f, 0x28 / 255.0f, 1.0f};  // #301628
  static constexpr float STRIP_WIDTH = 480.0f;
  static constexpr eng::Rect2 PAUSE_BOX{444, 4, 31, 28};  // in HUD strip units
  static constexpr const char* PORTRAIT = "assets/ui/hud_B.png";

  HudBar();

  int health = 3;
  int64_t candies = 0;
  double breath = 100.0;
  bool breath_alert = false;
  double breath_pulse = 0.0;
  double time_left = 300.0;
  bool blink = false;
  std::string stage_label = "4-2";

  // The fields as a state, with "label" = stage_label.
  HudBarState state() const;

  // Paints the strip of the state on the given drawable node. Leaves the canvas's transform set
  // to the HUD strip, so that a caller drawing more afterwards draws in HUD strip units.
  static void paint(eng::Canvas& canvas, const eng::CanvasItem& item, const HudBarState& state);
  // The pause box in view units: hosts place an invisible pause button there.
  static eng::Rect2 pause_rect(const eng::Node& view);
  // A flat box of the fill: a 2-unit ink border, corners cut with radius 4, shadow #9d6081 at (0, 2).
  static eng::StyleBoxFlat panel(eng::Color fill);

  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
