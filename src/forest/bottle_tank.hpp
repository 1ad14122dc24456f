#pragma once
// The aqueduct's bottle as a picture whose shader shows how much water is left in it: full
// before the valve, draining while the valve's transfer runs, empty after. It follows the stage
// 1-2 controller's `valve_transfer` and the host's world clock every frame (the layout-record
// visual of the bottle, still to come, is to hold it; the bottle challenge's front glass is one).
#include <memory>

#include "engine/canvas/sprite_2d.hpp"

namespace eng {
class ShaderMaterial;
}

namespace noralune {

class Game;

class BottleTank : public eng::Sprite2D {
 public:
  static constexpr const char* SHADER = "res://shaders/bottle_tank.glsl";
  static constexpr eng::Vec2 AT{6750, 252};
  static constexpr float SCALE = 0.25f;
  static constexpr int LAYER = -1;  // relative to its parent

  BottleTank();
  ~BottleTank() override;

  Game* game = nullptr;  // set before the node enters the tree
  bool drained = false;  // always shown empty (the glass drawn in front of the heroine inside it)
  std::shared_ptr<eng::ShaderMaterial> tank;

 protected:
  void enter_tree() override;
  void process(double dt) override;
};

}  // namespace noralune
