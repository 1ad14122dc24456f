#pragma once
// A named point of the stage 4-2 prototype that the live stage's module draws from (an effect's
// test point, a rope's fixed end, a sign), kept with the record it belongs to: the layout
// document stores it as that record's offset.
#include <string>

#include "engine/math/vec2.hpp"

namespace noralune {

struct LayoutAnchor {
  std::string id;
  std::string owner;  // a prop id of the prototype
  eng::Vec2 point;    // in world px
};

}  // namespace noralune
