#pragma once
// A filled polygon: one colour, a colour per point, or a texture mapped by per-point UVs given
// in texels. Setters ask for a redraw.
#include <memory>
#include <vector>

#include "engine/canvas/node2d.hpp"

namespace eng {

class Texture;

class Polygon2D : public Node2D {
 public:
  explicit Polygon2D(std::string name = "Polygon2D") : Node2D(std::move(name)) {}

  void set_polygon(std::vector<Vec2> points);
  const std::vector<Vec2>& polygon() const { return polygon_; }
  void set_color(Color color);
  Color color() const { return color_; }
  // Used when there is one per point.
  void set_vertex_colors(std::vector<Color> colors);
  void set_texture(std::shared_ptr<Texture> texture);
  // Texels, one per point; the polygon's points are used when there are none.
  void set_uv(std::vector<Vec2> uv);
  void set_offset(Vec2 offset);

  void draw(Canvas& canvas) override;

 private:
  std::vector<Vec2> polygon_;
  std::vector<Color> vertex_colors_;
  std::vector<Vec2> uv_;
  std::shared_ptr<Texture> texture_;
  Color color_{1, 1, 1, 1};
  Vec2 offset_;
  std::vector<Vec2> scratch_points_;
  std::vector<Vec2> scratch_uv_;
};

}  // namespace eng
