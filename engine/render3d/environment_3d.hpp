#pragma once
// The look of the 3D world around what is drawn: the background (sky) colour, whose alpha 0
// leaves a view transparent (an XR headset's passthrough then shows through), and the ambient
// light that lit materials get everywhere.
#include "engine/math/color.hpp"

namespace eng {

struct Environment3D {
  Color background{0.3f, 0.3f, 0.3f, 1.0f};
  Color ambient_color{1, 1, 1, 1};
  float ambient_energy = 0.3f;
};

}  // namespace eng
