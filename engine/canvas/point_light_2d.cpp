/*
 * Records a light as one textured rectangle blended additively, so it can only brighten. The
 * setters store a value and queue a redraw, because texture, tint and size are baked into the
 * recorded command.
 */
#include "engine/canvas/point_light_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/texture.hpp"

namespace eng {

PointLight2D::PointLight2D(std::string name) : Node2D(std::move(name)), texture_(make_gradient()) {
  blend_mode = BlendMode::Add;
}

void PointLight2D::set_texture(std::shared_ptr<Texture> texture) {
  // A null texture brings back the gradient, so texture_ is set whenever draw() dereferences it.
  texture_ = texture ? std::move(texture) : make_gradient();
  queue_redraw();
}

void PointLight2D::set_color(Color color) {
  color_ = color;
  queue_redraw();
}

void PointLight2D::set_energy(float energy) {
  energy_ = std::max(0.0f, energy);
  queue_redraw();
}

void PointLight2D::set_texture_scale(float scale) {
  texture_scale_ = scale;
  queue_redraw();
}

void PointLight2D::draw(Canvas& canvas) {
  Vec2 size = texture_->size() * texture_scale_;
  // Energy scales the colour channels and leaves alpha alone: red 0.5 at energy 3 becomes 1.5.
  Color tint{color_.r * energy_, color_.g * energy_, color_.b * energy_, color_.a};
  canvas.draw_texture_rect(texture_, Rect2(size * -0.5f, size), tint);
}

std::shared_ptr<Texture> PointLight2D::make_gradient(int size) {
  Image img(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The half texel measures from pixel centres, keeping the disc symmetric. Corners lie beyond
      // the radius (d about 1.39 at size 64), hence the clamp; squaring softens the falloff, so
      // halfway out alpha is 0.25.
      float d = Vec2(x + 0.5f - r, y + 0.5f - r).length() / r;
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      img.set_pixel(x, y, Color(1, 1, 1, a * a));
    }
  }
  return std::make_shared<Texture>(std::move(img), TextureOptions{.filter = TextureFilter::Linear});
}

}  // namespace eng
