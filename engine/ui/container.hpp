#pragma once
// A control that places its child controls itself. sort_children() runs when the container is
// resized, when a child comes or goes, and when a child's minimum size changes.
#include <vector>

#include "engine/ui/control.hpp"

namespace eng {

class Container : public Control {
 public:
  explicit Container(std::string name = "Container");

  // Lays the children out again now.
  void queue_sort() { sort_children(); }
  // The child controls that take part in the layout (visible ones).
  std::vector<Control*> layout_children() const;
  // Places a child inside rect, honouring its size flags.
  static void fit_child_in_rect(Control& child, const Rect2& rect);

 protected:
  virtual void sort_children() {}
  void resized_internal() override { sort_children(); }
  void child_added_internal(Node* child) override;
  void child_removed_internal(Node* child) override;
};

}  // namespace eng
