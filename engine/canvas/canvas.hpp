#pragma once
// What a canvas item's draw() is given: records drawing commands into the item's command list
// under the current draw transform. It draws nothing itself; the renderer hands the commands to
// a painter every frame until the item redraws.
//
// Angles are radians, sizes design-stage pixels. Colours are multiplied by the item's
// modulate when painted.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/canvas/command_list.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"

namespace eng {

class Texture;
class Font;
struct StyleBoxFlat;
struct TextStyle;

class Canvas {
 public:
  explicit Canvas(CommandList& out) : out_(&out) {}

  // --- Draw transform ------------------------------------------------------------------------
  // Later commands are drawn under `t` applied after the current transform.
  void push_transform(const Transform2D& t);
  void pop_transform();
  const Transform2D& current_transform() const { return transform_; }

  // --- Shapes --------------------------------------------------------------------------------
  void draw_rect(const Rect2& rect, Color color);
  void draw_rect_outline(const Rect2& rect, Color color, float width = 1.0f);
  // segments <= 0 picks a count from the radius.
  void draw_circle(Vec2 center, float radius, Color color, int segments = 0);
  void draw_arc(Vec2 center, float radius, float start_angle, float end_angle, int segments, Color color,
                float width = 1.0f);
  void draw_line(Vec2 from, Vec2 to, Color color, float width = 1.0f);
  void draw_polyline(std::span<const Vec2> points, Color color, float width = 1.0f, bool closed = false);
  // A simple polygon (convex or not, no self-crossing), filled.
  void draw_colored_polygon(std::span<const Vec2> points, Color color);
  // One colour per point, blended across the triangles.
  void draw_polygon(std::span<const Vec2> points, std::span<const Color> colors);
  // uvs are 0-1 texture coordinates, one per point.
  void draw_textured_polygon(std::span<const Vec2> points, std::span<const Vec2> uvs,
                             const std::shared_ptr<Texture>& texture, Color modulate = Color(1, 1, 1, 1));

  // --- Textures ------------------------------------------------------------------------------
  void draw_texture(const std::shared_ptr<Texture>& texture, Vec2 position, Color modulate = Color(1, 1, 1, 1));
  void draw_texture_rect(const std::shared_ptr<Texture>& texture, const Rect2& rect, Color modulate = Color(1, 1, 1, 1));
  // `src` in texels, stretched over `dst`.
  void draw_texture_region(const std::shared_ptr<Texture>& texture, const Rect2& dst, const Rect2& src,
                           Color modulate = Color(1, 1, 1, 1), bool flip_h = false, bool flip_v = false);
  // `src` split by `margins` (by Side, texels): corners keep their size, edges and the middle
  // stretch over `dst`.
  void draw_nine_patch(const std::shared_ptr<Texture>& texture, const Rect2& dst, const Rect2& src,
                       const std::array<float, 4>& margins, bool draw_center = true, Color modulate = Color(1, 1, 1, 1));
  void draw_style_box(const StyleBoxFlat& style, const Rect2& rect);

  // --- Text ----------------------------------------------------------------------------------
  // One line of text starting at `baseline` (the left end of the baseline).
  void draw_text(const std::shared_ptr<Font>& font, Vec2 baseline, std::string_view text, const TextStyle& style);

  const CommandList& commands() const { return *out_; }

 private:
  DrawCommand& add(DrawKind kind, Color color);
  uint32_t add_points(std::span<const Vec2> points);

  CommandList* out_;
  Transform2D transform_;
  std::vector<Transform2D> stack_;
};

}  // namespace eng
