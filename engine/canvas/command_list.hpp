#pragma once
// The commands one canvas item recorded, with the data they point into. Cleared and refilled
// when the item redraws; clearing keeps the buffers' capacity, so redrawing every frame does
// not allocate once the lists have grown. Keeps the textures and fonts it names alive.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/draw_command.hpp"
#include "engine/canvas/style_box_flat.hpp"
#include "engine/canvas/text_style.hpp"

namespace eng {

struct CommandList {
  std::vector<DrawCommand> commands;
  std::vector<Vec2> points;
  std::vector<Color> colors;
  std::vector<Vec2> uvs;
  std::string text;
  std::vector<TextStyle> text_styles;
  std::vector<StyleBoxFlat> style_boxes;
  std::vector<std::shared_ptr<const void>> keep_alive;

  void clear();
  bool empty() const { return commands.empty(); }
  // Holds `resource` until the next clear (skips repeats of the last one held).
  void hold(std::shared_ptr<const void> resource);

  std::span<const Vec2> points_of(const DrawCommand& c) const { return {points.data() + c.first, c.count}; }
  std::span<const Color> colors_of(const DrawCommand& c) const;
  std::span<const Vec2> uvs_of(const DrawCommand& c) const;
  std::string_view text_of(const DrawCommand& c) const { return std::string_view(text).substr(c.first, c.count); }
};

}  // namespace eng
