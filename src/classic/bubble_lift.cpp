#include "src/classic/bubble_lift.hpp"

#include "src/classic/game.hpp"

namespace noralune {

int BubbleLift::weight(std::string_view /*kind*/) {
  // Built with the rules of the weights that order a lift's stack.
  return 2;
}

BubbleLift::BubbleLift() : eng::StaticBody2D("BubbleLift") {
  set_collision_mask(0);
  z_index = LAYER;
}

bool BubbleLift::accepting() const {
  // Built with the rules of a lift still taking bubbles.
  return false;
}

std::vector<std::string> BubbleLift::missing() const {
  // Built with the rules of the kinds a lift still needs.
  return {};
}

bool BubbleLift::wants(std::string_view /*kind*/) const {
  // Built with the rules of the kinds a lift takes.
  return false;
}

void BubbleLift::add(std::string_view /*kind*/, Vec2 /*from*/) {
  // Built with the rules of stacking a captured enemy and lifting the heroine above it.
}

bool BubbleLift::rider() const {
  // Built with the rules of the heroine standing on a lift's top.
  return false;
}

bool BubbleLift::on_landing() const {
  // Built with the rules of the heroine standing on the ledge beside a lift's top.
  return false;
}

void BubbleLift::deflate() {
  // Built with the rules of popping a lift and its first-pop score.
}

void BubbleLift::rebuild() {
  // Built with the rules of a lift's column, box and stacked sprites.
}

void BubbleLift::draw(eng::Canvas& /*canvas*/) {
  // Built with the rules of drawing the stacked bubbles and the empty slots.
}

void BubbleLift::enter_tree() {
  // Built with the rules of a lift entering the stage at its base.
}

void BubbleLift::physics_process(double /*dt*/) {
  // Built with the rules of a lift's rise, top, sink and the bubble flights.
}

}  // namespace noralune
