#pragma once
// A light that brightens what is under it: its texture (a soft round gradient unless given)
// centred on the node, tinted by colour times energy, added to the pixels below.
#include <memory>

#include "engine/canvas/node2d.hpp"

namespace eng {

class Texture;

class PointLight2D : public Node2D {
 public:
  explicit PointLight2D(std::string name = "PointLight2D");

  void set_texture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void set_color(Color color);
  Color color() const { return color_; }
  void set_energy(float energy);
  float energy() const { return energy_; }
  // The texture's size on the canvas is its pixel size times this.
  void set_texture_scale(float scale);

  void draw(Canvas& canvas) override;

  // A white disc fading to clear at its edge, size x size texels, linear filtered.
  static std::shared_ptr<Texture> make_gradient(int size = 64);

 private:
  std::shared_ptr<Texture> texture_;
  Color color_{1, 1, 1, 1};
  float energy_ = 1.0f;
  float texture_scale_ = 1.0f;
};

}  // namespace eng
