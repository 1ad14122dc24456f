#pragma once
// The bubble window drawing of a Candy Forest stage: inside the circle of the heroine's window
// (centred 42 above her feet, with her window radius) the world is drawn in its sour version:
// the sour sky, every solid again in sour bark, the sour trees, what the forest controller
// reveals (its `draw_revealed`), the sour gear; then the rim, coloured by the bubble power in
// effect, pulsing and shaking when her breath runs low and blinking at the end of a linger.
// Everything it draws goes through the circle clip material, tested in world space.
//
// The classic stage host makes one per world 1 stage, after the window-only platforms, at z 1:
// it covers the platforms' silhouettes inside the circle and lies under the clipped platforms
// (z 2), the actors and the foreground.
//
// Hooks:
//   process(dt)      visible only while her window is open; the clip follows the window; a
//                    redraw every frame.
//   draw(canvas)     the sour window, only while the window is open.
#include <memory>

#include "engine/canvas/node2d.hpp"
#include "engine/math/color.hpp"
#include "src/classic/stage_layers.hpp"

namespace eng {
class Canvas;
class ShaderMaterial;
}  // namespace eng

namespace noralune {

class Game;

class WindowWorld : public eng::Node2D {
 public:
  static constexpr int LAYER = StageLayers::WINDOW_LAYER;
  static constexpr float TILE = 480.0f;
  static constexpr double BLINK_FROM = 1.2;  // the last seconds of a linger blink
  static constexpr int RIM_SEGMENTS = 80;
  static constexpr int GLINT_SEGMENTS = 20;

  WindowWorld();
  ~WindowWorld() override;

  Game* game = nullptr;  // set by the host before the node enters the tree
  std::shared_ptr<eng::ShaderMaterial> mat;

  // The rim's colour now: the power in effect, its warning blend, its linger blink.
  eng::Color rim_colour() const;
  // The rim's centre now (it shakes while the breath warning runs).
  eng::Vec2 rim_centre() const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void process(double dt) override;

  void draw_sky(eng::Canvas& canvas, eng::Vec2 p, float r) const;
  void draw_rim(eng::Canvas& canvas, float r) const;
};

}  // namespace noralune
