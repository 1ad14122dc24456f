#pragma once
// The look of the review scenes' developer texts (HUD lines, hints, in-world notes): the game's
// font at a size, a colour and a one-pixel drop shadow; they never take the pointer.
#include "engine/math/color.hpp"

namespace eng {
class Label;
}

namespace noralune {

void review_label_look(eng::Label& label, int size, eng::Color colour, eng::Color shadow);

}  // namespace noralune
