#pragma once
// The GUI of one scene tree (tree.service<Gui>()): it sees every input event after the nodes'
// `input` hooks and before `unhandled_input`. Pointer events go to the topmost control under the
// pointer (canvas layer, then z, then tree order decide what is on top), passing up through
// controls whose filter is Pass; a press captures the pointer for that control until release.
// Key and pad events go to the control with the focus and up its parents; when none of them
// consumes it, the ui actions move the focus: ui_up/down/left/right to the explicit neighbour or
// else the nearest focusable control that way, ui_focus_next/prev through tree order.
#include <memory>

#include "engine/core/tree_service.hpp"
#include "engine/core/weak.hpp"
#include "engine/math/transform2d.hpp"
#include "engine/math/vec2.hpp"
#include "engine/render/content_scale.hpp"
#include "engine/ui/control.hpp"

namespace eng {

class SceneTree;
class Theme;

class Gui : public TreeService {
 public:
  explicit Gui(SceneTree& tree);

  int hook_order() const override { return 100; }
  void gui_input(InputEvent& ev) override;

  // Follows the renderer's view size, so top-level controls anchor to the whole view.
  void frame_begin() override;

  // The view size that top-level controls anchor to (the design stage until a display says more).
  Vec2 view_size() const { return view_size_; }
  void set_view_size(Vec2 size);
  // From an item's local space to view units: its parents, its canvas layer or the camera.
  Transform2D item_to_view(const CanvasItem& item) const;
  // The number of the canvas layer an item draws in (0 for the world).
  static int layer_of(const CanvasItem& item);
  // What controls show where no theme of theirs says otherwise.
  Theme& default_theme() { return *default_theme_; }

  Control* focus_owner() const { return focus_.get(); }
  void set_focus(Control* control);
  Control* hovered() const { return hover_.get(); }
  // The topmost control that takes pointer events at a view point; with a view id, only the
  // controls inside that off-screen view count.
  Control* control_at(Vec2 view_point, uint64_t view = 0);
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
  Vec2 view_size_ = DESIGN_STAGE_SIZE;
  std::shared_ptr<Theme> default_theme_;
  Weak<Control> focus_;
  Weak<Control> hover_;
  Weak<Control> capture_;
  int capture_button_ = 0;
  bool accepted_ = false;
};

}  // namespace eng
