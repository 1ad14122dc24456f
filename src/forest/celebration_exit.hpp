#pragma once
// The gate of stage 1-2: a glowing arch with rising sparkles, orbiting stars and fireworks that
// greet the heroine as she comes near. Once the host reports her at the gate (`enter`), play
// freezes, she glides into the arch and the stage completes 1.65 s later, exactly once.
//
// The stage 1-2 controller makes it as its `exit_gate` (a child, drawn 7 layers in front of the
// controller). Its per-frame update keeps running while the host's, the controller's and the
// heroine's physics steps are off; it stops, like the rest of the stage, while the game is paused.
#include "engine/canvas/node2d.hpp"
#include "engine/math/color.hpp"

namespace eng {
class Canvas;
class Texture;
}  // namespace eng

namespace noralune {

class Game;

class CelebrationExit : public eng::Node2D {
 public:
  static constexpr int LAYER = 7;  // relative to the controller
  static constexpr double GLIDE = 0.75;
  static constexpr double DELIVER_AFTER = 1.65;
  static constexpr double INVINCIBLE = 3.0;
  static constexpr const char* FRAME = "res://assets/art/ch1/celebration_exit_r27.png";  // from the package only
  static constexpr eng::Color COLOURS[] = {eng::Color::rgba8(0xff, 0xe6, 0xa3), eng::Color::rgba8(0xff, 0xa2, 0xd8),
                                          eng::Color::rgba8(0xb5, 0xff, 0xe0), eng::Color::rgba8(0xd9, 0xbb, 0xff)};

  CelebrationExit();
  ~CelebrationExit() override;

  Game* game = nullptr;   // set before the node enters the tree
  double clock = 0.0;     // frame seconds since it entered the tree
  bool active = false;    // the celebration has started (the hint cards stay away)
  double elapsed = 0.0;   // seconds since `enter`
  eng::Vec2 initial;      // the heroine's position at `enter`
  bool delivered = false; // the stage has been completed

  // Starts the celebration; nothing when it already runs or the stage has ended.
  void enter();
  // One five-pointed star; from radius 2.4 up with a dark border.
  static void star(eng::Canvas& canvas, eng::Vec2 centre, float radius, eng::Color colour);
  // One firework at a phase of its life (0 to 1.25): a rising streak, then a burst of sparks.
  void firework(eng::Canvas& canvas, eng::Vec2 centre, double phase, int index) const;

  void draw(eng::Canvas& canvas) override;

 protected:
  void enter_tree() override;
  void process(double dt) override;

 private:
  std::shared_ptr<eng::Texture> frame_;
  bool frame_loaded_ = false;
};

}  // namespace noralune
