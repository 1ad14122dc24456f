/*
 * Holds a body's shapes in local space and turns them into world-space polygons when asked. Edits
 * to existing shapes go through editable, so a bad index changes nothing, and an edit that takes
 * effect ends with shapes_changed(). world_shape reads the stored shapes afresh on each call and
 * keeps no result.
 */
#include "engine/physics/static_body_2d.hpp"

namespace eng {

int StaticBody2D::add_shape(BodyShape shape) {
  shapes_.push_back(std::move(shape));
  shapes_changed();
  return shape_count() - 1;
}

int StaticBody2D::add_rectangle(Vec2 size, Vec2 position, float rotation) {
  return add_shape({.kind = ShapeKind::Rectangle, .size = size, .position = position, .rotation = rotation});
}

int StaticBody2D::add_polygon(std::vector<Vec2> points, Vec2 position, float rotation) {
  return add_shape({.kind = ShapeKind::Polygon, .points = std::move(points), .position = position, .rotation = rotation});
}

// Indices given out earlier stop being valid, and the next shape added gets index 0 again.
void StaticBody2D::clear_shapes() {
  shapes_.clear();
  shapes_changed();
}

// The pointer leads into the vector's storage, so it must not be kept across add_shape or
// clear_shapes.
BodyShape* StaticBody2D::editable(int index) {
  if (index < 0 || index >= shape_count()) return nullptr;
  return &shapes_[static_cast<size_t>(index)];
}

void StaticBody2D::set_shape(int index, BodyShape shape) {
  if (BodyShape* s = editable(index)) {
    *s = std::move(shape);
    shapes_changed();
  }
}

void StaticBody2D::set_shape_disabled(int index, bool disabled) {
  if (BodyShape* s = editable(index); s && s->disabled != disabled) {
    s->disabled = disabled;
    shapes_changed();
  }
}

void StaticBody2D::set_rectangle_size(int index, Vec2 size) {
  if (BodyShape* s = editable(index)) {
    s->size = size;
    shapes_changed();
  }
}

void StaticBody2D::set_polygon_points(int index, std::vector<Vec2> points) {
  if (BodyShape* s = editable(index)) {
    s->points = std::move(points);
    shapes_changed();
  }
}

void StaticBody2D::set_shape_transform(int index, Vec2 position, float rotation) {
  if (BodyShape* s = editable(index)) {
    s->position = position;
    s->rotation = rotation;
    shapes_changed();
  }
}

void StaticBody2D::set_shape_one_way(int index, bool one_way, float margin) {
  if (BodyShape* s = editable(index)) {
    s->one_way = one_way;
    s->one_way_margin = margin;
    shapes_changed();
  }
}

// The index is not checked here: it must be below shape_count(). False means there is nothing to
// collide with. Bounds, layer, body, shape index and the active flag are left for the caller to
// fill in.
bool StaticBody2D::world_shape(int index, const Transform2D& global, WorldShape& out) const {
  const BodyShape& s = shapes_[static_cast<size_t>(index)];
  if (s.disabled) return false;
  if (s.kind == ShapeKind::Rectangle && (s.size.x <= 0.0f || s.size.y <= 0.0f)) return false;
  Transform2D xform = global * Transform2D::from_parts(s.position, s.rotation, {1, 1});
  out.polygon = s.kind == ShapeKind::Rectangle ? ConvexPolygon::rectangle(s.size, xform) : ConvexPolygon::hull(s.points, xform);
  out.one_way = s.one_way;
  out.one_way_margin = s.one_way_margin;
  // Local up turns with the shape, so a half turn makes it point down; normalizing takes out the
  // body's scale.
  out.one_way_up = xform.basis_xform({0, -1}).normalized();
  return !out.polygon.empty();
}

}  // namespace eng
