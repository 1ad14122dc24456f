#pragma once
// The how-to-play panel's picture: a 640x512 card that lists the eight controls of the headset
// edition, each with a controller glyph, in English or Turkish (the language when the card enters
// the tree; every other language shows English), and a close button in its corner.
#include <memory>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/math/color.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Font;
}

namespace noralune {

class TutorialCanvas : public eng::Control {
 public:
  static constexpr float WIDTH = 640, HEIGHT = 512;
  static constexpr eng::Color INK = eng::Color::rgba8(0x39, 0x26, 0x40);
  static constexpr eng::Color MINT = eng::Color::rgba8(0x72, 0xe4, 0xbb);
  static constexpr eng::Color PINK = eng::Color::rgba8(0xff, 0x91, 0xbf);

  // What a glyph lights: nothing, the stick, the stick's click ring, the primary button (X or
  // A), the secondary one (Y or B), the grip or the trigger.
  enum class Highlight { None, Stick, Click, Button, BButton, Grip, Trigger };

  TutorialCanvas();

  std::shared_ptr<eng::Font> font;
  bool turkish = false;
  eng::Button* close = nullptr;
  eng::Signal<> closed;

  // A flat box of that colour with an INK border, corners of radius 5 drawn with one segment.
  static eng::StyleBoxFlat style(eng::Color colour, float border = 2);

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree_internal() override;

 private:
  void text_at(eng::Canvas& canvas, eng::Vec2 point, std::string_view english, std::string_view turkish_text, float size = 21,
               eng::Color colour = INK) const;
  void controller(eng::Canvas& canvas, eng::Vec2 at, bool left, Highlight highlight, float scale = 0.72f) const;
  void row_picture(eng::Canvas& canvas, int row, float y) const;
};

}  // namespace noralune
