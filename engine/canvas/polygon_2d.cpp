/*
 * Turns the stored points into a single polygon command. A usable texture wins over per-point
 * colours, and those win over the flat colour. The setters only store and queue a redraw, so lists
 * of different lengths may exist between calls; draw() compares the lengths when it picks a form.
 */
#include "engine/canvas/polygon_2d.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

void Polygon2D::set_polygon(std::vector<Vec2> points) {
  polygon_ = std::move(points);
  queue_redraw();
}

void Polygon2D::set_color(Color color) {
  color_ = color;
  queue_redraw();
}

void Polygon2D::set_vertex_colors(std::vector<Color> colors) {
  vertex_colors_ = std::move(colors);
  queue_redraw();
}

void Polygon2D::set_texture(std::shared_ptr<Texture> texture) {
  texture_ = std::move(texture);
  queue_redraw();
}

void Polygon2D::set_uv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  queue_redraw();
}

void Polygon2D::set_offset(Vec2 offset) {
  offset_ = offset;
  queue_redraw();
}

void Polygon2D::draw(Canvas& canvas) {
  if (polygon_.size() < 3) return;
  // The scratch vectors are members so that their capacity is reused from one redraw to the next.
  scratch_points_.clear();
  for (Vec2 p : polygon_) scratch_points_.push_back(p + offset_);
  if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
    // Falls back to the points without offset_, so the picture moves with the shape when the
    // offset changes.
    const std::vector<Vec2>& texels = uv_.size() == polygon_.size() ? uv_ : polygon_;
    scratch_uv_.clear();
    // Texels become fractions of the texture: x 16 on a 64 wide texture gives 0.25.
    for (Vec2 t : texels) scratch_uv_.push_back(t / texture_->size());
    canvas.draw_textured_polygon(scratch_points_, scratch_uv_, texture_, color_);
  } else if (vertex_colors_.size() == polygon_.size()) {
    canvas.draw_polygon(scratch_points_, vertex_colors_);
  } else {
    canvas.draw_colored_polygon(scratch_points_, color_);
  }
}

}  // namespace eng
