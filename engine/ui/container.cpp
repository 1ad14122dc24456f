/*
 * Keeps a container's layout in step with its children: a child that comes, goes or changes its
 * minimum leads to a new minimum for the container and a new sort. Derived classes choose the
 * cells and use fit_child_in_rect() to place a child in one.
 */
#include "engine/ui/container.hpp"

namespace eng {

Container::Container(std::string name) : Control(std::move(name)) { mouse_filter = MouseFilter::Pass; }

std::vector<Control*> Container::layout_children() const {
  std::vector<Control*> out;
  for (const auto& child : children()) {
    auto* c = dynamic_cast<Control*>(child.get());
    if (c && c->visible) out.push_back(c);
  }
  return out;
}

void Container::fit_child_in_rect(Control& child, const Rect2& rect) {
  Vec2 min = child.get_combined_minimum_size();
  Rect2 r = rect;
  auto place = [](uint8_t flags, float start, float span, float need, float& pos, float& size) {
    // Fill wins if several flags are set. With span 100 and need 40, centre starts 30 in, end
    // starts 60 in, and no flag starts at 0.
    if (flags & Control::SIZE_FILL) {
      pos = start;
      size = span;
    } else if (flags & Control::SIZE_SHRINK_CENTER) {
      pos = start + (span - need) / 2;
      size = need;
    } else if (flags & Control::SIZE_SHRINK_END) {
      pos = start + span - need;
      size = need;
    } else {
      pos = start;
      size = need;
    }
  };
  place(child.size_flags_horizontal, rect.position.x, rect.size.x, min.x, r.position.x, r.size.x);
  place(child.size_flags_vertical, rect.position.y, rect.size.y, min.y, r.position.y, r.size.y);
  child.set_rect(r);
}

void Container::child_added_internal(Node* child) {
  if (auto* c = dynamic_cast<Control*>(child)) {
    c->minimum_size_changed.connect(this, [this] {
      // Announced first, so a parent container can resize this one before its children are placed.
      update_minimum_size();
      sort_children();
    });
  }
  update_minimum_size();
  sort_children();
}

void Container::child_removed_internal(Node*) {
  update_minimum_size();
  sort_children();
}

}  // namespace eng
