#include "engine/render3d/camera_3d.hpp"

#include "engine/core/scene_tree.hpp"
#include "engine/render/viewport.hpp"
#include "engine/render3d/renderer_3d.hpp"

namespace eng {

Viewport* Camera3D::owner_viewport() const {
  for (Node* n = get_parent(); n; n = n->get_parent()) {
    if (auto* vp = dynamic_cast<Viewport*>(n)) return vp;
  }
  return nullptr;
}

void Camera3D::make_current() {
  current_ = true;
  if (!get_tree()) return;
  get_tree()->service<Renderer3D>().camera_made_current(this);
}

void Camera3D::enter_tree_internal() { get_tree()->service<Renderer3D>().add_camera(this); }

void Camera3D::exit_tree_internal() {
  if (Renderer3D* r = get_tree()->find_service<Renderer3D>()) r->remove_camera(this);
}

Projection Camera3D::projection_matrix(float aspect) const {
  if (projection_override) return *projection_override;
  if (projection == ProjectionType::Orthographic) {
    const float h = size * 0.5f, w = h * aspect;
    return Projection::orthographic(-w, w, -h, h, near, far);
  }
  return Projection::perspective(fov, aspect, near, far);
}

Frustum Camera3D::frustum(float aspect) const {
  return Frustum::from_matrix(projection_matrix(aspect) * Projection::from_transform(view_transform()));
}

namespace {

// The point at normalised device x, y and depth z, in camera space.
Vec3 camera_point(const Projection& proj, float ndc_x, float ndc_y, float ndc_z) {
  // Inverting the projection for one point: solve through the two planes z = -1 and z = 1.
  // Perspective and orthographic projections here keep x and y independent, so this is direct.
  const float a = proj.at(0, 0), b = proj.at(1, 1), cx = proj.at(2, 0), cy = proj.at(2, 1);
  const float c = proj.at(2, 2), d = proj.at(3, 2), w3 = proj.at(2, 3);
  if (w3 == 0.0f) {  // orthographic
    const float z = (ndc_z - d) / c;
    return {(ndc_x - proj.at(3, 0)) / a, (ndc_y - proj.at(3, 1)) / b, z};
  }
  // ndc_z = (c z + d) / (-z)  =>  z = -d / (ndc_z + c)
  const float z = -d / (ndc_z + c);
  const float w = -z;
  return {(ndc_x * w - cx * z) / a, (ndc_y * w - cy * z) / b, z};
}

}  // namespace

Vec3 Camera3D::project_ray_origin(Vec2 f, float aspect) const {
  const Projection p = projection_matrix(aspect);
  return get_global_transform().xform(camera_point(p, f.x * 2 - 1, 1 - f.y * 2, -1));
}

Vec3 Camera3D::project_ray_normal(Vec2 f, float aspect) const {
  const Projection p = projection_matrix(aspect);
  const Vec3 a = camera_point(p, f.x * 2 - 1, 1 - f.y * 2, -1);
  const Vec3 b = camera_point(p, f.x * 2 - 1, 1 - f.y * 2, 1);
  return get_global_transform().basis.xform(b - a).normalized();
}

std::optional<Vec2> Camera3D::unproject_position(Vec3 world_point, float aspect) const {
  const Vec3 c = view_transform().xform(world_point);
  if (projection == ProjectionType::Perspective && !projection_override && c.z >= 0.0f) return std::nullopt;
  const Vec3 ndc = projection_matrix(aspect).xform_point(c);
  return Vec2{(ndc.x + 1) * 0.5f, (1 - ndc.y) * 0.5f};
}

}  // namespace eng
