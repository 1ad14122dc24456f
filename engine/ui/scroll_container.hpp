#pragma once
// Shows part of a taller child, scrolled vertically; clips what lies outside. The focused control
// is brought into view when follow_focus is on; a pointer drag on the container scrolls it.
#include "engine/ui/container.hpp"

namespace eng {

class ScrollContainer : public Container {
 public:
  explicit ScrollContainer(std::string name = "ScrollContainer");

  float scroll_vertical() const { return scroll_; }
  void set_scroll_vertical(float value);
  float max_scroll() const;
  bool follow_focus = true;
  // Scrolls the least needed for the control's rectangle to be inside the view.
  void ensure_control_visible(Control* control);

  Vec2 get_minimum_size() const override;

 protected:
  void sort_children() override;
  void gui_input(InputEvent& ev) override;
  void descendant_focused_internal(Control* control) override;

 private:
  Control* content() const;
  float scroll_ = 0.0f;
  bool dragging_ = false;
};

}  // namespace eng
