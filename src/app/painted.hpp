#pragma once
// A control that draws a small shape of its own through a paint function: the ring over a guide
// picture, the drawn medals and stars that stand in for missing menu art. It ignores the pointer.
#include <functional>
#include <string>

#include "engine/ui/control.hpp"

namespace noralune {

class Painted : public eng::Control {
 public:
  using Paint = std::function<void(eng::Canvas& canvas, eng::Vec2 size)>;

  Painted(std::string name, Paint paint);

  void draw(eng::Canvas& canvas) override;

 private:
  Paint paint_;
};

}  // namespace noralune
