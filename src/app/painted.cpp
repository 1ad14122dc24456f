/*
 * Hands the canvas and the control's current size to a stored function; an empty one draws
 * nothing.
 */
#include "src/app/painted.hpp"

namespace noralune {

Painted::Painted(std::string name, Paint paint) : eng::Control(std::move(name)), paint_(std::move(paint)) {
  mouse_filter = eng::MouseFilter::Ignore;
}

void Painted::draw(eng::Canvas& canvas) {
  if (paint_) paint_(canvas, size());
}

}  // namespace noralune
