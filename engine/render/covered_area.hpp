#pragma once
// The screen area a triangle covers inside a clip rect, in pixels: what the rasteriser fills for
// it (the painter sums it per frame to report how many pixels a frame draws).
#include "engine/math/rect2.hpp"
#include "engine/math/vec2.hpp"

namespace eng {

double covered_area(Vec2 a, Vec2 b, Vec2 c, const Rect2& clip);

}  // namespace eng
