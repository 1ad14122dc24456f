/*
 * Empties the buffers as one, since commands find their data in them by offset, and hands out
 * spans that hold only until those buffers are next changed.
 */
#include "engine/canvas/command_list.hpp"

namespace eng {

void CommandList::clear() {
  commands.clear();
  points.clear();
  colors.clear();
  uvs.clear();
  text.clear();
  text_styles.clear();
  style_boxes.clear();
  keep_alive.clear();
}

void CommandList::hold(std::shared_ptr<const void> resource) {
  if (!resource) return;
  // Only the last entry is compared, so holding A, A, B, A stores three; a repeat costs a little
  // space and nothing else.
  if (!keep_alive.empty() && keep_alive.back() == resource) return;
  keep_alive.push_back(std::move(resource));
}

// Polygons store their colours and UVs at the same offsets as their points.
std::span<const Color> CommandList::colors_of(const DrawCommand& c) const {
  if (c.kind != DrawKind::Polygon || !c.has(DRAW_PER_VERTEX)) return {};
  return {colors.data() + c.first, c.count};
}

std::span<const Vec2> CommandList::uvs_of(const DrawCommand& c) const {
  if (c.kind != DrawKind::Polygon || !c.texture) return {};
  return {uvs.data() + c.first, c.count};
}

}  // namespace eng
