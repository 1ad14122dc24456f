#pragma once
// A node that draws whatever the test hands it, for tests that look at drawn pixels.
#include <functional>
#include <utility>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/node2d.hpp"

namespace eng::testing {

class Drawing : public Node2D {
 public:
  explicit Drawing(std::function<void(Canvas&)> fn) : fn_(std::move(fn)) {}
  void draw(Canvas& canvas) override { fn_(canvas); }

 private:
  std::function<void(Canvas&)> fn_;
};

}  // namespace eng::testing
