/*
 * Turns the camera's target into the canvas transform, through optional smoothing, then limits,
 * then zoom. process() moves the smoothed point, which is stored unclamped; the limits apply only
 * when the centre is read. Cameras find each other through a shared group and compete only within
 * the same owning viewport.
 */
#include "engine/render/camera_2d.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/viewport.hpp"

namespace eng {

void Camera2D::enter_tree_internal() {
  Node2D::enter_tree_internal();
  add_to_group(GROUP);
  // Makes the next process() jump to the target instead of gliding from an old position.
  has_smoothed_ = false;
}

void Camera2D::exit_tree_internal() {
  remove_from_group(GROUP);
  Node2D::exit_tree_internal();
}

Viewport* Camera2D::owner_viewport() const {
  for (Node* n = get_parent(); n; n = n->get_parent()) {
    if (auto* vp = dynamic_cast<Viewport*>(n)) return vp;
  }
  return nullptr;
}

Vec2 Camera2D::view_size() const {
  if (Viewport* vp = owner_viewport()) return vp->size();
  if (SceneTree* tree = get_tree()) {
    if (Renderer* r = tree->find_service<Renderer>()) return r->view_size();
  }
  return DESIGN_STAGE_SIZE;
}

void Camera2D::make_current() {
  enabled = true;
  if (!get_tree()) return;
  Viewport* mine = owner_viewport();
  for (Node* n : get_tree()->get_nodes_in_group(GROUP)) {
    auto* other = static_cast<Camera2D*>(n);
    if (other != this && other->owner_viewport() == mine) other->enabled = false;
  }
}

bool Camera2D::is_current() const {
  if (!enabled || !get_tree()) return false;
  Viewport* mine = owner_viewport();
  for (Node* n : get_tree()->get_nodes_in_group(GROUP)) {
    auto* cam = static_cast<Camera2D*>(n);
    // The first enabled camera in group order wins, so several enabled ones still give a single
    // current camera.
    if (cam->enabled && cam->owner_viewport() == mine) return cam == this;
  }
  return false;
}

void Camera2D::reset_smoothing() {
  smoothed_ = target();
  has_smoothed_ = true;
}

void Camera2D::process(double dt) {
  if (!position_smoothing_enabled || !has_smoothed_) {
    reset_smoothing();
    return;
  }
  // The cap at 1 stops a long frame from overshooting: speed 5 and dt 0.1 cover half the distance,
  // dt 0.5 all of it.
  float w = std::min(1.0f, position_smoothing_speed * static_cast<float>(dt));
  smoothed_ = smoothed_.lerp(target(), w);
}

Vec2 Camera2D::clamp_to_limits(Vec2 center) const {
  Vec2 half = view_size() / zoom * 0.5f;
  auto clamp_axis = [](float c, float half_extent, float lo, float hi) {
    // Limits narrower than the view centre it between them, which also keeps std::clamp's bounds
    // in order. For a half extent of 480, limits 0..800 give 400, and 0..1000 allow 480..520.
    if (hi - lo <= half_extent * 2.0f) return (lo + hi) * 0.5f;
    return std::clamp(c, lo + half_extent, hi - half_extent);
  };
  return {clamp_axis(center.x, half.x, float(limit_left), float(limit_right)),
          clamp_axis(center.y, half.y, float(limit_top), float(limit_bottom))};
}

Vec2 Camera2D::get_screen_center_position() const {
  Vec2 c = (position_smoothing_enabled && has_smoothed_) ? smoothed_ : target();
  return clamp_to_limits(c);
}

Transform2D Camera2D::get_canvas_transform() const {
  Vec2 center = get_screen_center_position();
  Transform2D zoom_t{{zoom.x, 0}, {0, zoom.y}, {}};
  // Applied right to left: the centre moves to the origin, zoom scales around it, then it shifts
  // to mid-view.
  return Transform2D::translation(view_size() * 0.5f) * zoom_t * Transform2D::translation(-center);
}

}  // namespace eng
