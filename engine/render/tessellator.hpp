#pragma once
// Turns recorded commands into triangles: vertices in target pixels and indices, appended to
// buffers the painter owns and reuses. Geometry only: the painter picks textures and slots and
// handles text (which needs glyphs).
#include <cstdint>
#include <array>
#include <span>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/rect2.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/render/vertex.hpp"

namespace eng {

struct DrawCommand;
struct CommandList;
struct StyleBoxFlat;

class Tessellator {
 public:
  Tessellator(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) : vertices_(&vertices), indices_(&indices) {}

  // State for the shapes that follow.
  void set_transform(const Transform2D& t) { transform_ = t; }
  void set_slot(int slot) { slot_ = static_cast<float>(slot); }
  // The item's modulate, multiplied into every colour.
  void set_modulate(Color m) { modulate_ = m; }

  // A shape command (everything but Text); uv_scale is 1 / texture size for textured ones.
  void command(const DrawCommand& c, const CommandList& list, Vec2 uv_scale);

  // A textured quad: dst in local space, uv in 0-1.
  void quad(const Rect2& dst, const Rect2& uv, Color color);
  void fill_rect(const Rect2& r, Color color) { quad(r, {}, color); }
  void fill_convex(std::span<const Vec2> points, Color color);
  // Simple polygons of any shape; colours (one per point) and uvs may be empty.
  void fill_polygon(std::span<const Vec2> points, std::span<const Color> colors, std::span<const Vec2> uvs, Color color);
  void stroke(std::span<const Vec2> points, bool closed, float width, Color color);
  void circle(Vec2 center, float radius, int segments, Color color);
  void arc(Vec2 center, float radius, float from, float to, int segments, float width, Color color);
  void nine_patch(const Rect2& dst, const Rect2& src, const std::array<float, 4>& margins, bool center, Vec2 uv_scale,
                  Color color);
  void style_box(const StyleBoxFlat& style, const Rect2& rect);

  // Ear-clipping triangulation of a simple polygon, appending index triples into `out`
  // (`ring` is scratch space).
  static void triangulate(std::span<const Vec2> points, std::vector<uint32_t>& out, std::vector<uint32_t>& ring);
  static int auto_segments(float radius);

 private:
  struct Packed {
    uint8_t r, g, b, a;
  };
  // The colour times the modulate, premultiplied, as the vertex holds it.
  Packed pack(Color color) const;
  uint32_t add_vertex(Vec2 local, Vec2 uv, Packed color);
  void triangle(uint32_t a, uint32_t b, uint32_t c);
  void ring(std::span<const Vec2> outer, std::span<const Vec2> inner, Color outer_color, Color inner_color);
  void rounded_rect_points(const Rect2& r, const std::array<float, 4>& radius, int detail, std::vector<Vec2>& out) const;

  std::vector<Vertex>* vertices_;
  std::vector<uint32_t>* indices_;
  Transform2D transform_;
  Color modulate_{1, 1, 1, 1};
  float slot_ = 0.0f;
  std::vector<Vec2> scratch_a_, scratch_b_;
  std::vector<uint32_t> scratch_idx_, scratch_ring_;
};

}  // namespace eng
