#pragma once
// The GUI of one scene tree (tree.service<Gui>()): it sees every input event after the nodes'
// `input` hooks and before `unhandled_input`. Pointer events go to the topmost control under the
// pointer (canvas layer, then z, then tree order decide what is on top), passing up through
// controls whose filter is Pass; a press captures the pointer for that control until release.
// Key and pad events go to the control with the focus and up its parents; when none of them
// consumes it, the ui actions move the focus: ui_up/down/left/right to the explicit neighbour or
// else the nearest focusable control that way, ui_focus_next/prev through tree order.
#include <functional>

#include "engine/core/tree_service.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/vec2.hpp"
#include "engine/ui/control.hpp"

namespace eng {

class SceneTree;

class Gui : public TreeService {
 public:
  explicit Gui(SceneTree& tree);

  int hook_order() const override { return 100; }
  void gui_input(InputEvent& ev) override;

  // The view size that top-level controls anchor to (the design stage until a display says more).
  Vec2 view_size() const { return view_size_; }
  void set_view_size(Vec2 size);
  // Maps a canvas item's canvas space into view space (canvas layers add their own transform).
  using CanvasTransform = std::function<Transform2D(const CanvasItem&)>;
  void set_canvas_transform_resolver(CanvasTransform resolver) { canvas_transform_ = std::move(resolver); }
  Transform2D canvas_transform_of(const CanvasItem& item) const;
  // The sort key of an item's canvas layer (higher is in front).
  using LayerIndex = std::function<int(const CanvasItem&)>;
  void set_layer_resolver(LayerIndex resolver) { layer_of_ = std::move(resolver); }

  Control* focus_owner() const { return focus_.get(); }
  void set_focus(Control* control);
  Control* hovered() const { return hover_.get(); }
  // The topmost control that takes pointer events at a view point.
  Control* control_at(Vec2 view_point);
  // Where focus would go from `from` in a direction, or by tree order (+1 next, -1 previous).
  Control* find_focus_neighbor(Control* from, Side direction);
  Control* find_focus_in_order(Control* from, int step);

  // Lets the GUI forget a control leaving the tree.
  void control_exiting(Control* control);
  void accept_current_event() { accepted_ = true; }

 private:
  void pointer_event(InputEvent& ev);
  void key_event(InputEvent& ev);
  void set_hover(Control* control);
  // Delivers to target and up through Pass controls; true when consumed or stopped.
  bool deliver(Control* target, InputEvent& ev, bool pointer);
  bool navigate(InputEvent& ev);

  SceneTree& tree_;
  Vec2 view_size_{480, 270};
  CanvasTransform canvas_transform_;
  LayerIndex layer_of_;
  Weak<Control> focus_;
  Weak<Control> hover_;
  Weak<Control> capture_;
  int capture_button_ = 0;
  bool accepted_ = false;
};

}  // namespace eng
