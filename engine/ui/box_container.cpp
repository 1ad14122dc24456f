/*
 * Lays children out one after another along one axis and gives them the full extent of the other.
 * get_minimum_size() adds up the children's minimums and the gaps, and sort_children() repeats
 * that sum to find the spare length it hands to expanding children or uses for alignment.
 */
#include "engine/ui/box_container.hpp"

#include <algorithm>

namespace eng {

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), vertical_(vertical) {}

Vec2 BoxContainer::get_minimum_size() const {
  float along = 0.0f, across = 0.0f;
  auto kids = layout_children();
  for (Control* c : kids) {
    Vec2 m = c->get_combined_minimum_size();
    along += vertical_ ? m.y : m.x;
    across = std::max(across, vertical_ ? m.x : m.y);
  }
  if (kids.size() > 1) along += separation * static_cast<float>(kids.size() - 1);
  return vertical_ ? Vec2{across, along} : Vec2{along, across};
}

void BoxContainer::sort_children() {
  auto kids = layout_children();
  if (kids.empty()) return;
  float total = vertical_ ? size().y : size().x;
  float across = vertical_ ? size().x : size().y;
  float needed = separation * static_cast<float>(kids.size() - 1);
  float stretch = 0.0f;
  for (Control* c : kids) {
    Vec2 m = c->get_combined_minimum_size();
    needed += vertical_ ? m.y : m.x;
    uint8_t flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
    if (flags & Control::SIZE_EXPAND) stretch += c->size_flags_stretch_ratio;
  }
  // When the box is too short the spare is 0, and the children run past the end instead of
  // shrinking.
  float spare = std::max(0.0f, total - needed);
  float at = 0.0f;
  if (stretch == 0.0f) {
    if (alignment == Alignment::Center) at = spare / 2;
    if (alignment == Alignment::End) at = spare;
  }
  for (Control* c : kids) {
    Vec2 m = c->get_combined_minimum_size();
    float length = vertical_ ? m.y : m.x;
    uint8_t flags = vertical_ ? c->size_flags_vertical : c->size_flags_horizontal;
    // With length 100, separation 4 and two minimums of 20, the spare is 56; ratios 1 and 3 add 14
    // and 42, giving lengths 34 and 62.
    if (stretch > 0.0f && (flags & Control::SIZE_EXPAND)) length += spare * c->size_flags_stretch_ratio / stretch;
    Rect2 cell = vertical_ ? Rect2{0, at, across, length} : Rect2{at, 0, length, across};
    fit_child_in_rect(*c, cell);
    at += length + separation;
  }
}

}  // namespace eng
