#pragma once
// The HUD strip painted on the front face of the board's plinth while stage 1-1 or 1-2 plays
// on the headset: the stage's HUD bar on a 480x32 strip, plus, while the yellow bubble runs, a
// chip with its seconds. It repaints only when what it shows changes: each frame it forms the
// state text (health, wallet, breath, time left, the breath warning and its pulse, the yellow
// seconds) and asks for a redraw when that text differs from the last.
#include <string>

#include "engine/core/weak.hpp"
#include "engine/ui/control.hpp"

namespace eng {
class Font;
}

namespace noralune {

class Game;

class PlinthHud : public eng::Control {
 public:
  static constexpr float WIDTH = 480.0f, HEIGHT = 32.0f;

  PlinthHud(Game* game, std::string label);

  eng::Weak<Game> game;
  std::string label;     // "1-1" or "1-2"
  std::string previous;  // the state text last painted
  int draw_revision = 0;

  // The state text of a stage host (what a repaint depends on).
  static std::string state_text(const Game& game);
  // Seconds left of the yellow bubble, 0 when it does not run.
  static double yellow_seconds(const Game& game);
  // The chip's seconds: raised to the next whole number, "%ds" (44.2 -> "45s").
  static std::string chip_text(double seconds);

 protected:
  void process(double dt) override;
  void draw(eng::Canvas& canvas) override;
};

}  // namespace noralune
