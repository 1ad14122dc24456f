#pragma once
// The garden sky of stage 1-2's panel 17 (x 11520 to 13440): a warm sky of its own, drawn just
// in front of the host's backdrops, that fades in while the heroine comes near the garden and
// out again as she leaves it. The sky is the day backdrop tiled at a slow parallax, every other
// tile mirrored, coloured by the "c17_sky" shader. The stage 1-2 build adds the node to the host.
//
//   process   blend from her x; hidden at 0, the node's and the shader's opacity otherwise
//   blend(x)  smooth in over the 720 units centred on START, out over those centred on END
#include <memory>

#include "engine/canvas/node2d.hpp"

namespace eng {
class ShaderMaterial;
}

namespace noralune {

class Game;
class StageDrawer;

class C17Garden : public eng::Node2D {
 public:
  static constexpr const char* SHADER = "res://shaders/c17_sky.glsl";
  static constexpr const char* SKY = "backdrop_forest_day";
  static constexpr int LAYER = -6;            // relative to the host
  static constexpr int SKY_LAYER = -18;       // absolute: in front of the backdrops (-20, -19)
  static constexpr float FADE = 360.0f;       // half the width of each fade
  static constexpr float PARALLAX = 0.23f;
  static constexpr float TILE = 480.0f;
  static constexpr float SKY_MARGIN = 24.0f;  // above and below the view

  C17Garden();
  ~C17Garden() override;

  Game* game = nullptr;                 // set before the node enters the tree
  StageDrawer* background = nullptr;    // the sky, a child
  std::shared_ptr<eng::ShaderMaterial> sky;

  static double blend(double x);

 protected:
  void enter_tree() override;
  void process(double dt) override;

 private:
  void draw_background(eng::Canvas& canvas);
};

}  // namespace noralune
