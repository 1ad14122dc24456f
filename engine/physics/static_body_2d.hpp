#pragma once
// A body that only moves when the game moves it: floors, walls, slopes, one-way ledges and
// moving platforms. Its shapes are rectangles and convex polygons in the body's local space.
// Changing a shape (size, outline, on/off) during a physics step takes effect after that step;
// outside a step it takes effect at once. Moving the body (its position, rotation or scale, or an
// ancestor's) is picked up by the world at the start and end of every physics step; characters
// standing on it then move with it.
#include <span>
#include <vector>

#include "engine/physics/body_shape.hpp"
#include "engine/physics/physics_body_2d.hpp"

namespace eng {

class StaticBody2D : public PhysicsBody2D {
 public:
  explicit StaticBody2D(std::string name = "StaticBody2D") : PhysicsBody2D(std::move(name)) {}

  // Each returns the new shape's index.
  int add_shape(BodyShape shape);
  int add_rectangle(Vec2 size, Vec2 position = {}, float rotation = 0.0f);
  int add_polygon(std::vector<Vec2> points, Vec2 position = {}, float rotation = 0.0f);
  void clear_shapes();

  int shape_count() const { return static_cast<int>(shapes_.size()); }
  const BodyShape& shape(int index) const { return shapes_[static_cast<size_t>(index)]; }
  // Out-of-range indices are ignored.
  void set_shape(int index, BodyShape shape);
  void set_shape_disabled(int index, bool disabled);
  void set_rectangle_size(int index, Vec2 size);
  void set_polygon_points(int index, std::vector<Vec2> points);
  void set_shape_transform(int index, Vec2 position, float rotation);
  void set_shape_one_way(int index, bool one_way, float margin = 1.0f);

  int world_shape_count() const override { return shape_count(); }
  bool world_shape(int index, const Transform2D& global, WorldShape& out) const override;

 private:
  BodyShape* editable(int index);

  std::vector<BodyShape> shapes_;
};

}  // namespace eng
