/*
 * Turns a window size into the scale, offset and view size used by both coordinate mappings. An
 * empty window or design keeps scale 1 and offset zero, so window_to_view still has a divisor.
 */
#include "engine/render/content_scale.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

ContentScale ContentScale::compute(Vec2 window_size, ContentScaleMode mode, Vec2 design) {
  ContentScale cs;
  cs.window_size = window_size;
  if (window_size.x <= 0 || window_size.y <= 0 || design.x <= 0 || design.y <= 0) {
    cs.view_size = design;
    return cs;
  }
  const float fit = std::min(window_size.x / design.x, window_size.y / design.y);
  if (mode == ContentScaleMode::Integer) {
    cs.scale = std::max(1.0f, std::floor(fit));
    cs.view_size = design;
    // A 1000x600 window fits 2.08 times, giving scale 2 and offset {20, 30}.
    cs.offset = ((window_size - design * cs.scale) * 0.5f).floor();
  } else if (mode == ContentScaleMode::WholeFactorExpand) {
    cs.scale = std::max(1.0f, std::floor(fit));
    cs.view_size = window_size / cs.scale;
    cs.offset = {};
  } else {
    cs.scale = fit;
    cs.view_size = window_size / fit;
    cs.offset = {};
  }
  return cs;
}

}  // namespace eng
