#pragma once
// The parts the interaction icons are drawn from: the classic icons with their button letter
// (CityArt) and the headset's letterless ones (PromptArt13) share them, colours included.
// Stateless; words are written in the UI font of Prefs (nothing without it).
#include <string_view>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"

namespace eng {
class Canvas;
}

namespace noralune {

class PromptShapes {
 public:
  PromptShapes() = delete;

  static constexpr eng::Color INK{0.19f, 0.09f, 0.16f};
  static constexpr eng::Color FACE{0.55f, 0.8f, 1};          // a button's face
  static constexpr eng::Color HOLD_FILL{1, 0.95f, 0.7f};
  static constexpr eng::Color HOLD_BAR{1, 0.86f, 0.35f};
  static constexpr eng::Color SHOP_FILL{1, 0.75f, 0.86f};
  static constexpr eng::Color SHOP_STRIP{1, 0.92f, 0.96f};
  static constexpr float WORD_SIZE = 10.0f;

  // The box in its fill inside an ink frame one pixel wider.
  static void framed_box(eng::Canvas& canvas, const eng::Rect2& box, eng::Color fill, float alpha);
  // The box's bar, filled from its left edge by progress (0 to 1).
  static void progress_bar(eng::Canvas& canvas, const eng::Rect2& box, float progress);
  // A shop box's light strip, 3 high along its top.
  static void shop_strip(eng::Canvas& canvas, const eng::Rect2& box, float alpha);
  // A button without its letter: an ink disc one wider under a face disc of the radius.
  static void button(eng::Canvas& canvas, eng::Vec2 centre, float radius, float alpha);
  // The ink pointer under a box: a triangle through centre + (-4, 9), (4, 9), (0, 13).
  static void pointer(eng::Canvas& canvas, eng::Vec2 centre, float alpha);
  // One line of ink text from its baseline's left end.
  static void words(eng::Canvas& canvas, eng::Vec2 baseline, std::string_view text, float size, float alpha);
  // A box's word, 3 (or `inset`) in from its left and 4 above its bottom.
  static void box_words(eng::Canvas& canvas, const eng::Rect2& box, std::string_view text, float alpha, float inset = 3.0f);
};

}  // namespace noralune
