#pragma once
// A 3D camera. The current camera of a view (the window, or an off-screen view drawing 3D)
// decides what that view shows: the camera's view of every visual instance whose layers share a
// bit with cull_mask. A camera belongs to the nearest Viewport above it, or to the window.
//
// Perspective cameras take a vertical field of view in degrees; orthographic ones the height
// of the view in metres (size). An XR backend may set the projection itself (projection_override)
// for the eye it renders.
#include <optional>

#include "engine/math/frustum.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render3d/node_3d.hpp"
#include "engine/render3d/render_layers.hpp"

namespace eng {

class Viewport;

class Camera3D : public Node3D {
 public:
  enum class ProjectionType : uint8_t { Perspective, Orthographic };

  explicit Camera3D(std::string name = "Camera3D") : Node3D(std::move(name)) {}

  ProjectionType projection = ProjectionType::Perspective;
  float fov = 75.0f;
  float size = 1.0f;
  float near = 0.05f;
  float far = 100.0f;
  uint32_t cull_mask = RENDER_LAYERS_ALL;
  std::optional<Projection> projection_override;

  // Makes this the camera of its view (other cameras of that view stop being current).
  void make_current();
  bool is_current() const { return current_; }
  Viewport* owner_viewport() const;

  Projection projection_matrix(float aspect) const;
  // World to camera space.
  Transform3D view_transform() const { return get_global_transform().affine_inverse(); }
  Frustum frustum(float aspect) const;
  bool is_position_in_frustum(Vec3 world_point, float aspect) const { return frustum(aspect).contains_point(world_point); }
  // A view point (0..1 across, 0..1 down) to the ray through it: origin and unit direction.
  Vec3 project_ray_origin(Vec2 view_fraction, float aspect) const;
  Vec3 project_ray_normal(Vec2 view_fraction, float aspect) const;
  // A world point to view fractions (0..1 across, 0..1 down); behind the camera gives nullopt.
  std::optional<Vec2> unproject_position(Vec3 world_point, float aspect) const;

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;

 private:
  friend class Renderer3D;
  bool current_ = false;
};

}  // namespace eng
