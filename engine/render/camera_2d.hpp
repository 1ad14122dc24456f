#pragma once
// The view's eye on the world (canvas layer 0 and the layers that follow the viewport). The
// camera's position (plus offset) is the centre of the view, zoom magnifies around it, and the
// limits keep the view inside a box of the world. With smoothing on the centre eases toward the
// camera's position at position_smoothing_speed (per second); reset_smoothing() jumps there.
//
// Each view (the window or a Viewport) uses its first enabled camera in tree order;
// make_current() enables this one and disables the others of its view. The smoothing runs in
// process(dt): a game class deriving from Camera2D that overrides process calls this one.
#include <limits>

#include "engine/canvas/node2d.hpp"

namespace eng {

class Viewport;

class Camera2D : public Node2D {
 public:
  static constexpr const char* GROUP = "_cameras";
  static constexpr int NO_LIMIT = 10000000;

  explicit Camera2D(std::string name = "Camera2D") : Node2D(std::move(name)) {}

  bool enabled = true;
  Vec2 offset;
  Vec2 zoom{1, 1};
  bool position_smoothing_enabled = false;
  float position_smoothing_speed = 5.0f;
  int limit_left = -NO_LIMIT;
  int limit_top = -NO_LIMIT;
  int limit_right = NO_LIMIT;
  int limit_bottom = NO_LIMIT;

  void make_current();
  // Whether its view is looking through it now.
  bool is_current() const;
  // The centre of the view jumps to the target at once.
  void reset_smoothing();

  // The world point at the centre of the view, after smoothing and limits.
  Vec2 get_screen_center_position() const;
  // World (canvas) coordinates to view coordinates.
  Transform2D get_canvas_transform() const;
  // A point of the view (design-stage units; window points go through ContentScale first) to
  // the world, and back.
  Vec2 screen_to_world(Vec2 view_point) const { return get_canvas_transform().affine_inverse().xform(view_point); }
  Vec2 world_to_screen(Vec2 world_point) const { return get_canvas_transform().xform(world_point); }
  // The size of the view this camera belongs to.
  Vec2 view_size() const;
  // The Viewport this camera sits in, or nullptr for the window's view.
  Viewport* owner_viewport() const;

 protected:
  void enter_tree_internal() override;
  void exit_tree_internal() override;
  void process(double dt) override;

 private:
  Vec2 target() const { return global_position() + offset; }
  Vec2 clamp_to_limits(Vec2 center) const;

  Vec2 smoothed_;
  bool has_smoothed_ = false;
};

}  // namespace eng
