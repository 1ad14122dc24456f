#pragma once
// The prompt painters of the headset's stages 1-1 and 1-2: the classic interaction icons (hold,
// press, shop) with no button letter in their button circles, and a vehicle icon with two
// buttons. The letters float in front of the circles as 3D glyphs on the board (PromptIcons13),
// placed with the button offsets below, so no letter is ever painted into the stage's image.
//
// Stateless. Every icon bobs: it is drawn at point + (0, -2 sin(4 clock)), the clock being the
// stage host's `world_clock`; the words use the UI font of Prefs (none without it).
#include <string_view>

#include "engine/math/vec2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class PromptArt13 {
 public:
  PromptArt13() = delete;

  // The button circles' centres from an icon's point, before the bob.
  static constexpr eng::Vec2 HOLD_BUTTON{19, -0.5f};
  static constexpr eng::Vec2 SHOP_BUTTON{15, -0.5f};
  static constexpr eng::Vec2 VEHICLE_LEFT_BUTTON{-30, -0.5f};
  static constexpr eng::Vec2 VEHICLE_RIGHT_BUTTON{31, -0.5f};
  static constexpr eng::Vec2 PRESS_BUTTON{0, 0};

  // Where an icon drawn at `point` stands now.
  static eng::Vec2 bob(eng::Vec2 point, double clock);

  // "HOLD" over a bar filling with progress (0 to 1), one button.
  static void draw_hold_icon(eng::Canvas& canvas, eng::Vec2 point, float progress, double clock);
  // "+ HOLD" between two buttons over a bar filling with progress.
  static void draw_vehicle_icon(eng::Canvas& canvas, eng::Vec2 point, float progress, double clock);
  // Kind "press": a button; kind "shop": "SHOP" with a button. Faded by proximity (at most 1);
  // nothing at 0 or less.
  static void draw_interaction_icon(eng::Canvas& canvas, eng::Vec2 point, std::string_view kind, float proximity,
                                    double clock);
};

}  // namespace noralune
