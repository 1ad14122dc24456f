/*
 * Stacks its children in one shared rectangle inside the "panel" style box. The same box adds to
 * the minimum size, insets the children and is drawn behind them; without one, children get the
 * full size.
 */
#include "engine/ui/panel_container.hpp"

#include <algorithm>

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/style_box_flat.hpp"

namespace eng {

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) { mouse_filter = MouseFilter::Stop; }

Vec2 PanelContainer::get_minimum_size() const {
  Vec2 inner;
  for (Control* c : layout_children()) {
    Vec2 m = c->get_combined_minimum_size();
    // The largest extent per axis counts, not the sum: 30x10 and 20x40 need 30x40.
    inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
  }
  const StyleBoxFlat* box = get_theme_stylebox("panel");
  return inner + (box ? box->minimum_size() : Vec2{});
}

void PanelContainer::sort_children() {
  const StyleBoxFlat* box = get_theme_stylebox("panel");
  Rect2 inner = box ? box->content_rect({{}, size()}) : Rect2({}, size());
  for (Control* c : layout_children()) fit_child_in_rect(*c, inner);
}

void PanelContainer::draw(Canvas& canvas) {
  if (const StyleBoxFlat* box = get_theme_stylebox("panel")) canvas.draw_style_box(*box, {{}, size()});
}

}  // namespace eng
