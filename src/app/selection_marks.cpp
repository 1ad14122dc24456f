/*
 * Draws the two marks over a button and shows or hides them as the button's focus and hover
 * signals arrive. The button is held weakly, so marks that outlive it simply stay hidden at the
 * next refresh.
 */
#include "src/app/selection_marks.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/ui/button.hpp"

namespace noralune {

// Ignoring the mouse lets clicks and hover reach the button underneath.
SelectionMarks::SelectionMarks(eng::Button* button, eng::Color ink_colour, bool icon)
    : eng::Control("SelectionMarks"), ink(ink_colour), has_icon(icon), button_(button) {
  mouse_filter = eng::MouseFilter::Ignore;
}

void SelectionMarks::enter_tree() {
  set_anchors_and_offsets_preset(eng::LayoutPreset::FullRect);
  eng::Button* b = button_.get();
  if (!b) return;
  for (eng::Signal<>* s : {&b->focus_entered, &b->focus_exited, &b->mouse_entered, &b->mouse_exited}) {
    s->connect(this, [this] { refresh(); });
  }
  refresh();
}

void SelectionMarks::refresh() {
  eng::Button* b = button_.get();
  visible = b && !b->disabled() && (b->has_focus() || b->is_hovered());
}

// On a button 100 wide without an icon, the left mark runs from x 8 to its tip at 12 and the right
// one from 92 to 88. An icon moves only the left mark, to 3.
void SelectionMarks::draw(eng::Canvas& canvas) {
  float w = size().x;
  float y = size().y / 2;
  bool narrow = w <= NARROW;
  float depth = narrow ? 2.0f : 4.0f;
  float left = narrow ? 3.0f : (has_icon ? 3.0f : 8.0f);
  float right = narrow ? w - 3.0f : w - 8.0f;
  const eng::Vec2 l[] = {{left, y - 3}, {left + depth, y}, {left, y + 3}};
  const eng::Vec2 r[] = {{right, y - 3}, {right - depth, y}, {right, y + 3}};
  canvas.draw_colored_polygon(l, ink);
  canvas.draw_colored_polygon(r, ink);
}

}  // namespace noralune
