/*
 * Scrolls one child by placing it at a negative offset inside a clipped box. Dragging and focus
 * changes both end in set_scroll_vertical(), which clamps the offset and lays the child out again.
 */
#include "engine/ui/scroll_container.hpp"

#include <algorithm>

#include "engine/core/input_event.hpp"
#include "engine/input/keys.hpp"

namespace eng {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
  clip_children = true;
  mouse_filter = MouseFilter::Stop;
}

Control* ScrollContainer::content() const {
  auto kids = layout_children();
  // Only the first layout child scrolls; others are not placed.
  return kids.empty() ? nullptr : kids.front();
}

Vec2 ScrollContainer::get_minimum_size() const {
  // Only the width is needed: the height is what scrolls.
  Control* c = content();
  return c ? Vec2{c->get_combined_minimum_size().x, 0.0f} : Vec2{};
}

float ScrollContainer::max_scroll() const {
  Control* c = content();
  // Content 500 tall in a view of 200 gives 300; shorter content gives 0, which keeps the clamp
  // range valid.
  return c ? std::max(0.0f, c->get_combined_minimum_size().y - size().y) : 0.0f;
}

void ScrollContainer::set_scroll_vertical(float value) {
  float v = std::clamp(value, 0.0f, max_scroll());
  if (v == scroll_) return;
  scroll_ = v;
  sort_children();
  queue_redraw();
}

void ScrollContainer::sort_children() {
  Control* c = content();
  if (!c) return;
  // The content or the view may have changed size since the last scroll, so the offset is clamped
  // again.
  scroll_ = std::clamp(scroll_, 0.0f, max_scroll());
  float height = std::max(size().y, c->get_combined_minimum_size().y);
  c->set_rect({0, -scroll_, size().x, height});
}

void ScrollContainer::ensure_control_visible(Control* control) {
  Control* c = content();
  if (!c || !control) return;
  // The control's rectangle in content coordinates.
  Transform2D to_content = c->get_global_transform().affine_inverse() * control->get_global_transform();
  // Both transforms include the scroll offset, so it cancels out. In a view of 200 at scroll 0, a
  // control spanning 250 to 290 scrolls to 90.
  Rect2 r = to_content.xform_rect({{}, control->size()});
  if (r.position.y < scroll_) set_scroll_vertical(r.position.y);
  else if (r.end().y > scroll_ + size().y) set_scroll_vertical(r.end().y - size().y);
}

void ScrollContainer::descendant_focused_internal(Control* control) {
  if (follow_focus) ensure_control_visible(control);
}

void ScrollContainer::gui_input(InputEvent& ev) {
  if (ev.type == InputEventType::MouseButton && ev.index == MouseButton::LEFT) {
    dragging_ = ev.pressed;
    accept_event();
  } else if (ev.type == InputEventType::MouseMotion && dragging_) {
    // Subtracting makes the content follow the pointer: 10 down lowers the offset by 10.
    set_scroll_vertical(scroll_ - ev.relative.y);
    accept_event();
  }
}

}  // namespace eng
