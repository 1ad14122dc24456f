#pragma once
// One of the layout stage's drawing nodes in its world (terrain, trim, effects, canal): it draws
// nothing of its own but hands its canvas to its owner's drawing operation whenever it is
// redrawn. The runtime asks for the redraws.
#include <functional>
#include <string>

#include "engine/canvas/node2d.hpp"

namespace noralune {

class StageDrawer : public eng::Node2D {
 public:
  using Paint = std::function<void(eng::Canvas&)>;

  StageDrawer(std::string name, int z, Paint paint) : eng::Node2D(std::move(name)), paint_(std::move(paint)) { z_index = z; }

  // Another drawing operation in place of the owner's (the headset's water slicing takes over
  // stage 1-2's water this way).
  void set_paint(Paint paint) { paint_ = std::move(paint); }

  void draw(eng::Canvas& canvas) override {
    if (paint_) paint_(canvas);
  }

 private:
  Paint paint_;
};

}  // namespace noralune
