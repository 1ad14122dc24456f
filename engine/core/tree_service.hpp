#pragma once
// A service of the scene tree (input state, GUI, physics world, renderer) that takes part in the
// frame. Services are owned by the tree (SceneTree::service<T>()); those deriving from this
// class get the hooks below, in ascending hook_order().
namespace eng {

struct InputEvent;

class TreeService {
 public:
  virtual ~TreeService() = default;

  // Lower runs first among services.
  virtual int hook_order() const { return 0; }
  // At the start of every frame, before input events are delivered.
  virtual void frame_begin() {}
  // Each input event after the nodes' `input` hooks and before `unhandled_input`; a service that
  // consumes it sets ev.handled.
  virtual void gui_input(InputEvent& /*ev*/) {}
  // At the start of every physics step, before the nodes' physics_process.
  virtual void physics_step_begin(double /*dt*/) {}
  // After the nodes' physics_process in every physics step (the physics world steps here).
  virtual void physics_step(double /*dt*/) {}
  // Last in the frame, after the end-of-frame queue: drawing.
  virtual void draw_frame() {}
};

}  // namespace eng
