#pragma once
// The sparkle of a collected candy: six little plus signs flying apart and fading over 0.45 s,
// then the node removes itself. Its time is the frame's, not the world's.
#include <string>

#include "engine/canvas/node2d.hpp"

namespace noralune {

class CandyPop : public eng::Node2D {
 public:
  static constexpr double LIFE = 0.45;

  explicit CandyPop(std::string variant = "pink");

  std::string variant;
  double age = 0.0;

  void draw(eng::Canvas& canvas) override;

 protected:
  void process(double dt) override;
};

}  // namespace noralune
